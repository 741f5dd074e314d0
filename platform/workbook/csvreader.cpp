#include "platform/workbook/csvreader.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace workbook {

namespace {

// Pieces of about this many bytes are decoded at a time, so the file is never held whole as text.
constexpr qsizetype kPieceBytes = 1 << 20;

enum class Encoding { Utf8, Windows1252 };

QStringDecoder decoderFor(Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    return cp1252.isValid() ? std::move(cp1252) : QStringDecoder(QStringConverter::Latin1);
}

// The end of the piece from at: never inside a UTF-8 sequence, so pieces decode alone.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype at)
{
    qsizetype end = std::min(bytes.size(), at + kPieceBytes);
    for (int back = 0; back < 3 && end < bytes.size() && (uchar(bytes[end]) & 0xC0) == 0x80; ++back)
        --end;
    return end;
}

// The delimiter that occurs most often in the first line; ASCII reads the same in
// UTF-8 and Windows-1252, so the bytes tell it before any decoding.
QChar guessDelimiter(QByteArrayView bytes)
{
    int counts[3] = {0, 0, 0};
    const char candidates[3] = {',', ';', '\t'};
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return QLatin1Char(candidates[best]);
}

bool looksNumeric(const QString &field, QChar decimal)
{
    if (field.isEmpty())
        return false;
    qsizetype i = field[0] == QLatin1Char('-') ? 1 : 0;
    const qsizetype digitsStart = i;
    while (i < field.size() && field[i].isDigit() && field[i].unicode() < 128)
        ++i;
    const qsizetype intDigits = i - digitsStart;
    if (intDigits == 0)
        return false;
    // A leading zero ("007", a code) is kept as written.
    if (intDigits > 1 && field[digitsStart] == QLatin1Char('0'))
        return false;
    if (i == field.size())
        return true;
    if (field[i] != decimal)
        return false;
    ++i;
    const qsizetype fracStart = i;
    while (i < field.size() && field[i].isDigit() && field[i].unicode() < 128)
        ++i;
    return i == field.size() && i > fracStart;
}

CellValue makeCell(const QString &field, bool quoted, QChar decimal)
{
    if (field.isEmpty())
        return {};
    if (quoted)
        return CellValue::text(field);
    if (looksNumeric(field, decimal)) {
        QByteArray ascii = field.toLatin1();
        ascii.replace(',', '.');
        double number = 0;
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), number);
        return CellValue::number(number);
    }
    if (field.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return CellValue::boolean(true);
    if (field.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return CellValue::boolean(false);
    return CellValue::text(field);
}

// Splits decoded text into fields and fields into cells as the pieces come.
class FieldSplitter {
public:
    explicit FieldSplitter(QChar delimiter)
        : m_delimiter(delimiter), m_decimal(delimiter == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char('.'))
    {
    }

    // Text that is not the last keeps a closing quote or carriage return at its end
    // for the next piece: the character after it decides what it means.
    sys::Result<void> feed(QStringView text, bool last)
    {
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = text[i];
            if (!last && i + 1 == size && (c == QLatin1Char('\r') || (m_inQuotes && c == QLatin1Char('"')))) {
                m_carried = c;
                break;
            }
            if (m_inQuotes) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                        if (auto added = append(c); !added)
                            return added;
                        ++i;
                    } else {
                        m_inQuotes = false;
                    }
                } else if (auto added = append(c); !added) {
                    return added;
                }
            } else if (c == QLatin1Char('"') && m_field.isEmpty() && !m_quoted) {
                m_quoted = m_inQuotes = true;
            } else if (c == m_delimiter) {
                if (auto ended = endField(); !ended)
                    return ended;
                if (++m_column > kMaxColumns)
                    return sys::makeError(sys::ErrorCode::Unsupported,
                                          QStringLiteral("A line of the sheet has too many fields"),
                                          QStringLiteral("line %1").arg(m_row));
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (auto ended = endField(); !ended)
                    return ended;
                if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                m_column = 1;
                if (++m_row > kMaxRows)
                    return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The sheet has too many lines"));
            } else if (auto added = append(c); !added) {
                return added;
            }
        }
        return {};
    }

    /// The character kept back from the last piece, to go before the next.
    QString takeCarried() { return std::exchange(m_carried, QString()); }

    sys::Result<SheetTable> finish()
    {
        if (m_inQuotes)
            return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A quoted field of the sheet is not closed"),
                                  QStringLiteral("line %1").arg(m_row));
        if (auto ended = endField(); !ended)
            return ended.error();
        return m_builder.build();
    }

private:
    sys::Result<void> append(QChar c)
    {
        if (m_field.size() >= kMaxTextLength)
            return textTooLong(QStringLiteral("line %1").arg(m_row));
        m_field += c;
        return {};
    }

    // Cells are counted as they come, so a huge file is refused before it is read whole.
    sys::Result<void> endField()
    {
        m_builder.add(m_row, m_column, makeCell(m_field, m_quoted, m_decimal));
        m_field.clear();
        m_quoted = m_inQuotes = false;
        if (m_builder.failed())
            return m_builder.error();
        return {};
    }

    const QChar m_delimiter;
    const QChar m_decimal;
    SheetTableBuilder m_builder;
    int m_row = 1;
    int m_column = 1;
    QString m_field;
    bool m_quoted = false;   // the field began with a quote
    bool m_inQuotes = false; // inside the quoted part
    QString m_carried;
};

// The table of the text in the given encoding; nothing when the bytes are no UTF-8.
std::optional<sys::Result<SheetTable>> readAs(QByteArrayView bytes, Encoding encoding, QChar delimiter)
{
    QStringDecoder decoder = decoderFor(encoding);
    FieldSplitter fields(delimiter);
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = pieceEnd(bytes, at);
        const QString text = fields.takeCarried() + QString(decoder.decode(bytes.sliced(at, end - at)));
        if (encoding == Encoding::Utf8 && decoder.hasError())
            return std::nullopt;
        at = end;
        if (auto fed = fields.feed(text, at == bytes.size()); !fed)
            return sys::Result<SheetTable>(fed.error());
    }
    return fields.finish();
}

} // namespace

sys::Result<SheetTable> readCsv(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The file is no text sheet"),
                              QStringLiteral("it holds binary data"));
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    const QChar delimiter = guessDelimiter(view);
    // UTF-8 when the whole file is; else Windows-1252, read again from the start.
    if (auto table = readAs(view, Encoding::Utf8, delimiter))
        return std::move(*table);
    return std::move(*readAs(view, Encoding::Windows1252, delimiter));
}

} // namespace workbook
