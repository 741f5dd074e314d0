/*
 * Reads the active sheet of an .xlsx package in memory. The package's root relationships name the
 * workbook part, which gives the date system, the active tab and the relationship ids of the
 * sheets in order. The workbook's own relationships then name the shared strings, the styles and
 * the sheet parts, each resolved against the workbook's folder. Shared strings and date-style
 * flags are read whole into vectors, and then the sheet is streamed cell by cell into a
 * SheetTableBuilder through a CellContext that refers to them. Each part is read with XmlStream,
 * and size limits are checked while text is gathered.
 */
#include "platform/workbook/xlsxreader.h"

#include "platform/workbook/numberformat.h"
#include "platform/workbook/xmlstream.h"
#include "platform/workbook/ziparchive.h"

#include <QHash>
#include <QRegularExpression>

#include <charconv>
#include <cstring>
#include <vector>

namespace workbook {

namespace {

// More cells than a compressed sheet can hold per byte of its file.
constexpr long long kCellsPerFileByte = 64;

// One entry of a .rels part, kept by its Id in readRelationships.
struct Relationship {
    QByteArray type;
    QByteArray target;
};

// Defaults apply when the workbook part omits them. sheetRelIds keeps document order, and
// activeTab is an index into it.
struct WorkbookInfo {
    DateSystem dates = DateSystem::Base1900;
    int activeTab = 0;
    std::vector<QByteArray> sheetRelIds;
};

// Resolves a relationship target against the folder of the part that names it.
QByteArray resolveTarget(const QByteArray &baseFolder, const QByteArray &target)
{
    // A leading slash means the package root, so "/xl/a.xml" becomes "xl/a.xml".
    if (target.startsWith('/'))
        return target.mid(1);
    // For example, base "xl/worksheets" and target "../media/x.png" give "xl/media/x.png". A ".."
    // beyond the root is dropped, not an error.
    QList<QByteArray> parts = baseFolder.isEmpty() ? QList<QByteArray>() : baseFolder.split('/');
    for (const QByteArray &piece : target.split('/')) {
        if (piece == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (!piece.isEmpty() && piece != ".") {
            parts.append(piece);
        }
    }
    return parts.join('/');
}

// "xl/workbook.xml" gives "xl"; a name with no slash gives an empty folder.
QByteArray folderOf(const QByteArray &part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return slash < 0 ? QByteArray() : part.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". With no slash, slash is -1, so
// "workbook.xml" gives "_rels/workbook.xml.rels".
QByteArray relsPathOf(const QByteArray &part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

// A missing .rels part is not an error and gives an empty map. A repeated Id keeps the last entry,
// and a missing Id is stored under an empty key.
sys::Result<QHash<QByteArray, Relationship>> readRelationships(const ZipArchive &zip, const QByteArray &path)
{
    QHash<QByteArray, Relationship> rels;
    if (!zip.contains(path.constData()))
        return rels;
    auto part = XmlStream::fromPart(zip, path.constData());
    if (!part)
        return part.error();
    XmlStream *xml = part->get();
    while (xml->next()) {
        if (xml->isStart() && xml->nameIs("Relationship")) {
            Relationship rel;
            QByteArray id;
            xml->forEachAttribute([&](const char *name, const char *value) {
                if (!std::strcmp(name, "Id"))
                    id = value;
                else if (!std::strcmp(name, "Type"))
                    rel.type = value;
                else if (!std::strcmp(name, "Target"))
                    rel.target = value;
            });
            rels.insert(id, rel);
        }
    }
    // next() returns false both at the end and on an error, so the cause is told apart only here.
    if (xml->failed())
        return xml->error();
    return rels;
}

sys::Result<WorkbookInfo> readWorkbookPart(const ZipArchive &zip, const QByteArray &path)
{
    auto part = XmlStream::fromPart(zip, path.constData());
    if (!part)
        return part.error();
    XmlStream *xml = part->get();
    WorkbookInfo info;
    // Only the first workbookView counts for the active tab.
    bool viewSeen = false;
    while (xml->next()) {
        if (!xml->isStart())
            continue;
        if (xml->nameIs("workbookPr")) {
            const QByteArray flag = xml->attribute("date1904");
            if (flag == "1" || flag == "true")
                info.dates = DateSystem::Base1904;
        } else if (xml->nameIs("workbookView") && !viewSeen) {
            viewSeen = true;
            // A missing or non-numeric activeTab reads as 0, the first sheet.
            info.activeTab = xml->attribute("activeTab").toInt();
        } else if (xml->nameIs("sheet")) {
            // attribute() matches local names, so the prefixed r:id is found as "id".
            info.sheetRelIds.push_back(xml->attribute("id"));
        }
    }
    if (xml->failed())
        return xml->error();
    // This guarantees that readXlsx can always index sheetRelIds.
    if (info.sheetRelIds.empty())
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no sheet"),
                              QString::fromUtf8(path));
    return info;
}

// Text with no "_x" is returned at once, without running the pattern. Something like "_x12_",
// without four hex digits, is left as it is.
QString decodeEscapes(QString text)
{
    // Characters XML cannot carry are written as _xHHHH_.
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).sliced(last, match.capturedStart() - last);
        // Four hex digits always fit one UTF-16 unit.
        out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    out += QStringView(text).sliced(last);
    return out;
}

// A string's position in the vector is the index a cell of type "s" refers to, so every <si> must
// add exactly one entry. A missing part gives no strings, and such cells read as empty.
sys::Result<std::vector<QString>> readSharedStrings(const ZipArchive &zip, const QByteArray &path)
{
    std::vector<QString> strings;
    if (path.isEmpty() || !zip.contains(path.constData()))
        return strings;
    auto part = XmlStream::fromPart(zip, path.constData());
    if (!part)
        return part.error();
    XmlStream *xml = part->get();
    QByteArray current;
    // Depth of the open phonetic run, or -1 when there is none; text inside it is not part of the
    // string.
    int phoneticDepth = -1;
    bool inString = false;
    bool inText = false; // only <t> holds text; blanks between tags are layout
    while (xml->next()) {
        if (xml->isStart()) {
            if (xml->nameIs("si")) {
                // Checked before a string is added, so the vector never grows past the limit.
                if (strings.size() >= std::size_t(kMaxSharedStrings))
                    return overLimit(QStringLiteral("The workbook holds too many shared texts to read"),
                                     QStringLiteral("%1: more than %2").arg(QString::fromUtf8(path)).arg(kMaxSharedStrings));
                inString = true;
                current.clear();
                // A self-closing <si/> has no end node, so its empty entry is added here to keep
                // the indexes aligned.
                if (xml->isEmptyElement()) {
                    strings.push_back(QString());
                    inString = false;
                }
            } else if (xml->nameIs("rPh") && phoneticDepth < 0 && !xml->isEmptyElement()) {
                // Only the outermost run is recorded; the end node at that same depth clears it.
                phoneticDepth = xml->depth();
            } else if (xml->nameIs("t") && !xml->isEmptyElement()) {
                inText = true;
            }
        } else if (xml->isEnd()) {
            if (xml->nameIs("t")) {
                inText = false;
            } else if (xml->nameIs("si") && inString) {
                // Escapes are decoded only after all runs are joined, so an escape split over two
                // runs is still decoded.
                strings.push_back(decodeEscapes(QString::fromUtf8(current)));
                if (strings.back().size() > kMaxTextLength)
                    return textTooLong(QString::fromUtf8(path));
                inString = false;
            } else if (xml->nameIs("rPh") && xml->depth() == phoneticDepth) {
                phoneticDepth = -1;
            }
        } else if (xml->isText() && inString && inText && phoneticDepth < 0) {
            // Runs add up; each is checked so that many of them cannot grow one text without end.
            current += xml->value();
            // The length is checked on the raw UTF-8 as it grows, before the final check on the
            // decoded string.
            if (!mayFitTextLength(current.size()))
                return textTooLong(QString::fromUtf8(path));
        }
    }
    if (xml->failed())
        return xml->error();
    return strings;
}

// Which cell formats (by index) show numbers as dates.
sys::Result<std::vector<bool>> readDateStyles(const ZipArchive &zip, const QByteArray &path)
{
    // Indexed by the position of each xf inside cellXfs, which is what a cell's s attribute gives.
    // A custom numFmt overrides the built-in rule for its id, but only when it has been read
    // before that xf.
    std::vector<bool> dateStyles;
    if (path.isEmpty() || !zip.contains(path.constData()))
        return dateStyles;
    auto part = XmlStream::fromPart(zip, path.constData());
    if (!part)
        return part.error();
    XmlStream *xml = part->get();
    QHash<int, bool> customDate;
    bool inCellXfs = false;
    while (xml->next()) {
        if (xml->isStart() && xml->nameIs("numFmt")) {
            const int id = xml->attribute("numFmtId").toInt();
            customDate.insert(id, isDateFormatCode(QString::fromUtf8(xml->attribute("formatCode"))));
        } else if (xml->isStart() && xml->nameIs("cellXfs")) {
            // An empty <cellXfs/> has no end node, so it must not leave the flag set.
            inCellXfs = !xml->isEmptyElement();
        } else if (xml->isEnd() && xml->nameIs("cellXfs")) {
            inCellXfs = false;
        } else if (xml->isStart() && inCellXfs && xml->nameIs("xf")) {
            const int id = xml->attribute("numFmtId").toInt();
            dateStyles.push_back(customDate.contains(id) ? customDate.value(id) : isBuiltinDateFormat(id));
        }
    }
    if (xml->failed())
        return xml->error();
    return dateStyles;
}

// "BC12" -> column 55, row 12; false when the reference is malformed.
bool parseCellRef(const char *ref, int &row, int &column)
{
    // Letters are read as base 26 with A=1, so "BC" is 2*26+3 = 55. Only uppercase letters are
    // taken, and the bounds stop both numbers before they overflow. Only the parts present are
    // written: "BC" sets the column alone, and on false nothing is written.
    int c = 0;
    const char *p = ref;
    while (*p >= 'A' && *p <= 'Z') {
        c = c * 26 + (*p - 'A' + 1);
        if (c > kMaxColumns)
            return false;
        ++p;
    }
    int r = 0;
    const char *digits = p;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > kMaxRows)
            return false;
        ++p;
    }
    if (*p != 0)
        return false;
    if (c > 0)
        column = c;
    if (p != digits)
        row = r;
    return c > 0 || p != digits;
}

bool parseNumber(const QByteArray &text, double &value)
{
    const char *begin = text.constData();
    const char *end = begin + text.size();
    // from_chars takes neither leading blanks nor '+', so they are skipped here. Trailing blanks
    // still fail, and the cell is then kept as text.
    while (begin < end && (*begin == ' ' || *begin == '+'))
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

// The t attribute of a cell, told by its first characters once per cell.
enum class CellType : char { Number, Shared, String, Inline, Boolean, Error, Date };

// An empty t has t[0] == 0 and falls to Number, as do "n" and any unknown value.
CellType cellTypeOf(const char *t)
{
    switch (t[0]) {
    case 's':
        return t[1] == 0 ? CellType::Shared : std::strcmp(t, "str") == 0 ? CellType::String : CellType::Number;
    case 'i':
        return std::strcmp(t, "inlineStr") == 0 ? CellType::Inline : CellType::Number;
    case 'b':
        return t[1] == 0 ? CellType::Boolean : CellType::Number;
    case 'e':
        return t[1] == 0 ? CellType::Error : CellType::Number;
    case 'd':
        return t[1] == 0 ? CellType::Date : CellType::Number;
    default:
        return CellType::Number;
    }
}

// Holds references, so the vectors must outlive readSheet; in readXlsx they are its locals.
struct CellContext {
    const std::vector<QString> &strings;
    const std::vector<bool> &dateStyles;
    DateSystem dates;
};

// The tests run in this order. An inline cell, or any cell with no <v>, gives its inline text or
// an empty cell. A shared index that is not a number or is out of range gives an empty cell. Text
// that is not a number stays text. For example, s="3" with dateStyles[3] true turns "45000" into a
// date serial.
CellValue makeCell(const CellContext &context, CellType type, int style, const QByteArray &value, bool hasValue,
                   const QByteArray &inlineText, bool hasInline)
{
    if (type == CellType::Inline || !hasValue)
        return hasInline ? CellValue::text(decodeEscapes(QString::fromUtf8(inlineText))) : CellValue();
    if (type == CellType::Shared) {
        bool ok = false;
        const long long index = value.trimmed().toLongLong(&ok);
        if (!ok || index < 0 || std::size_t(index) >= context.strings.size())
            return CellValue();
        return CellValue::text(context.strings[std::size_t(index)]);
    }
    if (type == CellType::String)
        return CellValue::text(decodeEscapes(QString::fromUtf8(value)));
    if (type == CellType::Boolean)
        return CellValue::boolean(value.trimmed() == "1" || value.trimmed() == "true");
    if (type == CellType::Error)
        return CellValue::error(QString::fromUtf8(value.trimmed()));
    if (type == CellType::Date) {
        const QDateTime when = QDateTime::fromString(QString::fromUtf8(value.trimmed()), Qt::ISODateWithMs);
        if (!when.isValid())
            return CellValue::text(QString::fromUtf8(value));
        QDateTime utc = when;
        utc.setTimeSpec(Qt::UTC);
        return CellValue::dateTime(utc);
    }
    double number = 0;
    if (!parseNumber(value, number))
        return CellValue::text(QString::fromUtf8(value));
    // A cell with no s attribute keeps style -1 and is never a date.
    if (style >= 0 && std::size_t(style) < context.dateStyles.size() && context.dateStyles[std::size_t(style)])
        return CellValue::fromSerial(number, context.dates);
    return CellValue::number(number);
}

// Lays the table out for the span the sheet states. The statement is outside input:
// it is taken only when the file is large enough to hold that many cells.
void expectDimension(SheetTableBuilder &builder, const QByteArray &ref, qsizetype fileBytes)
{
    // For example, "A1:C10" gives rows 1 to 10 and columns 1 to 3, so 30 cells. A single "A1"
    // without a colon, or a reversed range, is ignored. With 1000 bytes passed in, at most 64,000
    // cells are accepted.
    const qsizetype colon = ref.indexOf(':');
    int firstRow = 1, firstColumn = 1, lastRow = 0, lastColumn = 0;
    if (colon < 0 || !parseCellRef(ref.left(colon).constData(), firstRow, firstColumn)
        || !parseCellRef(ref.mid(colon + 1).constData(), lastRow, lastColumn) || lastRow < firstRow
        || lastColumn < firstColumn)
        return;
    const long long cells = (long long)(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    if (cells <= std::min<long long>(kMaxCells, (long long)fileBytes * kCellsPerFileByte))
        builder.expectSpan(firstColumn, lastColumn, lastRow);
}

// The element events drive a small state machine. The per-cell fields are reset at each <c> and
// turned into one value at its end node, while row and column carry over from cell to cell.
sys::Result<SheetTable> readSheet(const ZipArchive &zip, const QByteArray &path, const CellContext &context)
{
    auto part = XmlStream::fromPart(zip, path.constData());
    if (!part)
        return part.error();
    XmlStream *xml = part->get();
    SheetTableBuilder builder;
    int row = 0;
    int column = 0;
    bool inCell = false;
    CellType type = CellType::Number;
    int style = -1;
    QByteArray value;
    bool hasValue = false;
    QByteArray inlineText;
    bool hasInline = false;
    enum class Text { None, Value, Inline } collecting = Text::None;
    bool inInlineText = false;
    int phoneticDepth = -1;

    while (xml->next()) {
        if (xml->isStart()) {
            const char *name = xml->name();
            if (!std::strcmp(name, "c")) {
                inCell = true;
                // Buffers are emptied, not freed: a sheet has millions of cells.
                type = CellType::Number;
                style = -1;
                value.resize(0);
                hasValue = false;
                inlineText.resize(0);
                hasInline = false;
                // A cell without r falls in the current row, one column after the previous cell.
                int cellRow = row, cellColumn = column + 1;
                xml->forEachAttribute([&](const char *attr, const char *attrValue) {
                    if (attr[0] == 'r' && attr[1] == 0)
                        parseCellRef(attrValue, cellRow, cellColumn);
                    else if (attr[0] == 't' && attr[1] == 0)
                        type = cellTypeOf(attrValue);
                    else if (attr[0] == 's' && attr[1] == 0)
                        style = std::atoi(attrValue);
                });
                column = cellColumn;
                // The row only moves forward, so a cell whose r names an earlier row is placed in
                // the current row.
                if (cellRow > row)
                    row = cellRow;
                // A self-closing <c/> has no end node, so no value is added for it.
                if (xml->isEmptyElement())
                    inCell = false;
            } else if (inCell && !std::strcmp(name, "v")) {
                collecting = Text::Value;
                hasValue = true;
                // For <v/>, hasValue stays true with an empty value, which makeCell keeps as empty
                // text.
                if (xml->isEmptyElement())
                    collecting = Text::None;
            } else if (inCell && !std::strcmp(name, "is")) {
                collecting = Text::Inline;
                hasInline = true;
            } else if (inCell && !std::strcmp(name, "rPh") && !xml->isEmptyElement()) {
                phoneticDepth = xml->depth();
            } else if (collecting == Text::Inline && !std::strcmp(name, "t") && !xml->isEmptyElement()) {
                inInlineText = true;
            } else if (!std::strcmp(name, "dimension")) {
                expectDimension(builder, xml->attribute("ref"), zip.size());
            } else if (!std::strcmp(name, "row")) {
                const QByteArray r = xml->attribute("r");
                // A row without r follows the previous one; a non-numeric r reads as 0 and fails
                // the range check.
                const int next = r.isEmpty() ? row + 1 : r.toInt();
                if (next < 1 || next > kMaxRows)
                    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A row of the sheet is out of range"),
                                          QString::fromUtf8(path) + QStringLiteral(": row ") + QString::fromUtf8(r));
                row = next;
                // So that the first cell without r in this row lands in column 1.
                column = 0;
            }
        } else if (xml->isEnd()) {
            const char *name = xml->name();
            if (!std::strcmp(name, "c") && inCell) {
                CellValue cell = makeCell(context, type, style, value, hasValue, inlineText, hasInline);
                if (cell.textValue().size() > kMaxTextLength)
                    return textTooLong(QString::fromUtf8(path));
                builder.add(row, column, std::move(cell));
                // The builder can refuse a cell; its error then ends the read.
                if (builder.failed())
                    return builder.error();
                inCell = false;
            } else if (!std::strcmp(name, "v") && collecting == Text::Value) {
                collecting = Text::None;
            } else if (!std::strcmp(name, "is")) {
                collecting = Text::None;
            } else if (!std::strcmp(name, "t")) {
                inInlineText = false;
            } else if (!std::strcmp(name, "rPh") && xml->depth() == phoneticDepth) {
                phoneticDepth = -1;
            }
        } else if (xml->isText() && phoneticDepth < 0) {
            // Comments may split a value into any number of pieces.
            if (collecting == Text::Value)
                value += xml->value();
            else if (collecting == Text::Inline && inInlineText)
                inlineText += xml->value();
            // Checked after every piece, since either buffer may be the one growing.
            if (!mayFitTextLength(value.size()) || !mayFitTextLength(inlineText.size()))
                return textTooLong(QString::fromUtf8(path));
        }
    }
    if (xml->failed())
        return xml->error();
    return builder.build();
}

} // namespace

sys::Result<SheetTable> readXlsx(const QByteArray &bytes)
{
    auto zip = ZipArchive::open(bytes);
    if (!zip)
        return zip.error();
    const ZipArchive &package = **zip;

    // This path is used when the root relationships are missing or name no workbook; when several
    // do, the last one wins.
    QByteArray workbookPath = "xl/workbook.xml";
    auto rootRels = readRelationships(package, "_rels/.rels");
    if (!rootRels)
        return rootRels.error();
    for (const Relationship &rel : *rootRels) {
        if (rel.type.endsWith("/officeDocument"))
            workbookPath = resolveTarget({}, rel.target);
    }
    auto info = readWorkbookPart(package, workbookPath);
    if (!info)
        return info.error();
    auto rels = readRelationships(package, relsPathOf(workbookPath));
    if (!rels)
        return rels.error();

    const QByteArray base = folderOf(workbookPath);
    QByteArray stringsPath, stylesPath;
    // Types are matched by the end of their URI, so the namespace part before it does not matter.
    for (const Relationship &rel : *rels) {
        if (rel.type.endsWith("/sharedStrings"))
            stringsPath = resolveTarget(base, rel.target);
        else if (rel.type.endsWith("/styles"))
            stylesPath = resolveTarget(base, rel.target);
    }
    // An active tab out of range falls back to the first sheet.
    const std::size_t tab = info->activeTab >= 0 && std::size_t(info->activeTab) < info->sheetRelIds.size()
        ? std::size_t(info->activeTab)
        : 0;
    const auto sheetRel = rels->constFind(info->sheetRelIds[tab]);
    if (sheetRel == rels->constEnd())
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The active sheet of the workbook is missing"),
                              QString::fromUtf8(info->sheetRelIds[tab]));

    auto strings = readSharedStrings(package, stringsPath);
    if (!strings)
        return strings.error();
    auto dateStyles = readDateStyles(package, stylesPath);
    if (!dateStyles)
        return dateStyles.error();
    // The context refers to strings and dateStyles, which stay alive until readSheet has returned.
    const CellContext context{*strings, *dateStyles, info->dates};
    return readSheet(package, resolveTarget(base, sheetRel->target), context);
}

} // namespace workbook
