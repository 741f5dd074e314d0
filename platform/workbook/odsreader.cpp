/*
 * Reads an OpenDocument spreadsheet held in memory into one SheetTable. readOds opens the zip
 * package, takes the name of the saved active sheet from settings.xml, then streams content.xml
 * through ContentReader, which turns start, end and text events into tables, rows and cells.
 * makeCell derives each value from the cell's value-type attributes, falling back to the paragraph
 * text it shows. Cells are first gathered per row, then repeated rows and columns are expanded
 * into the builder within a budget of copies. Only one table is kept: the active one when it is
 * named and found, else the first.
 */
#include "platform/workbook/odsreader.h"

#include "platform/workbook/xmlstream.h"
#include "platform/workbook/ziparchive.h"

#include <QRegularExpression>

#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

namespace workbook {

namespace {

// The name of the sheet shown when the document was saved; empty when unknown.
QString activeTableName(const ZipArchive &zip)
{
    // A missing or unreadable settings.xml is no error: the empty name makes the first table the
    // chosen one.
    if (!zip.contains("settings.xml"))
        return {};
    auto part = XmlStream::fromPart(zip, "settings.xml");
    if (!part)
        return {};
    XmlStream *xml = part->get();
    // The first config-item named ActiveTable anywhere in the part gives the name; the rest of the
    // part is not read.
    while (xml->next()) {
        if (xml->isStart() && xml->nameIs("config-item") && xml->attribute("name") == "ActiveTable")
            return xml->readText();
    }
    return {};
}

// "PT12H30M15.5S" as a time of day on the base day 1899-12-30.
CellValue timeValue(const QByteArray &text)
{
    // Days, hours, minutes and seconds are each optional; the leading sign is matched but does not
    // change the sum.
    static const QRegularExpression duration(
        QStringLiteral("^-?P(?:(\\d+)D)?T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?$"));
    const auto match = duration.match(QString::fromLatin1(text.trimmed()));
    if (!match.hasMatch())
        return CellValue::text(QString::fromUtf8(text));
    // "PT12H30M15.5S" gives 45015.5 seconds, a serial of about 0.5210; "P1DT6H" gives 1.25.
    const double seconds = match.captured(1).toDouble() * 86400 + match.captured(2).toDouble() * 3600
        + match.captured(3).toDouble() * 60 + match.captured(4).toDouble();
    return CellValue::fromSerial(seconds / 86400.0, DateSystem::Base1900);
}

CellValue dateValue(const QByteArray &text)
{
    const QString iso = QString::fromLatin1(text.trimmed());
    // A date with a time is tried first; a bare date such as "2020-02-29" becomes midnight of that
    // day.
    QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!when.isValid()) {
        const QDate day = QDate::fromString(iso, Qt::ISODate);
        if (!day.isValid())
            return CellValue::text(QString::fromUtf8(text));
        when = QDateTime(day, QTime(0, 0), Qt::UTC);
    }
    // setTimeSpec keeps the date and clock fields as read and only marks them as UTC, so the
    // written clock time is never shifted.
    when.setTimeSpec(Qt::UTC);
    return CellValue::dateTime(when);
}

// Raw attribute bytes of one table cell, gathered by startCell; repeat comes from
// number-columns-repeated, clamped to 1..kMaxColumns.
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
        // from_chars must consume every byte: "12.5" is a number, while "12,5" stops at the comma
        // and falls back to the shown text, or to an empty cell.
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

// Names the part in the details of the errors this reader returns.
const QString kPart = QStringLiteral("content.xml");

// Reads content.xml element by element into the chosen table: the active one, else the first.
class ContentReader {
public:
    // An empty active name marks no table as active, so the first table is kept.
    ContentReader(XmlStream &xml, QString active) : m_xml(xml), m_active(std::move(active)) {}

    sys::Result<SheetTable> read()
    {
        // Text counts only inside a cell, inside a paragraph and outside an annotation.
        while (m_xml.next()) {
            sys::Result<void> step;
            if (m_xml.isStart())
                step = onStart();
            else if (m_xml.isEnd())
                step = onEnd();
            else if (m_xml.isText() && m_cell && m_skipDepth < 0 && m_paragraphDepth >= 0)
                step = addText(QString::fromUtf8(m_xml.value()));
            if (!step)
                return step.error();
        }
        // A stream error is reported before the missing-table check, so a broken part is not taken
        // for an empty one.
        if (m_xml.failed())
            return m_xml.error();
        if (!m_seenTable)
            return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The workbook holds no sheet"),
                                  QStringLiteral("content.xml"));
        return m_chosen.build();
    }

private:
    // State of the table being read; row starts at 0, so the first row read becomes sheet row 1.
    struct Table {
        SheetTableBuilder cells;
        bool isActive = false;
        int depth = 0;
        int row = 0; // sheet row of the last row read
        long long written = 0; // cells with a value as the file writes them
        long long copies = 0;  // further cells their repeats make
    };
    // The cell being read: its attributes, the depth that closes it, and the text its paragraphs
    // build.
    struct Cell {
        CellAttributes attributes;
        int depth = 0;
        QString text;
        bool hasText = false;
        int paragraphs = 0;
    };

    sys::Result<void> onStart()
    {
        const char *name = m_xml.name();
        // Outside a table only a table start matters; once the active table is chosen, later
        // tables are not even started, so their events fall through here and at 575.
        if (!m_table) {
            if (!std::strcmp(name, "table") && !(m_haveChosen && m_chosenIsActive))
                startTable();
            return {};
        }
        if (m_skipDepth >= 0)
            return {};
        if (!std::strcmp(name, "table-row"))
            return startRow();
        if (!std::strcmp(name, "table-cell") || !std::strcmp(name, "covered-table-cell"))
            return startCell();
        if (m_cell)
            return startCellContent(name);
        return {};
    }

    sys::Result<void> onEnd()
    {
        // The skip ends at the end event whose depth matches that of the annotation start.
        if (m_skipDepth >= 0) {
            if (m_xml.depth() == m_skipDepth)
                m_skipDepth = -1;
            return {};
        }
        if (!m_table)
            return {};
        // Paragraph end is checked before cell end, and cell end before row and table ends, so
        // each end event closes only the innermost open element.
        if (m_paragraphDepth >= 0 && m_xml.depth() == m_paragraphDepth) {
            m_paragraphDepth = -1;
        } else if (m_cell && m_xml.depth() == m_cell->depth) {
            return emitCell();
        } else if (m_xml.nameIs("table-row")) {
            return endRow();
        } else if (m_xml.depth() == m_table->depth && m_xml.nameIs("table")) {
            endTable();
        }
        return {};
    }

    void startTable()
    {
        m_seenTable = true;
        const QString tableName = QString::fromUtf8(m_xml.attribute("name"));
        const bool isActive = !m_active.isEmpty() && tableName == m_active;
        // Its events are consumed here up to its end at the same depth, so none of them reach
        // onStart.
        if (m_haveChosen && !isActive) {
            // A later non-active table is skipped whole.
            if (!m_xml.isEmptyElement()) {
                const int depth = m_xml.depth();
                while (m_xml.next() && !(m_xml.isEnd() && m_xml.depth() == depth)) {
                }
            }
            return;
        }
        m_table = Table{SheetTableBuilder(), isActive, m_xml.depth()};
        // A self-closed table is ended at once and can still be chosen, with no cells.
        if (m_xml.isEmptyElement())
            endTable();
    }

    void endTable()
    {
        // With tables A and B where B is active, A is kept at its end, then B replaces it.
        if (!m_haveChosen || m_table->isActive) {
            m_chosen = std::move(m_table->cells);
            m_haveChosen = true;
            m_chosenIsActive = m_table->isActive;
        }
        m_table.reset();
    }

    sys::Result<void> startRow()
    {
        const QByteArray repeat = m_xml.attribute("number-rows-repeated");
        // Text that does not parse gives 0 from toInt and thus a single row.
        m_rowRepeat = repeat.isEmpty() ? 1 : std::clamp(repeat.toInt(), 1, kMaxRows);
        m_column = 0;
        m_rowCells.clear();
        if (m_xml.isEmptyElement())
            skipRows();
        return {};
    }

    // Rows without values only move the row count on.
    void skipRows() { m_table->row = std::min(m_table->row + m_rowRepeat, kMaxRows + 1); }

    sys::Result<void> endRow()
    {
        if (m_rowCells.empty()) {
            skipRows();
        } else {
            // Row 1048570 repeated 10 times would reach 1048580 and is refused.
            if (m_table->row + m_rowRepeat > kMaxRows)
                return overLimit(QStringLiteral("The sheet holds values beyond its last row"),
                                 QStringLiteral("%1: row %2 is the last read").arg(kPart).arg(kMaxRows));
            // The first copy of each cell was already counted in emitCell; three cells in a row
            // repeated 5 times add 12 copies.
            if (auto counted = countCopies(m_rowCells.size() * (m_rowRepeat - 1)); !counted)
                return counted;
            // The builder's own limits are checked once per added row.
            for (int r = 0; r < m_rowRepeat; ++r) {
                ++m_table->row;
                for (const auto &[column, value] : m_rowCells)
                    m_table->cells.add(m_table->row, column, value);
                if (m_table->cells.failed())
                    return m_table->cells.error();
            }
        }
        m_rowCells.clear();
        return {};
    }

    sys::Result<void> startCell()
    {
        // A new table-cell or covered-table-cell replaces any earlier cell state.
        m_cell = Cell();
        CellAttributes &cell = m_cell->attributes;
        m_xml.forEachAttribute([&](const char *attr, const char *value) {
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
        m_cell->depth = m_xml.depth();
        // A self-closed cell has no content, so it enters its row now.
        if (m_xml.isEmptyElement())
            return emitCell();
        return {};
    }

    // Paragraphs, spaces, tabs and line breaks make the cell's shown text.
    sys::Result<void> startCellContent(const char *name)
    {
        // A self-closed annotation needs no skipping, since no end event would close it.
        if (!std::strcmp(name, "annotation") && !m_xml.isEmptyElement()) {
            m_skipDepth = m_xml.depth();
        } else if (!std::strcmp(name, "p")) {
            m_cell->hasText = true;
            if (!m_xml.isEmptyElement())
                m_paragraphDepth = m_xml.depth();
            // Second and later paragraphs are joined by a line break: paragraphs "a" and "b" give
            // "a\nb".
            if (m_cell->paragraphs++ > 0)
                return addText(QStringLiteral("\n"));
        } else if (!std::strcmp(name, "s")) {
            const QByteArray count = m_xml.attribute("c");
            // A missing count means one space; any count is clamped to 1..4096.
            return addText(QString(count.isEmpty() ? 1 : std::clamp(count.toInt(), 1, 4096), QLatin1Char(' ')));
        } else if (!std::strcmp(name, "tab")) {
            return addText(QStringLiteral("\t"));
        } else if (!std::strcmp(name, "line-break")) {
            return addText(QStringLiteral("\n"));
        }
        return {};
    }

    // Spaces count as they expand: a few bytes may ask for thousands of them.
    sys::Result<void> addText(const QString &piece)
    {
        // The check comes before appending, so the text never passes kMaxTextLength UTF-16 units.
        if (m_cell->text.size() + piece.size() > kMaxTextLength)
            return textTooLong(kPart);
        m_cell->text += piece;
        return {};
    }

    // Repeats may make many cells of few bytes: they are allowed a budget beyond
    // what the file writes out.
    sys::Result<void> countCopies(long long copies)
    {
        m_table->copies += copies;
        // Ten written cells allow 1,000,000 + 64 * 10 = 1,000,640 copies in the table.
        if (m_table->copies > kMaxRepeatedCells + kRepeatsPerWrittenCell * m_table->written)
            return overLimit(QStringLiteral("The sheet repeats cells too often to read"),
                             QStringLiteral("%1: more than %2 cells made by repeats").arg(kPart).arg(m_table->copies));
        return {};
    }

    // The one place a cell enters its row, once per repeated column.
    sys::Result<void> emitCell()
    {
        // The value is made before reset, which discards the attributes and text.
        const CellValue value = makeCell(m_cell->attributes, m_cell->text, m_cell->hasText);
        const int repeat = m_cell->attributes.repeat;
        m_cell.reset();
        // Empty cells only move the column on, capped so large trailing repeats cannot overflow
        // int.
        if (value.isEmpty()) {
            m_column = std::min(m_column + repeat, kMaxColumns);
            return {};
        }
        // Covers the string-value attribute too, whose length addText never saw.
        if (value.textValue().size() > kMaxTextLength)
            return textTooLong(kPart);
        // m_column is the last column used: at 16380, a repeat of 5 would reach 16385 and is
        // refused.
        if (m_column + repeat > kMaxColumns)
            return overLimit(QStringLiteral("The sheet holds values beyond its last column"),
                             QStringLiteral("%1: column %2 is the last read").arg(kPart).arg(kMaxColumns));
        // A cell element counts once as written, however many columns it repeats into.
        ++m_table->written;
        if (auto counted = countCopies(repeat - 1); !counted)
            return counted;
        for (int i = 0; i < repeat; ++i)
            m_rowCells.emplace_back(++m_column, value);
        return {};
    }

    XmlStream &m_xml;
    const QString m_active;

    // The active table may come after others: the first table is kept until it is found.
    SheetTableBuilder m_chosen;
    bool m_haveChosen = false;
    bool m_chosenIsActive = false;
    bool m_seenTable = false;

    std::optional<Table> m_table;
    int m_rowRepeat = 1;
    int m_column = 0;
    std::vector<std::pair<int, CellValue>> m_rowCells; // cells of the row, repeated at its end
    std::optional<Cell> m_cell;
    int m_paragraphDepth = -1; // text counts only inside a paragraph
    int m_skipDepth = -1; // inside an annotation, whose text is no cell content
};

} // namespace

sys::Result<SheetTable> readOds(const QByteArray &bytes)
{
    auto zip = ZipArchive::open(bytes);
    if (!zip)
        return zip.error();
    const ZipArchive &package = **zip;
    // The active name must be known before content.xml is read, as it decides which table is kept.
    const QString active = activeTableName(package);
    auto part = XmlStream::fromPart(package, "content.xml");
    if (!part)
        return part.error();
    return ContentReader(**part, active).read();
}

} // namespace workbook
