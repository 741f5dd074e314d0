// The main window on the offscreen platform: loading, mapping by the editors, the
// value list, restoring a remembered mapping, and the recent-files menu.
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
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace gridwell::test {
namespace {

class FrmExcTest : public WindowTest {
protected:
    // Double-clicks the column cell of grid row i and picks column entry k in the editor.
    void mapByEditor(frmEXC &window, int i, int k)
    {
        auto *grid = control<QTreeWidget>(window, "lstViewFields");
        auto *editor = control<QComboBox>(window, "CmbEdit");
        QTreeWidgetItem *item = grid->topLevelItem(i - 1);
        grid->setCurrentItem(item);
        const QRect cell = grid->visualItemRect(item);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, cell.center().y()));
        ASSERT_TRUE(editor->isVisible());
        editor->setCurrentIndex(k);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
    }
    std::vector<qint16> columns(frmEXC &window, int i)
    {
        const auto &list = window.state().Field(i)->Columns();
        return std::vector<qint16>(list.begin(), list.end());
    }
};

TEST_F(FrmExcTest, MapsColumnsAndValuesAndRestoresTheMappingOnTheNextLoad)
{
    frmEXC window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.ReloadConfiguration(write(QStringLiteral("orders.xni"), kOrders)));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orders"));
    auto *grid = control<QTreeWidget>(window, "lstViewFields");
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExport")->columnCount(), 4);

    const QString sheet = writeOrdersSheet();
    window.GetExcel(sheet);
    auto *view = control<QTreeWidget>(window, "lstViewExcel");
    ASSERT_EQ(view->topLevelItemCount(), 3);
    ASSERT_EQ(view->columnCount(), 4);
    EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("COLUMN [ 1 ]"));
    EXPECT_EQ(view->topLevelItem(1)->text(1), QStringLiteral("PAR"));
    EXPECT_EQ(view->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(control<QLabel>(window, "lblR")->text(), QStringLiteral("3"));
    EXPECT_TRUE(control<QGroupBox>(window, "frameExcel")->title().startsWith(QStringLiteral("[ ") + sheet));

    // The in-place editor over the column cell of "Code".
    mapByEditor(window, 3, 3);
    EXPECT_EQ(grid->topLevelItem(2)->text(0), QStringLiteral("[ 3 ]"));
    EXPECT_EQ(columns(window, 3), (std::vector<qint16>{3}));

    // Country from columns 1 and 2 joined, through the side panel.
    control<QCheckBox>(window, "chkJoin")->setChecked(true);
    EXPECT_EQ(ColumnMode(), QStringLiteral("1"));
    window.ShowField(1, false);
    auto *list = control<QListWidget>(window, "lstCol");
    auto *add = control<QPushButton>(window, "cmdCol");
    list->setCurrentRow(1);
    add->click();
    list->setCurrentRow(2);
    add->click();
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("[ 1 ][ 2 ]"));
    EXPECT_EQ(columns(window, 1), (std::vector<qint16>{1, 2}));

    // A fixed value of Country filters the value list of City.
    auto *values = control<QComboBox>(window, "cmbVal");
    auto *apply = control<QPushButton>(window, "cmdVal");
    values->setCurrentIndex(values->findText(QStringLiteral("IT")));
    apply->click();
    control<QPushButton>(window, "cmdNext")->click();
    EXPECT_EQ(control<QLabel>(window, "lblFld")->text(), QStringLiteral("City"));
    ASSERT_EQ(values->count(), 2);
    EXPECT_EQ(values->itemText(1), QStringLiteral("RM"));
    values->setCurrentIndex(1);
    apply->click();
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QStringLiteral("RM"));

    // What the import remembers, then a fresh grid, then the same sheet again.
    const QString mapping = window.state().BuildMappingString();
    EXPECT_EQ(mapping, QStringLiteral("[ 1 ][ 2 ]|IT#|RM#[ 3 ]|#|#"));
    EXPECT_EQ(SaveMapping(mapping, window.state().SheetKey), 2);
    control<QPushButton>(window, "cmdResetSchema")->click();
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QString());

    window.GetExcel(sheet);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("[ 1 ][ 2 ]"));
    EXPECT_EQ(grid->topLevelItem(0)->text(2), QStringLiteral("IT"));
    EXPECT_EQ(grid->topLevelItem(1)->text(2), QStringLiteral("RM"));
    EXPECT_EQ(grid->topLevelItem(2)->text(0), QStringLiteral("[ 3 ]"));
    EXPECT_EQ(window.state().Row(3)->Tag, 3);
    EXPECT_EQ(columns(window, 1), (std::vector<qint16>{1, 2}));
    EXPECT_EQ(RecentFileSlots().value(0), sheet);
    EXPECT_EQ(RecentFileSlots().value(1), QString());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(FrmExcTest, ValueBoxRefusesKeysTheFieldCannotHold)
{
    frmEXC window;
    ASSERT_TRUE(window.ReloadConfiguration(write(QStringLiteral("orders.xni"), kOrders)));
    auto *values = control<QComboBox>(window, "cmbVal");
    window.ShowField(4, false);
    QTest::keyClicks(values->lineEdit(), QStringLiteral("1a-2,5"));
    EXPECT_EQ(values->currentText(), QStringLiteral("12,5"));
    QTest::keyClick(values->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window.state().Row(4)->FixedValue, QStringLiteral("12,5"));
    window.ShowField(3, false);
    QTest::keyClicks(values->lineEdit(), QStringLiteral("A B,\"C"));
    EXPECT_EQ(values->currentText(), QStringLiteral("ABC"));
}

TEST_F(FrmExcTest, UnreadableWorkbookKeepsTheSheetAndSaysWhy)
{
    frmEXC window;
    const QString sheet = writeOrdersSheet();
    window.GetExcel(sheet);
    const QString broken = write(QStringLiteral("broken.xlsx"), "PK\x03\x04 not really a package");
    window.GetExcel(broken);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains(QStringLiteral("zip package"))) << prompts.messages()[0].text.toStdString();
    EXPECT_FALSE(prompts.messages()[0].text.contains(QStringLiteral("EXCEL IS MISSING")));
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExcel")->topLevelItemCount(), 3);
    EXPECT_EQ(window.state().SheetKey, sheet.toUpper());
    EXPECT_EQ(RecentFileSlots().value(0), sheet);
}

TEST_F(FrmExcTest, EmptySheetSaysNoCellAndStillEntersTheRecentList)
{
    frmEXC window;
    const QString empty = write(QStringLiteral("empty.csv"), "\r\n");
    window.GetExcel(empty);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("NO CELL"));
    EXPECT_EQ(control<QListWidget>(window, "lstCol")->count(), 0);
    EXPECT_EQ(control<QLabel>(window, "lblR")->text(), QString());
    EXPECT_EQ(RecentFileSlots().value(0), empty);
}

TEST_F(FrmExcTest, FirstHeaderReversesTheTicksOfSelectedRows)
{
    frmEXC window;
    window.GetExcel(writeOrdersSheet());
    auto *view = control<QTreeWidget>(window, "lstViewExcel");
    view->topLevelItem(0)->setSelected(true);
    view->topLevelItem(2)->setSelected(true);
    view->header()->sectionClicked(0);
    EXPECT_EQ(view->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(view->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(view->topLevelItem(0)->font(1).bold());
    view->header()->sectionClicked(1);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{false, true, false}));
    view->header()->sectionClicked(0);
    EXPECT_EQ(window.state().RowTicks, (std::vector<bool>{true, true, true}));
}

TEST_F(FrmExcTest, MissingRecentFileIsDroppedAndTheListRenumbered)
{
    const QString first = writeOrdersSheet(QStringLiteral("first file.xlsx"));
    const QString third = writeOrdersSheet(QStringLiteral("third.xlsx"));
    const QString settings = ProgramSettingsPath();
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
    EXPECT_EQ(captions(), (QStringList{"1 " + first, "2 " + path(QStringLiteral("gone.xlsx")), "3 " + third, "-"}));

    window.MMLastFile_Click(1);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text, path(QStringLiteral("gone.xlsx")) + QStringLiteral("  [ File missing ]"));
    EXPECT_EQ(RecentFileSlots(), (QStringList{first, third, "", ""}));
    EXPECT_EQ(captions(), (QStringList{"1 " + first, "2 " + third, "-"}));

    // A path with blanks opens: only the first blank follows the number.
    window.MMLastFile_Click(0);
    EXPECT_EQ(window.state().SheetKey, first.toUpper());
}

TEST_F(FrmExcTest, StoredSeparatorOutsideTheSixIsDropped)
{
    ColumnSeparator(QStringLiteral("+"));
    frmEXC window;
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
    prompts.answerFile(sheet);
    window.MMLoadExcel_Click();
    ASSERT_EQ(prompts.fileRequests().size(), 1);
    const QString filter = prompts.fileRequests()[0].filter;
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
    SetLanguage(kItalian);
    window.ApplyTexts();
    EXPECT_TRUE(frame->title().startsWith(QStringLiteral("[ ") + sheet));
    EXPECT_EQ(control<QTreeWidget>(window, "lstViewExcel")->headerItem()->text(2), GetUIText(56) + QStringLiteral(" [ 3 ]"));
    EXPECT_EQ(control<QListWidget>(window, "lstCol")->item(0)->text(), GetUIText(1018));
}

} // namespace
} // namespace gridwell::test
