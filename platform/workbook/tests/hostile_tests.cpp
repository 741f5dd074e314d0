// Hostile workbooks: each is refused with the reader's message, within a memory cap.
#include "packagefixture.h"

#include "platform/workbook/workbookreader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

using namespace workbook;
using namespace workbook::testing;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Defined for either compiler's sign of AddressSanitizer: Clang's __has_feature or GCC's
// __SANITIZE_ADDRESS__.
#define WORKBOOK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WORKBOOK_UNDER_ASAN 1
#endif

// Memory a reader may take on top of what the process holds before it reads.
constexpr rlim_t kCapBytes = rlim_t(1) << 30;

// make builds the workbook bytes; message goes to EXPECT_EXIT as a pattern that the child's stderr
// must match.
struct HostileCase {
    const char *name;
    const char *fileName; // also its name in the fuzz corpus
    WorkbookFormat format;
    QByteArray (*make)();
    const char *message;
};

QByteArray oneXlsxCell(const QByteArray &cell)
{
    return "<row r=\"1\">" + cell + "</row>";
}

// One empty shared string beyond kMaxSharedStrings, with the single cell pointing at the first.
QByteArray manyEmptySharedStrings()
{
    return makeXlsxPackage(oneXlsxCell("<c r=\"A1\" t=\"s\"><v>0</v></c>"),
                           QByteArray("<si/>").repeated(qsizetype(kMaxSharedStrings) + 1));
}

// Forty runs of 65,536 letters join into one shared string of 2,621,440 characters.
QByteArray sharedStringOfManyRuns()
{
    const QByteArray run = "<r><t>" + QByteArray(65536, 'a') + "</t></r>";
    return makeXlsxPackage(oneXlsxCell("<c r=\"A1\" t=\"s\"><v>0</v></c>"), "<si>" + run.repeated(40) + "</si>");
}

// Sixty pieces of 60,000 digits, 3,600,000 in all, which the reader must count together across the
// empty comments.
QByteArray valueSplitByComments()
{
    const QByteArray piece = QByteArray(60000, '7') + "<!---->";
    return makeXlsxPackage(oneXlsxCell("<c r=\"A1\" t=\"str\"><v>" + piece.repeated(60) + "</v></c>"));
}

QByteArray odsTable(const QByteArray &rows)
{
    return makeOdsPackage("<table:table table:name=\"H\">" + rows + "</table:table>");
}

QByteArray spacesMakingAHugeText()
{
    // 200,000 elements of 4,096 spaces: 819 million characters from a few kilobytes.
    return odsTable("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>"
                    + QByteArray("<text:s text:c=\"4096\"/>").repeated(200000)
                    + "</text:p></table:table-cell></table:table-row>");
}

// 600 rows of 16,384 repeated cells, 9,830,400 values in all, from one short row element.
QByteArray repeatedColumnsAndRows()
{
    return odsTable("<table:table-row table:number-rows-repeated=\"600\"><table:table-cell "
                    "table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/>"
                    "</table:table-row>");
}

// The valued row follows 1,048,576 repeated rows, so it lies at row 1,048,577.
QByteArray valuesBeyondTheLastRow()
{
    return odsTable("<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell/></table:table-row>"
                    "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
                    "</table:table-row>");
}

QByteArray csvOfManyCells()
{
    // Full lines of the widest sheet, one more than the cell limit allows.
    const qsizetype lines = qsizetype(kMaxCells / kMaxColumns) + 1;
    const QByteArray line = QByteArray("1,").repeated(kMaxColumns - 1) + "1\n";
    return line.repeated(lines);
}

// The second field is one character over kMaxTextLength.
QByteArray csvOfAHugeField()
{
    return "a," + QByteArray(kMaxTextLength + 1, 'x') + "\n";
}

const HostileCase kCases[] = {
    {"ManyEmptySharedStrings", "hostile-empty-strings.xlsx", WorkbookFormat::Xlsx, manyEmptySharedStrings,
     "too many shared texts"},
    {"SharedStringOfManyRuns", "hostile-runs.xlsx", WorkbookFormat::Xlsx, sharedStringOfManyRuns, "too long"},
    {"ValueSplitByComments", "hostile-split-value.xlsx", WorkbookFormat::Xlsx, valueSplitByComments, "too long"},
    {"SpacesMakingAHugeText", "hostile-spaces.ods", WorkbookFormat::Ods, spacesMakingAHugeText, "too long"},
    {"RepeatedColumnsAndRows", "hostile-repeats.ods", WorkbookFormat::Ods, repeatedColumnsAndRows,
     "repeats cells too often"},
    {"ValuesBeyondTheLastRow", "hostile-last-row.ods", WorkbookFormat::Ods, valuesBeyondTheLastRow,
     "beyond its last row"},
    {"CsvOfManyCells", nullptr, WorkbookFormat::Csv, csvOfManyCells, "too large"},
    {"CsvOfAHugeField", nullptr, WorkbookFormat::Csv, csvOfAHugeField, "too long"},
};

// The first field of /proc/self/statm is the process size in pages. When the file cannot be read,
// pages stays 0 and the cap becomes absolute.
rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Runs in the child the death test forks: reads under the cap and says how it ended.
// Unused under ASan, whose shadow memory cannot live under an address-space cap.
[[noreturn, maybe_unused]] void readUnderCap(const QByteArray &bytes, WorkbookFormat format)
{
    // The cap counts from what the process already maps, so the reader gets 1 GiB more whatever
    // the test binary itself took.
    const rlim_t limit = addressSpaceInUse() + kCapBytes;
    const rlimit cap{limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0) {
        std::fprintf(stderr, "setrlimit failed\n");
        std::_Exit(3);
    }
    auto table = readWorkbookBytes(bytes, format);
    std::fprintf(stderr, "%s\n", table ? "read without a refusal" : qPrintable(table.error().toString()));
    // Exits with 0 only on a refusal; a successful read gives 1 and a failed setrlimit gives 3.
    // _Exit skips destructors and atexit handlers in the forked child.
    std::_Exit(table ? 1 : 0);
}

class HostileWorkbooks : public ::testing::TestWithParam<HostileCase> {};

} // namespace

TEST_P(HostileWorkbooks, AreRefusedWithAMessageWithinAMemoryCap)
{
#ifdef WORKBOOK_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any cap allows";
#else
    const HostileCase &c = GetParam();
    const QByteArray bytes = c.make();
    // Guards against a package builder returning nothing, which would test an empty input instead
    // of the hostile one.
    ASSERT_FALSE(bytes.isEmpty());
    // WORKBOOK_WRITE_CORPUS=<folder> writes the small ones out for the fuzz corpus.
    const QString corpus = qEnvironmentVariable("WORKBOOK_WRITE_CORPUS");
    // Only cases with a fileName are written out; the .csv cases have none.
    if (!corpus.isEmpty() && c.fileName) {
        QFile out(QDir(corpus).filePath(QString::fromUtf8(c.fileName)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    // Runs readUnderCap in a forked child. The case passes only when the child exits with 0 and
    // its stderr matches the message.
    EXPECT_EXIT(readUnderCap(bytes, c.format), ::testing::ExitedWithCode(0), c.message);
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileWorkbooks, ::testing::ValuesIn(kCases),
                         [](const auto &row) { return std::string(row.param.name); });
