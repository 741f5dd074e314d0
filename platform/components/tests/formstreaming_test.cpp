// Form texts, binary form streams, embedded form resources and loading them onto forms.
#include "platform/components/actions.h"
#include "platform/components/buttonsandpages.h"
#include "platform/components/formloader.h"
#include "platform/components/formresources.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "platform/components/menus.h"
#include "platform/components/standardcontrols.h"
#include "testforms.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace components;
using testforms::TfrmStreamTest;

namespace {

class FormStreaming : public ::testing::Test {
protected:
    // Runs before each test, so the loader can find the test classes by class name.
    void SetUp() override { testforms::registerTestClasses(); }

    static QByteArray fixture(const char *name)
    {
        // PRANZEL_TEST_DIR comes from the build. An unreadable file gives an empty array, which
        // the tests check for before they parse.
        QFile file(QStringLiteral(PRANZEL_TEST_DIR "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Null when no component has that name under root, or when the one found is not a T.
template <typename T>
T *child(QObject *root, const char *name)
{
    return qobject_cast<T *>(findComponent(root, QLatin1String(name)));
}

} // namespace

TEST_F(FormStreaming, TextStreamAndTextAgainGiveTheSameTree)
{
    const QByteArray text = fixture("TfrmStreamTest.dfm");
    ASSERT_FALSE(text.isEmpty());
    // The fixture's root is an inherited object, which the loading test later puts onto a
    // descendant form.
    auto tree = parseFormText(text);
    ASSERT_TRUE(tree) << tree.error().toString().toStdString();
    EXPECT_EQ(tree->kind, FormObject::Kind::Inherited);
    EXPECT_EQ(tree->className, QStringLiteral("TfrmStreamTest"));

    // Two round trips: text to tree to binary stream to tree, and tree to text to tree. Both must
    // compare equal to the first tree, so any property the stream or the text loses shows up here.
    const QByteArray stream = writeFormStream(*tree);
    EXPECT_TRUE(stream.startsWith("TPF0"));
    auto back = readFormStream(stream);
    ASSERT_TRUE(back) << back.error().toString().toStdString();
    EXPECT_EQ(*back, *tree);

    auto again = parseFormText(formToText(*tree));
    ASSERT_TRUE(again) << again.error().toString().toStdString();
    EXPECT_EQ(*again, *tree);

    // The joined string and the character code came through.
    const FormObject &second = tree->children.at(0).children.at(1);
    EXPECT_EQ(second.property(QStringLiteral("Caption"))->value.text, QStringLiteral("Second\ttab"));
}

// place is the exact detail expected, written as "line L, column C" and counted from 1.
struct BadText {
    const char *name;
    const char *text;
    const char *place;
};

class FormTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(FormTextErrors, NamesLineAndColumn)
{
    auto tree = parseFormText(GetParam().text);
    ASSERT_FALSE(tree);
    EXPECT_EQ(tree.error().code, sys::ErrorCode::BadFormat);
    EXPECT_EQ(tree.error().detail, QLatin1String(GetParam().place)) << tree.error().toString().toStdString();
}

// Worked columns: in "  Left 1" the '1' stands at column 8, where '=' was expected; in "  Caption
// = 'abc" column 13 is the opening quote of the string that never closes; in "  Data = {ABC}"
// column 10 is the brace of the three-digit hex; in "  Opts = [a b]" column 13 is the b that
// follows a without a separator.
INSTANTIATE_TEST_SUITE_P(Cases, FormTextErrors, ::testing::Values(
    BadText{"Empty", "", "line 1, column 1"},
    BadText{"NoEnd", "object a: TForm\n  Left = 1\n", "line 3, column 1"},
    BadText{"NoEquals", "object a: TForm\n  Left 1\nend\n", "line 2, column 8"},
    BadText{"OpenString", "object a: TForm\n  Caption = 'abc\nend\n", "line 2, column 13"},
    BadText{"OddHex", "object a: TForm\n  Data = {ABC}\nend\n", "line 2, column 10"},
    BadText{"BadSet", "object a: TForm\n  Opts = [a b]\nend\n", "line 2, column 13"},
    BadText{"TrailingText", "object a: TForm\nend\nend\n", "line 3, column 1"},
    BadText{"CollectionWithoutItem", "object a: TForm\n  C = <\n    Width = 1\n  >\nend\n", "line 3, column 5"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(FormStreaming, DeepNestingIsRefusedNotRecursedInto)
{
    QByteArray text;
    // Two hundred nested opens with no end; the parser must stop on depth and name it, not keep
    // recursing.
    for (int i = 0; i < 200; ++i)
        text += "object a: TPanel\n";
    auto tree = parseFormText(text);
    ASSERT_FALSE(tree);
    EXPECT_TRUE(tree.error().message.contains(QLatin1String("too deep")));
    QByteArray list = "object a: TForm\n  X = ";
    // A hundred thousand nested list opens must also be refused, not overflow the stack.
    list += QByteArray(100000, '(');
    EXPECT_FALSE(parseFormText(list));
}

TEST_F(FormStreaming, BrokenStreamsAreRefused)
{
    auto tree = parseFormText(fixture("TfrmStreamTest.dfm"));
    ASSERT_TRUE(tree);
    const QByteArray stream = writeFormStream(*tree);
    // Only the signature is wrong; the rest is the valid stream.
    EXPECT_FALSE(readFormStream("TPF1" + stream.mid(4)));
    // Cuts after the signature alone, inside the first object, in the middle, and one byte before
    // the end.
    for (qsizetype cut : {qsizetype(4), qsizetype(10), stream.size() / 2, stream.size() - 1})
        EXPECT_FALSE(readFormStream(stream.left(cut))) << "cut at " << cut;
    // One stray byte after a complete stream is refused, so the stream must end exactly where the
    // tree ends.
    EXPECT_FALSE(readFormStream(stream + "x"));
    // A count far beyond the data must not be trusted for an allocation.
    QByteArray hostile("TPF0\x00\x05\x00TForm\x00\x00\x01\x00X\x07\xff\xff\xff\x7f", 23);
    auto refused = readFormStream(hostile);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.contains(QLatin1String("count")));
}

TEST_F(FormStreaming, ResourcesOfThisProgramAreEmbedded)
{
    // A name without a resource gives an empty array, not an error.
    EXPECT_TRUE(isFormStream(findFormResource(QStringLiteral("TfrmStreamTest"))));
    EXPECT_TRUE(isFormStream(findFormResource(QStringLiteral("TFRMSTREAMBASE"))));
    EXPECT_TRUE(findFormResource(QStringLiteral("TfrmMissing")).isEmpty());
}

TEST_F(FormStreaming, ResourceLoadsInheritedTreeWithHandlersBoundByName)
{
    TfrmStreamTest form;
    // Reads the embedded streams onto the existing form object, the ancestor's and the
    // descendant's.
    auto loaded = loadFormResource(&form);
    ASSERT_TRUE(loaded) << loaded.error().toString().toStdString();

    EXPECT_EQ(form.objectName(), QStringLiteral("frmStreamTest"));
    EXPECT_EQ(form.caption(), QStringLiteral("It's the test form"));
    // The descendant's text does not set Width, so the value comes from the ancestor's stream.
    EXPECT_EQ(form.width(), 400) << "the ancestor's property stays";

    auto *group = child<TGroupBox>(&form, "grpOptions");
    auto *first = child<TCheckBox>(&form, "chkFirst");
    auto *second = child<TCheckBox>(&form, "chkSecond");
    ASSERT_TRUE(group && first && second);
    EXPECT_EQ(group->title(), QStringLiteral("More options"));
    EXPECT_EQ(first->parentWidget(), group);
    EXPECT_EQ(second->parentWidget(), group);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(second->tag(), 7);
    // formCreated would append "formCreated" to calls, so the empty list also shows it was not
    // called during the load.
    EXPECT_TRUE(form.calls.isEmpty()) << "no event fires while the form is read";

    auto *combo = child<TComboBox>(&form, "cboKind");
    // The current text is one of the loaded items, so the items have to be in place before the
    // current item is chosen.
    EXPECT_EQ(combo->items(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("beta"));
    EXPECT_FALSE(combo->isEditable());

    auto *holder = child<testforms::TDataHolder>(&form, "holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->data(), QByteArray("\x00\xff\x10\x7f", 4));
    EXPECT_DOUBLE_EQ(holder->ratio(), 2.5);
    ASSERT_EQ(holder->columns()->count(), 2);
    EXPECT_EQ(holder->columns()->item(1)->property("Title").toString(), QStringLiteral("Name and more"));
    // Partner is a component reference, resolved by name to the button of the same form.
    EXPECT_EQ(holder->partner(), findComponent(&form, QStringLiteral("btnOk")));

    auto *pages = child<TPageControl>(&form, "pages");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Two"));
    // The active page and the active control are references too, checked against the components of
    // those names.
    EXPECT_EQ(pages->activePage(), findComponent(&form, QStringLiteral("tabTwo")));
    EXPECT_EQ(form.activeControl(), findComponent(&form, QStringLiteral("edtName")));

    // The forward reference to the action resolved at the end of the read.
    auto *run = child<TBitBtn>(&form, "btnRun");
    auto *action = child<TAction>(&form, "actRun");
    ASSERT_TRUE(run && action);
    EXPECT_EQ(run->action(), action);
    EXPECT_EQ(run->text(), QStringLiteral("Run"));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(qobject_cast<TActionList *>(findComponent(&form, QStringLiteral("actions")))->actions(), QList<TCustomAction *>{action});

    auto *file = child<TMenuItem>(&form, "mnuFile");
    ASSERT_EQ(file->items().size(), 2);
    EXPECT_EQ(file->items().at(0)->caption(), QStringLiteral("Run"));
    EXPECT_TRUE(file->items().at(1)->isSeparator());

    // Clicks reach the named methods: the button's own handler, the action's through the
    // button, the ancestor's through the inherited check box.
    QTest::mouseClick(child<TButton>(&form, "btnOk"), Qt::LeftButton);
    QTest::mouseClick(run, Qt::LeftButton);
    first->click();
    // The order of these entries follows the three clicks above: one handler per click, each
    // naming its sender.
    EXPECT_EQ(form.calls, (QStringList{QStringLiteral("btnOkClick:btnOk"), QStringLiteral("actRunExecute:actRun"),
                                       QStringLiteral("baseClick:chkFirst")}));
    // Besides its handler, the click on btnOk leaves the form's result at mrOk.
    EXPECT_EQ(form.result(), mrOk);
}

// message is compared whole, with the "Error reading <object>[.<property>]:" prefix.
struct BadForm {
    const char *name;
    const char *text;
    const char *message;
};

class FormLoadErrors : public ::testing::TestWithParam<BadForm> {
protected:
    void SetUp() override { testforms::registerTestClasses(); }
};

TEST_P(FormLoadErrors, ReportTheObjectAndFreeTheHalfMadeOne)
{
    // A plain TForm, so only registered classes and its own methods are available to the texts.
    TForm form;
    auto loaded = loadFormText(&form, GetParam().text);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, QLatin1String(GetParam().message));
    // The object whose properties failed is gone again; the one before it stays.
    EXPECT_EQ(findComponent(&form, QStringLiteral("bad")), nullptr);
}

// DuplicateName shows that "lbl" and "LBL" count as the same name; WrongRootClass fails before any
// object is read, so its message has no "Error reading" prefix.
INSTANTIATE_TEST_SUITE_P(Cases, FormLoadErrors, ::testing::Values(
    BadForm{"UnknownClass", "object f: TForm\n object bad: TNope\n end\nend\n", "Error reading f: Class TNope not found"},
    BadForm{"UnknownProperty", "object f: TForm\n object bad: TLabel\n  Colour = 1\n end\nend\n",
            "Error reading bad.Colour: Property Colour does not exist"},
    BadForm{"WrongKind", "object f: TForm\n object bad: TLabel\n  Caption = 12\n end\nend\n",
            "Error reading bad.Caption: String expected"},
    BadForm{"UnknownHandler", "object f: TForm\n object bad: TButton\n  OnClick = nowhere\n end\nend\n",
            "Error reading bad.OnClick: Method nowhere not found"},
    BadForm{"BadEnum", "object f: TForm\n object bad: TComboBox\n  Style = csFancy\n end\nend\n",
            "Error reading bad.Style: Invalid property value csFancy"},
    BadForm{"MissingInherited", "object f: TForm\n inherited bad: TLabel\n end\nend\n",
            "Error reading f: Inherited component bad not found"},
    BadForm{"DuplicateName", "object f: TForm\n object lbl: TLabel\n end\n object LBL: TLabel\n end\nend\n",
            "Error reading f: A component named LBL already exists"},
    BadForm{"UnresolvedReference", "object f: TForm\n ActiveControl = nobody\nend\n",
            "Error reading f.ActiveControl: Component nobody not found"},
    BadForm{"ReferenceOfWrongClass", "object f: TForm\n object lbl: TLabel\n end\n object btn: TButton\n  Action = lbl\n end\nend\n",
            "Error reading btn.Action: lbl is no TCustomAction"},
    BadForm{"WrongRootClass", "object f: TPanel\nend\n", "A form of class TPanel cannot be loaded onto TForm"}),
    [](const auto &row) { return std::string(row.param.name); });
