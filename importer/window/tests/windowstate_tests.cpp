// The window state without a window: the mapping rules, the remembered mapping text,
// the field grid of a configuration and the program settings files.
#include "windowfixture.h"

#include "importer/core/profilefile.h"
#include "importer/window/programsettings.h"
#include "importer/window/windowstate.h"

namespace gridwell::test {
namespace {

// Fixture that loads a configuration, builds its field grid and then gives it a small numeric
// sheet, in the order WindowState needs: LoadConfiguration, then FillFieldGrid, then SetSheet.
class StateTest : public WindowTest {
protected:
    void load(const QByteArray &config = kOrders, int sheetColumns = 5)
    {
        const auto loaded = state.LoadConfiguration(write(QStringLiteral("cfg.xni"), config));
        ASSERT_TRUE(loaded.ok()) << loaded.error().toString().toStdString();
        state.FillFieldGrid();
        // Two rows of sheetColumns columns. Row 1 holds the numbers 1 to sheetColumns and row 2
        // stays empty, so with the defaults the column labels run from "[ 1 ]" to "[ 5 ]".
        workbook::SheetTable table(2, sheetColumns);
        for (int c = 1; c <= sheetColumns; ++c)
            table.setCell(1, c, workbook::CellValue::number(c));
        state.SetSheet(table);
    }
    // Copies field i's column numbers into a std::vector, so that EXPECT_EQ can compare them with
    // a braced list.
    std::vector<qint16> columns(int i) const
    {
        const auto &list = state.Field(i)->Columns();
        return std::vector<qint16>(list.begin(), list.end());
    }
    WindowState state;
};

// kOrders has four fields. Country and City are compulsory and start red, and City depends on
// Country. Code is univocal. Qty is optional and numeric, so its icon stays None.
TEST_F(StateTest, FieldGridShowsTypesDependenciesAndCompulsoryIcons)
{
    load();
    ASSERT_EQ(state.RowCount(), 4);
    EXPECT_EQ(state.Rows[1].Name, QStringLiteral("City"));
    EXPECT_EQ(state.Rows[1].DepsText, QStringLiteral("Country"));
    EXPECT_EQ(state.Rows[0].TypeText, QStringLiteral("character [2]"));
    EXPECT_EQ(state.Rows[2].TypeText, QStringLiteral("character [6], univocal"));
    EXPECT_EQ(state.Rows[3].TypeText, QStringLiteral("numeric [8 (2 dec.)], optional"));
    EXPECT_EQ(state.Rows[0].Icon, FieldIcon::Red);
    EXPECT_EQ(state.Rows[3].Icon, FieldIcon::None);
    EXPECT_EQ(state.ExportHeaders, (QStringList{"Country", "City", "Code", "Qty"}));
    // Entry 0 of the column list is the none entry, and entry k is the label of sheet column k,
    // here 1 to 5.
    EXPECT_EQ(state.ColumnList.value(0), QStringLiteral("<no one>"));
    EXPECT_EQ(state.ColumnList.value(5), QStringLiteral("[ 5 ]"));
}

// FillFieldGrid clears Rows and ExportHeaders first, so the two fields of kSmall replace the four
// of kOrders instead of making six.
TEST_F(StateTest, SecondConfigurationReplacesTheExportColumns)
{
    load();
    ASSERT_TRUE(state.LoadConfiguration(write(QStringLiteral("small.xni"), kSmall)).ok());
    state.FillFieldGrid();
    EXPECT_EQ(state.ExportHeaders, (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(state.RowCount(), 2);
}

TEST_F(StateTest, ReplaceAndJoinModes)
{
    load();
    // In replace mode the second ApplyColumn resets the field's columns, leaving only column 3.
    state.ApplyColumn(1, 1, WindowState::ColumnLabel(1));
    state.ApplyColumn(1, 3, WindowState::ColumnLabel(3));
    EXPECT_EQ(columns(1), (std::vector<qint16>{3}));
    EXPECT_EQ(state.Rows[0].ColumnText, QStringLiteral("[ 3 ]"));
    EXPECT_EQ(state.Rows[0].Icon, FieldIcon::Green);

    // In join mode column 1 and then column 3 are added. The repeated 3 is skipped because the row
    // text already holds "[ 3 ]".
    state.JoinMode = true;
    state.ApplyColumn(2, 1, WindowState::ColumnLabel(1));
    state.ApplyColumn(2, 3, WindowState::ColumnLabel(3));
    state.ApplyColumn(2, 3, WindowState::ColumnLabel(3));
    EXPECT_EQ(columns(2), (std::vector<qint16>{1, 3}));
    EXPECT_EQ(state.Rows[1].ColumnText, QStringLiteral("[ 1 ][ 3 ]"));
    // Choosing column 1 again changes only Tag, the last column chosen; the column list stays {1,
    // 3}.
    state.ApplyColumn(2, 1, WindowState::ColumnLabel(1));
    EXPECT_EQ(state.Rows[1].Tag, 1);
    EXPECT_EQ(columns(2), (std::vector<qint16>{1, 3}));

    // Entry 0 clears the columns in either mode. City has no fixed value, so as a compulsory field
    // it turns red again.
    state.ApplyColumn(2, 0, state.ColumnList[0]);
    EXPECT_TRUE(columns(2).empty());
    EXPECT_EQ(state.Rows[1].ColumnText, QString());
    EXPECT_EQ(state.Rows[1].Icon, FieldIcon::Red);
}

// Country's list has the singles IT and FR. City's list is read along the fixed values of the
// fields it depends on, so it gives MI, RM under IT and PAR under FR.
TEST_F(StateTest, ValueListFollowsThePreviousFieldAndClearsDependants)
{
    load();
    state.CurrentField = 1;
    EXPECT_EQ(state.FillValueList(1).Items, (QStringList{"IT", "FR"}));
    ASSERT_TRUE(state.ApplyFixedValue(QStringLiteral("IT")));
    EXPECT_EQ(state.Rows[0].Icon, FieldIcon::Green);
    EXPECT_EQ(state.FillValueList(2).Items, (QStringList{"MI", "RM"}));
    state.CurrentField = 2;
    ASSERT_TRUE(state.ApplyFixedValue(QStringLiteral("RM")));
    EXPECT_EQ(state.FillValueList(2).Selected, 1);
    EXPECT_TRUE(state.IsFixedValueInList(2));

    // Changing Country sets City to a single blank and marks it red. The trimmed blank is empty,
    // so it is not found in the list.
    state.CurrentField = 1;
    ASSERT_TRUE(state.ApplyFixedValue(QStringLiteral("FR")));
    EXPECT_EQ(state.Rows[1].FixedValue, QStringLiteral(" "));
    EXPECT_EQ(state.Rows[1].Icon, FieldIcon::Red);
    EXPECT_EQ(state.FillValueList(2).Items, (QStringList{"PAR"}));
    EXPECT_FALSE(state.IsFixedValueInList(2));
}

TEST_F(StateTest, JoinedColumnsOutsideTheSheetAreNotRestored)
{
    // The text splits on '#' into four pieces, the last one empty, so three entries apply and row
    // 4 is cleared. Row 1 lists column 9, which is off a 5-column sheet, so its columns are
    // dropped and its fixed value X keeps it green. Row 2's last column is "[ 2 ]", entry 2 of the
    // column list.
    load(kOrders, 5);
    // Only the last column of "[ 9 ][ 2 ]" is on a 5-column sheet.
    EXPECT_EQ(state.ApplyMapping(QStringLiteral("[ 9 ][ 2 ]|X#[ 1 ][ 2 ]|#|#")), 3);
    EXPECT_EQ(state.Rows[0].Tag, 0);
    EXPECT_EQ(state.Rows[0].ColumnText, QString());
    EXPECT_TRUE(columns(1).empty());
    EXPECT_EQ(state.Rows[0].FixedValue, QStringLiteral("X"));
    EXPECT_EQ(state.Rows[0].Icon, FieldIcon::Green);
    EXPECT_EQ(state.Rows[1].Tag, 2);
    EXPECT_EQ(columns(2), (std::vector<qint16>{1, 2}));
    EXPECT_EQ(state.Rows[2].Icon, FieldIcon::Red);
    EXPECT_EQ(state.Rows[3].ColumnText, QString());
}

TEST_F(StateTest, FixedValuesWithSeparatorsReadBackUnchanged)
{
    // "|", "#" and "%" in a fixed value are written as %7C, %23 and %25. An empty mapping text
    // applies no entry and empties every row.
    load();
    state.Rows[0].FixedValue = QStringLiteral("a|b#c");
    state.Rows[1].FixedValue = QStringLiteral("50%");
    state.ApplyColumn(3, 2, WindowState::ColumnLabel(2));
    const QString mapping = state.BuildMappingString();
    EXPECT_EQ(mapping, QStringLiteral("|a%7Cb%23c#|50%25#[ 2 ]|#|#"));
    state.ApplyMapping(QString());
    EXPECT_EQ(state.Rows[0].FixedValue, QString());
    state.ApplyMapping(mapping);
    EXPECT_EQ(state.Rows[0].FixedValue, QStringLiteral("a|b#c"));
    EXPECT_EQ(state.Rows[1].FixedValue, QStringLiteral("50%"));
    EXPECT_EQ(state.Rows[2].ColumnText, QStringLiteral("[ 2 ]"));
    // A mapping stored by the product before reads as it always did.
    state.ApplyMapping(QStringLiteral("[ 3 ]|#|X#|50%#"));
    EXPECT_EQ(state.Rows[1].FixedValue, QStringLiteral("X"));
    EXPECT_EQ(state.Rows[2].FixedValue, QStringLiteral("50%"));
}

TEST_F(StateTest, CellsReachTheImportAsTypedValues)
{
    // Cell 1,2 holds the number 2 and comes back as a double. Row 2 is empty and gives an invalid
    // QVariant. Both sheet rows start ticked.
    load();
    EXPECT_EQ(state.Cell(1, 2), QVariant(2.0));
    EXPECT_FALSE(state.Cell(2, 1).isValid());
    EXPECT_EQ(state.RowTicks, (std::vector<bool>{true, true}));
}

TEST(TextKeyFilterTest, RefusesSeparatorsAndQuotes)
{
    // The apostrophe and the double quote are refused by their codes, the other characters by the
    // refused list. Letters, digits and - _ = < > pass.
    for (char c : std::string(" \\|,.+*;:~$&%/^?!@#[]{}()'\""))
        EXPECT_FALSE(IsAllowedTextKey(qint16(c))) << c;
    for (char c : std::string("aZ09-_=<>"))
        EXPECT_TRUE(IsAllowedTextKey(qint16(c))) << c;
}

TEST_F(WindowTest, RecentFilesKeepFourMostRecentFirstWhateverTheCase)
{
    // Five files leave the four newest, newest first. Re-adding three in upper case replaces the
    // lower-case entry and moves it to the front. Passing false removes an entry and leaves an
    // empty slot at the end.
    for (const char *file : {"/a/one.xlsx", "/a/two.xlsx", "/a/three.xlsx", "/a/four.xlsx", "/a/five.xlsx"})
        UpdateRecentFiles(QString::fromLatin1(file), true);
    EXPECT_EQ(RecentFileSlots(), (QStringList{"/a/five.xlsx", "/a/four.xlsx", "/a/three.xlsx", "/a/two.xlsx"}));
    UpdateRecentFiles(QStringLiteral("/A/THREE.XLSX"), true);
    EXPECT_EQ(RecentFileSlots(), (QStringList{"/A/THREE.XLSX", "/a/five.xlsx", "/a/four.xlsx", "/a/two.xlsx"}));
    UpdateRecentFiles(QStringLiteral("/a/five.xlsx"), false);
    EXPECT_EQ(RecentFileSlots(), (QStringList{"/A/THREE.XLSX", "/a/four.xlsx", "/a/two.xlsx", ""}));
}

TEST_F(WindowTest, RememberedMappingsBySheetByFileNameThenLast)
{
    // Lookup goes by the full path, then by the file name in another folder, then falls back to
    // the last mapping saved. Before any save the result is empty.
    EXPECT_EQ(LoadMapping(QStringLiteral("/X/BOOK.XLSX")), QString());
    EXPECT_EQ(SaveMapping(QStringLiteral("[ 1 ]|#"), QStringLiteral("/DATA/BOOK.XLSX")), 2);
    EXPECT_EQ(SaveMapping(QStringLiteral("[ 2 ]|#"), QStringLiteral("/DATA/OTHER.XLSX")), 2);
    EXPECT_EQ(LoadMapping(QStringLiteral("/DATA/BOOK.XLSX")), QStringLiteral("[ 1 ]|#"));
    EXPECT_EQ(LoadMapping(QStringLiteral("/ELSEWHERE/BOOK.XLSX")), QStringLiteral("[ 1 ]|#"));
    EXPECT_EQ(LoadMapping(QStringLiteral("/ELSEWHERE/NEW.XLSX")), QStringLiteral("[ 2 ]|#"));
    // Saving an empty mapping gives 0, against 2 for a stored one.
    EXPECT_EQ(SaveMapping(QString(), QStringLiteral("/DATA/BOOK.XLSX")), 0);
}

TEST_F(WindowTest, MappingOfASheetWhosePathHoldsBracketsComesBack)
{
    // The path holds square brackets, as an INI section name does. It is saved twice and reads
    // back as the second mapping. The file then shows LAST_CRITERIA_FILE first, holding the latest
    // save, followed by one section per sheet, with CRLF line ends.
    const QString key = QStringLiteral("/DATA/ORDERS [V2].XLSX");
    EXPECT_EQ(SaveMapping(QStringLiteral("[ 1 ]|#"), key), 2);
    EXPECT_EQ(SaveMapping(QStringLiteral("[ 3 ]|#"), key), 2);
    EXPECT_EQ(SaveMapping(QStringLiteral("[ 2 ]|#"), QStringLiteral("/DATA/OTHER.XLSX")), 2);
    EXPECT_EQ(LoadMapping(key), QStringLiteral("[ 3 ]|#"));
    QFile criteria(CriteriaIniPath());
    ASSERT_TRUE(criteria.open(QIODevice::ReadOnly));
    // One section for the sheet, rewritten in place, not one more a save.
    EXPECT_EQ(QString::fromLatin1(criteria.readAll()),
              QStringLiteral("[LAST_CRITERIA_FILE]\r\nCRITERIA=[ 2 ]|#\r\n[/DATA/ORDERS [V2].XLSX]\r\nCRITERIA=[ 3 ]|#\r\n"
                             "[/DATA/OTHER.XLSX]\r\nCRITERIA=[ 2 ]|#\r\n"));
}

TEST_F(WindowTest, ColumnModeAndSeparatorDefaults)
{
    // Without a stored value the column mode reads "0". Called with a value, each function returns
    // that value, and an empty separator comes back empty.
    EXPECT_EQ(ColumnMode(), QStringLiteral("0"));
    EXPECT_EQ(ColumnMode(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(ColumnSeparator(QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(ColumnSeparator(QString()), QString());
    bool truncated = false;
    // An empty key lists the key names of GENERAL, each one ended by a NUL. After these calls only
    // COLUMNMODE is there.
    EXPECT_EQ(ReadProfileString(QStringLiteral("GENERAL"), QString(), ProgramSettingsPath(), QString(), 512, truncated),
              QStringLiteral("COLUMNMODE") + QChar(0));
}

} // namespace
} // namespace gridwell::test
