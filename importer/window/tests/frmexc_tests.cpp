// The main window on the offscreen platform: loading, mapping by the editors, the
// value list, restoring a remembered mapping, and the recent-files menu.
#include "userinput.h"
#include "windowfixture.h"

#include "importer/core/profilefile.h"
#include "importer/window/frmexc.h"
#include "importer/window/programsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace gridwell::test {
namespace {

class FrmExcTest : public WindowTest {
protected:
    // Double-clicks the column cell of grid row i and takes column entry k in the
    // editor with the arrow keys and Enter.
    void mapByEditor(frmEXC &window, int i, int k)
    {
        // The grid and the in-place editor are found by object name, so renaming either widget in
        // the window breaks every test that maps through this helper.
        auto *grid = control<QTreeWidget>(window, "lstViewFields");
        auto *editor = control<QComboBox>(window, "CmbEdit");
        // Grid rows are counted from 1 in i, hence topLevelItem(i - 1); the row is selected with a
        // click on cell 1 before the double-click on cell 0 opens the combo editor.
        clickCell(grid, grid->topLevelItem(i - 1), 1);
        doubleClickCell(grid, grid->topLevelItem(i - 1), 0);
        ASSERT_TRUE(editor->isVisible());
        // The editor must hold keyboard focus, or the arrow keys pressed below would go to another
        // widget.
        ASSERT_EQ(QApplication::focusWidget(), editor);
        // k is an absolute combo index: Down is pressed once per step from the current index, so
        // from index 0 with k = 3 it is pressed three times, and a k at or below the current index
        // presses nothing and Enter takes the current entry.
        for (int step = editor->currentIndex(); step < k; ++step)
            pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        // Enter both commits the choice and hides the editor; a visible editor here means the
        // choice was not taken.
        EXPECT_FALSE(editor->isVisible());
    }
    // Clicks recent-file entry index in the File menu.
    void clickRecent(frmEXC &window, int index)
    {
        QMenu *menu = control<QMenu>(window, "Mfile");
        QMenuBar *bar = window.menuBar();
        // The File menu is opened by clicking the centre of its entry in the menu bar, because the
        // recent-file actions can only be clicked inside the shown popup.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // The popup appears through the event loop, so it is polled for up to 2000 ms.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        // index counts every entry of recentFileActions(), the trailing separator included.
        QAction *entry = window.recentFileActions().at(std::size_t(index));
        ASSERT_TRUE(entry->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }
    // Copies the column numbers of field i from the window state into a vector, so EXPECT_EQ can
    // compare them with a brace list.
    std::vector<qint16> columns(frmEXC &window, int i)
    {
        const auto &list = window.state().Field(i)->Columns();
        return std::vector<qint16>(list.begin(), list.end());
    }
};

TEST_F(FrmExcTest, MapsColumnsAndValuesAndRestoresTheMappingOnTheNextLoad)
{
    frmEXC window;
    showActive(window);
    // ReloadConfiguration returns false when the file cannot be loaded; the title, the four field
    // rows and the four export columns checked next all follow from kOrders.
    ASSERT_TRUE(window.ReloadConfiguration(write(QStringLiteral("orders.xni"), kOrders)));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orders"));
    auto *grid = control<QTreeWidget>(window, "lstViewFields");
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExport")->columnCount(), 4);

    const QString sheet = writeOrdersSheet();
    window.GetExcel(sheet);
    auto *view = control<QTreeWidget>(window, "lstViewExcel");
    // The three sheet rows become three view rows, each with one view column per sheet column,
    // headed "COLUMN [ n ]".
    ASSERT_EQ(view->topLevelItemCount(), 3);
    ASSERT_EQ(view->columnCount(), 4);
    EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("COLUMN [ 1 ]"));
    EXPECT_EQ(view->topLevelItem(1)->text(1), QStringLiteral("PAR"));
    // A freshly loaded sheet row starts ticked, so it is imported unless the user unticks it.
    EXPECT_EQ(view->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(control<QLabel>(window, "lblR")->text(), QStringLiteral("3"));
    EXPECT_TRUE(control<QGroupBox>(window, "frameExcel")->title().startsWith(QStringLiteral("[ ") + sheet));

    // The in-place editor over the column cell of "Code".
    mapByEditor(window, 3, 3);
    // Field 3 is grid row index 2; its column cell shows "[ 3 ]" and the state holds the single
    // column 3.
    EXPECT_EQ(grid->topLevelItem(2)->text(0), QStringLiteral("[ 3 ]"));
    EXPECT_EQ(columns(window, 3), (std::vector<qint16>{3}));

    // Country from columns 1 and 2 joined, through the side panel.
    click(control<QCheckBox>(window, "chkJoin"));
    // Ticking the join box writes COLUMNMODE to Gridwell.INI at once, not only when the program
    // ends.
    EXPECT_EQ(ColumnMode(), QStringLiteral("1"));
    clickCell(grid, grid->topLevelItem(0), 1);
    auto *list = control<QListWidget>(window, "lstCol");
    auto *add = control<QPushButton>(window, "cmdCol");
    // Row 0 of lstCol is a translated text (see the language test below), so list rows 1 and 2
    // stand for sheet columns 1 and 2.
    clickRow(list, 1);
    click(add);
    clickRow(list, 2);
    click(add);
    // Joined columns show as their labels one after the other, and the state keeps them in the
    // order they were added.
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("[ 1 ][ 2 ]"));
    EXPECT_EQ(columns(window, 1), (std::vector<qint16>{1, 2}));

    // A fixed value of Country filters the value list of City.
    auto *values = control<QComboBox>(window, "cmbVal");
    auto *apply = control<QPushButton>(window, "cmdVal");
    click(values->lineEdit());
    typeText(QStringLiteral("IT"));
    click(apply);
    // cmdNext moves the side panel to the next field; with Country fixed to "IT", City's value
    // list holds two entries with "RM" at index 1.
    click(control<QPushButton>(window, "cmdNext"));
    EXPECT_EQ(control<QLabel>(window, "lblFld")->text(), QStringLiteral("City"));
    ASSERT_EQ(values->count(), 2);
    EXPECT_EQ(values->itemText(1), QStringLiteral("RM"));
    click(values->lineEdit());
    typeText(QStringLiteral("RM"));
    click(apply);
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QStringLiteral("RM"));

    // What the import remembers, then a fresh grid, then the same sheet again.
    const QString mapping = window.state().BuildMappingString();
    // One "#"-ended segment per field, each "columns|fixed value": Country "[ 1 ][ 2 ]|IT", City
    // "|RM", Code "[ 3 ]|" and the fourth field "|", four segments for the four grid rows.
    EXPECT_EQ(mapping, QStringLiteral("[ 1 ][ 2 ]|IT#|RM#[ 3 ]|#|#"));
    // Two sections are written: one for the last import and one under the sheet's key.
    EXPECT_EQ(SaveMapping(mapping, window.state().SheetKey), 2);
    // The reset clears both the column cells and the fixed values, so what reappears after the
    // next load can only come from Criteria.INI.
    click(control<QPushButton>(window, "cmdResetSchema"));
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QString());

    // Loading the same sheet again looks up the mapping saved under its key and puts it back on
    // the grid and into the state.
    window.GetExcel(sheet);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("[ 1 ][ 2 ]"));
    EXPECT_EQ(grid->topLevelItem(0)->text(2), QStringLiteral("IT"));
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QStringLiteral("RM"));
    EXPECT_EQ(grid->topLevelItem(2)->text(0), QStringLiteral("[ 3 ]"));
    EXPECT_EQ(window.state().Row(3)->Tag, 3);
    EXPECT_EQ(columns(window, 1), (std::vector<qint16>{1, 2}));
    // The sheet was loaded twice but fills recent slot 0 only once: an entry already in the list
    // moves to the head rather than being added again.
    EXPECT_EQ(RecentFileSlots().value(0), sheet);
    EXPECT_EQ(RecentFileSlots().value(1), QString());
    // No prompt at all across loading, mapping, saving and restoring.
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(FrmExcTest, UnreadableWorkbookKeepsTheSheetAndSaysWhy)
{
    frmEXC window;
    const QString sheet = writeOrdersSheet();
    window.GetExcel(sheet);
    // A file named like a workbook whose content is not a valid package, loaded over a sheet that
    // loaded well.
    const QString broken = write(QStringLiteral("broken.xlsx"), "PK\x03\x04 not really a package");
    window.GetExcel(broken);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains(QStringLiteral("zip package"))) << prompts.messages()[0].text.toStdString();
    EXPECT_FALSE(prompts.messages()[0].text.contains(QStringLiteral("EXCEL IS MISSING")));
    EXPECT_EQ(prompts.messages()[0].kind, sys::PromptKind::Plain) << "a plain box: OK and no icon";
    // The failed load leaves the previous sheet's three rows, its key and the head of the recent
    // list as they were.
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExcel")->topLevelItemCount(), 3);
    // SheetKey is the sheet path in upper case.
    EXPECT_EQ(window.state().SheetKey, sheet.toUpper());
    EXPECT_EQ(RecentFileSlots().value(0), sheet);
}

TEST_F(FrmExcTest, EmptySheetSaysNoCellAndStillEntersTheRecentList)
{
    frmEXC window;
    // A CSV holding only a line break has no cell at all.
    const QString empty = write(QStringLiteral("empty.csv"), "\r\n");
    window.GetExcel(empty);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("NO CELL"));
    EXPECT_EQ(prompts.messages()[0].kind, sys::PromptKind::Plain);
    EXPECT_EQ(control<QListWidget>(window, "lstCol")->count(), 0);
    EXPECT_EQ(control<QLabel>(window, "lblR")->text(), QString());
    // Even a sheet with no cell is put at the head of the recent list.
    EXPECT_EQ(RecentFileSlots().value(0), empty);
}

TEST_F(FrmExcTest, MissingRecentFileIsDroppedAndTheListRenumbered)
{
    const QString first = writeOrdersSheet(QStringLiteral("first file.xlsx"));
    const QString third = writeOrdersSheet(QStringLiteral("third.xlsx"));
    const QString settings = ProgramSettingsPath();
    // Slots 1, 2 and 4 are filled and slot 3 is left empty, straight in Gridwell.INI before the
    // window reads it.
    WriteProfileEntry(QStringLiteral("LAST_XLS_FILES"), QStringLiteral("LXF_1"), first, settings);
    WriteProfileEntry(QStringLiteral("LAST_XLS_FILES"), QStringLiteral("LXF_2"), path(QStringLiteral("gone.xlsx")), settings);
    WriteProfileEntry(QStringLiteral("LAST_XLS_FILES"), QStringLiteral("LXF_4"), third, settings);

    frmEXC window;
    auto captions = [&] {
        QStringList texts;
        for (QAction *a : window.recentFileActions())
            texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    // Captions are numbered 1 to 3 over the filled slots only, so LXF_4 shows as "3", and a
    // separator ends the list.
    EXPECT_EQ(captions(), (QStringList{"1 " + first, "2 " + path(QStringLiteral("gone.xlsx")), "3 " + third, "-"}));

    showActive(window);
    // Entry 1 names the file that does not exist on disk.
    clickRecent(window, 1);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, path(QStringLiteral("gone.xlsx")) + QStringLiteral("  [ File missing ]"));
    // The missing file is dropped and the remaining slots close up: {first, third, "", ""}.
    EXPECT_EQ(RecentFileSlots(), (QStringList{first, third, "", ""}));
    EXPECT_EQ(captions(), (QStringList{"1 " + first, "2 " + third, "-"}));

    // A path with blanks opens: only the first blank follows the number.
    clickRecent(window, 0);
    // "first file.xlsx" holds a blank, yet the whole path after the number is opened.
    EXPECT_EQ(window.state().SheetKey, first.toUpper());

    // Once the last remembered file is gone, no entry names it any more.
    QFile::remove(first);
    QFile::remove(third);
    // The first click drops "first", which moves "third" to entry 0; the second click drops
    // "third".
    clickRecent(window, 0);
    clickRecent(window, 0);
    EXPECT_EQ(RecentFileSlots(), (QStringList{"", "", "", ""}));
    // Only the separator remains, hidden, so the File menu shows no recent entry.
    ASSERT_EQ(window.recentFileActions().size(), 1u);
    EXPECT_FALSE(window.recentFileActions()[0]->isVisible());
    EXPECT_FALSE(window.recentFileActions()[0]->text().contains(third));
}

TEST_F(FrmExcTest, StoredSeparatorOutsideTheSixIsDropped)
{
    // "+" is stored as the separator, though it is not one of the six choices the box offers.
    ColumnSeparator(QStringLiteral("+"));
    frmEXC window;
    // On construction the window falls back to index 0 and removes the stored key, so
    // ColumnSeparator() then gives an empty text.
    EXPECT_EQ(control<QComboBox>(window, "cmbSepa")->currentIndex(), 0);
    EXPECT_EQ(ColumnSeparator(), QString());
    EXPECT_EQ(control<QComboBox>(window, "cmbSepa")->itemText(2), QStringLiteral("[ = ] (equal)"));
}

} // namespace
} // namespace gridwell::test

namespace gridwell::test {
namespace {

TEST_F(FrmExcTest, OpenDialogOffersEveryFormatTheReadersRead)
{
    frmEXC window;
    const QString sheet = writeOrdersSheet();
    // answerFile sets what the next file dialog returns; the dialog request itself, with its
    // folder and filter, is recorded.
    prompts.answerFile(sheet);
    window.MMLoadExcel_Click();
    ASSERT_EQ(prompts.fileRequests().size(), 1);
    const QString filter = prompts.fileRequests()[0].filter;
    // Each reader's extension must be in the one filter string of the request.
    for (const char *pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
        EXPECT_TRUE(filter.contains(QString::fromLatin1(pattern))) << pattern;
    EXPECT_EQ(window.state().SheetKey, sheet.toUpper());
}

} // namespace
} // namespace gridwell::test

namespace gridwell::test {
namespace {

TEST_F(FrmExcTest, LanguageChangeKeepsTheCaptionThatNamesTheSheet)
{
    frmEXC window;
    const QString sheet = writeOrdersSheet();
    window.GetExcel(sheet);
    auto *frame = control<QGroupBox>(window, "frameExcel");
    // After switching the language, ApplyTexts rewrites the captions, but the sheet frame must
    // still begin with "[ " and the sheet path.
    SetLanguage(kItalian);
    window.ApplyTexts();
    EXPECT_TRUE(frame->title().startsWith(QStringLiteral("[ ") + sheet));
    // Sheet column headers are the translated text 56 followed by the column number in brackets,
    // here " [ 3 ]".
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExcel")->headerItem()->text(2), GetUIText(56) + QStringLiteral(" [ 3 ]"));
    EXPECT_EQ(control<QListWidget>(window, "lstCol")->item(0)->text(), GetUIText(1018));
}

} // namespace
} // namespace gridwell::test
