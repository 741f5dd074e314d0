// Large and out-of-order input reads the same as small, ordered input: .csv pieces,
// cells placed in any order, and the span a sheet claims for itself.
#include "packagefixture.h"

#include "platform/workbook/workbookreader.h"

#include <gtest/gtest.h>

using namespace workbook;
using namespace workbook::testing;

namespace {

constexpr qsizetype kPieceBytes = 1 << 20; // the size the .csv reader decodes at a time

SheetTable readOk(const QByteArray &bytes, WorkbookFormat format)
{
    auto table = readWorkbookBytes(bytes, format);
    if (!table) {
        ADD_FAILURE() << table.error().toString().toStdString();
        return {};
    }
    return *table;
}

// Filler lines up to the line that crosses a piece boundary `into` bytes after it starts.
QByteArray fillerUpTo(int into)
{
    return QByteArray("abcdefg\n").repeated(kPieceBytes / 8 - 2) + QByteArray(15 - into, 'z') + "\n";
}

} // namespace

TEST(CsvPiecesTest, QuotesLineBreaksAndCharactersAcrossAPieceBoundaryReadTheSame)
{
    const QByteArray crossing = "\"q\"\"r\",\xC3\xA8\r\nlast\n"; // 16 bytes
    const int row = kPieceBytes / 8 - 2 + 2;
    for (int into = 0; into < 16; ++into) {
        SCOPED_TRACE(into);
        const SheetTable table = readOk(fillerUpTo(into) + crossing, WorkbookFormat::Csv);
        ASSERT_EQ(table.rowCount(), row + 1);
        EXPECT_EQ(table.cell(row, 1).textValue(), QStringLiteral("q\"r"));
        EXPECT_EQ(table.cell(row, 2).textValue(), QString::fromUtf8("\xC3\xA8"));
        EXPECT_EQ(table.cell(row + 1, 1).textValue(), QStringLiteral("last"));
    }
    // A byte that is no UTF-8 in a later piece makes the whole file Windows-1252.
    const SheetTable table = readOk(fillerUpTo(3) + crossing + "caff\xE8\n", WorkbookFormat::Csv);
    EXPECT_EQ(table.cell(row, 2).textValue(), QString::fromUtf8("\xC3\x83\xC2\xA8"));
    EXPECT_EQ(table.cell(row + 2, 1).textValue(), QString::fromUtf8("caff\xC3\xA8"));
}

TEST(SheetGridTest, CellsInAnyOrderLandInTheirPlaceWhateverSpanTheSheetClaims)
{
    // Right to left, bottom to top, a cell written twice, and rows far apart.
    const QByteArray cells = "<row r=\"40\"><c r=\"Z40\"><v>4</v></c></row>"
                             "<row r=\"3\"><c r=\"J3\"><v>1</v></c><c r=\"C3\"><v>2</v></c></row>"
                             "<row r=\"2\"><c r=\"D2\"><v>3</v></c><c r=\"D2\"><v>5</v></c></row>";
    for (const char *dimension : {"", "<dimension ref=\"C2:Z40\"/>", "<dimension ref=\"A1:B2\"/>",
                                  "<dimension ref=\"A1:XFD1048576\"/>", "<dimension ref=\"D3:E3\"/>"}) {
        SCOPED_TRACE(dimension);
        // The claimed span goes before sheetData, where sheets carry it.
        const QByteArray package = makeZip({
            {"[Content_Types].xml", "<Types/>"},
            {"_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" Target=\"wb.xml\"/></Relationships>"},
            {"wb.xml", "<workbook><sheets><sheet r:id=\"s\" xmlns:r=\"r\"/></sheets></workbook>"},
            {"_rels/wb.xml.rels", "<Relationships><Relationship Id=\"s\" Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>"},
            {"s.xml", "<worksheet>" + QByteArray(dimension) + "<sheetData>" + cells + "</sheetData></worksheet>"},
        });
        const SheetTable table = readOk(package, WorkbookFormat::Xlsx);
        ASSERT_EQ(table.rowCount(), 39);
        ASSERT_EQ(table.columnCount(), 24);
        EXPECT_EQ(table.firstSheetRow(), 2);
        EXPECT_EQ(table.firstSheetColumn(), 3);
        EXPECT_EQ(table.cell(1, 2).toNumber(), 5);  // D2, the later of two
        EXPECT_EQ(table.cell(2, 1).toNumber(), 2);  // C3
        EXPECT_EQ(table.cell(2, 8).toNumber(), 1);  // J3
        EXPECT_EQ(table.cell(39, 24).toNumber(), 4); // Z40
        int filled = 0;
        for (int r = 1; r <= table.rowCount(); ++r)
            for (int c = 1; c <= table.columnCount(); ++c)
                filled += !table.cell(r, c).isEmpty();
        EXPECT_EQ(filled, 4);
    }
}
