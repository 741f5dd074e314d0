// The import of sheet rows and the export file, byte for byte, with the mended faults.
#include "importer/core/exportfile.h"
#include "importer/core/importrows.h"
#include "importer/core/xnireader.h"
#include "gridwelltest.h"
#include "testsupport/fulldisk.h"

#include <cstring>

namespace gridwell {
namespace {

// Values are read with a decimal comma and a thousands point, and written with a decimal point. H
// and Z are the two hidden kinds, and map position 9 names a key that is no field. In the expected
// export, H writes "", Z writes 0, and UNKNOWN writes "".
const QByteArray kLayout = "[XNI_GENERAL]\r\n"
                           "FORMAT=ORDINI\r\n"
                           "FILE_VERSION=2\r\n"
                           "OUTPUT_EXTENSION=ORD\r\n"
                           "VALUES_DECIMAL_SEPARATOR=,\r\n"
                           "VALUES_THOUSAND_SEPARATOR=.\r\n"
                           "OUTPUT_DECIMAL_SEPARATOR=.\r\n"
                           "[XNI_FIELDS]\r\n"
                           "CODE=Code|S4|KEY\r\n"
                           "NAME=Name|S12\r\n"
                           "QTY=Qty|N5+2\r\n"
                           "COUNTRY=Country|S2\r\n"
                           "NOTE=Note|OS8\r\n"
                           "REF=Ref|WS6\r\n"
                           "H=SHIDDEN\r\n"
                           "Z=SNIDDEN\r\n"
                           "[XNI_OUT_FIELDS_MAP]\r\n"
                           "1=CODE\r\n2=H\r\n3=NAME\r\n4=QTY\r\n5=COUNTRY\r\n6=NOTE\r\n7=REF\r\n8=Z\r\n9=UNKNOWN\r\n"
                           "[XNI_VALUES]\r\n"
                           "V1=REF|STOCK\r\n"
                           "V2=COUNTRY|IT|ES\r\n";

// Sheet columns: 1 code, 2 and 3 joined into the name, 4 quantity, 5 note, 6 reference.
const QList<QList<QVariant>> kSheet = {
    {QStringLiteral("A1"), QStringLiteral("Float"), QStringLiteral("Clear"), 12.5, QVariant(), QVariant()},
    {QStringLiteral("A1"), QStringLiteral("Lami"), QVariant(), 3.0, QStringLiteral("x\"y;z"), QStringLiteral("R1")},
    {QVariant(), QStringLiteral("No code"), QVariant(), 1.0, QVariant(), QVariant()},
    {QStringLiteral("B2"), QStringLiteral("Unticked"), QVariant(), 1.0, QVariant(), QVariant()},
    {QStringLiteral("LONGCODE"), QStringLiteral("Tempered"), QStringLiteral("6mm"), QStringLiteral("1.234,5"),
     QStringLiteral("note"), QVariant()},
    {QStringLiteral("LONGCODX"), QVariant(), QVariant(), QStringLiteral("n/a"), QVariant(), QVariant()},
};

class ImportExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(env.path(QStringLiteral("out")));
        QByteArray layout = kLayout;
        // Inserted just before [XNI_FIELDS] so the line lands in [XNI_GENERAL], sending exports
        // into the temporary "out" folder.
        layout.insert(layout.indexOf("[XNI_FIELDS]"), "OUTPUT_FOLDER=" + env.path(QStringLiteral("out")).toUtf8() + "\r\n");
        ASSERT_TRUE(test::loads(env.write(QStringLiteral("orders.xni"), layout), config, reason))
            << reason.toStdString();
        auto field = [&](const char *key) { return *config.FieldsByKey.find(QLatin1String(key)); };
        // With two columns on NAME, the import joins columns 2 and 3 using the separator passed to
        // ImportRows.
        field("NAME")->ColumnAdd(2);
        field("NAME")->ColumnAdd(3);
        const bool refInList = (*config.ValuesByKey.find(QStringLiteral("REF")))->Contains(QStringLiteral("STOCK"), {}, {});
        // COUNTRY has column 0, so its fixed " IT " is used on every row and written trimmed as
        // "IT". REF reads column 6 and falls back to "STOCK" where that cell is empty.
        records = {
            MakeImportRecord(*field("CODE"), 1, QString(), {}),
            MakeImportRecord(*field("NAME"), 2, QString(), {}),
            MakeImportRecord(*field("QTY"), 4, QString(), {}),
            MakeImportRecord(*field("COUNTRY"), 0, QStringLiteral(" IT "), {}),
            MakeImportRecord(*field("NOTE"), 5, QString(), {}),
            MakeImportRecord(*field("REF"), 6, QStringLiteral("STOCK"), [&] { return refInList; }),
        };
        sheet.rowCount = static_cast<int>(kSheet.size());
        // Rows and columns are 1-based. value() yields an empty QVariant for a column beyond a
        // row's list.
        sheet.cell = [](int k, int c) { return kSheet.at(k - 1).value(c - 1); };
        sheet.ticked = [](int k) { return k != 4; };
    }

    test::Environment env{test::italian()};
    ConfigurationState config;
    QString reason;
    std::vector<FieldImportRecord> records;
    SheetAccess sheet;
    UniqueKeyMemory keys;
};

TEST_F(ImportExport, ImportGivesFormattedRowsAndReportsLeftOutOnes)
{
    EXPECT_TRUE(MissingCompulsoryFields(config, records).isEmpty());
    // REF is defined as "WS6", so its record carries the weak check.
    EXPECT_TRUE(records[5].weak);
    std::vector<RejectedRow> rejected;
    // Traces: "A1" repeated becomes "A11 ". "LONGCODE" is cut to "LONG", and "LONGCODX" would cut
    // to the same text, so it becomes "LON1". "1.234,5" becomes " 1234.50" in a width of 5 + 2 + 1
    // = 8. "n/a" stays as text, padded on the right. The unticked row 4 is left out without being
    // reported.
    const auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys, &rejected);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].texts, (QStringList{"A1  ", "Float-Clear ", "   12.50", "IT", "        ", "STOCK"}));
    EXPECT_EQ(rows[1].texts, (QStringList{"A11 ", "Lami-       ", "    3.00", "IT", "x\"y;z   ", "R1    "}));
    EXPECT_EQ(rows[2].texts, (QStringList{"LONG", "Tempered-6mm", " 1234.50", "IT", "note    ", "STOCK"}));
    EXPECT_EQ(rows[3].texts, (QStringList{"LON1", "-           ", "n/a     ", "IT", "        ", "STOCK"}));
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].sheetRow, 3);
    EXPECT_EQ(rejected[0].fieldName, QStringLiteral("Code"));

    // A second import starts afresh: the same rows, the same keys.
    const auto again = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys, &rejected);
    ASSERT_EQ(again.size(), rows.size());
    EXPECT_EQ(again[1].texts, rows[1].texts);
}

TEST_F(ImportExport, ExportFileIsExactAndQuotesReadBack)
{
    auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys);
    // Unticking the third row leaves three records, which is the count returned in saved.
    rows[2].ticked = false;
    auto saved = WriteExportFile(config, rows, QStringLiteral("week 12"), QStringLiteral("Ordini; settimana"));
    ASSERT_TRUE(saved.ok()) << saved.error().toString().toStdString();
    EXPECT_EQ(*saved, 3);
    // Text fields are quoted and trimmed, and a quote inside is doubled. Numbers are unquoted. A
    // blank line then precedes the trailer, whose ITEMS line holds the record count.
    const QByteArray expected = "\"A1\";\"\";\"Float-Clear\";12.50;\"IT\";\"\";\"STOCK\";0;\"\"\r\n"
                                "\"A11\";\"\";\"Lami-\";3.00;\"IT\";\"x\"\"y;z\";\"R1\";0;\"\"\r\n"
                                "\"LON1\";\"\";\"-\";n/a;\"IT\";\"\";\"STOCK\";0;\"\"\r\n"
                                "\r\n"
                                "[XNI_GENERAL]\r\n"
                                "FORMAT=ORDINI\r\n"
                                "DESCRIPTION=Ordini; settimana\r\n"
                                "FILE_VERSION=2\r\n"
                                "ITEMS=3\r\n"
                                "\r\n";
    EXPECT_EQ(env.read(QStringLiteral("out/week 12.ORD")), expected);
    // The listing shows the file name without extension, followed by its description in brackets.
    EXPECT_EQ(ListExportFiles(config), QStringList{"week 12   [ Ordini; settimana ]"});
}

// The number field still gets quotes because its text contains the field separator.
TEST_F(ImportExport, NumberFieldHoldingSeparatorsIsQuoted)
{
    const QString line = ExportLine(config, {"C", "N", "1;2", "IT", "", ""});
    EXPECT_TRUE(line.contains(QStringLiteral(";\"1;2\";"))) << line.toStdString();
}

TEST_F(ImportExport, SavingRefusesWhatWouldLoseOrMisplaceData)
{
    auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys);
    // Blank names, parent or sub-folder paths and drive paths are all refused before anything is
    // written.
    for (const char *bad : {"", "  ", "../up", "sub/x", "C:\\x", ".."}) {
        auto saved = WriteExportFile(config, rows, QString::fromUtf8(bad), QString());
        EXPECT_FALSE(saved.ok()) << bad;
    }
    EXPECT_TRUE(QDir(env.path(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());

    for (ExportRow &row : rows)
        row.ticked = false;
    // With no ticked row there is nothing to save, which is reported as Invalid and creates no
    // file.
    auto nothing = WriteExportFile(config, rows, QStringLiteral("none"), QString());
    ASSERT_FALSE(nothing.ok());
    EXPECT_EQ(nothing.error().code, sys::ErrorCode::Invalid);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("out/none.ORD"))));
}

TEST_F(ImportExport, OutputExtensionOfLettersAndDigitsOnly)
{
    const auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys);
    // Each bad extension must fail with the same message and leave no file behind, either in "out"
    // or, through "ORD/../../x", in the temporary folder itself.
    for (const char *bad : {"", "ORD/../../x", "ORD.sh", "a b", "..", "txt\\x", "x;y"}) {
        config.OutputExtension = QString::fromUtf8(bad);
        auto saved = WriteExportFile(config, rows, QStringLiteral("ext"), QString());
        ASSERT_FALSE(saved.ok()) << bad;
        EXPECT_EQ(saved.error().code, sys::ErrorCode::Invalid);
        EXPECT_EQ(saved.error().message, QStringLiteral("the output extension may hold letters and digits only"));
        EXPECT_TRUE(ListExportFiles(config).isEmpty());
    }
    EXPECT_TRUE(QDir(env.path(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(env.path(QString())).entryList({QStringLiteral("x*")}, QDir::Files).isEmpty());
    // Mixed case and digits are accepted and kept as written in the file name.
    config.OutputExtension = QStringLiteral("Ord2");
    ASSERT_TRUE(WriteExportFile(config, rows, QStringLiteral("ext"), QString()).ok());
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("out/ext.Ord2"))));
}

TEST_F(ImportExport, FailedSaveIsReportedAndLeavesTheEarlierFileAlone)
{
    const auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys);
    // A folder where the file should go: the rename into place fails.
    QDir().mkpath(env.path(QStringLiteral("out/blocked.ORD")));
    auto saved = WriteExportFile(config, rows, QStringLiteral("blocked"), QString());
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_TRUE(QFileInfo(env.path(QStringLiteral("out/blocked.ORD"))).isDir());

    env.write(QStringLiteral("out/kept.ORD"), "earlier");
    // The output folder is pointed at a folder that does not exist, so the save fails. The file of
    // the same name in "out" stays untouched.
    config.OutputFolder = env.path(QStringLiteral("gone"));
    EXPECT_FALSE(WriteExportFile(config, rows, QStringLiteral("kept"), QString()).ok());
    EXPECT_EQ(env.read(QStringLiteral("out/kept.ORD")), QByteArray("earlier"));
}

TEST_F(ImportExport, AFullDiskLeavesTheEarlierExportFileWholeAndSaysWhy)
{
    const auto rows = ImportRows(config, records, sheet, QStringLiteral("-"), true, keys);
    env.write(QStringLiteral("out/kept.ORD"), "17 bytes earlier.");
    // While this object lives, writes fail with ENOSPC, and the error detail must end with the
    // system's text for that error.
    testsupport::FullDisk full;
    auto saved = WriteExportFile(config, rows, QStringLiteral("kept"), QString());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_TRUE(saved.error().detail.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << saved.error().toString().toStdString();
    EXPECT_EQ(env.read(QStringLiteral("out/kept.ORD")), QByteArray("17 bytes earlier."));
}

TEST_F(ImportExport, MissingCompulsoryFieldsAreNamed)
{
    records[0].column = 0;
    records[2].column = 0;
    // Column 0 means no sheet column was chosen. Missing fields are named in field order: "Code",
    // then "Qty".
    records[4].column = 0; // optional: never missing
    EXPECT_EQ(MissingCompulsoryFields(config, records), (QStringList{"Code", "Qty"}));
}

TEST_F(ImportExport, JoinWithoutSeparatorAndWithoutKeys)
{
    // With an empty separator and unique keys off, row 3 is still rejected for its missing code,
    // row 4 is still unticked, and row 6 is rejected for an empty name, leaving three rows.
    const auto rows = ImportRows(config, records, sheet, QString(), false, keys);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].texts.at(1), QStringLiteral("FloatClear  "));
    EXPECT_EQ(rows[1].texts.at(0), QStringLiteral("A1  ")) << "no unique keys when switched off";
    // Two empty joined cells with no separator give an empty name: the row is left out.
    EXPECT_EQ(rows[2].texts.at(0), QStringLiteral("LONG")) << "row 6 is rejected, so row 5 is last";
}

struct LineBreakCase {
    const char *name;
    const char *cell;
    const char *written;
};

class LineBreakTable : public ::testing::TestWithParam<LineBreakCase> {};

// A line break typed inside a cell would split the record: it is written as a blank.
TEST_P(LineBreakTable, CellLineBreaksAreWrittenAsBlanks)
{
    const LineBreakCase &c = GetParam();
    test::Environment env;
    ConfigurationState config;
    // Both fields are defined without a length, so nothing is padded or cut.
    ASSERT_TRUE(LoadConfiguration(env.write(QStringLiteral("lb.xni"),
                                            "[XNI_GENERAL]\r\nFORMAT=LB\r\n[XNI_FIELDS]\r\nT=Text|S\r\nN=Num|N\r\n"),
                                  config));
    // One ticked row, with the same cell text in the text field and the number field.
    const std::vector<ExportRow> rows = {{{QString::fromUtf8(c.cell), QString::fromUtf8(c.cell)}, true}};
    const QByteArray bytes = ExportFileBytes(config, rows, QStringLiteral("d"));
    // A number field holding text is written unquoted.
    const QByteArray line = "\"" + QByteArray(c.written) + "\";" + QByteArray(c.written) + "\r\n";
    EXPECT_TRUE(bytes.startsWith(line)) << bytes.toStdString();
    // Eight line ends: one for the record line and seven for the trailer, counting its opening
    // blank line, DESCRIPTION and the closing blank line.
    EXPECT_EQ(bytes.count("\r\n"), 8) << "one record line and the trailer";
}

// A CR LF pair becomes two blanks, and blanks at the ends are then trimmed. The no-break space is
// written as the single 8-bit byte A0.
INSTANTIATE_TEST_SUITE_P(Cases, LineBreakTable,
                         ::testing::Values(LineBreakCase{"LineFeed", "first\nsecond", "first second"},
                                           LineBreakCase{"CarriageReturn", "first\rsecond", "first second"},
                                           LineBreakCase{"CarriageReturnLineFeed", "first\r\nsecond", "first  second"},
                                           LineBreakCase{"SeveralAndAtTheEnds", "\na\r\nb\rc\n", "a  b c"},
                                           // Only blanks are trimmed: a tab or a no-break space is data.
                                           LineBreakCase{"TabAndNoBreakSpaceStay", " \tA\xC2\xA0\n", "\tA\xA0"}),
                         [](const auto &row) { return std::string(row.param.name); });

struct WrittenKeyCase {
    const char *name;
    const char *definition;
    QVariant first;
    QVariant second;
    const char *firstWritten;
    const char *secondWritten;
};

class WrittenKeyTable : public ::testing::TestWithParam<WrittenKeyCase> {};

// Two values the writer trims or rounds alike must still get keys of their own.
TEST_P(WrittenKeyTable, KeysAreUniqueAsWritten)
{
    const WrittenKeyCase &c = GetParam();
    test::Environment env;
    ConfigurationState config;
    QByteArray layout = "[XNI_GENERAL]\r\nFORMAT=K\r\n[XNI_FIELDS]\r\nK=";
    layout += c.definition;
    layout += "\r\n";
    ASSERT_TRUE(LoadConfiguration(env.write(QStringLiteral("k.xni"), layout), config));
    // The configuration holds one field, so entry 1 of FieldsByKey is that key field.
    const std::vector<FieldImportRecord> records = {MakeImportRecord(**config.FieldsByKey.at(1), 1, QString(), {})};
    const QList<QVariant> cells = {c.first, c.second};
    SheetAccess sheet;
    sheet.rowCount = 2;
    // Both rows are read from the same column, since the column argument is ignored.
    sheet.cell = [&](int k, int) { return cells.at(k - 1); };
    UniqueKeyMemory keys;
    const auto rows = ImportRows(config, records, sheet, QString(), true, keys);
    ASSERT_EQ(rows.size(), 2u);
    const QByteArray bytes = ExportFileBytes(config, rows, QString());
    // Splitting on LF leaves each line's CR at its end, so the expected lines carry it.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines.at(0), QByteArray(c.firstWritten) + "\r");
    EXPECT_EQ(lines.at(1), QByteArray(c.secondWritten) + "\r");
}

// Traces: 2.4 and 2.2 both write as "2", so the second becomes "21". 2.44 and 2.41 both write as
// "2.4", so the second becomes "2.41". "ABCD" and "ABCE" both cut to "ABC" at width 3, so the
// second becomes "AB1" to stay within three characters. A tab is kept as data, so "A\t" and "A"
// stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenKeyTable,
    ::testing::Values(
        WrittenKeyCase{"TrailingBlank", "Code|S6|KEY", QStringLiteral("AB "), QStringLiteral("AB"), "\"AB\"", "\"AB1\""},
        WrittenKeyCase{"LeadingBlank", "Code|S6|KEY", QStringLiteral(" AB"), QStringLiteral("AB"), "\"AB\"", "\"AB1\""},
        WrittenKeyCase{"RoundedAlike", "Qty|N3|KEY", 2.4, 2.2, "2", "21"},
        WrittenKeyCase{"RoundedAlikeWithDecimals", "Qty|N5+1|KEY", 2.44, 2.41, "2.4", "2.41"},
        WrittenKeyCase{"CutAtTheWidth", "Code|S3|KEY", QStringLiteral("ABCD"), QStringLiteral("ABCE"), "\"ABC\"",
                       "\"AB1\""},
        WrittenKeyCase{"LineBreakAsBlank", "Code|S6|KEY", QStringLiteral("A\nB"), QStringLiteral("A B"), "\"A B\"",
                       "\"A B1\""},
        WrittenKeyCase{"TabIsData", "Code|S6|KEY", QStringLiteral("A\t"), QStringLiteral("A"), "\"A\t\"", "\"A\""},
        WrittenKeyCase{"DistinctStayAsTheyAre", "Code|S6|KEY", QStringLiteral("AB"), QStringLiteral("AC"), "\"AB\"",
                       "\"AC\""}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridwell
