// Reading the active sheet's used range from each workbook format.
#include "packagefixture.h"
#include "xlsfixture.h"

#include "platform/workbook/workbookreader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace workbook;
using namespace workbook::testing;
using Kind = CellValue::Kind;

namespace {

// A failed write is recorded but the path is still returned, so the read that follows reports its
// own error as well.
QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// On a read error it records the message and returns an empty table, so the size assertions that
// follow stop the test.
SheetTable readOk(const QString &path)
{
    auto table = readWorkbook(path);
    if (!table) {
        ADD_FAILURE() << table.error().toString().toStdString();
        return {};
    }
    return *table;
}

// Built in UTC to match the date-times that the cell values are compared against.
QDateTime utc(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC);
}

// Kind and display text are checked separately, and the kind check prints the text, so a wrong
// kind still shows what was read.
void expectCell(const SheetTable &table, int row, int column, Kind kind, const QString &display)
{
    const CellValue &cell = table.cell(row, column);
    EXPECT_EQ(cell.kind(), kind) << "cell " << row << "," << column << " " << cell.toDisplayText().toStdString();
    EXPECT_EQ(cell.toDisplayText(), display) << "cell " << row << "," << column;
}

// A workbook of every cell type from the .xlsx writer, on a second sheet saved as
// active, its used range starting at C3.
QString writeXlsxWorkbook(QTemporaryDir &dir)
{
    // libxlsxwriter counts rows and columns from 0, so (2, 2) is C3. The cells fill C3:E6, 4 rows
    // by 3 columns, with D5 never written.
    const QString path = dir.filePath(QStringLiteral("types.xlsx"));
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *first = workbook_add_worksheet(book, "First");
    // A1 of the first sheet must not appear in the table, which shows that the active sheet is
    // read rather than the first one.
    worksheet_write_string(first, 0, 0, "not the active sheet", nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Active");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00 [$EUR]");
    worksheet_write_number(sheet, 2, 2, 42.5, nullptr);              // C3
    worksheet_write_string(sheet, 2, 3, "  padded text ", nullptr);   // D3
    worksheet_write_boolean(sheet, 2, 4, 1, nullptr);                 // E3
    lxw_datetime when = {2024, 2, 29, 0, 0, 0};
    worksheet_write_datetime(sheet, 3, 2, &when, date);               // C4
    lxw_datetime moment = {2024, 3, 1, 13, 45, 30};
    worksheet_write_datetime(sheet, 3, 3, &moment, stamp);            // D4
    // The results passed with these formulas, 85 and the joined text, are what the reader must
    // give for E4 and C5.
    worksheet_write_formula_num(sheet, 3, 4, "=C3*2", nullptr, 85);   // E4
    worksheet_write_formula_str(sheet, 4, 2, "=D3&\"!\"", nullptr, "  padded text !"); // C5
    // This money format has no date tokens, so E5 must stay a number.
    worksheet_write_number(sheet, 4, 4, 1234.5, money);               // E5
    worksheet_write_string(sheet, 5, 3, "  padded text ", nullptr);   // D6, a shared string again
    worksheet_activate(sheet);
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return path;
}

} // namespace

TEST(XlsxReaderTest, ReadsEveryCellTypeOfTheActiveSheetFromItsUsedRange)
{
    QTemporaryDir dir;
    const SheetTable table = readOk(writeXlsxWorkbook(dir));
    ASSERT_EQ(table.rowCount(), 4);
    ASSERT_EQ(table.columnCount(), 3);
    // Both are 3 because the used range starts at C3.
    EXPECT_EQ(table.firstSheetRow(), 3);
    EXPECT_EQ(table.firstSheetColumn(), 3);
    expectCell(table, 1, 1, Kind::Number, QStringLiteral("42.5"));
    expectCell(table, 1, 2, Kind::Text, QStringLiteral("  padded text "));
    expectCell(table, 1, 3, Kind::Boolean, QStringLiteral("True"));
    expectCell(table, 2, 1, Kind::DateTime, QStringLiteral("2024-02-29"));
    // D4 carries a time of day, so its whole value is compared rather than its display.
    EXPECT_EQ(table.cell(2, 2).toDateTime(), utc(2024, 3, 1, 13, 45, 30));
    expectCell(table, 2, 3, Kind::Number, QStringLiteral("85"));
    expectCell(table, 3, 1, Kind::Text, QStringLiteral("  padded text !"));
    // D5 lies inside the used range but was never written.
    expectCell(table, 3, 2, Kind::Empty, QString());
    expectCell(table, 3, 3, Kind::Number, QStringLiteral("1234.5"));
    expectCell(table, 4, 2, Kind::Text, QStringLiteral("  padded text "));
}

TEST(XlsxReaderTest, ReadsDatesOfThe1904SystemErrorsInlineAndRichText)
{
    const QByteArray sheet =
        "<row r=\"2\"><c r=\"B2\" s=\"1\"><v>0</v></c><c r=\"C2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
        "<c r=\"D2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> inline </t></is></c></row>\n"
        "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c s=\"2\"><v>45000.5</v></c>"
        "<c t=\"b\"><v>0</v></c></row>";
    // The runs join into "Rich text", while the whitespace between elements and the phonetic rPh
    // text are dropped. _x000D_ is the OOXML escape that turns into a carriage return.
    const QByteArray strings =
        "<si>\n  <r><rPr><b/></rPr><t>Rich</t></r>\n  <r><t xml:space=\"preserve\"> text</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>"
        "<si><t>line_x000D_break</t></si>";
    // Style index 1 points at built-in id 14 and index 2 at custom id 170, whose code below is a
    // date code, so B2 and the third cell of the next row read as dates.
    const QByteArray xfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"170\"/>";
    const QByteArray formats = "<numFmt numFmtId=\"170\" formatCode=\"d/m/yy\\ h:mm\"/>";
    QTemporaryDir dir;
    const SheetTable table =
        readOk(writeTemp(dir, QStringLiteral("mac.xlsx"), makeXlsxPackage(sheet, strings, xfs, true, formats)));
    // The row without a reference follows row 2, its cells from column A on.
    ASSERT_EQ(table.rowCount(), 2);
    // Rows 2 and 3, columns A to D. A2 is empty, but it is inside the range because the row
    // without a reference starts at column A.
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.firstSheetRow(), 2);
    EXPECT_EQ(table.firstSheetColumn(), 1);
    expectCell(table, 1, 1, Kind::Empty, QString());
    EXPECT_EQ(table.cell(1, 2).toDateTime(), utc(1904, 1, 1));
    expectCell(table, 1, 3, Kind::Error, QStringLiteral("#DIV/0!"));
    // xml:space="preserve" keeps the blanks around the inline text.
    expectCell(table, 1, 4, Kind::Text, QStringLiteral(" inline "));
    expectCell(table, 2, 1, Kind::Text, QStringLiteral("Rich text"));
    expectCell(table, 2, 2, Kind::Text, QStringLiteral("line\rbreak"));
    // 45000.5 in the 1904 system is 2027-03-16 at noon, 1462 days after the same serial in the
    // 1900 system.
    EXPECT_EQ(table.cell(2, 3).toDateTime(), utc(2027, 3, 16, 12));
    expectCell(table, 2, 4, Kind::Boolean, QStringLiteral("False"));
}

// A row element with no cells adds no cell, so the used range is empty.
TEST(XlsxReaderTest, EmptySheetGivesAnEmptyTable)
{
    QTemporaryDir dir;
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("empty.xlsx"), makeXlsxPackage("<row r=\"1\"/>")));
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 0);
}

TEST(XlsReaderTest, ReadsPlainCellsFormulaResultsAndDatesOfTheActiveSheet)
{
    using K = XlsCell::Kind;
    // Other holds a cell at the first position, so reading the wrong sheet would show up in the
    // table.
    XlsSheet other{QStringLiteral("Other"), {{K::Number, 0, 0, 1.0}}};
    XlsSheet active{QStringLiteral("Dati"),
                    {{K::Number, 1, 1, 3.25},
                     {K::Text, 1, 2, 0, QStringLiteral(" Lastra 4/4 ")},
                     {K::Boolean, 1, 3, 1},
                     {K::Error, 1, 4, 0x2A},
                     {K::Number, 2, 1, 45000, {}, 1},
                     {K::Number, 2, 2, 45000.75, {}, 2},
                     {K::FormulaNumber, 2, 3, 6.5},
                     {K::FormulaText, 2, 4, 0, QStringLiteral("joined text")},
                     {K::FormulaBoolean, 3, 1, 0},
                     {K::FormulaError, 3, 2, 0x07},
                     {K::FormulaNumber, 3, 3, 45001, {}, 1}}};
    QTemporaryDir dir;
    const SheetTable table =
        readOk(writeTemp(dir, QStringLiteral("types.xls"), makeXls({other, active}, 1)));
    // Dati's cells lie at zero-based rows 1 to 3 and columns 1 to 4, giving a 3 by 4 table that
    // starts at sheet row and column 2.
    ASSERT_EQ(table.rowCount(), 3);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.firstSheetRow(), 2);
    EXPECT_EQ(table.firstSheetColumn(), 2);
    expectCell(table, 1, 1, Kind::Number, QStringLiteral("3.25"));
    expectCell(table, 1, 2, Kind::Text, QStringLiteral(" Lastra 4/4 "));
    expectCell(table, 1, 3, Kind::Boolean, QStringLiteral("True"));
    expectCell(table, 1, 4, Kind::Error, QStringLiteral("#N/A"));
    // The cells given a format argument read as dates: 45000 is 2023-03-15, and 45000.75 adds 18
    // hours to it.
    expectCell(table, 2, 1, Kind::DateTime, QStringLiteral("2023-03-15"));
    EXPECT_EQ(table.cell(2, 2).toDateTime(), utc(2023, 3, 15, 18));
    expectCell(table, 2, 3, Kind::Number, QStringLiteral("6.5"));
    expectCell(table, 2, 4, Kind::Text, QStringLiteral("joined text"));
    expectCell(table, 3, 1, Kind::Boolean, QStringLiteral("False"));
    expectCell(table, 3, 2, Kind::Error, QStringLiteral("#DIV/0!"));
    // A formula result with a date format is a date too: 45001 is the day after 45000.
    expectCell(table, 3, 3, Kind::DateTime, QStringLiteral("2023-03-16"));
}

TEST(XlsReaderTest, ReadsDatesOfThe1904System)
{
    using K = XlsCell::Kind;
    XlsSheet sheet{QStringLiteral("Mac"), {{K::Number, 0, 0, 0, {}, 1}, {K::FormulaNumber, 0, 1, 1, {}, 1}}};
    QTemporaryDir dir;
    // In the 1904 system, number 0 and formula result 1 give that system's first and second day.
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("mac.xls"), makeXls({sheet}, 0, true)));
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.cell(1, 1).toDateTime(), utc(1904, 1, 1));
    EXPECT_EQ(table.cell(1, 2).toDateTime(), utc(1904, 1, 2));
}

TEST(XlsReaderTest, EmptySheetGivesAnEmptyTable)
{
    QTemporaryDir dir;
    // A sheet with no cells gives the empty table, not an error.
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("empty.xls"), makeXls({{QStringLiteral("Vuoto"), {}}})));
    EXPECT_TRUE(table.isEmpty());
}

TEST(OdsReaderTest, ReadsTypedValuesRepeatsAndTheActiveTable)
{
    // The column element and the leading repeated empty rows and cells add no values, so the first
    // value lies at sheet row 3, column C. The shown text 42,50 is ignored in favour of
    // office:value 42.5. A text:s gives one space, or text:c spaces, and the two paragraphs join
    // with a line break. The formula cell without a value type holds #DIV/0! only as text and must
    // read as an error. The annotation's paragraph is left out of the cell text. The final row
    // repeats empty cells across most of the sheet and adds nothing to the used range.
    const QByteArray tables =
        "<table:table table:name=\"First\"><table:table-row><table:table-cell office:value-type=\"float\" "
        "office:value=\"9\"><text:p>9</text:p></table:table-cell></table:table-row></table:table>"
        "<table:table table:name=\"Active\">"
        "<table:table-column table:number-columns-repeated=\"3\"/>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"5\"/></table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"42.5\"><text:p>42,50</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><text:p><text:s/>two<text:s text:c=\"2\"/>words </text:p>"
        "<text:p>second line</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>TRUE</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-02-29\"><text:p>29/02/24</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-01T13:45:30\"/>"
        "<table:table-cell office:value-type=\"time\" office:time-value=\"PT18H30M00S\"/>"
        "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell table:formula=\"of:=[.C3]*2\" office:value-type=\"float\" office:value=\"85\"><text:p>85</text:p></table:table-cell>"
        "<table:table-cell table:formula=\"of:=1/0\"><text:p>#DIV/0!</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>a note</text:p></office:annotation>"
        "<text:p>noted</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
        "</table:table>";
    QTemporaryDir dir;
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("types.ods"), makeOdsPackage(tables, "Active")));
    // Sheet rows 3 to 6 and columns C to E; the formula row repeated twice fills sheet rows 5 and
    // 6.
    ASSERT_EQ(table.rowCount(), 4);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.firstSheetRow(), 3);
    EXPECT_EQ(table.firstSheetColumn(), 3);
    expectCell(table, 1, 1, Kind::Number, QStringLiteral("42.5"));
    expectCell(table, 1, 2, Kind::Text, QStringLiteral(" two  words \nsecond line"));
    expectCell(table, 1, 3, Kind::Boolean, QStringLiteral("True"));
    expectCell(table, 2, 1, Kind::DateTime, QStringLiteral("2024-02-29"));
    EXPECT_EQ(table.cell(2, 2).toDateTime(), utc(2024, 3, 1, 13, 45, 30));
    // A time value alone shows as a time of day.
    expectCell(table, 2, 3, Kind::DateTime, QStringLiteral("18:30:00"));
    for (int row : {3, 4}) {
        expectCell(table, row, 1, Kind::Number, QStringLiteral("85"));
        expectCell(table, row, 2, Kind::Error, QStringLiteral("#DIV/0!"));
        expectCell(table, row, 3, Kind::Text, QStringLiteral("noted"));
    }
}

TEST(OdsReaderTest, WithoutSettingsTheFirstTableIsRead)
{
    const QByteArray tables =
        "<table:table table:name=\"One\"><table:table-row><table:table-cell office:value-type=\"string\">"
        "<text:p>first</text:p></table:table-cell></table:table-row></table:table>"
        "<table:table table:name=\"Two\"><table:table-row><table:table-cell office:value-type=\"string\">"
        "<text:p>second</text:p></table:table-cell></table:table-row></table:table>";
    QTemporaryDir dir;
    // No active name is passed, so the package has no settings.xml.
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("two.ods"), makeOdsPackage(tables)));
    expectCell(table, 1, 1, Kind::Text, QStringLiteral("first"));
}

TEST(OdsReaderTest, EmptySheetGivesAnEmptyTable)
{
    QTemporaryDir dir;
    const SheetTable table = readOk(writeTemp(
        dir, QStringLiteral("empty.ods"),
        makeOdsPackage("<table:table table:name=\"E\"><table:table-row><table:table-cell/></table:table-row></table:table>")));
    // A table whose only cell is empty gives an empty table.
    EXPECT_TRUE(table.isEmpty());
}

// rows and columns are the expected table size; row, column, kind and display describe the one
// cell checked.
struct CsvCase {
    const char *name;
    QByteArray content;
    int rows;
    int columns;
    int row;
    int column;
    Kind kind;
    const char *display;
};

class CsvReader : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReader, ReadsFieldsAsASpreadsheetWould)
{
    const CsvCase &c = GetParam();
    QTemporaryDir dir;
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("sheet.csv"), c.content));
    EXPECT_EQ(table.rowCount(), c.rows);
    EXPECT_EQ(table.columnCount(), c.columns);
    expectCell(table, c.row, c.column, c.kind, QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReader,
    ::testing::Values(
        CsvCase{"CommaWithDecimalPoint", "a,b\n1.5,x\n", 2, 2, 2, 1, Kind::Number, "1.5"},
        CsvCase{"SemicolonWithDecimalComma", "a;b\r\n1,5;x\r\n", 2, 2, 2, 1, Kind::Number, "1.5"},
        CsvCase{"TabDelimited", "a\tb\tc\n", 1, 3, 1, 3, Kind::Text, "c"},
        CsvCase{"QuotedDelimiterAndQuote", "\"x;y \"\"z\"\"\";2\n", 1, 2, 1, 1, Kind::Text, "x;y \"z\""},
        CsvCase{"QuotedLineBreak", "\"two\nlines\",b\n", 1, 2, 1, 1, Kind::Text, "two\nlines"},
        CsvCase{"QuotedNumberStaysText", "\"12\",b\n", 1, 2, 1, 1, Kind::Text, "12"},
        CsvCase{"LeadingZeroStaysText", "007,b\n", 1, 2, 1, 1, Kind::Text, "007"},
        CsvCase{"BlanksKept", " a ,b\n", 1, 2, 1, 1, Kind::Text, " a "},
        CsvCase{"Boolean", "TRUE,b\n", 1, 2, 1, 1, Kind::Boolean, "True"},
        CsvCase{"UsedRangeSkipsLeadingEmptyCells", ",,\n,,x\n", 1, 1, 1, 1, Kind::Text, "x"},
        CsvCase{"Utf8WithBom", "\xEF\xBB\xBF\xC3\xA8,b\n", 1, 2, 1, 1, Kind::Text, "\xC3\xA8"},
        CsvCase{"Windows1252", "caff\xE8,\x80\n", 1, 2, 1, 2, Kind::Text, "\xE2\x82\xAC"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(CsvReaderTest, EmptyFileGivesAnEmptyTable)
{
    QTemporaryDir dir;
    // Blank lines alone give no cells, and so an empty table.
    EXPECT_TRUE(readOk(writeTemp(dir, QStringLiteral("empty.csv"), "\n\n")).isEmpty());
}

// message must occur in the error's message, and the error's detail must begin with the file's
// path.
struct DamagedCase {
    const char *name;
    const char *fileName;
    QByteArray content;
    const char *message;
};

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, GiveAClearError)
{
    const DamagedCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = writeTemp(dir, QString::fromUtf8(c.fileName), c.content);
    auto table = readWorkbook(path);
    ASSERT_FALSE(table.ok());
    EXPECT_TRUE(table.error().message.contains(QString::fromUtf8(c.message))) << table.error().toString().toStdString();
    EXPECT_TRUE(table.error().detail.startsWith(path)) << table.error().toString().toStdString();
}

namespace {
QByteArray truncated(QByteArray bytes, double part)
{
    // Cutting a zip keeps its start and loses its end, where the central directory lies.
    bytes.truncate(qsizetype(bytes.size() * part));
    return bytes;
}
QByteArray goodXlsx()
{
    return makeXlsxPackage("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
}
QByteArray goodXls()
{
    return makeXls({{QStringLiteral("S"), {{XlsCell::Kind::Number, 0, 0, 1}}}});
}
QByteArray brokenDirectoryEntry()
{
    // The third directory entry claims a name far longer than its 64 bytes.
    QByteArray bytes = goodXls();
    // These offsets rely on the layout makeXls writes for this one-sheet workbook.
    bytes[1024 + 2 * 128 + 0x40] = char(0xBB);
    bytes[1024 + 2 * 128 + 0x41] = char(0xFF);
    return bytes;
}
QByteArray overlongFormatText()
{
    // A number format whose text claims 65,040 characters in a 37-byte record.
    QByteArray bytes = goodXls();
    // The first match of this byte pair is taken as the record, and the bytes at +6 and +7 become
    // the character count given above.
    const qsizetype at = bytes.indexOf(QByteArray("\x1E\x04", 2));
    bytes[at + 6] = char(0x10);
    bytes[at + 7] = char(0xFE);
    return bytes;
}
QByteArray sheetWiderThanTheGrid()
{
    // DIMENSIONS claiming 5,728 columns; BIFF8 sheets have 256.
    QByteArray bytes = goodXls();
    // The first match of this pattern is taken as the record; bytes 10 and 11 after the four
    // matched bytes become the column bound given above.
    const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    bytes[at + 4 + 10] = char(0x60);
    bytes[at + 4 + 11] = char(0x16);
    return bytes;
}
QByteArray corruptedZipEntry(QByteArray bytes)
{
    // Flip bytes in the middle of the compressed data; the checksum or inflate fails.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 40 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    return bytes;
}
} // namespace

// Each case pairs a broken input with words its error must contain. The compound files hold either
// a stream that is not BIFF8 or no workbook stream at all. A .csv holding a NUL byte is not taken
// for text, and plain words under an unknown extension are refused by format.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamagedCase{"XlsxTruncated", "cut.xlsx", truncated(goodXlsx(), 0.6), "zip package"},
        DamagedCase{"XlsxCorruptedPart", "bad.xlsx", corruptedZipEntry(goodXlsx()), "damaged"},
        DamagedCase{"XlsxWithoutWorkbook", "nowb.xlsx", makeZip({{"a.txt", "x"}}), "missing"},
        DamagedCase{"XlsxBadSheetXml", "xml.xlsx", makeXlsxPackage("<row><c><v>1</row>"), "damaged"},
        DamagedCase{"XlsTruncated", "cut.xls", truncated(goodXls(), 0.5), "damaged"},
        DamagedCase{"XlsBrokenDirectoryEntry", "dir.xls", brokenDirectoryEntry(), "damaged"},
        DamagedCase{"XlsTextOverrunsItsRecord", "fmt.xls", overlongFormatText(), "damaged"},
        DamagedCase{"XlsSheetWiderThanTheGrid", "wide.xls", sheetWiderThanTheGrid(), "damaged"},
        DamagedCase{"XlsNotBiff8", "old.xls", makeCompoundFile(QStringLiteral("Book"), QByteArray("\x09\x08\x04\x00\x00\x05\x10\x00", 8)), "97 to 2003"},
        DamagedCase{"XlsNoWorkbookStream", "nostream.xls", makeCompoundFile(QStringLiteral("Other"), "x"), "no workbook"},
        DamagedCase{"OdsWithoutContent", "nocontent.ods", makeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), "missing"},
        DamagedCase{"OdsBadXml", "xml.ods", makeOdsPackage("<table:table><table:table-row>"), "damaged"},
        DamagedCase{"CsvUnclosedQuote", "q.csv", "a,\"b\n", "not closed"},
        DamagedCase{"CsvBinary", "bin.csv", QByteArray("a\0b", 3), "no text sheet"},
        DamagedCase{"UnknownFormat", "notes.doc", "plain words", "format"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(WorkbookReaderTest, MissingFileIsReported)
{
    // The folder does not exist, so the code must be NotFound rather than an error for a damaged
    // file.
    auto table = readWorkbook(QStringLiteral("/nonexistent/folder/book.xlsx"));
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error().code, sys::ErrorCode::NotFound);
}

TEST(WorkbookReaderTest, FormatComesFromTheContentBeforeTheExtension)
{
    QTemporaryDir dir;
    // An .xlsx package under an .xls name still reads, because the format is found from the
    // content.
    const SheetTable table = readOk(writeTemp(dir, QStringLiteral("named-wrongly.xls"), goodXlsx()));
    expectCell(table, 1, 1, Kind::Number, QStringLiteral("1"));
    // workbookPatterns must list the four extensions in this order.
    EXPECT_EQ(workbookPatterns(), (QStringList{QStringLiteral("*.xls"), QStringLiteral("*.xlsx"),
                                               QStringLiteral("*.ods"), QStringLiteral("*.csv")}));
}
