// The import and the saving in the main window on the offscreen platform: the whole
// road from configuration to export file, and what the window says when it cannot save.
#include "userinput.h"
#include "windowfixture.h"

#include "importer/window/frmexc.h"
#include "importer/window/frmsave.h"
#include "importer/window/helpboxes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace gridwell::test {
namespace {

// Code joins two columns and takes unique keys; Kind is a fixed value from its value
// list; Note is optional; two placeholders stand in the output map.
const QByteArray kRoad = "[XNI_GENERAL]\r\nTITLE=Road\r\nFORMAT=ROAD\r\nFILE_VERSION=3\r\n"
                         "OUTPUT_EXTENSION=txt\r\nCREATE_UNIVOCAL_KEY=YES\r\n"
                         "[XNI_FIELDS]\r\nCOUNTRY=Country|S2|KEY\r\nCITY=City|S3\r\nCODE=Code|S6\r\n"
                         "QTY=Qty|N5+1\r\nKIND=Kind|S4\r\nNOTE=Note|OS10\r\nRESERVED=SHIDDEN\r\nCOUNTER=SNIDDEN\r\n"
                         "[XNI_OUT_FIELDS_MAP]\r\nC1=CODE\r\nC2=COUNTRY\r\nC3=CITY\r\nC4=RESERVED\r\nC5=QTY\r\n"
                         "C6=KIND\r\nC7=NOTE\r\nC8=COUNTER\r\n"
                         "[XNI_VALUES]\r\nV1=KIND|GLAS|WOOD\r\n";

// Fixture that drives configuration loading, mapping, importing and saving through the window's
// menus, buttons and dialogs, with the kRoad configuration and a five-row sheet written by
// libxlsxwriter.
class ImportSaveTest : public WindowTest {
protected:
    // The menu entry clicked in its menu, the window shown and active first.
    void trigger(frmEXC &window, const char *action)
    {
        showActive(window);
        // Only MMLoadConfig sits in the "MConfig" menu; every other action named here is looked up
        // in "Mfile".
        clickMenu(window, QByteArray(action) == "MMLoadConfig" ? "MConfig" : "Mfile", action);
    }

    // Five rows from A1: country, city, code, quantity; row 4 has no city.
    QString writeRoadSheet() const
    {
        const QString file = path(QStringLiteral("road.xlsx"));
        lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Road");
        // Row index 3 (sheet row 4) has an empty city, so the check below writes no cell there:
        // row 4 reaches the import without its compulsory City.
        const char *rows[5][3] = {{"IT", "MI", "A1"}, {"FR", "PAR", "B2"}, {"IT", "RM", "C3"},
                                  {"IT", "", "D4"}, {"IT", "TO", "E5"}};
        const double quantities[5] = {5, 6, 7.25, 8, 9};
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c)
                if (*rows[r][c])
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c], nullptr);
            // Quantities are written as numbers in column D, one of them with a fraction (7.25).
            worksheet_write_number(sheet, lxw_row_t(r), 3, quantities[r], nullptr);
        }
        workbook_close(book);
        return file;
    }

    // Field i gets the sheet columns: its grid row clicked, each column picked in the
    // list and applied with the button.
    void mapColumns(frmEXC &window, int i, std::initializer_list<int> columns)
    {
        auto *grid = control<QTreeWidget>(window, "lstViewFields");
        // A click on cell 1 of the field's row selects the field in the side panel; an empty
        // column list stops there, which is how Kind gets no column.
        clickCell(grid, grid->topLevelItem(i - 1), 1);
        for (int c : columns) {
            // List row c stands for sheet column c, since row 0 of lstCol is not a column.
            clickRow(control<QListWidget>(window, "lstCol"), c);
            click(control<QPushButton>(window, "cmdCol"));
        }
    }
    void setJoin(frmEXC &window, bool join)
    {
        auto *box = control<QCheckBox>(window, "chkJoin");
        // Clicks only when the box differs from what is wanted, so setJoin can be called in either
        // state.
        if (box->isChecked() != join)
            click(box);
        ASSERT_EQ(box->isChecked(), join);
    }

    // Configuration and sheet through the menus, every field mapped.
    void loadAndMap(frmEXC &window)
    {
        showActive(window);
        prompts.answerFile(write(QStringLiteral("road.xni"), kRoad));
        trigger(window, "MMLoadConfig");
        // kRoad lists eight entries under XNI_FIELDS, yet FieldCount is 6: the SHIDDEN and SNIDDEN
        // entries are not counted among the fields shown.
        ASSERT_EQ(window.state().Config.FieldCount, 6);
        prompts.answerFile(writeRoadSheet());
        click(control<QPushButton>(window, "cmdLoadExcel"));
        // All five written rows are read as sheet rows.
        ASSERT_EQ(window.state().SheetRows, 5);
        mapColumns(window, 1, {1});
        mapColumns(window, 2, {2});
        // Join is on only while Code takes columns 1 and 3, so Code joins two columns ("[ 1 ][ 3
        // ]", checked in a later test) while every other field keeps one.
        setJoin(window, true);
        mapColumns(window, 3, {1, 3});
        setJoin(window, false);
        // The separator "-": the list opened with the mouse, the entry taken with the keys.
        auto *separators = control<QComboBox>(window, "cmbSepa");
        click(separators);
        ASSERT_TRUE(QTest::qWaitFor([separators] { return separators->view()->isVisible(); }, 2000));
        // One Down from index 0 takes index 1, the "-" separator; the export "IT-A1" checked later
        // confirms it.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        ASSERT_EQ(separators->currentIndex(), 1);
        mapColumns(window, 4, {4});
        mapColumns(window, 5, {});
        click(control<QComboBox>(window, "cmbVal")->lineEdit());
        typeText(QStringLiteral("WOOD"));
        click(control<QPushButton>(window, "cmdVal"));
        // Kind has no column and gets "WOOD" from its value list as a fixed value.
        ASSERT_EQ(window.state().Row(5)->FixedValue, QStringLiteral("WOOD"));
    }

    // Runs act on the save dialog as soon as it is shown; the dialog is closed afterwards.
    // The menu that opens it runs the event loop first, so the dialog is looked for
    // until it is there.
    void onSaveDialog(std::function<void(frmSave &)> act, int triesLeft = 300)
    {
        // The menu handler blocks in the dialog, so the search runs from a timer; every 10 ms
        // another shot is queued, up to 300 tries (about three seconds) before the test fails.
        QTimer::singleShot(10, [this, act, triesLeft] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<frmSave *>(w); dialog && dialog->isVisible()) {
                    act(*dialog);
                    // When act leaves the dialog open (a refused name, say), reject closes it so
                    // the menu handler can return.
                    if (dialog->isVisible())
                        dialog->reject();
                    return;
                }
            if (triesLeft > 0)
                onSaveDialog(act, triesLeft - 1);
            else
                ADD_FAILURE() << "the save dialog was not shown";
        });
    }
    // The name typed into the dialog's name box and the Save button clicked.
    static void saveAs(frmSave &dialog, const QString &name)
    {
        auto *nameBox = dialog.findChild<QLineEdit *>(QStringLiteral("txtSave"));
        clickToFocus(nameBox);
        // Ctrl+A selects any proposed name, so the typed name replaces it instead of being
        // appended.
        QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier);
        typeText(name);
        click(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")));
    }
    // Replaces the text of a box of the window by typing.
    static void retype(QLineEdit *box, const QString &text)
    {
        clickToFocus(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // With nothing to type, Delete removes the selected text and leaves the box empty.
        if (text.isEmpty())
            pressKey(Qt::Key_Delete);
        else
            typeText(text);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A missing file reads as "<missing>", so a comparison fails with a visible cause rather
        // than against an empty text.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : prompts.messages())
            texts.append(m.text);
        return texts;
    }
};

TEST_F(ImportSaveTest, WholeRoadFromConfigurationToExportFile)
{
    frmEXC window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    loadAndMap(window);

    // Sheet row 2 unticked; row 4 lacks its compulsory city.
    auto *sheetView = control<QTreeWidget>(window, "lstViewExcel");
    // Unticks sheet row 2 ("FR", "PAR", "B2").
    clickCheckBox(sheetView, sheetView->topLevelItem(1));
    auto *exportView = control<QTreeWidget>(window, "lstViewExport");
    // The import runs twice; each pass adds exactly one report, and the second must give the same
    // rows and keys as the first.
    for (int pass = 0; pass < 2; ++pass) {
        click(control<QPushButton>(window, "cmdImportExcel"));
        // Importing again starts afresh: the same rows and the same keys.
        ASSERT_EQ(exportView->topLevelItemCount(), 3) << pass;
        EXPECT_EQ(control<QLabel>(window, "lblFR")->text(), QStringLiteral("3"));
        EXPECT_EQ(control<QLabel>(window, "lblFC")->text(), QStringLiteral("6"));
        ASSERT_EQ(prompts.messages().size(), pass + 1);
        EXPECT_TRUE(prompts.messages().last().text.contains(QStringLiteral("1 checked row was left out")));
        EXPECT_TRUE(prompts.messages().last().text.contains(QStringLiteral("Row 4: City")));
    }
    // The joined code "IT" + "-" + "A1" has five characters and is padded with one blank to the
    // width of Code.
    EXPECT_EQ(exportView->topLevelItem(0)->text(2), QStringLiteral("IT-A1 "));
    // Country is the KEY field and unique keys are asked for: the first "IT" row keeps "IT", the
    // two later "IT" rows get "I1" and "I2", as the saved file also shows.
    EXPECT_EQ(exportView->topLevelItem(1)->text(0), QStringLiteral("I1"));
    EXPECT_EQ(exportView->topLevelItem(2)->text(0), QStringLiteral("I2"));
    // The mapping is remembered for the sheet.
    EXPECT_EQ(window.state().RememberedMapping, window.state().BuildMappingString());

    // Unticking export row 2 (code C3) leaves two rows to save.
    clickCheckBox(exportView, exportView->topLevelItem(1));
    retype(control<QLineEdit>(window, "txtDescr"), QStringLiteral("Città; \"prima\""));
    onSaveDialog([](frmSave &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Import"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("txtDescr"))->text(), QStringLiteral("Città; \"prima\""));
        saveAs(dialog, QStringLiteral("road"));
    });
    trigger(window, "MMSaveImportAs");
    // One line per row in C1..C8 order: strings quoted and trimmed, ";" between fields, empty ""
    // for RESERVED and Note, Qty as 5.0 and 9.0, COUNTER as 0; then a blank line and a trailer
    // with ITEMS=2, where the description is written unquoted and "à" is the single byte \xE0.
    const QByteArray expected = "\"IT-A1\";\"IT\";\"MI\";\"\";5.0;\"WOOD\";\"\";0\r\n"
                                "\"IT-E5\";\"I2\";\"TO\";\"\";9.0;\"WOOD\";\"\";0\r\n"
                                "\r\n[XNI_GENERAL]\r\nFORMAT=ROAD\r\nDESCRIPTION=Citt\xE0; \"prima\"\r\n"
                                "FILE_VERSION=3\r\nITEMS=2\r\n\r\n";
    EXPECT_EQ(read(QStringLiteral("road.txt")), expected);
    // After saving, the name box holds the saved name without its extension.
    EXPECT_EQ(control<QLineEdit>(window, "txtOnFileImport")->text(), QStringLiteral("road"));
    EXPECT_EQ(prompts.messages().last().text, QStringLiteral(" <road> successfully saved"));

    // The next "Save as" lists the file with its description.
    onSaveDialog([](frmSave &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstFiles"));
        ASSERT_EQ(list->count(), 1);
        // A saved file is listed as its name, three blanks and its description in brackets.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("road   [ Città; \"prima\" ]"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("txtSave"))->text(), QStringLiteral("road"));
        click(dialog.findChild<QPushButton *>(QStringLiteral("cmdAnnulla")));
    });
    trigger(window, "MMSaveImportAs");
}

TEST_F(ImportSaveTest, CompulsoryFieldsWithoutColumnOrValueStopTheImport)
{
    frmEXC window;
    showActive(window);
    prompts.answerFile(write(QStringLiteral("road.xni"), kRoad));
    window.ChooseConfiguration();
    prompts.answerFile(writeRoadSheet());
    window.MMLoadExcel_Click();
    // Only City is mapped, so Country, Code, Qty and Kind are compulsory, unmapped and without a
    // fixed value; Note is absent from the list as the optional field.
    mapColumns(window, 2, {2});
    trigger(window, "MMImportExcel");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("Import stopped!"));
    EXPECT_EQ(prompts.messages()[0].text,
              QStringLiteral("COMPULSORY fields NOT associated to any Excel column and/or WITHOUT fixed value:   "
                             "\r\n\r\nCountry\r\nCode\r\nQty\r\nKind\r\n\r\nCannot continue to import!"));
    // A stopped import adds no export row.
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExport")->topLevelItemCount(), 0);
}

TEST_F(ImportSaveTest, SavingAsksForANameAndBeforeReplacingAndSaysWhyItCannotSave)
{
    frmEXC window;
    loadAndMap(window);
    auto *exportView = control<QTreeWidget>(window, "lstViewExport");
    auto *savedOn = control<QLineEdit>(window, "txtOnFileImport");

    // Nothing imported yet, then every row unticked: nothing to save.
    trigger(window, "MMSaveImport");
    trigger(window, "MMImportExcel");
    // With row 2 ticked this time, only row 4 is left out: 4 rows.
    ASSERT_EQ(exportView->topLevelItemCount(), 4);
    for (int k = 0; k < exportView->topLevelItemCount(); ++k)
        clickCheckBox(exportView, exportView->topLevelItem(k));
    click(control<QPushButton>(window, "cmdSaveExport"));
    // Saving with every export row unticked gives the same text as saving before the import, under
    // the title "SAVING INTERRUPTED!".
    ASSERT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("MISSING import to save!"));
    EXPECT_EQ(prompts.messages()[2].text, QStringLiteral("MISSING import to save!"));
    EXPECT_EQ(prompts.messages()[2].title, QStringLiteral("SAVING INTERRUPTED!"));
    // Row 0 ticked again, so the first save has exactly one item.
    clickCheckBox(exportView, exportView->topLevelItem(0));

    // "Save" without a name asks for one; a name with folder parts is refused there.
    onSaveDialog([this](frmSave &dialog) {
        // A name with folder parts is refused inside the dialog, which stays open for another
        // name.
        saveAs(dialog, QStringLiteral("../outside"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(prompts.messages().last().text.contains(QStringLiteral("<../outside>")));
        saveAs(dialog, QStringLiteral("first"));
    });
    click(control<QPushButton>(window, "cmdSaveExport"));
    EXPECT_FALSE(QFile::exists(QDir(path(QString())).absoluteFilePath(QStringLiteral("../outside.txt"))));
    EXPECT_EQ(savedOn->text(), QStringLiteral("first"));
    const QByteArray first = read(QStringLiteral("first.txt"));
    EXPECT_TRUE(first.endsWith("ITEMS=1\r\n\r\n"));

    // "Save" over the file asks first; Cancel keeps it as it was.
    clickCheckBox(exportView, exportView->topLevelItem(1));
    prompts.answer(sys::PromptButton::Cancel);
    click(control<QPushButton>(window, "cmdSaveExport"));
    EXPECT_EQ(prompts.messages().last().text, QStringLiteral("File already existing! Overwrite?"));
    // Cancel at the overwrite question leaves the file byte for byte as it was.
    EXPECT_EQ(read(QStringLiteral("first.txt")), first);
    prompts.answer(sys::PromptButton::Ok);
    click(control<QPushButton>(window, "cmdSaveExport"));
    EXPECT_TRUE(read(QStringLiteral("first.txt")).endsWith("ITEMS=2\r\n\r\n"));

    // A name typed into the box with a folder part is refused as well.
    retype(savedOn, QStringLiteral("../outside"));
    click(control<QPushButton>(window, "cmdSaveExport"));
    EXPECT_EQ(prompts.messages().last().kind, sys::PromptKind::Error);
    EXPECT_TRUE(prompts.messages().last().text.contains(QStringLiteral("may not name a folder")));
    EXPECT_FALSE(QFile::exists(QDir(path(QString())).absoluteFilePath(QStringLiteral("../outside.txt"))));
    EXPECT_EQ(savedOn->text(), QString());

    // The dialog asks too; Cancel there saves nothing.
    prompts.answer(sys::PromptButton::Cancel);
    onSaveDialog([](frmSave &dialog) { saveAs(dialog, QStringLiteral("first")); });
    const qsizetype shown = prompts.messages().size();
    trigger(window, "MMSaveImportAs");
    ASSERT_EQ(prompts.messages().size(), shown + 1);
    EXPECT_EQ(prompts.messages().last().text, QStringLiteral("File already existing! Overwrite?"));

    // A write that cannot be put in place is an error, and the earlier file stays.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("blocked.txt")));
    onSaveDialog([](frmSave &dialog) { saveAs(dialog, QStringLiteral("blocked")); });
    trigger(window, "MMSaveImportAs");
    EXPECT_EQ(prompts.messages().last().kind, sys::PromptKind::Error);
    EXPECT_TRUE(prompts.messages().last().text.startsWith(QStringLiteral("ERROR during file saving <blocked> !")));
    // A failed save empties the name box and gives no success message, and first.txt keeps its two
    // items.
    EXPECT_EQ(savedOn->text(), QString());
    EXPECT_TRUE(read(QStringLiteral("first.txt")).endsWith("ITEMS=2\r\n\r\n"));
    EXPECT_FALSE(messageTexts().contains(QStringLiteral(" <blocked> successfully saved")));
}

TEST_F(ImportSaveTest, ChoosingAListedFileWhoseNameHoldsBracketsReplacesThatFile)
{
    frmEXC window;
    loadAndMap(window);
    trigger(window, "MMImportExcel");
    onSaveDialog([](frmSave &dialog) { saveAs(dialog, QStringLiteral("orders [v2]")); });
    trigger(window, "MMSaveImportAs");
    // All four importable rows are saved under a name holding brackets.
    ASSERT_TRUE(read(QStringLiteral("orders [v2].txt")).endsWith("ITEMS=4\r\n\r\n"));

    // The entry clicked in the list names that file, and OK replaces it after asking.
    auto *exportView = control<QTreeWidget>(window, "lstViewExport");
    clickCheckBox(exportView, exportView->topLevelItem(0));
    prompts.answer(sys::PromptButton::Ok);
    onSaveDialog([](frmSave &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstFiles"));
        ASSERT_EQ(list->count(), 1);
        // The file has no description, so its entry ends in empty brackets.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("orders [v2]   [  ]"));
        clickRow(list, 0);
        // Clicking the entry gives the whole file name, brackets included, not the text before the
        // first "[".
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("txtSave"))->text(), QStringLiteral("orders [v2]"));
        click(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")));
    });
    trigger(window, "MMSaveImportAs");
    // The second-to-last message is the overwrite question; the file then holds three items and no
    // "orders.txt" was made from a name cut at its bracket.
    ASSERT_GE(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().at(prompts.messages().size() - 2).text,
              QStringLiteral("File already existing! Overwrite?"));
    EXPECT_TRUE(read(QStringLiteral("orders [v2].txt")).endsWith("ITEMS=3\r\n\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("orders.txt"))));
    EXPECT_EQ(frmSave::EntryName(QStringLiteral("plain")), QStringLiteral("plain"));
    // EntryName cuts a typed "name [x" back to "name", while a name without brackets passes
    // unchanged.
    EXPECT_EQ(frmSave::EntryName(QStringLiteral("typed [x")), QStringLiteral("typed"));
}

TEST_F(ImportSaveTest, MissingOutputFolderStopsTheSaving)
{
    frmEXC window;
    QByteArray config = kRoad;
    // OUTPUT_FOLDER is put in front of OUTPUT_EXTENSION in the [XNI_GENERAL] section.
    config.replace("OUTPUT_EXTENSION", "OUTPUT_FOLDER=" + QFile::encodeName(path(QStringLiteral("gone"))) + "\r\nOUTPUT_EXTENSION");
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("gone")));
    prompts.answerFile(write(QStringLiteral("road.xni"), config));
    window.ChooseConfiguration();
    ASSERT_EQ(window.state().Config.OutputFolder, path(QStringLiteral("gone")));
    // The folder exists while the configuration loads and is taken as the output folder; it is
    // removed only afterwards.
    ASSERT_TRUE(QDir(path(QString())).rmdir(QStringLiteral("gone")));
    trigger(window, "MMSaveImportAs");
    // Save As with the output folder gone shows one message naming that folder.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("Folder NOT defined <") + path(QStringLiteral("gone"))
                                              + QStringLiteral("> in which to save the import!"));
}

TEST_F(ImportSaveTest, EmptyImportClearsTheListAndTheKeys)
{
    frmEXC window;
    loadAndMap(window);
    click(control<QPushButton>(window, "cmdImportExcel"));
    // Key state for the KEY field is kept at index 0 of UsedKeys and LastKey, and an import fills
    // it.
    ASSERT_FALSE(window.state().Keys.UsedKeys.empty());
    ASSERT_GT(window.state().Keys.UsedKeys[0].count(), 0);
    click(control<QPushButton>(window, "cmdClearImport"));
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExport")->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLabel>(window, "lblFR")->text(), QStringLiteral("0"));
    // Clearing the import empties the list, sets the row count to 0 and forgets the keys, so the
    // next import starts them afresh.
    EXPECT_EQ(window.state().Keys.UsedKeys[0].count(), 0);
    EXPECT_EQ(window.state().Keys.LastKey[0], QString());
}

TEST_F(ImportSaveTest, DialogsOpenInTheProgramFolderThenWhereTheLastFileWas)
{
    frmEXC window;
    QDir(path(QString())).mkdir(QStringLiteral("conf"));
    QDir(path(QString())).mkdir(QStringLiteral("sheets"));
    prompts.answerFile(write(QStringLiteral("conf/road.xni"), kRoad));
    trigger(window, "MMLoadConfig");
    const QString sheet = writeRoadSheet();
    QFile::rename(sheet, path(QStringLiteral("sheets/road.xlsx")));
    prompts.answerFile(path(QStringLiteral("sheets/road.xlsx")));
    trigger(window, "MMLoadExcel");
    // An empty answer stands for a cancelled dialog; such requests are still recorded with their
    // folder.
    prompts.answerFile(QString());
    trigger(window, "MMLoadConfig");
    prompts.answerFile(QString());
    trigger(window, "MMLoadExcel");
    const auto &requests = prompts.fileRequests();
    ASSERT_EQ(requests.size(), 4);
    // The first dialog of each kind opens in the program folder; later ones open where the last
    // configuration or sheet was chosen.
    EXPECT_EQ(requests[0].folder, ProgramFolder());
    EXPECT_EQ(requests[0].filter, QStringLiteral("Configuration Files (*.xni)"));
    EXPECT_EQ(requests[1].folder, ProgramFolder());
    EXPECT_EQ(requests[2].folder, path(QStringLiteral("conf")));
    EXPECT_EQ(requests[3].folder, path(QStringLiteral("sheets")));
    // The field frame's title ends with the configuration path in brackets.
    EXPECT_TRUE(control<QGroupBox>(window, "frameFields")->title().endsWith(
        QStringLiteral("  [ ") + path(QStringLiteral("conf/road.xni")) + QStringLiteral(" ] ")));
}

TEST_F(ImportSaveTest, ConfigurationChosenOverAnOpenSheetGetsItsMapping)
{
    frmEXC window;
    loadAndMap(window);
    click(control<QPushButton>(window, "cmdImportExcel"));
    const QString mapping = window.state().BuildMappingString();
    click(control<QPushButton>(window, "cmdResetSchema"));
    prompts.answerFile(path(QStringLiteral("road.xni")));
    // Choosing the configuration again while the sheet is still open restores the mapping
    // remembered at the last import.
    trigger(window, "MMLoadConfig");
    EXPECT_EQ(window.state().BuildMappingString(), mapping);
    EXPECT_EQ(window.state().Row(3)->ColumnText, QStringLiteral("[ 1 ][ 3 ]"));
}

TEST_F(ImportSaveTest, ExampleConfigurationImportsTheExampleSheet)
{
    frmEXC window;
    prompts.answerFile(QStringLiteral(GRIDWELL_EXAMPLES_DIR "/orders.xni"));
    window.ChooseConfiguration();
    ASSERT_EQ(window.state().Config.FieldCount, 11);
    window.GetExcel(QStringLiteral(GRIDWELL_EXAMPLES_DIR "/orders.csv"));
    ASSERT_EQ(window.state().SheetRows, 6);
    QString mapping;
    // Field c takes sheet column c with an empty fixed value, one "#"-ended segment per field for
    // all 11 fields.
    for (int c = 1; c <= 11; ++c)
        mapping += WindowState::ColumnLabel(c) + QStringLiteral("|#");
    window.state().ApplyMapping(mapping);
    // ApplyMapping changes only the state; RefreshFieldGrid shows it on the grid.
    window.RefreshFieldGrid();
    control<QTreeWidget>(window, "lstViewExcel")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window.ImportRows();
    const auto rows = window.ExportRows();
    // Six rows, one unticked and row 6 left out, leave four export rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0].texts[0].trimmed(), rows[1].texts[0].trimmed()); // the repeated order gets its own key
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains(QStringLiteral("Row 6:")));
}

// One locale with the separators and the three example texts the box must show for it.
struct SeparatorCase {
    QLocale locale;
    const char *decimal, *thousand, *decimalExample, *thousandExample, *bothExample;
};

TEST_F(ImportSaveTest, SeparatorsBoxShowsTheLocaleCharactersInItsExamples)
{
    const SeparatorCase cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), ",", ".", "123,456 = 123 + (456/1000)", "123.456 = 123456",
         "123.000,456 = 123000 + (456/1000)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), ".", ",", "123.456 = 123 + (456/1000)",
         "123,456 = 123456", "123,000.456 = 123000 + (456/1000)"},
    };
    for (const SeparatorCase &c : cases) {
        // The locale is set before the box is built, so the box reads the separators when it is
        // constructed.
        settingsStore().setLocale(c.locale);
        frmSeparators box;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Local Separators Characters"));
        auto text = [&box](const char *name) { return box.findChild<QLabel *>(QString::fromLatin1(name))->text(); };
        EXPECT_EQ(text("lblDecimal0"), QStringLiteral("Decimal separator"));
        EXPECT_EQ(text("lblDecimal"), QString::fromLatin1(c.decimal));
        EXPECT_EQ(text("lblThousand"), QString::fromLatin1(c.thousand));
        EXPECT_EQ(text("lblDecimalEx"), QString::fromLatin1(c.decimalExample));
        EXPECT_EQ(text("lblThousandEx"), QString::fromLatin1(c.thousandExample));
        EXPECT_EQ(text("lblDecThoEx"), QString::fromLatin1(c.bothExample));
    }
}

TEST_F(ImportSaveTest, AboutBoxShowsVersionWithItsComment)
{
    // An empty comment gives the version alone; a comment is trimmed and added in brackets after
    // two blanks.
    EXPECT_EQ(AboutVersionLine(QStringLiteral("1.3.0"), QString()), QStringLiteral("1.3.0"));
    EXPECT_EQ(AboutVersionLine(QStringLiteral("1.3.0"), QStringLiteral(" beta ")), QStringLiteral("1.3.0  ( beta )"));
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("GRIDWELL"));
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("lblInfo"))->text(), QStringLiteral("Data Import from EXCEL ®"));
    EXPECT_FALSE(box.findChild<QLabel *>(QStringLiteral("LblVersion"))->text().isEmpty());
}

} // namespace
} // namespace gridwell::test
