#include "platform/workbook/odsreader.h"

#include "platform/workbook/xmlstream.h"
#include "platform/workbook/ziparchive.h"

#include <QRegularExpression>

#include <charconv>
#include <cstring>

namespace workbook {

namespace {

// The name of the sheet shown when the document was saved; empty when unknown.
QString activeTableName(const ZipArchive &zip)
{
    if (!zip.contains("settings.xml"))
        return {};
    auto part = XmlStream::fromPart(zip, "settings.xml");
    if (!part)
        return {};
    XmlStream *xml = part->get();
    while (xml->next()) {
        if (xml->isStart() && xml->nameIs("config-item") && xml->attribute("name") == "ActiveTable")
            return xml->readText();
    }
    return {};
}

// "PT12H30M15.5S" as a time of day on the base day 1899-12-30.
CellValue timeValue(const QByteArray &text)
{
    static const QRegularExpression duration(
        QStringLiteral("^-?P(?:(\\d+)D)?T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?$"));
    const auto match = duration.match(QString::fromLatin1(text.trimmed()));
    if (!match.hasMatch())
        return CellValue::text(QString::fromUtf8(text));
    const double seconds = match.captured(1).toDouble() * 86400 + match.captured(2).toDouble() * 3600
        + match.captured(3).toDouble() * 60 + match.captured(4).toDouble();
    return CellValue::fromSerial(seconds / 86400.0, DateSystem::Base1900);
}

CellValue dateValue(const QByteArray &text)
{
    const QString iso = QString::fromLatin1(text.trimmed());
    QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!when.isValid()) {
        const QDate day = QDate::fromString(iso, Qt::ISODate);
        if (!day.isValid())
            return CellValue::text(QString::fromUtf8(text));
        when = QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    when.setTimeSpec(Qt::UTC);
    return CellValue::dateTime(when);
}

struct CellAttributes {
    QByteArray type;
    QByteArray value;
    QByteArray dateValue;
    QByteArray timeValue;
    QByteArray booleanValue;
    QByteArray stringValue;
    bool hasString = false;
    bool hasFormula = false;
    int repeat = 1;
};

CellValue makeCell(const CellAttributes &cell, const QString &text, bool hasText)
{
    const QByteArray &type = cell.type;
    if (type == "float" || type == "percentage" || type == "currency") {
        double number = 0;
        const auto [ptr, ec] = std::from_chars(cell.value.constData(), cell.value.constData() + cell.value.size(), number);
        if (ec == std::errc() && ptr == cell.value.constData() + cell.value.size())
            return CellValue::number(number);
        return hasText ? CellValue::text(text) : CellValue();
    }
    if (type == "date")
        return dateValue(cell.dateValue);
    if (type == "time")
        return timeValue(cell.timeValue);
    if (type == "boolean")
        return CellValue::boolean(cell.booleanValue == "true" || cell.booleanValue == "1");
    if (type == "string")
        return CellValue::text(cell.hasString ? QString::fromUtf8(cell.stringValue) : text);
    // A formula whose result is an error carries no value type, only the shown text.
    if (cell.hasFormula && hasText && (text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1String("Err:"))))
        return CellValue::error(text);
    return hasText ? CellValue::text(text) : CellValue();
}

sys::Error tooMany()
{
    return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The sheet holds too many cells to read"),
                          QStringLiteral("content.xml"));
}

} // namespace

sys::Result<SheetTable> readOds(const QByteArray &bytes)
{
    auto zip = ZipArchive::open(bytes);
    if (!zip)
        return zip.error();
    const ZipArchive &package = **zip;
    const QString active = activeTableName(package);

    auto part = XmlStream::fromPart(package, "content.xml");
    if (!part)
        return part.error();
    XmlStream *xml = part->get();

    // The active table may come after others: the first table is kept until it is found.
    SheetTableBuilder chosen;
    bool haveChosen = false;
    bool chosenIsActive = false;
    SheetTableBuilder current;
    bool inTable = false;
    bool currentIsActive = false;
    int tableDepth = 0;

    int row = 0;
    int rowRepeat = 1;
    int column = 0;
    std::vector<std::pair<int, CellValue>> rowCells; // cells of the row, repeated at its end

    bool inCell = false;
    int cellDepth = 0;
    CellAttributes cell;
    QString text;
    bool hasText = false;
    int paragraphs = 0;
    int paragraphDepth = -1; // text counts only inside a paragraph
    int skipDepth = -1; // inside an annotation, whose text is no cell content
    bool seenTable = false;

    while (xml->next()) {
        if (xml->isStart()) {
            const char *name = xml->name();
            if (!inTable && !std::strcmp(name, "table") && !(haveChosen && chosenIsActive)) {
                seenTable = true;
                const QString tableName = QString::fromUtf8(xml->attribute("name"));
                currentIsActive = !active.isEmpty() && tableName == active;
                if (haveChosen && !currentIsActive) {
                    // A later non-active table is skipped whole.
                    if (!xml->isEmptyElement()) {
                        const int depth = xml->depth();
                        while (xml->next() && !(xml->isEnd() && xml->depth() == depth)) {
                        }
                    }
                    continue;
                }
                current = SheetTableBuilder();
                inTable = !xml->isEmptyElement();
                tableDepth = xml->depth();
                row = 0;
                if (!inTable) {
                    chosen = std::move(current);
                    haveChosen = true;
                    chosenIsActive = currentIsActive;
                }
                continue;
            }
            if (!inTable)
                continue;
            if (skipDepth >= 0)
                continue;
            if (!std::strcmp(name, "table-row")) {
                const QByteArray repeat = xml->attribute("number-rows-repeated");
                rowRepeat = repeat.isEmpty() ? 1 : std::clamp(repeat.toInt(), 1, kMaxRows);
                column = 0;
                rowCells.clear();
                if (xml->isEmptyElement())
                    row = std::min(row + rowRepeat, kMaxRows + 1);
            } else if (!std::strcmp(name, "table-cell") || !std::strcmp(name, "covered-table-cell")) {
                cell = CellAttributes();
                xml->forEachAttribute([&](const char *attr, const char *value) {
                    if (!std::strcmp(attr, "value-type"))
                        cell.type = value;
                    else if (!std::strcmp(attr, "value"))
                        cell.value = value;
                    else if (!std::strcmp(attr, "date-value"))
                        cell.dateValue = value;
                    else if (!std::strcmp(attr, "time-value"))
                        cell.timeValue = value;
                    else if (!std::strcmp(attr, "boolean-value"))
                        cell.booleanValue = value;
                    else if (!std::strcmp(attr, "string-value")) {
                        cell.stringValue = value;
                        cell.hasString = true;
                    } else if (!std::strcmp(attr, "formula"))
                        cell.hasFormula = true;
                    else if (!std::strcmp(attr, "number-columns-repeated"))
                        cell.repeat = std::clamp(std::atoi(value), 1, kMaxColumns);
                });
                text.clear();
                hasText = false;
                paragraphs = 0;
                inCell = !xml->isEmptyElement();
                cellDepth = xml->depth();
                if (!inCell) {
                    const CellValue value = makeCell(cell, text, hasText);
                    for (int i = 0; i < cell.repeat && column < kMaxColumns; ++i) {
                        ++column;
                        if (!value.isEmpty())
                            rowCells.emplace_back(column, value);
                    }
                }
            } else if (inCell) {
                if (!std::strcmp(name, "annotation") && !xml->isEmptyElement()) {
                    skipDepth = xml->depth();
                } else if (!std::strcmp(name, "p")) {
                    if (paragraphs++ > 0)
                        text += QLatin1Char('\n');
                    hasText = true;
                    if (!xml->isEmptyElement())
                        paragraphDepth = xml->depth();
                } else if (!std::strcmp(name, "s")) {
                    const QByteArray count = xml->attribute("c");
                    text += QString(count.isEmpty() ? 1 : std::clamp(count.toInt(), 1, 4096), QLatin1Char(' '));
                } else if (!std::strcmp(name, "tab")) {
                    text += QLatin1Char('\t');
                } else if (!std::strcmp(name, "line-break")) {
                    text += QLatin1Char('\n');
                }
            }
        } else if (xml->isEnd()) {
            if (skipDepth >= 0) {
                if (xml->depth() == skipDepth)
                    skipDepth = -1;
                continue;
            }
            if (!inTable)
                continue;
            const char *name = xml->name();
            if (paragraphDepth >= 0 && xml->depth() == paragraphDepth) {
                paragraphDepth = -1;
            } else if (inCell && xml->depth() == cellDepth) {
                inCell = false;
                const CellValue value = makeCell(cell, text, hasText);
                for (int i = 0; i < cell.repeat && column < kMaxColumns; ++i) {
                    ++column;
                    if (!value.isEmpty())
                        rowCells.emplace_back(column, value);
                }
            } else if (!std::strcmp(name, "table-row")) {
                if (rowCells.empty()) {
                    row = std::min(row + rowRepeat, kMaxRows + 1);
                } else {
                    for (int r = 0; r < rowRepeat && row < kMaxRows; ++r) {
                        ++row;
                        for (const auto &[col, value] : rowCells)
                            current.add(row, col, value);
                        if (current.size() > std::size_t(kMaxCells))
                            return tooMany();
                    }
                }
                rowCells.clear();
            } else if (xml->depth() == tableDepth && !std::strcmp(name, "table")) {
                inTable = false;
                if (!haveChosen || currentIsActive) {
                    chosen = std::move(current);
                    haveChosen = true;
                    chosenIsActive = currentIsActive;
                }
            }
        } else if (xml->isText() && inCell && skipDepth < 0 && paragraphDepth >= 0) {
            text += QString::fromUtf8(xml->value());
        }
    }
    if (xml->failed())
        return xml->error();
    if (!seenTable)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no sheet"),
                              QStringLiteral("content.xml"));
    return chosen.build();
}

} // namespace workbook
