// The main road of the window driven as a user drives it: menus and buttons clicked,
// check boxes and list rows clicked where they are drawn, values typed into the
// focused box. Each test takes the road up to one command and checks what it did.
#include "userinput.h"
#include "windowfixture.h"

#include "importer/window/frmexc.h"
#include "importer/window/frmsave.h"
#include "importer/window/programsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace gridwell::test {
namespace {

// Code joins two columns; Country takes unique keys; Kind is a fixed value from its
// value list; the date goes into a text field; Note is optional and left unmapped.
const QByteArray kUserRoad = "[XNI_GENERAL]\r\nTITLE=Road\r\nFORMAT=ROAD\r\nFILE_VERSION=3\r\n"
                             "OUTPUT_EXTENSION=txt\r\nCREATE_UNIVOCAL_KEY=YES\r\n"
                             "[XNI_FIELDS]\r\nCOUNTRY=Country|S2|KEY\r\nCITY=City|S3\r\nCODE=Code|S6\r\n"
                             "QTY=Qty|N5+1\r\nKIND=Kind|S4\r\nWHEN=Date|S10\r\nNOTE=Note|OS10\r\n"
                             "[XNI_OUT_FIELDS_MAP]\r\nC1=CODE\r\nC2=COUNTRY\r\nC3=CITY\r\nC4=QTY\r\nC5=KIND\r\n"
                             "C6=WHEN\r\nC7=NOTE\r\n"
                             "[XNI_VALUES]\r\nV1=KIND|GLAS|WOOD\r\n";

// Drives one frmEXC the way a user would. The WindowTest base is built before the window member,
// so the window starts with the cleared settings, the English United States locale, the temporary
// program folder and the English texts. Each test then walks the road step by step with the
// helpers below.
class UserRoad : public WindowTest {
protected:
    // The window member is fully built by the time this body runs, so it can be shown here.
    // Waiting until it is active ensures that clicks and typed keys reach it from the first step
    // on.
    UserRoad() { showActive(window); }

    // Finds the window's child of type T by object name. If none exists, control() records a
    // failure that carries the name.
    template <typename T>
    T *the(const char *name)
    {
        return control<T>(window, name);
    }

    // A header row, then four rows: country, city, code, quantity, date; the fourth
    // row has no city.
    QString writeSheet()
    {
        // Files go into the fixture's temporary directory, the same place path() and read() use
        // later.
        const QString file = path(QStringLiteral("road.xlsx"));
        // libxlsxwriter takes a char path, so the name is encoded the way the file system expects
        // it.
        lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Road");
        // Without a number format, the date cells would hold bare serial numbers and would not be
        // stored as dates.
        lxw_format *date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        // The header is written on sheet row 0 in columns A to E. It becomes view row 0
        // (sheetRow(0)), which untickHeaderRow excludes.
        const char *header[5] = {"Country", "City", "Code", "Qty", "Date"};
        for (int c = 0; c < 5; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), header[c], nullptr);
        // The empty city sits in the third data row, which is sheet row 4 counting the header.
        // That is the row the import leaves out as "Row 4: City".
        const char *rows[4][3] = {{"IT", "MI", "A1"}, {"FR", "PAR", "B2"}, {"IT", "", "C3"}, {"IT", "RM", "D4"}};
        // 6.25 checks the decimal point or comma in the sheet view. The export's one-decimal field
        // writes it as 6.3.
        const double quantities[4] = {5, 6.25, 7, 8.5};
        // The 1924 date checks that years keep four digits in both the view and the file. The
        // fields are year, month, day, hour, minute and second.
        lxw_datetime dates[4] = {{2024, 3, 5, 0, 0, 0}, {1924, 3, 5, 0, 0, 0}, {2024, 12, 31, 0, 0, 0},
                                 {2025, 1, 2, 0, 0, 0}};
        for (int r = 0; r < 4; ++r) {
            // Empty strings are skipped so that the cell stays blank rather than holding an empty
            // text.
            for (int c = 0; c < 3; ++c)
                if (*rows[r][c])
                    worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), rows[r][c], nullptr);
            // Quantities go to column D (index 3) and dates to column E (index 4) with the date
            // format.
            worksheet_write_number(sheet, lxw_row_t(r + 1), 3, quantities[r], nullptr);
            worksheet_write_datetime(sheet, lxw_row_t(r + 1), 4, &dates[r], date);
        }
        // The file on disk is complete only after closing, so this must happen before the sheet is
        // loaded.
        workbook_close(book);
        return file;
    }

    // --- the commands of the road, each as a user gives it ------------------------
    void loadConfiguration()
    {
        // The scripted answer must be queued before the click, because the menu command asks for
        // the file while it runs.
        prompts.answerFile(write(QStringLiteral("road.xni"), kUserRoad));
        clickMenu(window, "MConfig", "MMLoadConfig");
        // Seven entries in XNI_FIELDS give seven fields.
        ASSERT_EQ(window.state().Config.FieldCount, 7);
    }
    void loadSheet()
    {
        prompts.answerFile(writeSheet());
        click(the<QPushButton>("cmdLoadExcel"));
        // Five rows: the header plus four data rows.
        ASSERT_EQ(window.state().SheetRows, 5);
    }
    void untickHeaderRow() { clickCheckBox(the<QTreeWidget>("lstViewExcel"), sheetRow(0)); }
    // Field i (its grid row clicked) gets column c, picked in the list and applied.
    void mapColumn(int i, int c)
    {
        // Field numbers are 1-based, so field i is grid row i - 1. The click goes on its column-1
        // cell.
        clickCell(the<QTreeWidget>("lstViewFields"), the<QTreeWidget>("lstViewFields")->topLevelItem(i - 1), 1);
        // The label showing the field's name confirms that the click selected the intended field
        // before a column is picked.
        ASSERT_EQ(the<QLabel>("lblFld")->text(), window.state().GetFieldName(i));
        // List row c stands for sheet column c, as the tests read back "[ c ]" and Tag c.
        clickRow(the<QListWidget>("lstCol"), c);
        click(the<QPushButton>("cmdCol"));
    }
    void mapColumns()
    {
        // Country, City, Qty and Date (field 6) get sheet columns 1, 2, 4 and 5. Code is joined
        // later, Kind gets a fixed value, and Note stays unmapped.
        mapColumn(1, 1);
        mapColumn(2, 2);
        mapColumn(4, 4);
        mapColumn(6, 5);
    }
    // Kind: the value typed into the value box and applied with Enter.
    void setFixedValue()
    {
        // Grid row 4 is field 5, Kind.
        clickCell(the<QTreeWidget>("lstViewFields"), the<QTreeWidget>("lstViewFields")->topLevelItem(4), 1);
        // Clicking the combo's line edit gives it the focus, so that typeText() writes into it.
        click(the<QComboBox>("cmbVal")->lineEdit());
        // The blank is filtered out by the text field, leaving "WOOD", which is one of Kind's
        // listed values.
        typeText(QStringLiteral("WO OD"));
        pressKey(Qt::Key_Return);
    }
    // Code: columns 1 and 3 joined by "-", the separator picked in its list.
    void joinTwoColumns()
    {
        // With join on, the second mapping of field 3 adds column 3 after column 1 instead of
        // replacing it. The second click turns join off again.
        click(the<QCheckBox>("chkJoin"));
        mapColumn(3, 1);
        mapColumn(3, 3);
        click(the<QCheckBox>("chkJoin"));
        auto *separators = the<QComboBox>("cmbSepa");
        // Opened with the mouse, the entry chosen with the arrow key and Enter (a release
        // right after the opening press is ignored by the popup, as for a user).
        click(separators);
        // The popup is a separate widget. The arrow key and Enter only reach it once it is
        // visible.
        QAbstractItemView *popup = separators->view();
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000));
        // One Down from the current entry selects index 1, the "-" separator the join test reads
        // back.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        // Waiting for the popup to close keeps the next keys and clicks from going into it.
        ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 2000));
    }
    void importRows() { click(the<QPushButton>("cmdImportExcel")); }
    // Export row 1 is the FR row. Unticking it keeps that row out of the saved file.
    void untickExportRow() { clickCheckBox(the<QTreeWidget>("lstViewExport"), the<QTreeWidget>("lstViewExport")->topLevelItem(1)); }
    void saveAsWithDescription(const QString &name, const QString &description)
    {
        // The description box must hold the focus, because typeText() writes into whichever widget
        // has it.
        clickToFocus(the<QLineEdit>("txtDescr"));
        typeText(description);
        // The save button opens a modal dialog, and the click at the end of this method returns
        // only after it closes. Queued beforehand, this lambda runs from the event processing that
        // happens while the dialog is up, and fills the dialog in.
        QTimer::singleShot(0, [name] {
            auto *dialog = qobject_cast<frmSave *>(QApplication::activeModalWidget());
            // An ASSERT in the lambda only leaves the lambda. The failure is still recorded for
            // the test.
            ASSERT_NE(dialog, nullptr) << "the save dialog was not shown";
            clickToFocus(dialog->findChild<QLineEdit *>(QStringLiteral("txtSave")));
            typeText(name);
            click(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")));
            // If OK did not close the dialog, rejecting it ends the modal loop, so the click at
            // the end of this method can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        click(the<QPushButton>("cmdSaveExportWith"));
    }
    // Saves under the name already chosen. If that file exists, the window asks before replacing
    // it (see SaveAgainAsksBeforeReplacingTheFile).
    void saveAgain() { click(the<QPushButton>("cmdSaveExport")); }

    // The road up to and with the import.
    void roadToImport()
    {
        // The order counts. Mapping uses the field grid built from the configuration and the
        // column list built from the sheet, and the import uses the ticks, mappings, fixed value
        // and join set up before it.
        loadConfiguration();
        loadSheet();
        untickHeaderRow();
        mapColumns();
        setFixedValue();
        joinTwoColumns();
        importRows();
    }

    // Row 0 of the sheet view is the header row, and data rows follow from 1.
    QTreeWidgetItem *sheetRow(int k) { return the<QTreeWidget>("lstViewExcel")->topLevelItem(k); }
    QTreeWidget *exportView() { return the<QTreeWidget>("lstViewExport"); }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as "<missing>", so the comparison fails with a
        // visible value.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared after the base, so it is constructed after WindowTest has set up the settings, the
    // folder and the language.
    frmEXC window;
};

TEST_F(UserRoad, LoadTheConfigurationFromTheMenu)
{
    loadConfiguration();
    // The title comes from TITLE. Export column 5 is labelled after WHEN, which C6 maps.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Road"));
    EXPECT_EQ(the<QTreeWidget>("lstViewFields")->topLevelItemCount(), 7);
    EXPECT_EQ(the<QLabel>("lblFC")->text(), QStringLiteral("7"));
    EXPECT_EQ(the<QTreeWidget>("lstViewExport")->headerItem()->text(5), QStringLiteral("Date"));
}

TEST_F(UserRoad, LoadTheSheetWithTheButtonShowsValuesInTheLocaleForm)
{
    loadConfiguration();
    loadSheet();
    auto *view = the<QTreeWidget>("lstViewExcel");
    ASSERT_EQ(view->topLevelItemCount(), 5);
    // Under en_US, 5 March shows month first: 3/5/2024.
    EXPECT_EQ(view->topLevelItem(1)->text(4), QStringLiteral("3/5/2024"));
    EXPECT_EQ(view->topLevelItem(2)->text(4), QStringLiteral("3/5/1924"));
    // View row 2 is the FR row, which holds quantity 6.25.
    EXPECT_EQ(view->topLevelItem(2)->text(3), QStringLiteral("6.25"));
    EXPECT_EQ(the<QLabel>("lblR")->text(), QStringLiteral("5"));
}

TEST_F(UserRoad, SheetShowsItalianNumbersAndDatesUnderAnItalianLocale)
{
    // The locale is set before anything is loaded, so the sheet values are formatted with it.
    settingsStore().setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    loadConfiguration();
    loadSheet();
    auto *view = the<QTreeWidget>("lstViewExcel");
    EXPECT_EQ(view->topLevelItem(2)->text(3), QStringLiteral("6,25"));
    // Italian puts the day first with two digits and uses the decimal comma.
    EXPECT_EQ(view->topLevelItem(2)->text(4), QStringLiteral("05/03/1924"));
}

TEST_F(UserRoad, UntickTheHeaderRowWithItsCheckBox)
{
    loadConfiguration();
    loadSheet();
    untickHeaderRow();
    EXPECT_EQ(sheetRow(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(sheetRow(0)->font(1).bold());
    // Only the header row, index 0, is unticked.
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(UserRoad, FirstColumnHeaderReversesTheTicksOfTheSelectedRows)
{
    loadConfiguration();
    loadSheet();
    auto *view = the<QTreeWidget>("lstViewExcel");
    // A click on row 1, then a Ctrl click on row 3, selects both rows.
    clickCell(view, sheetRow(1), 2);
    clickCell(view, sheetRow(3), 2, Qt::ControlModifier);
    ASSERT_EQ(view->selectedItems().size(), 2);
    // All ticks start true. The first-column header flips only the selected rows 1 and 3, giving
    // {T,F,T,F,T}. A second click flips them back.
    clickHeader(view, 0);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_FALSE(sheetRow(1)->font(1).bold());
    clickHeader(view, 1);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{true, false, true, false, true})) << "other headers do nothing";
    clickHeader(view, 0);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(view->selectedItems().size(), 2) << "a header click keeps the selection";
}

TEST_F(UserRoad, MapAColumnInTheListByButtonDoubleClickAndInPlaceEditor)
{
    loadConfiguration();
    loadSheet();
    mapColumn(1, 1);
    auto *grid = the<QTreeWidget>("lstViewFields");
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("[ 1 ]"));
    EXPECT_EQ(window.state().Row(1)->Tag, 1);

    // A double click on the list entry applies it too.
    clickCell(grid, grid->topLevelItem(1), 1);
    // Field 2 gets list row 2, which is applied by the double click alone, without cmdCol.
    doubleClickRow(the<QListWidget>("lstCol"), 2);
    EXPECT_EQ(grid->topLevelItem(1)->text(0), QStringLiteral("[ 2 ]"));

    // The in-place editor over the column cell: opened by a double click, moved
    // with the arrow keys, applied with Enter.
    clickCell(grid, grid->topLevelItem(3), 1);
    // The double click lands 5 pixels into column 0, inside the cell that shows the mapped column.
    doubleClickCell(grid, grid->topLevelItem(3), 0);
    auto *editor = the<QComboBox>("CmbEdit");
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // Four Down presses land on the entry of column 4, as the check below reads back for field 4
    // (Qty).
    for (int k = 0; k < 4; ++k)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->topLevelItem(3)->text(0), QStringLiteral("[ 4 ]"));
    EXPECT_EQ(window.state().Field(4)->Columns(), QList<qint16>{4});
}

TEST_F(UserRoad, SetAFixedValueByTypingAndEnter)
{
    loadConfiguration();
    loadSheet();
    setFixedValue();
    // Field 5 is Kind. The typed blank was dropped before Enter applied the value.
    EXPECT_EQ(window.state().Row(5)->FixedValue, QStringLiteral("WOOD")) << "the blank is refused in a text field";
    EXPECT_EQ(the<QTreeWidget>("lstViewFields")->topLevelItem(4)->text(2), QStringLiteral("WOOD"));
}

TEST_F(UserRoad, ValueBoxFiltersTheKeysTheFieldCannotHold)
{
    loadConfiguration();
    auto *grid = the<QTreeWidget>("lstViewFields");
    auto *values = the<QComboBox>("cmbVal");
    // No sheet is loaded here. Fixed values only need the field grid from the configuration.
    clickCell(grid, grid->topLevelItem(3), 1); // Qty, a number
    click(values->lineEdit());
    typeText(QStringLiteral("x-a 1,5"));
    // For the number field Qty, the letters, the minus and the blank are filtered out, leaving
    // "1,5".
    EXPECT_EQ(values->currentText(), QStringLiteral("1,5"));
    // The keypad Enter applies the value just as Return does.
    pressKey(Qt::Key_Enter);
    EXPECT_EQ(window.state().Row(4)->FixedValue, QStringLiteral("1,5"));

    clickCell(grid, grid->topLevelItem(2), 1); // Code, a text
    click(values->lineEdit());
    typeText(QStringLiteral("A B,\"C;D"));
    // For a text field, the blank, comma, quote and semicolon are filtered out.
    EXPECT_EQ(values->currentText(), QStringLiteral("ABCD"));
    // A double click on the box applies the value as well.
    QTest::mouseDClick(values->lineEdit(), Qt::LeftButton, {}, values->lineEdit()->rect().center());
    EXPECT_EQ(window.state().Row(3)->FixedValue, QStringLiteral("ABCD"));
}

TEST_F(UserRoad, JoinTwoColumnsWithTheChosenSeparator)
{
    loadConfiguration();
    loadSheet();
    joinTwoColumns();
    EXPECT_EQ(the<QTreeWidget>("lstViewFields")->topLevelItem(2)->text(0), QStringLiteral("[ 1 ][ 3 ]"));
    EXPECT_EQ(window.state().Field(3)->Columns(), (QList<qint16>{1, 3}));
    EXPECT_EQ(the<QComboBox>("cmbSepa")->currentIndex(), 1);
    EXPECT_EQ(ColumnSeparator(), QStringLiteral("-"));
}

TEST_F(UserRoad, ImportWithTheButtonLeavesOutTheRowWithoutItsCity)
{
    roadToImport();
    ASSERT_EQ(exportView()->topLevelItemCount(), 3);
    // The value is padded to Code's width of six: "IT-A1" has five characters plus one blank.
    EXPECT_EQ(exportView()->topLevelItem(0)->text(2), QStringLiteral("IT-A1 "));
    // The later IT row gets "I1" in this column, because Country takes unique keys and
    // CREATE_UNIVOCAL_KEY is YES.
    EXPECT_EQ(exportView()->topLevelItem(2)->text(0), QStringLiteral("I1"));
    // The date is padded to the field's width of ten: eight characters plus two blanks.
    EXPECT_EQ(exportView()->topLevelItem(1)->text(5), QStringLiteral("3/5/1924  "));
    EXPECT_EQ(the<QLabel>("lblFR")->text(), QStringLiteral("3"));
    // The single message reports the left-out row. The sheet's row 4 is the one without a city.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text,
              QStringLiteral("1 checked row was left out: a compulsory field stayed empty.\r\n\r\nRow 4: City"));
}

TEST_F(UserRoad, UntickAnExportRowWithItsCheckBox)
{
    roadToImport();
    untickExportRow();
    const auto rows = window.ExportRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_FALSE(rows[1].ticked);
}

// Two rows, because the FR row is unticked. Texts are quoted, Qty carries one decimal (5.0),
// unmapped Note is written as "", and ITEMS counts the rows written.
const QByteArray kRoadExport = "\"IT-A1\";\"IT\";\"MI\";5.0;\"WOOD\";\"3/5/2024\";\"\"\r\n"
                               "\"IT-D4\";\"I1\";\"RM\";8.5;\"WOOD\";\"1/2/2025\";\"\"\r\n"
                               "\r\n[XNI_GENERAL]\r\nFORMAT=ROAD\r\nDESCRIPTION=Orders; \"first\"\r\n"
                               "FILE_VERSION=3\r\nITEMS=2\r\n\r\n";

TEST_F(UserRoad, SaveAsWithADescription)
{
    roadToImport();
    untickExportRow();
    saveAsWithDescription(QStringLiteral("road"), QStringLiteral("Orders; \"first\""));
    EXPECT_EQ(read(QStringLiteral("road.txt")), kRoadExport);
    // The name given in the save dialog then shows in the window.
    EXPECT_EQ(the<QLineEdit>("txtOnFileImport")->text(), QStringLiteral("road"));
    EXPECT_EQ(prompts.messages().last().text, QStringLiteral(" <road> successfully saved"));
}

TEST_F(UserRoad, SaveAgainAsksBeforeReplacingTheFile)
{
    roadToImport();
    untickExportRow();
    saveAsWithDescription(QStringLiteral("road"), QStringLiteral("Orders; \"first\""));
    // Reticking the FR row makes the second save write three rows.
    clickCheckBox(exportView(), exportView()->topLevelItem(1));
    // Queued before saveAgain(), this answers the overwrite question with Ok.
    prompts.answer(sys::PromptButton::Ok);
    saveAgain();
    // The overwrite question is the second-to-last message, because the save's own message follows
    // it.
    const qsizetype asked = prompts.messages().size() - 2;
    ASSERT_GE(asked, 0);
    EXPECT_EQ(prompts.messages()[asked].text, QStringLiteral("File already existing! Overwrite?"));
    const QByteArray saved = read(QStringLiteral("road.txt"));
    // 6.25 is written with one decimal, as 6.3.
    EXPECT_TRUE(saved.contains("\"FR-B2\";\"FR\";\"PAR\";6.3;\"WOOD\";\"3/5/1924\";\"\"\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith("ITEMS=3\r\n\r\n"));
}

// The whole road under an Italian locale, down to the bytes of the file: dates keep
// their four-digit years, numbers take the decimal comma.
TEST_F(UserRoad, WholeRoadUnderAnItalianLocaleWritesTheExpectedBytes)
{
    settingsStore().setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    roadToImport();
    untickExportRow();
    saveAsWithDescription(QStringLiteral("strada"), QStringLiteral("Ordini; \"primi\""));
    // The expected bytes come from a fixture file and are compared byte for byte.
    QFile fixture(QStringLiteral(GRIDWELL_WINDOW_FIXTURES "/road_it.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(read(QStringLiteral("strada.txt")), fixture.readAll());
}

TEST_F(UserRoad, FailedConfigurationClearsTheExportCounts)
{
    roadToImport();
    ASSERT_EQ(the<QLabel>("lblFR")->text(), QStringLiteral("3"));
    // This configuration has no XNI_FIELDS section, so loading it fails.
    prompts.answerFile(write(QStringLiteral("broken.xni"), "[XNI_GENERAL]\r\nTITLE=Broken\r\n"));
    clickMenu(window, "MConfig", "MMLoadConfig");
    EXPECT_FALSE(window.state().Config.ConfigLoaded);
    // The failed load also empties the counts and the export view left by the earlier import.
    EXPECT_EQ(the<QLabel>("lblFR")->text(), QString());
    EXPECT_EQ(the<QLabel>("lblFC")->text(), QString());
    EXPECT_EQ(exportView()->topLevelItemCount(), 0);
}

// Under the Italian texts, a configuration that cannot be loaded says why in Italian.
TEST_F(UserRoad, FailedConfigurationSaysWhyInTheChosenLanguage)
{
    // The language files go into the program folder the fixture set, before Italian is chosen from
    // the menu.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRIDWELL_EXAMPLES_DIR "/Lang.ini"), path(QStringLiteral("Lang.ini"))));
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("lang")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRIDWELL_EXAMPLES_DIR "/lang/gridwell_it.lng"),
                            path(QStringLiteral("lang/gridwell_it.lng"))));
    clickMenu(window, "MLang", "MMItalian");
    const QString broken = write(QStringLiteral("broken.xni"), "[XNI_GENERAL]\r\nTITLE=Broken\r\n");
    prompts.answerFile(broken);
    clickMenu(window, "MConfig", "MMLoadConfig");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text,
              QStringLiteral("La configurazione non definisce alcun campo nella sezione XNI_FIELDS (") + broken
                  + QLatin1Char(')'));
    // This file is never written, so the second message reports a configuration file that does not
    // exist.
    prompts.answerFile(path(QStringLiteral("gone.xni")));
    clickMenu(window, "MConfig", "MMLoadConfig");
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages()[1].text,
              QStringLiteral("Il file di configurazione non esiste (") + path(QStringLiteral("gone.xni")) + QLatin1Char(')'));
}

} // namespace
} // namespace gridwell::test
