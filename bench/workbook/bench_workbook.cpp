// Reading an .xlsx of 10 columns into the table, beside its lower bound in the same
// run: the file read, then libzip plus libxml2's text reader over the shared strings
// and the sheet, touching every node and keeping nothing. Reports the CPU-time ratio
// and the peak heap of each at 100,000 and 300,000 rows.
#include "platform/workbook/workbookreader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <malloc.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Defined when built with AddressSanitizer, by Clang's feature test or GCC's macro below. It drops
// the allocator replacements, so under the sanitizer g_live never moves and every peak reads zero.
#define BENCH_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_UNDER_ASAN 1
#endif

namespace {

// Live heap bytes, counted by the allocator below; every library allocates through it.
std::atomic<long long> g_live{0};
// Highest g_live seen since the last HeapPeak reset it. Each measurement therefore gets its own
// peak.
std::atomic<long long> g_peak{0};

// Counts a new block by its usable size, which can exceed the size asked for, and raises g_peak if
// needed. A null block, from a failed allocation, counts nothing.
void counted(void *block)
{
    if (!block)
        return;
    // fetch_add returns the value before the add, so the size is added once more to get the live
    // total that includes this block.
    const long long live = g_live.fetch_add((long long)malloc_usable_size(block)) + (long long)malloc_usable_size(block);
    long long peak = g_peak.load();
    // On failure compare_exchange_weak reloads peak. The loop stops once the stored peak is at
    // least live, even if another thread raised it first.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

// Subtracts the same usable size that counted added, so a block's add and release cancel exactly.
void uncounted(void *block)
{
    if (block)
        g_live.fetch_sub((long long)malloc_usable_size(block));
}

// Peak heap above what was live when the measurement began.
class HeapPeak {
public:
    // Resets the global peak to the current live total. Two HeapPeaks alive at once would
    // overwrite each other's start.
    HeapPeak() : m_start(g_live.load()) { g_peak.store(m_start); }
    // For example, 10 MB live at the start and a 25 MB peak give 15.
    double megabytes() const { return double(g_peak.load() - m_start) / (1024.0 * 1024.0); }

private:
    long long m_start;
};

} // namespace

#ifndef BENCH_UNDER_ASAN
extern "C" {
// glibc's internal entry points. The replacements below call these to get real memory without
// calling themselves.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
void *__libc_memalign(size_t, size_t);

void *malloc(size_t size)
{
    void *block = __libc_malloc(size);
    counted(block);
    return block;
}
void *calloc(size_t count, size_t size)
{
    void *block = __libc_calloc(count, size);
    counted(block);
    return block;
}
void *realloc(void *old, size_t size)
{
    // The old size must be read before the call, since a successful realloc may release the old
    // block.
    const long long before = old ? (long long)malloc_usable_size(old) : 0;
    void *block = __libc_realloc(old, size);
    // The old block leaves the count when realloc succeeded or when size is zero. On failure it
    // stays allocated and stays counted.
    if (block || size == 0)
        g_live.fetch_sub(before);
    counted(block);
    return block;
}
void free(void *block)
{
    uncounted(block);
    __libc_free(block);
}
// aligned_alloc and posix_memalign both go through this, so aligned blocks are counted too.
void *memalign(size_t alignment, size_t size)
{
    void *block = __libc_memalign(alignment, size);
    counted(block);
    return block;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    *out = memalign(alignment, size);
    // posix_memalign reports failure through its return value rather than a null result alone.
    return *out ? 0 : ENOMEM;
}
}
#endif

namespace {

// The sheet: ids, shared strings from a small pool and unique ones, numbers, dates, booleans.
const QString &sheetPath(int rows)
{
    // Static, so the directory and its files last for the whole process. Each row count is
    // generated once and reused by every iteration.
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    // operator[] inserts an empty path on the first request for a row count; empty means the file
    // is not yet written.
    auto &path = paths[rows];
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("big-%1.xlsx").arg(rows));
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Pieces");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    char text[64];
    // Column 1 cycles through 12 texts (Float 3 mm to Float 14 mm), so shared strings repeat,
    // while column 5 is unique per row. For r = 25, column 8 is Rack F25.
    for (int r = 0; r < rows; ++r) {
        worksheet_write_number(sheet, r, 0, r + 1, nullptr);
        std::snprintf(text, sizeof text, "Float %d mm", 3 + r % 12);
        worksheet_write_string(sheet, r, 1, text, nullptr);
        worksheet_write_number(sheet, r, 2, 100.0 + (r % 3000) * 0.5, nullptr);
        worksheet_write_number(sheet, r, 3, 50.0 + (r % 2000) * 0.25, nullptr);
        worksheet_write_number(sheet, r, 4, 1 + r % 9, nullptr);
        std::snprintf(text, sizeof text, "Piece %06d customer order", r);
        worksheet_write_string(sheet, r, 5, text, nullptr);
        worksheet_write_number(sheet, r, 6, 45000 + r % 700, date);
        worksheet_write_boolean(sheet, r, 7, r % 2, nullptr);
        std::snprintf(text, sizeof text, "Rack %c%d", 'A' + r % 20, r % 50);
        worksheet_write_string(sheet, r, 8, text, nullptr);
        worksheet_write_number(sheet, r, 9, (r % 1000) / 7.0, nullptr);
    }
    // The file exists on disk only after the workbook is closed.
    workbook_close(book);
    return path;
}

// Read callback for xmlReaderForIO. zip_fread returns -1 on error, which the reader takes as a
// read failure.
int readZip(void *context, char *buffer, int size)
{
    return int(zip_fread(static_cast<zip_file_t *>(context), buffer, zip_uint64_t(size)));
}

// Does nothing, because passOver closes the zip file itself after freeing the reader.
int closeNothing(void *)
{
    return 0;
}

// One part through libxml2's reader: every node, its attributes and text touched once.
std::size_t passOver(zip_t *archive, const char *part)
{
    zip_file_t *file = zip_fopen(archive, part, 0);
    xmlTextReaderPtr reader = xmlReaderForIO(readZip, closeNothing, file, part, nullptr, XML_PARSE_NONET | XML_PARSE_COMPACT);
    std::size_t touched = 0;
    while (xmlTextReaderRead(reader) == 1) {
        // The first byte of each name, attribute value and text node is summed. This makes the
        // reader produce every string, and the sum is returned to DoNotOptimize. An empty string
        // adds its terminating zero.
        touched += xmlTextReaderConstLocalName(reader)[0];
        while (xmlTextReaderMoveToNextAttribute(reader) == 1)
            touched += xmlTextReaderConstValue(reader)[0];
        // In the reader's node types, 3 is a text node.
        const xmlChar *value = xmlTextReaderNodeType(reader) == 3 ? xmlTextReaderConstValue(reader) : nullptr;
        if (value)
            touched += value[0];
    }
    // The reader is freed before the zip file it reads from.
    xmlFreeTextReader(reader);
    zip_fclose(file);
    return touched;
}

// The lower bound: the same file read, unzipped and parsed, nothing kept.
std::size_t barePass(const QString &path)
{
    QFile in(path);
    // The whole file is read into memory first, so the bound includes the file read.
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    zip_error_t error;
    zip_error_init(&error);
    // With flag 0 the buffer source does not free the bytes. bytes must outlive the archive, which
    // it does until zip_discard.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    const std::size_t touched = passOver(archive, "xl/sharedStrings.xml") + passOver(archive, "xl/worksheets/sheet1.xml");
    zip_discard(archive);
    return touched;
}

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// For an even count this takes the upper of the two middle values; for the five iterations used
// here it is the true middle.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration runs the bound and the reader in turn, so both see the same load.
void BM_XlsxReaderBesideBound(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QString &path = sheetPath(rows);
    std::vector<double> bound, reader;
    double boundPeak = 0, readerPeak = 0;
    for (auto _ : state) {
        {
            // The peak is reset before the clock starts, so the reset is not timed.
            const HeapPeak peak;
            const double start = cpuMilliseconds();
            benchmark::DoNotOptimize(barePass(path));
            bound.push_back(cpuMilliseconds() - start);
            boundPeak = std::max(boundPeak, peak.megabytes());
        }
        {
            const HeapPeak peak;
            const double start = cpuMilliseconds();
            // The table is still alive when the peak is read, so its retained memory counts as
            // well as what was freed during reading.
            auto table = workbook::readWorkbook(path);
            reader.push_back(cpuMilliseconds() - start);
            readerPeak = std::max(readerPeak, peak.megabytes());
            // The shape is checked after the time is taken, so the check is not part of reader_ms.
            if (!table || table->rowCount() != rows || table->columnCount() != 10)
                state.SkipWithError("reading failed");
        }
    }
    state.counters["bound_ms"] = median(bound);
    state.counters["reader_ms"] = median(reader);
    // A ratio of medians: a 300 ms reader beside a 100 ms bound gives 3.
    state.counters["ratio"] = median(reader) / median(bound);
    state.counters["bound_peak_MB"] = boundPeak;
    state.counters["reader_peak_MB"] = readerPeak;
}

} // namespace

// Five fixed iterations, so each median is taken over five samples.
BENCHMARK(BM_XlsxReaderBesideBound)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
