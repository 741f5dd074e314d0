#include "platform/workbook/csvreader.h"

#include <QStringDecoder>

#include <charconv>

namespace workbook {

namespace {

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder latin(QStringConverter::Latin1);
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(view)) : QString(latin.decode(view));
}

QChar guessDelimiter(const QString &text)
{
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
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

} // namespace

sys::Result<SheetTable> readCsv(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The file is no text sheet"),
                              QStringLiteral("it holds binary data"));
    const QString text = decode(bytes);
    const QChar delimiter = guessDelimiter(text);
    const QChar decimal = delimiter == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char('.');

    SheetTableBuilder builder;
    int row = 1;
    int column = 1;
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // inside the quoted part
    auto endField = [&] {
        builder.add(row, column, makeCell(field, quoted, decimal));
        field.clear();
        quoted = inQuotes = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty() && !quoted) {
            quoted = inQuotes = true;
        } else if (c == delimiter) {
            endField();
            if (++column > kMaxColumns)
                return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("A line of the sheet has too many fields"),
                                      QStringLiteral("line %1").arg(row));
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            endField();
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                ++i;
            column = 1;
            if (++row > kMaxRows)
                return sys::makeError(sys::ErrorCode::Unsupported, QStringLiteral("The sheet has too many lines"));
        } else {
            field += c;
        }
    }
    if (inQuotes)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A quoted field of the sheet is not closed"),
                              QStringLiteral("line %1").arg(row));
    endField();
    return builder.build();
}

} // namespace workbook
