// The locate manager and dialog over a memory table with text, number and currency
// fields, and the rich-text stripper behind memo searches.
#include "report/access/locatedlg.h"
#include "report/access/locatemanager.h"
#include "report/access/richtext.h"

#include "platform/components/component.h"
#include "platform/data/databaseerror.h"
#include "platform/data/memtable.h"
#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

using data::FieldType;

namespace {

// Control that hands the locate manager whatever the test put into data, and always reports
// success.
class SearchableEdit : public QWidget, public IXSearchableControl {
    Q_OBJECT
    Q_INTERFACES(IXSearchableControl)
public:
    TXSearchData data;
    bool GetSearchData(TXSearchData &out) override
    {
        out = data;
        return true;
    }
};

// The fixture rows stand in the order abc, xyz, Abd, qab; SetUp ends on abc, and the control
// searches the Name field of that table.
class Locate : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.addFieldDef(QStringLiteral("Name"), FieldType::ftString, 32);
        table.addFieldDef(QStringLiteral("Qty"), FieldType::ftFloat);
        table.addFieldDef(QStringLiteral("Price"), FieldType::ftCurrency);
        table.addFieldDef(QStringLiteral("Notes"), FieldType::ftMemo);
        table.createDataSet();
        // The tilde in the label shows as a blank in the dialog's field list ("Unit price"), and
        // choosing that label selects the field Price.
        table.fieldByName(QStringLiteral("Price")).setDisplayLabel(QStringLiteral("Unit~price"));
        // abc's memo is rich text, which a search sees as "red glass".
        add(QStringLiteral("abc"), 3, 1.5, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 red \\b glass\\b0\\par}"));
        add(QStringLiteral("xyz"), 4, 2.25, QStringLiteral("plain"));
        // Abd has the same price as abc, so an exact search for 1.5 has to stop at the first of
        // the two.
        add(QStringLiteral("Abd"), 5, 1.5, QString());
        add(QStringLiteral("qab"), 6, 7, QString());
        table.first();
        source.setDataSet(&table);
        control.data.DataSource = &source;
        control.data.FieldName = QStringLiteral("Name");
    }

    void add(const QString &name, double qty, double price, const QString &notes)
    {
        table.append();
        table.fieldByName(QStringLiteral("Name")).setAsString(name);
        table.fieldByName(QStringLiteral("Qty")).setAsFloat(qty);
        table.fieldByName(QStringLiteral("Price")).setAsFloat(price);
        table.fieldByName(QStringLiteral("Notes")).setAsString(notes);
        table.post();
    }

    QString name() const { return table.fieldByName(QStringLiteral("Name")).asString(); }
    // Null when the named component is missing or is not a button.
    static QAbstractButton *part(TXLocateDlg &dialog, const char *name)
    {
        return qobject_cast<QAbstractButton *>(components::findComponent(&dialog, QLatin1String(name)));
    }

    // Runs the manager's dialog, doing steps inside it once it is shown.
    bool runDialog(TXLocateManager &manager, std::function<void(TXLocateDlg &)> steps)
    {
        // A zero timer fires inside Execute's modal loop; capturing by reference holds because
        // Execute blocks until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TXLocateDlg *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            QApplication::setActiveWindow(dialog); // keys and focus as the user has them
            steps(*dialog);
            // Steps that leave the dialog open end it with OK, so Execute returns and the test
            // cannot hang.
            if (dialog->isVisible())
                dialog->setModalResult(components::mrOk);
        });
        return manager.Execute();
    }

    data::MemTable table;
    data::DataSource source;
    SearchableEdit control;
    // Records the messages that LocateFieldValue and the dialog show, so the tests can check their
    // text.
    testsupport::ScriptedPrompts prompts;
};

} // namespace

struct LocateCase {
    const char *name;
    const char *field;
    const char *value;
    bool caseSensitive;
    int matchType;
    const char *found; ///< Name of the record found; empty: none
};

class LocateValues : public Locate, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateValues, FindsTheFirstMatchOrStaysPut)
{
    const LocateCase &c = GetParam();
    // Starting on the last row, qab, tells a miss apart from a hit: a miss must leave qab current,
    // and a hit on an earlier row shows that the search covered the rows before the cursor.
    table.last();
    const bool found = LocateFieldValue(table, QLatin1String(c.field), QLatin1String(c.value), c.caseSensitive, c.matchType, true);
    // found is the empty string when no record should match.
    EXPECT_EQ(found, *c.found != 0);
    EXPECT_EQ(name(), *c.found ? QLatin1String(c.found) : QLatin1String("qab")) << "no match goes back to where it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, LocateValues, ::testing::Values(
    LocateCase{"PartialStartFindsTheFirstRecord", "Name", "ab", false, mtPartialStart, "abc"},
    LocateCase{"CaseSensitiveSkipsOtherCase", "Name", "Ab", true, mtPartialStart, "Abd"},
    LocateCase{"PartialAnywhere", "Name", "yz", false, mtPartialAny, "xyz"},
    LocateCase{"ExactNeedsTheWholeText", "Name", "ab", false, mtExact, ""},
    LocateCase{"ExactCurrencyByNumber", "Price", "1.50", false, mtExact, "abc"},
    LocateCase{"ExactFloatNoNumber", "Qty", "four", false, mtExact, ""},
    LocateCase{"PartialOnNumberAsText", "Price", "2.2", false, mtPartialStart, "xyz"},
    LocateCase{"RichTextMemoAsPlainText", "Notes", "red glass", false, mtPartialStart, "abc"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(Locate, MissingFieldWarnsAndFindsNothing)
{
    // The message carries the missing field's name.
    EXPECT_FALSE(LocateFieldValue(table, QStringLiteral("Nope"), QStringLiteral("x"), false, mtExact, true));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, QStringLiteral("Field Nope not found."));
}

TEST_F(Locate, DialogFindsFirstThenNextThenNoMoreMatches)
{
    TXLocateManager manager;
    // The control's search value fills the dialog's value box.
    control.data.SearchValue = QStringLiteral("ab");
    ASSERT_TRUE(manager.Prepare(true, &control));
    QStringList seen;
    const bool ok = runDialog(manager, [&](TXLocateDlg &dialog) {
        EXPECT_EQ(dialog.fieldList()->currentText(), QStringLiteral("Name"));
        EXPECT_EQ(dialog.searchValue()->text(), QStringLiteral("ab"));
        // The labels are listed alphabetically, not in the order the fields were defined.
        EXPECT_EQ(dialog.fieldList()->items(), (QStringList{QStringLiteral("Name"), QStringLiteral("Notes"),
                                                            QStringLiteral("Qty"), QStringLiteral("Unit price")}));
        // Enter in the value presses the default Find button; Esc closes with OK.
        ASSERT_EQ(QApplication::focusWidget(), dialog.searchValue()) << "the dialog starts in the value";
        // The first Return finds abc and the second Abd; the third finds nothing more, stays on
        // Abd and shows the no-more-matches message once.
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(dialog.searchValue(), Qt::Key_Return);
            seen.append(name());
        }
        QTest::keyClick(dialog.searchValue(), Qt::Key_Escape);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("abc"), QStringLiteral("Abd"), QStringLiteral("Abd")}));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, QStringLiteral("LocateNoMoreMatches"));
    EXPECT_EQ(name(), QStringLiteral("Abd")) << "OK keeps the record found";
    EXPECT_EQ(manager.SearchValue, QStringLiteral("ab"));
    EXPECT_EQ(manager.FieldName, QStringLiteral("Name"));
}

TEST_F(Locate, CancelReturnsToTheRecordOfTheStart)
{
    // Record numbers start at 1, so the cursor is on xyz.
    table.setRecNo(2);
    TXLocateManager manager;
    ASSERT_TRUE(manager.Prepare(true, &control));
    const bool ok = runDialog(manager, [&](TXLocateDlg &dialog) {
        dialog.fieldList()->setCurrentIndex(dialog.fieldList()->findText(QStringLiteral("Unit price")));
        QTest::keyClicks(dialog.searchValue(), QStringLiteral("7"));
        QTest::mouseClick(part(dialog, "ExactMatchBtn"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(part(dialog, "FindBtn"), Qt::LeftButton);
        // qab is the only price of 7.
        EXPECT_EQ(name(), QStringLiteral("qab")) << "found through the label with a blank for ~";
        dialog.searchValue()->setText(QStringLiteral("99"));
        // The one message recorded in this test comes from this failed search.
        dialog.FindFirst();
        EXPECT_EQ(name(), QStringLiteral("qab")) << "nothing found: stays";
        QTest::mouseClick(part(dialog, "CancelBtn"), Qt::LeftButton);
    });
    // Cancel returns false and goes back to xyz, but the manager keeps the field and match type
    // chosen in the dialog.
    EXPECT_FALSE(ok);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, QStringLiteral("dato non trovato !!"));
    EXPECT_EQ(name(), QStringLiteral("xyz"));
    EXPECT_EQ(manager.FieldName, QStringLiteral("Price"));
    EXPECT_EQ(manager.MatchType, mtExact);

    // A non-searchable control offers nothing.
    QWidget plain;
    // A widget without the searchable interface has no search data, so Prepare refuses it.
    EXPECT_FALSE(manager.Prepare(true, &plain));
}

TEST_F(Locate, NoActiveDataSetIsAnErrorBox)
{
    data::DataSource empty;
    control.data.DataSource = &empty;
    TXLocateManager manager;
    ASSERT_TRUE(manager.Prepare(true, &control));
    // With no data set behind the source, Execute still answers true, and the test records only
    // the error message.
    EXPECT_TRUE(manager.Execute());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, QStringLiteral("DataSource does not reference an active DataSet"));
}

TEST_F(Locate, ExactNumberReadWithEitherSeparator)
{
    // A comma or a dot as separator, blanks around the number and a dropped trailing zero all read
    // as 1.5.
    for (const char *value : {"1,50", "1.50", " 1,5 "}) {
        table.last();
        EXPECT_TRUE(LocateFieldValue(table, QStringLiteral("Price"), QLatin1String(value), false, mtExact, true)) << value;
        EXPECT_EQ(name(), QStringLiteral("abc")) << value;
    }
}

TEST_F(Locate, ADataSetErrorWhileWalkingRestoresThePosition)
{
    table.setRecNo(2);
    bool thrown = false;
    // The handler throws only the first time the walk scrolls onto Abd, so the scrolls that
    // restore the position go through.
    table.setHandler(data::DataSetEvent::AfterScroll, [&](data::DataSet &) {
        if (!thrown && name() == QLatin1String("Abd")) {
            thrown = true;
            throw data::DatabaseError(QStringLiteral("record locked"));
        }
    });
    // The error reaches the caller, and the position is restored before it does.
    EXPECT_THROW(LocateFieldValue(table, QStringLiteral("Name"), QStringLiteral("zz"), false, mtExact, false), data::DatabaseError);
    EXPECT_TRUE(thrown);
    table.setHandler(data::DataSetEvent::AfterScroll, nullptr);
    EXPECT_EQ(name(), QStringLiteral("xyz")) << "back on the record of the start";
}

TEST_F(Locate, FromCursorSearchesAfterTheRecordTheDialogOpenedOn)
{
    table.setRecNo(2); // xyz: abc stands before it, Abd after it
    TXLocateManager manager;
    control.data.SearchValue = QStringLiteral("ab");
    ASSERT_TRUE(manager.Prepare(true, &control));
    runDialog(manager, [&](TXLocateDlg &dialog) {
        // From the cursor on xyz, the search starts after it and finds Abd; the entire scope then
        // starts over from the first row.
        QTest::mouseClick(part(dialog, "FromCursorBtn"), Qt::LeftButton);
        QTest::mouseClick(part(dialog, "FindBtn"), Qt::LeftButton);
        EXPECT_EQ(name(), QStringLiteral("Abd"));
        QTest::mouseClick(part(dialog, "EntireScopeBtn"), Qt::LeftButton);
        QTest::mouseClick(part(dialog, "FindBtn"), Qt::LeftButton);
        EXPECT_EQ(name(), QStringLiteral("abc")) << "a changed origin starts again from the first record";
    });
    // Both searches found a record, so no message was shown.
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(Locate, TheFieldListDroppedDownKeepsTheFocusAndEnterClosesIt)
{
    TXLocateManager manager;
    ASSERT_TRUE(manager.Prepare(true, &control));
    runDialog(manager, [&](TXLocateDlg &dialog) {
        components::TComboBox *list = dialog.fieldList();
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(list->view()->isVisible());
        // A field change while the list is dropped down must not take the focus away from the
        // list.
        dialog.FieldNameComboBoxChange();
        EXPECT_NE(QApplication::focusWidget(), dialog.searchValue()) << "no focus move while dropped down";

        QWidget *popup = list->view();
        // Down moves from Name to Notes, and Return closes the popup and commits the choice, which
        // moves the focus to the value and empties it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), QStringLiteral("Notes"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.searchValue());
        EXPECT_TRUE(dialog.searchValue()->text().isEmpty()) << "a new field empties the value";
    });
}

TEST_F(Locate, LookupModeSearchesByTheKeyOfTheTypedText)
{
    data::MemTable lookup;
    lookup.addFieldDef(QStringLiteral("Text"), FieldType::ftString, 32);
    lookup.addFieldDef(QStringLiteral("Key"), FieldType::ftString, 32);
    lookup.createDataSet();
    // Each row pairs a text the user types with the key that is searched in the Name field.
    for (auto [text, key] : {std::pair{"Blue glass", "xyz"}, std::pair{"Red glass", "qab"}}) {
        lookup.append();
        lookup.fieldByName(QStringLiteral("Text")).setAsString(QLatin1String(text));
        lookup.fieldByName(QStringLiteral("Key")).setAsString(QLatin1String(key));
        lookup.post();
    }
    TXLocateManager manager;
    manager.LookupDataSet = &lookup;
    // The typed text is looked up in the Text field, and the Key field of the row found becomes
    // the search value; a miss or an empty text leaves the search value empty.
    manager.LookupKeyFields = QStringLiteral("Text");
    manager.LookupResultField = QStringLiteral("Key");
    manager.LookupKey(QStringLiteral("red GLASS"));
    EXPECT_EQ(manager.SearchValue, QStringLiteral("qab")) << "located without regard to case";
    manager.LookupKey(QStringLiteral("green"));
    EXPECT_TRUE(manager.SearchValue.isEmpty());
    manager.LookupKey(QString());
    EXPECT_TRUE(manager.SearchValue.isEmpty());

    // In mode 1 the dialog shows DisplayValue, forces an exact match and locks the field list, the
    // partial match button and the case switch.
    control.data.Mode = 1;
    control.data.LookupDataSet = &lookup;
    control.data.LookupKeyFields = QStringLiteral("Text");
    control.data.LookupResultField = QStringLiteral("Key");
    control.data.DisplayValue = QStringLiteral("Blue glass");
    control.data.SearchValue = QStringLiteral("xyz");
    ASSERT_TRUE(manager.Prepare(true, &control));
    const bool ok = runDialog(manager, [&](TXLocateDlg &dialog) {
        EXPECT_EQ(dialog.searchValue()->text(), QStringLiteral("Blue glass"));
        EXPECT_TRUE(part(dialog, "ExactMatchBtn")->isChecked());
        EXPECT_FALSE(part(dialog, "PartialMatchStartBtn")->isEnabled());
        EXPECT_FALSE(part(dialog, "CaseSensitiveCheckBox")->isEnabled());
        EXPECT_FALSE(dialog.fieldList()->isEnabled());
        // The user types a text and leaves the value: its key becomes the search value.
        dialog.searchValue()->setFocus();
        dialog.searchValue()->clear();
        QTest::keyClicks(dialog.searchValue(), QStringLiteral("red glass"));
        // Leaving the value box looks up the typed text; the display value keeps the text as it
        // was typed.
        QTest::keyClick(dialog.searchValue(), Qt::Key_Tab);
        EXPECT_EQ(manager.SearchValue, QStringLiteral("qab"));
        EXPECT_EQ(manager.DisplayValue, QStringLiteral("red glass"));
        QTest::mouseClick(part(dialog, "FindBtn"), Qt::LeftButton);
        // The search runs on the key qab, not on the typed text.
        EXPECT_EQ(name(), QStringLiteral("qab"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(manager.SearchValue, QStringLiteral("qab")) << "the key stays the search value";
}

struct RtfCase {
    const char *name;
    const char *rtf;
    const char *plain;
};

class RichText : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RichText, StripsToPlainText)
{
    EXPECT_EQ(StripRichText(QString::fromUtf8(GetParam().rtf)), QString::fromUtf8(GetParam().plain));
}

INSTANTIATE_TEST_SUITE_P(Cases, RichText, ::testing::Values(
    RtfCase{"NotRichText", "plain {text}", "plain {text}"},
    RtfCase{"TablesAndWords", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 Hello \\b world\\b0\\par}", "Hello world"},
    RtfCase{"ParagraphsAndTabs", "{\\rtf1 one\\par two\\tab three\\par}", "one\ntwo\tthree"},
    RtfCase{"EscapesAndCodes", "{\\rtf1 a\\{b\\}c\\\\d caff\\'e8 \\u8364?x}", "a{b}c\\d caff\u00e8 \u20acx"},
    RtfCase{"IgnorableDestination", "{\\rtf1{\\*\\generator Writer;}text}", "text"},
    RtfCase{"Unbalanced", "{\\rtf1 }}}text{{", "text"}),
    [](const auto &row) { return std::string(row.param.name); });

#include "locate_test.moc"
