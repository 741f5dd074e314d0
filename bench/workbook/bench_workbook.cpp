// Reading a 100,000 x 10 .xlsx into the table, against bare passes of the two XML
// parsers over the same sheet part (unzip included), to choose and keep the parser.
#include "platform/workbook/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

constexpr int kRows = 100000;

// The sheet: ids, shared strings from a small pool and unique ones, numbers, dates, booleans.
const QString &sheetPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("big.xlsx"));
        lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Pieces");
        lxw_format *date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        char text[64];
        for (int r = 0; r < kRows; ++r) {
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
        workbook_close(book);
        return file;
    }();
    return path;
}

// Opens the sheet part of the generated file; the caller closes both.
struct SheetPart {
    QByteArray bytes;
    zip_t *archive = nullptr;
    zip_file_t *file = nullptr;
    SheetPart()
    {
        QFile in(sheetPath());
        in.open(QIODevice::ReadOnly);
        bytes = in.readAll();
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        file = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
        zip_error_fini(&error);
    }
    ~SheetPart()
    {
        zip_fclose(file);
        zip_discard(archive);
    }
};

int readZip(void *context, char *buffer, int size)
{
    return int(zip_fread(static_cast<zip_file_t *>(context), buffer, zip_uint64_t(size)));
}

int closeNothing(void *)
{
    return 0;
}

void BM_ReadXlsxIntoTable(benchmark::State &state)
{
    const QString &path = sheetPath();
    for (auto _ : state) {
        auto table = workbook::readWorkbook(path);
        if (!table || table->rowCount() != kRows)
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(table);
    }
    state.counters["cells/s"] = benchmark::Counter(double(kRows) * 10 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// Unzip plus libxml2's reader: every node, its attributes and text touched once.
void BM_BareUnzipLibxml2Pass(benchmark::State &state)
{
    sheetPath();
    for (auto _ : state) {
        SheetPart part;
        xmlTextReaderPtr reader = xmlReaderForIO(readZip, closeNothing, part.file, "sheet1.xml", nullptr,
                                                 XML_PARSE_NONET | XML_PARSE_COMPACT);
        std::size_t touched = 0;
        while (xmlTextReaderRead(reader) == 1) {
            touched += xmlTextReaderConstLocalName(reader)[0];
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                touched += xmlTextReaderConstValue(reader)[0];
            const xmlChar *value = xmlTextReaderNodeType(reader) == 3 ? xmlTextReaderConstValue(reader) : nullptr;
            if (value)
                touched += value[0];
        }
        xmlFreeTextReader(reader);
        benchmark::DoNotOptimize(touched);
    }
}

// Unzip plus QXmlStreamReader over the same part, touching the same things.
void BM_BareUnzipQXmlStreamPass(benchmark::State &state)
{
    sheetPath();
    for (auto _ : state) {
        SheetPart part;
        QByteArray xml;
        char buffer[65536];
        for (zip_int64_t n; (n = zip_fread(part.file, buffer, sizeof buffer)) > 0;)
            xml.append(buffer, qsizetype(n));
        QXmlStreamReader reader(xml);
        std::size_t touched = 0;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                touched += reader.name().size();
                for (const QXmlStreamAttribute &attribute : reader.attributes())
                    touched += attribute.value().size();
            } else if (token == QXmlStreamReader::Characters) {
                touched += reader.text().size();
            }
        }
        benchmark::DoNotOptimize(touched);
    }
}

} // namespace

BENCHMARK(BM_ReadXlsxIntoTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareUnzipLibxml2Pass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareUnzipQXmlStreamPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
