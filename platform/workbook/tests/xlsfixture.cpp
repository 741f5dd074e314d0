/*
 * Builds .xls test files in memory. makeXls first collects every distinct Text cell string into a
 * shared list. It then writes a globals stream of length-prefixed little-endian records: fonts,
 * one custom format, three cell styles, one sheet record per sheet and the string list. After that
 * it appends one record stream per sheet, built by sheetStream. Each sheet record's 4-byte offset
 * is written as 0 and patched once that sheet's start in the combined stream is known, and
 * makeCompoundFile wraps the result as the single named stream of a minimal compound document.
 */
#include "xlsfixture.h"

#include <QtEndian>

#include <cstring>

namespace workbook::testing {

namespace {

// Integers are always stored little-endian whatever the host order, so put16(0x0809) appends the
// bytes 09 then 08.
void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
// The eight bytes of the double are copied as the host holds them, with no byte swapping.
void putDouble(QByteArray &out, double v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    out.append(b, 8);
}
// Every record is a 16-bit type, a 16-bit body length and the body; the length is cut to 16 bits,
// so a body must stay under 65536 bytes.
void record(QByteArray &out, quint16 type, const QByteArray &body)
{
    put16(out, type);
    put16(out, quint16(body.size()));
    out += body;
}
// XLUnicodeString body with a 16-bit count, written as 16-bit characters.
QByteArray unicodeString(const QString &text, bool longCount = true)
{
    QByteArray body;
    // The short form stores the count in one byte and is used for sheet and font names, so those
    // names must stay under 256 characters.
    if (longCount)
        put16(body, quint16(text.size()));
    else
        body.append(char(text.size()));
    body.append(char(1));
    for (QChar c : text)
        put16(body, c.unicode());
    return body;
}
// The kind argument separates the globals stream (0x0005, from makeXls) from a sheet stream
// (0x0010, from sheetStream); the other fields are fixed.
QByteArray bof(quint16 kind)
{
    QByteArray body;
    put16(body, 0x0600);
    put16(body, kind);
    put16(body, 0x0DBB);
    put16(body, 0x07CC);
    put32(body, 0);
    put32(body, 0x06);
    return body;
}
// Every cell record starts with these six bytes, each value cut to 16 bits.
QByteArray cellHead(const XlsCell &cell)
{
    QByteArray body;
    put16(body, quint16(cell.row));
    put16(body, quint16(cell.column));
    put16(body, quint16(cell.xf));
    return body;
}

QByteArray sheetStream(const XlsSheet &sheet, const std::vector<QString> &sst)
{
    QByteArray out;
    record(out, 0x0809, bof(0x0010));
    // The bounds are one past the largest row and column used, so cells up to row 4 and column 2
    // give 5 and 3; an empty sheet gives 0 and 0.
    int maxRow = 0, maxColumn = 0;
    for (const XlsCell &cell : sheet.cells) {
        maxRow = std::max(maxRow, cell.row + 1);
        maxColumn = std::max(maxColumn, cell.column + 1);
    }
    QByteArray dims;
    put32(dims, 0);
    put32(dims, quint32(maxRow));
    put16(dims, 0);
    put16(dims, quint16(maxColumn));
    put16(dims, 0);
    record(out, 0x0200, dims);
    for (const XlsCell &cell : sheet.cells) {
        QByteArray body = cellHead(cell);
        using K = XlsCell::Kind;
        switch (cell.kind) {
        case K::Number:
            putDouble(body, cell.number);
            record(out, 0x0203, body);
            break;
        case K::Text: {
            // makeXls put every Text cell's string into sst, so the search finds it and the stored
            // value is its position; with sst {"a","b"} and text "b" it is 1.
            const auto it = std::find(sst.begin(), sst.end(), cell.text);
            put32(body, quint32(it - sst.begin()));
            record(out, 0x00FD, body);
            break;
        }
        // Booleans and errors share one record: the code from number as one byte, then 1 for an
        // error or 0 for a boolean.
        case K::Boolean:
        case K::Error:
            body.append(char(int(cell.number)));
            body.append(char(cell.kind == K::Error ? 1 : 0));
            record(out, 0x0205, body);
            break;
        // Only formula kinds reach here. A numeric result is stored as the double; other results
        // fill the same 8 bytes with a type byte (0 text, 1 boolean, 2 error), a zero, the boolean
        // or error code, three zeros and 0xFFFF.
        default: {
            if (cell.kind == K::FormulaNumber) {
                putDouble(body, cell.number);
            } else {
                const char type = cell.kind == K::FormulaText ? 0 : cell.kind == K::FormulaBoolean ? 1 : 2;
                body.append(type);
                body.append(char(0));
                body.append(char(int(cell.number)));
                body.append(3, char(0));
                put16(body, 0xFFFF);
            }
            put16(body, 0);  // flags
            put32(body, 0);  // chain
            put16(body, 3);  // formula: one integer constant
            body.append(char(0x1E));
            put16(body, 1);
            record(out, 0x0006, body);
            // A text result travels in a separate string record right after the formula record.
            if (cell.kind == K::FormulaText)
                record(out, 0x0207, unicodeString(cell.text));
            break;
        }
        }
    }
    // An empty record of this type ends each stream; the globals stream ends the same way.
    record(out, 0x000A, {});
    return out;
}

} // namespace

QByteArray makeXls(const std::vector<XlsSheet> &sheets, int activeTab, bool date1904)
{
    // Strings are kept in first-seen order across all sheets without duplicates, so each distinct
    // text has one fixed index used by every sheet.
    std::vector<QString> sst;
    for (const XlsSheet &sheet : sheets)
        for (const XlsCell &cell : sheet.cells)
            if (cell.kind == XlsCell::Kind::Text && std::find(sst.begin(), sst.end(), cell.text) == sst.end())
                sst.push_back(cell.text);

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 1200);
    record(globals, 0x0042, codepage);
    QByteArray window;
    // The active sheet index comes from activeTab and is written unchecked.
    for (int v : {0, 0, 20000, 10000, 0x38})
        put16(window, quint16(v));
    put16(window, quint16(activeTab));
    put16(window, 0);
    put16(window, 1);
    put16(window, 600);
    record(globals, 0x003D, window);
    QByteArray dateMode;
    put16(dateMode, date1904 ? 1 : 0);
    record(globals, 0x0022, dateMode);
    QByteArray font;
    for (int v : {200, 0, 0x7FFF, 400, 0})
        put16(font, quint16(v));
    font.append(char(0)).append(char(0)).append(char(0)).append(char(0));
    font += unicodeString(QStringLiteral("Arial"), false);
    for (int i = 0; i < 5; ++i) // font 4 does not exist in BIFF, so five keep index 5 valid
        record(globals, 0x0031, font);
    QByteArray format;
    put16(format, 164);
    format += unicodeString(QStringLiteral("dd/mm/yyyy hh:mm"));
    record(globals, 0x041E, format);
    // The styles are written in this order, so XlsCell::xf values 0, 1 and 2 select formats 0, 14
    // and 164, the custom format defined just above.
    for (int fmt : {0, 14, 164}) {
        QByteArray xf;
        put16(xf, 0);
        put16(xf, quint16(fmt));
        put16(xf, 0x0001);
        xf.append(16, char(0));
        record(globals, 0x00E0, xf);
    }
    // Each entry is where a sheet record's 4-byte offset field sits inside globals: the record's
    // 4-byte header comes first, hence the +4.
    std::vector<qsizetype> sheetOffsetAt;
    for (const XlsSheet &sheet : sheets) {
        QByteArray body;
        sheetOffsetAt.push_back(globals.size() + 4);
        put32(body, 0);
        body.append(char(0));
        body.append(char(0));
        body += unicodeString(sheet.name, false);
        record(globals, 0x0085, body);
    }
    QByteArray sstBody;
    put32(sstBody, quint32(sst.size()));
    put32(sstBody, quint32(sst.size()));
    for (const QString &text : sst)
        sstBody += unicodeString(text);
    record(globals, 0x00FC, sstBody);
    record(globals, 0x000A, {});

    QByteArray stream = globals;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Sheet streams follow the globals in order, so the current stream size is where sheet i
        // begins; with 300 bytes of globals, sheet 0's placeholder becomes 300.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetAt[i]);
        stream += sheetStream(sheets[i], sst);
    }
    return makeCompoundFile(QStringLiteral("Workbook"), stream);
}

QByteArray makeCompoundFile(const QString &streamName, const QByteArray &content)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
    // Streams under 4096 bytes belong in the mini stream; padding keeps this writer simple.
    QByteArray stream = content;
    // 1000 bytes of content are padded to 4096 and fill 8 sectors; 5000 bytes stay 5000 and round
    // up to 10 sectors of 512.
    const quint32 size = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(qsizetype(size) - stream.size(), char(0)));
    const int sectors = int((stream.size() + 511) / 512);
    stream.append(QByteArray(qsizetype(sectors) * 512 - stream.size(), char(0)));
    // The FAT sector, the directory sector and the stream sectors must fit the 128 entries of the
    // single FAT sector, so content is capped at 126 sectors, 64512 bytes.
    Q_ASSERT(sectors + 2 <= 128);

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, char(0));
    put16(header, 0x003E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(6, char(0));
    put32(header, 0);     // directory sectors (version 3)
    put32(header, 1);     // FAT sectors
    put32(header, 1);     // first directory sector
    put32(header, 0);
    put32(header, 4096);  // mini stream cut-off
    put32(header, kEnd);  // mini FAT
    put32(header, 0);
    put32(header, kEnd);  // DIFAT
    put32(header, 0);
    put32(header, 0);     // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        put32(header, kFree);

    // Sector 0 is the FAT itself and sector 1 the directory; the stream starts at sector 2 and is
    // chained forward. With 8 stream sectors, sectors 2 to 8 each point to the next and sector 9
    // ends the chain.
    QByteArray fat;
    put32(fat, kFatSector);
    put32(fat, kEnd);
    for (int i = 0; i < sectors; ++i)
        put32(fat, i + 1 < sectors ? quint32(i + 3) : kEnd);
    while (fat.size() < 512)
        put32(fat, kFree);

    // Each entry is 128 bytes: the UTF-16 name padded to 64 bytes (so the name must fit there),
    // its byte length with a terminator or 0 if empty, the type, empty sibling links, the child
    // link, then start sector and length.
    auto entry = [](const QString &name, int type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        for (QChar c : name)
            put16(e, c.unicode());
        e.append(64 - e.size(), char(0));
        put16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1));
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e.append(16 + 4 + 16, char(0));
        put32(e, start);
        put32(e, length);
        put32(e, 0);
        return e;
    };
    // The root's child is entry 1, the stream entry starts at sector 2 with the padded size, and
    // two empty entries fill the 512-byte directory sector.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0)
        + entry(streamName, 2, 0xFFFFFFFF, 2, size) + entry(QString(), 0, 0xFFFFFFFF, 0, 0)
        + entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    // The header is exactly 512 bytes, so sector n begins at byte 512 * (n + 1).
    return header + fat + directory + stream;
}

} // namespace workbook::testing
