/*
 * Reads an Excel BIFF8 workbook stream record by record to find the active worksheet's name, the
 * date system and the cells a plain cell reader leaves out. scanBiff first checks the leading BOF
 * record. It then runs stringsFit over the whole stream so that every declared string length and
 * sheet size is known to fit. Next a RecordCursor walks the workbook globals to build format and
 * XF date tables and the sheet list. A second cursor, started at the chosen sheet's offset,
 * collects formula results, booleans, errors and date-formatted numbers, decoded with readChars,
 * stringResult and rkValue.
 */
#include "platform/workbook/biffscan.h"

#include "platform/workbook/numberformat.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

namespace workbook {

namespace {

// Record type codes the scan acts on; DIMENSIONS, LABEL and SST are matched by number in
// stringsFit.
enum Record : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    Window1 = 0x003D,
    DateMode = 0x0022,
    Format = 0x041E,
    Xf = 0x00E0,
    BoundSheet = 0x0085,
    Formula = 0x0006,
    StringResult = 0x0207,
    BoolErr = 0x0205,
    Continue = 0x003C,
    Number = 0x0203,
    Rk = 0x027E,
    MulRk = 0x00BD,
};

// RK packs a number into 32 bits. With bit 1 set, the upper 30 bits are a signed integer.
// Otherwise they are the upper bits of a double's high half, whose low 32 bits are zero. Bit 0
// then divides by 100. Example: 0x192 gives 0x190 >> 2 = 100, and 0x193 gives 1.
double rkValue(quint32 rk)
{
    double value;
    if (rk & 0x02) {
        // Converting to signed before the shift keeps negative integers negative.
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, 8);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// data points into the stream's own buffer, so a view is usable only while that QByteArray lives
// unchanged.
struct RecordView {
    quint16 type;
    const char *data;
    int size;
};

quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }

// Steps through the 4-byte record headers of one stream: a little-endian type, then a body size.
// It holds a reference, so the stream must outlive the cursor.
class RecordCursor {
public:
    RecordCursor(const QByteArray &stream, qint64 offset) : m_stream(stream), m_offset(offset) {}
    bool next(RecordView &record)
    {
        // Ends on a negative offset or when no full header is left, which also covers a sheet
        // offset past the end.
        if (m_offset < 0 || m_offset + 4 > m_stream.size())
            return false;
        const char *p = m_stream.constData() + m_offset;
        record.type = u16(p);
        record.size = u16(p + 2);
        // A body running past the end stops the walk, so every view's size bytes are readable.
        // Example: a header at 0 declaring 6 bytes in a 10-byte stream is accepted and moves the
        // offset to 10.
        if (m_offset + 4 + record.size > m_stream.size())
            return false;
        record.data = p + 4;
        m_offset += 4 + record.size;
        return true;
    }
    // The record that follows, without moving on.
    bool peek(RecordView &record) const
    {
        // Works on a copy, so the caller's cursor stays on the same record.
        RecordCursor copy(m_stream, m_offset);
        return copy.next(record);
    }

private:
    const QByteArray &m_stream;
    qint64 m_offset;
};

// Characters of a BIFF8 string body: a flag byte then cch characters, 8- or 16-bit;
// rich-text runs and phonetic blocks are skipped. Advances pos; false when truncated.
bool readChars(const char *data, int size, int &pos, int cch, QString &out, bool hasFlags = true,
               int *richRuns = nullptr, quint32 *phonetic = nullptr)
{
    if (pos >= size)
        return false;
    // Without a flag byte the characters are read as 8-bit.
    const quint8 flags = hasFlags ? quint8(data[pos++]) : 0;
    const bool wide = flags & 0x01;
    // Flag 0x08 adds a 2-byte run count and 0x04 a 4-byte phonetic size before the characters.
    // Each is stored only when its out pointer is given.
    if (flags & 0x08) {
        if (pos + 2 > size)
            return false;
        if (richRuns)
            *richRuns = u16(data + pos);
        pos += 2;
    }
    if (flags & 0x04) {
        if (pos + 4 > size)
            return false;
        if (phonetic)
            *phonetic = u32(data + pos);
        pos += 4;
    }
    // Example: 5 characters with the wide flag need 10 bytes.
    const int bytes = wide ? cch * 2 : cch;
    if (pos + bytes > size)
        return false;
    // Appends to out, so callers can join parts. pos ends just after the characters, leaving any
    // run or phonetic bytes that follow to the caller.
    for (int i = 0; i < cch; ++i)
        out += wide ? QChar(u16(data + pos + 2 * i)) : QChar(quint8(data[pos + i]));
    pos += bytes;
    return true;
}

QString errorText(int code)
{
    // Unknown codes map to "#ERROR!" instead of failing.
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

// One BOUNDSHEET entry: offset is the stream position of the sheet's BOF record and kind comes
// from byte 5. scanBiff only chooses kind 0.
struct Sheet {
    QString name;
    quint32 offset;
    int kind; // 0 worksheet
};

// The text of a formula's STRING record, joined with any CONTINUE records.
QString stringResult(RecordCursor &cursor)
{
    RecordView record;
    // Only a STRING record directly after the formula counts. Anything else gives an empty text
    // and leaves the cursor where it was.
    if (!cursor.peek(record) || record.type != StringResult)
        return {};
    cursor.next(record);
    if (record.size < 2)
        return {};
    // The STRING body opens with the total character count; the first part's flag byte sits at
    // offset 2.
    int remaining = u16(record.data);
    int pos = 2;
    QString out;
    const char *data = record.data;
    int size = record.size;
    for (;;) {
        const bool wide = pos < size && (quint8(data[pos]) & 0x01);
        // One byte is kept for the flag. Example: a 10-byte record read from pos 2 with 8-bit
        // characters holds (10-2-1)/1 = 7 characters, so a 12-character result takes 7 here and 5
        // from a CONTINUE record.
        const int available = (size - pos - 1) / (wide ? 2 : 1);
        const int take = std::max(0, std::min(remaining, available));
        readChars(data, size, pos, take, out);
        remaining -= take;
        if (remaining <= 0 || !cursor.peek(record) || record.type != Continue)
            break;
        cursor.next(record);
        data = record.data;
        size = record.size;
        // Each CONTINUE part opens with its own flag byte, so the character width can change
        // between parts.
        pos = 0;
    }
    return out;
}

// Whether a string of cch characters (flag byte at pos) fits in its record.
bool stringFits(const char *data, int size, int pos, int cch)
{
    // With no byte left for the flags, only an empty string fits.
    if (pos >= size)
        return cch == 0;
    const quint8 flags = quint8(data[pos]);
    const int extra = ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
    // Example: flags 0x09 (16-bit with a run count), 3 characters and pos 4 need 4+1+2+6 = 13
    // bytes.
    return pos + 1 + extra + cch * ((flags & 0x01) ? 2 : 1) <= size;
}

// Walks the shared string table across its CONTINUE records; false when a string
// claims more than the records hold.
bool sstFits(const RecordView &first, RecordCursor cursor)
{
    // The cursor arrives by value, so gathering CONTINUE records here moves only this copy. Of the
    // two counts in the first 8 bytes, the one at offset 4 is the number of strings walked.
    if (first.size < 8)
        return false;
    // parts[0] is the SST itself and the rest are its CONTINUE records in order. part and pos
    // index into them as one running byte sequence.
    std::vector<RecordView> parts{first};
    RecordView next;
    while (cursor.peek(next) && next.type == Continue) {
        cursor.next(next);
        parts.push_back(next);
    }
    std::size_t part = 0;
    int pos = 8;
    const quint32 unique = u32(first.data + 4);
    auto available = [&]() { return parts[part].size - pos; };
    // Moves to the next record when this one is used up; false at the very end.
    auto advance = [&]() {
        while (part < parts.size() && pos >= parts[part].size) {
            ++part;
            pos = 0;
        }
        return part < parts.size();
    };
    auto skip = [&](qint64 bytes) {
        while (bytes > 0) {
            if (!advance())
                return false;
            const int take = int(std::min<qint64>(bytes, available()));
            pos += take;
            bytes -= take;
        }
        return true;
    };
    // Each string's 3-byte header (character count and flags) and its optional run count and
    // phonetic size must each lie within a single record.
    for (quint32 i = 0; i < unique; ++i) {
        if (!advance())
            return true; // fewer strings than announced: the reader stops there too
        if (available() < 3)
            return false;
        const char *d = parts[part].data + pos;
        qint64 cch = u16(d);
        const quint8 flags = quint8(d[2]);
        pos += 3;
        qint64 runs = 0, ext = 0;
        if (flags & 0x08) {
            if (available() < 2)
                return false;
            runs = u16(parts[part].data + pos);
            pos += 2;
        }
        if (flags & 0x04) {
            if (available() < 4)
                return false;
            ext = u32(parts[part].data + pos);
            pos += 4;
        }
        bool wide = flags & 0x01;
        while (cch > 0) {
            if (pos >= parts[part].size) {
                // Characters go on in a CONTINUE record, behind a new flag byte.
                if (!advance() || available() < 1)
                    return false;
                wide = quint8(parts[part].data[pos]) & 0x01;
                ++pos;
            }
            // A 16-bit character cannot straddle records: with one byte left and the wide flag
            // set, fit is 0 and the table is rejected.
            const qint64 fit = available() / (wide ? 2 : 1);
            if (fit == 0)
                return false;
            const qint64 take = std::min(cch, fit);
            pos += int(take * (wide ? 2 : 1));
            cch -= take;
        }
        // Rich-text runs take 4 bytes each and may span records along with the phonetic block.
        // Example: 2 runs and a 6-byte block skip 14 bytes.
        if (!skip(runs * 4 + ext))
            return false;
    }
    return true;
}

// The .xls library copies strings by their declared lengths and sizes its cell grid
// by the sheet dimensions: a string that overruns its record, or dimensions repeated
// or beyond the BIFF8 grid, make the file damaged before the library sees it.
bool stringsFit(const QByteArray &stream)
{
    // Checks every record of the stream, globals and all sheets alike, before anything is decoded.
    RecordCursor cursor(stream, 0);
    RecordView record;
    int dimensions = 0;
    while (cursor.next(record)) {
        const char *d = record.data;
        switch (record.type) {
        case Bof:
            // Each BOF starts a new substream, so the single-DIMENSIONS rule applies per sheet.
            dimensions = 0;
            break;
        case 0x0200: // DIMENSIONS: one per sheet, within the BIFF8 grid
            if (++dimensions > 1 || record.size < 14 || u32(d + 4) > 65536 || u16(d + 10) > 256)
                return false;
            break;
        case Format:
            if (record.size < 4 || !stringFits(d, record.size, 4, u16(d + 2)))
                return false;
            break;
        case BoundSheet:
            if (record.size < 7 || !stringFits(d, record.size, 7, quint8(d[6])))
                return false;
            break;
        case 0x0204: // LABEL
            if (record.size < 8 || !stringFits(d, record.size, 8, u16(d + 6)))
                return false;
            break;
        case 0x00FC: // SST
            // Passing the cursor by value lets sstFits read ahead while this loop still goes on to
            // the CONTINUE records, which fall to the default case.
            if (!sstFits(record, cursor))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

sys::Result<BiffScan> scanBiff(const QByteArray &stream)
{
    RecordCursor cursor(stream, 0);
    RecordView record;
    // The first record must be a BOF of at least 4 bytes whose first word is 0x0600, which this
    // code takes as BIFF8. The cursor then rests just past it for the globals walk.
    if (!cursor.next(record) || record.type != Bof || record.size < 4 || u16(record.data) != 0x0600)
        return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("Only Excel 97 to 2003 .xls files are read"),
                              QStringLiteral("no BIFF8 workbook stream"));
    // stringsFit uses its own cursor, so this walk's position is unchanged.
    if (!stringsFit(stream))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook file is damaged"),
                              QStringLiteral("a text or the sheet size does not fit its record"));
    BiffScan scan;
    int activeTab = 0;
    std::vector<Sheet> sheets;
    QHash<int, bool> formatIsDate;
    std::vector<bool> xfIsDate;
    while (cursor.next(record) && record.type != Eof) {
        const char *d = record.data;
        switch (record.type) {
        case Window1:
            // Keeps the first nonzero tab index; a Window1 with tab 0 lets a later one set it.
            if (record.size >= 12 && activeTab == 0)
                activeTab = u16(d + 10);
            break;
        case DateMode:
            if (record.size >= 2 && u16(d) == 1)
                scan.dates = DateSystem::Base1904;
            break;
        case Format:
            if (record.size >= 5) {
                QString code;
                int pos = 4;
                readChars(d, record.size, pos, u16(d + 2), code);
                // Keyed by the format index in the first two bytes; a repeated index replaces the
                // earlier entry.
                formatIsDate.insert(u16(d), isDateFormatCode(code));
            }
            break;
        case Xf:
            if (record.size >= 4) {
                const int format = u16(d + 2);
                // XF records are counted in order, so the vector index is the XF index that cell
                // records use. A FORMAT arriving after an XF does not change it, and indexes
                // without a FORMAT record go to isBuiltinDateFormat.
                xfIsDate.push_back(formatIsDate.contains(format) ? formatIsDate.value(format) : isBuiltinDateFormat(format));
            }
            break;
        case BoundSheet:
            if (record.size >= 8) {
                // Bytes 0-3 hold the sheet's BOF offset, byte 5 the kind and byte 6 the name
                // length, with the name's flag byte at 7.
                Sheet sheet{QString(), u32(d), quint8(d[5])};
                int pos = 7;
                readChars(d, record.size, pos, quint8(d[6]), sheet.name);
                sheets.push_back(sheet);
            }
            break;
        default:
            break;
        }
    }
    if (sheets.empty())
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no sheet"));
    // An out-of-range tab falls back to 0, and a chosen sheet that is no worksheet gives way to
    // the first worksheet. Example: tab 2 with two sheets gives sheet 0.
    std::size_t chosen = activeTab >= 0 && std::size_t(activeTab) < sheets.size() ? std::size_t(activeTab) : 0;
    if (sheets[chosen].kind != 0) {
        chosen = 0;
        while (chosen < sheets.size() && sheets[chosen].kind != 0)
            ++chosen;
        if (chosen == sheets.size())
            return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no worksheet"));
    }
    scan.activeSheetName = sheets[chosen].name;

    // The offset is absolute in the stream; a BOUNDSHEET that points past the end or at a non-BOF
    // record fails here.
    RecordCursor sheet(stream, sheets[chosen].offset);
    if (!sheet.next(record) || record.type != Bof)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook file is damaged"),
                              QStringLiteral("the active sheet does not start where the workbook says"));
    // XF indexes beyond the XF records read count as not dates.
    auto isDateXf = [&](int xf) { return xf >= 0 && std::size_t(xf) < xfIsDate.size() && xfIsDate[std::size_t(xf)]; };
    while (sheet.next(record) && record.type != Eof) {
        const char *d = record.data;
        if (record.type == Formula && record.size >= 20) {
            const int row = u16(d), column = u16(d + 2), xf = u16(d + 4);
            const char *result = d + 6;
            CellValue value;
            // The 8-byte result is a double unless its last two bytes are 0xFFFF. In that case
            // byte 0 selects text (0), boolean (1) or error (2), with the value in byte 2.
            if (u16(result + 6) == 0xFFFF) {
                switch (quint8(result[0])) {
                case 0:
                    // stringResult consumes the STRING and CONTINUE records, so this loop never
                    // sees them.
                    value = CellValue::text(stringResult(sheet));
                    break;
                case 1:
                    value = CellValue::boolean(result[2] != 0);
                    break;
                case 2:
                    value = CellValue::error(errorText(quint8(result[2])));
                    break;
                default:
                    break; // an empty text stays an empty cell
                }
            } else {
                double number;
                std::memcpy(&number, result, 8);
                number = qFromLittleEndian<double>(&number);
                // A date XF makes the result a date of the workbook's date system; otherwise it
                // stays a plain number.
                value = isDateXf(xf) ? CellValue::fromSerial(number, scan.dates) : CellValue::number(number);
            }
            scan.cells.push_back(BiffCell{row, column, std::move(value)});
        } else if (record.type == Number && record.size >= 14 && isDateXf(u16(d + 4))) {
            // Dates are worked out here for both date systems alike.
            double number;
            // Only date-formatted NUMBER records are emitted; all other numbers are left to the
            // plain reader.
            std::memcpy(&number, d + 6, 8);
            scan.cells.push_back(BiffCell{u16(d), u16(d + 2), CellValue::fromSerial(number, scan.dates)});
        } else if (record.type == Rk && record.size >= 10 && isDateXf(u16(d + 4))) {
            // An RK record is likewise emitted only when its XF marks a date.
            scan.cells.push_back(BiffCell{u16(d), u16(d + 2), CellValue::fromSerial(rkValue(u32(d + 6)), scan.dates)});
        } else if (record.type == MulRk && record.size >= 6) {
            const int row = u16(d), first = u16(d + 2);
            // MULRK lists 6-byte items (XF, then RK) between the first column and a trailing
            // 2-byte last column. Example: an 18-byte record passes i = 0 (10 <= 16) and i = 1 (16
            // <= 16) and stops at i = 2, giving columns first and first + 1.
            for (int i = 0; 4 + 6 * i + 6 <= record.size - 2; ++i) {
                const char *item = d + 4 + 6 * i;
                if (isDateXf(u16(item)))
                    scan.cells.push_back(BiffCell{row, first + i, CellValue::fromSerial(rkValue(u32(item + 2)), scan.dates)});
            }
        } else if (record.type == BoolErr && record.size >= 8) {
            const int row = u16(d), column = u16(d + 2);
            // A nonzero byte 7 makes byte 6 an error code; otherwise byte 6 is the boolean.
            const CellValue value = d[7] ? CellValue::error(errorText(quint8(d[6]))) : CellValue::boolean(d[6] != 0);
            scan.cells.push_back(BiffCell{row, column, value});
        }
    }
    return scan;
}

} // namespace workbook
