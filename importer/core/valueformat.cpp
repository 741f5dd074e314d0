#include "importer/core/valueformat.h"

#include "importer/core/clsfield.h"
#include "importer/core/settingsstore.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <algorithm>

namespace gridwell {

namespace {

const QLocale &plainLocale()
{
    return settingsStore().plainLocale();
}

bool isNumericType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Reads text as a number under the locale, as the platform's lenient test does:
// blanks around it and grouping characters are accepted.
bool readNumber(const QString &text, double &number)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    number = settingsStore().locale().toDouble(trimmed, &ok);
    return ok && std::isfinite(number);
}

// Whether the locale writes plain numbers as the C library does, but for its decimal
// character: then std::to_chars gives the same digits far faster.
bool plainDigits(const QLocale &locale, QChar &decimal)
{
    const QString point = locale.decimalPoint();
    if (locale.zeroDigit() != QLatin1String("0") || locale.negativeSign() != QLatin1String("-") || point.size() != 1)
        return false;
    decimal = point[0];
    return true;
}

QString latinText(const char *begin, const char *end, QChar decimal)
{
    QString text(end - begin, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *c = begin; c != end; ++c)
        *out++ = *c == '.' ? decimal : QChar(QLatin1Char(*c));
    return text;
}

// The digits of magnitude / 10^decimals, magnitude a whole number, with a minus sign
// when negative.
char *scaledDigits(bool negative, long long magnitude, int decimals, char (&buffer)[400])
{
    char digits[24];
    char *end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int length = int(end - digits);
    char *out = buffer;
    if (negative)
        *out++ = '-';
    if (length > decimals)
        out = std::copy(digits, end - decimals, out);
    else
        *out++ = '0';
    if (decimals > 0) {
        *out++ = '.';
        out = std::fill_n(out, std::max(0, decimals - length), '0');
        out = std::copy(end - std::min(decimals, length), end, out);
    }
    return out;
}

// The plain digits of number into buffer (the C library's '.' kept), for a locale that
// writes plain digits (plainDigits): fixed with decimals, or the general form when
// decimals < 0. The end, or null where the locale must write it.
char *plainNumberDigits(double number, int decimals, char (&buffer)[400])
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (decimals < 0) {
        if (number != std::floor(number) || std::fabs(number) >= 1e15)
            return nullptr;
        return std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number)).ptr;
    }
    if (decimals > 22)
        return nullptr;
    // The locale rounds the exact value of the number, a tie away from zero. The
    // product with 10^decimals (exact up to 10^22) is rounded, but fma gives its error
    // exactly, and below 2^52 the product keeps the half: the error tells on which
    // side of the half the exact product lies, and a tie is an exact half.
    const double magnitude = std::fabs(number);
    const double scaled = magnitude * kPowers[decimals];
    if (!(scaled < 4503599627370496.0))
        return nullptr;
    const double error = std::fma(magnitude, kPowers[decimals], -scaled);
    const double whole = std::floor(scaled);
    long long rounded = static_cast<long long>(whole);
    if (error >= 0.5 - (scaled - whole))
        ++rounded;
    // A negative zero is not below zero: no sign, as the locale writes it.
    return scaledDigits(number < 0, rounded, decimals, buffer);
}

// The number as the plain locale writes it: fixed with decimals, or general when
// decimals < 0.
QString localeNumber(double number, int decimals)
{
    if (decimals >= 0)
        return plainLocale().toString(number == 0 ? 0.0 : number, 'f', decimals);
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return plainLocale().toString(static_cast<qlonglong>(number));
    return plainLocale().toString(number, 'g', 15);
}

// The general number form: as many decimals as needed, no grouping.
QString generalNumber(double number)
{
    char buffer[400];
    QChar decimal;
    if (!plainDigits(plainLocale(), decimal))
        return localeNumber(number, -1);
    if (char *end = plainNumberDigits(number, -1, buffer))
        return latinText(buffer, end, decimal);
    return localeNumber(number, -1);
}

// The text a text value holds, shared, without the variant's general conversion.
const QString &textOf(const QVariant &value)
{
    Q_ASSERT(value.typeId() == QMetaType::QString);
    return *static_cast<const QString *>(value.constData());
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

SeparatorMap::SeparatorMap(const QString &fromDecimal, const QString &fromGrouping, const QString &toDecimal,
                           const QString &toGrouping)
{
    m_identity = toGrouping == fromGrouping && toDecimal == fromDecimal;
    m_hasFromDecimal = fromDecimal.size() == 1;
    m_hasFromGrouping = fromGrouping.size() == 1;
    m_fromDecimal = m_hasFromDecimal ? fromDecimal[0] : QChar();
    m_fromGrouping = m_hasFromGrouping ? fromGrouping[0] : QChar();
    m_hasToDecimal = !toDecimal.isEmpty();
    m_hasToGrouping = !toGrouping.isEmpty();
    m_toDecimal = m_hasToDecimal ? toDecimal[0] : QChar();
    m_toGrouping = m_hasToGrouping ? toGrouping[0] : QChar();
}

SeparatorMap SeparatorMap::localeToOutput()
{
    SettingsStore &s = settingsStore();
    return SeparatorMap(s.LocaleDecimalSeparator(), s.LocaleThousandSeparator(),
                        s.OutputDecimalSeparator(kNoChangeMarker), s.OutputThousandSeparator(kNoChangeMarker));
}

SeparatorMap SeparatorMap::valuesToLocale()
{
    SettingsStore &s = settingsStore();
    return SeparatorMap(s.ValuesDecimalSeparator(kNoChangeMarker), s.ValuesThousandSeparator(kNoChangeMarker),
                        s.LocaleDecimalSeparator(), s.LocaleThousandSeparator());
}

void SeparatorMap::apply(QString &text, qsizetype from) const
{
    if (m_identity)
        return;
    // Each position is decided on the original character, so the two can swap.
    const qsizetype size = text.size();
    QChar *data = nullptr;
    for (qsizetype i = from; i < size; ++i) {
        const QChar c = text.at(i);
        QChar to;
        if (m_hasFromDecimal && c == m_fromDecimal) {
            if (!m_hasToDecimal)
                continue;
            to = m_toDecimal;
        } else if (m_hasFromGrouping && c == m_fromGrouping) {
            if (!m_hasToGrouping)
                continue;
            to = m_toGrouping;
        } else {
            continue;
        }
        if (!data)
            data = text.data();
        data[i] = to;
    }
}

QString TextForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return textOf(value);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: {
        const SettingsStore &s = settingsStore();
        return s.locale().toString(value.toDate(), s.shortDateFormat());
    }
    case QMetaType::QDateTime: {
        const SettingsStore &s = settingsStore();
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return s.locale().toString(dt.date(), s.shortDateFormat());
        return s.locale().toString(dt, s.shortDateTimeFormat());
    }
    default:
        break;
    }
    if (isNumericType(value))
        return generalNumber(value.toDouble());
    return QString();
}

bool IsEmptyValue(const QVariant &value)
{
    if (isNumericType(value))
        return false;
    if (value.typeId() == QMetaType::QString)
        return textOf(value).isEmpty();
    return TextForm(value).isEmpty();
}

QString WrittenText(const QString &text)
{
    // Most texts are written as they are: share them instead of copying.
    const QStringView view = TrimBlanks(text);
    if (view.size() == text.size() && std::none_of(view.begin(), view.end(), isLineBreak))
        return text;
    return WrittenText(view);
}

QString WrittenText(QStringView text)
{
    QString out = TrimBlanks(text).toString();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isLineBreak(out.at(i)))
            out[i] = QLatin1Char(' ');
    return out;
}

CellFormatter::CellFormatter(const clsField &field)
    : m_number(field.FType() == QLatin1String("N")),
      m_width(field.TotalLength()),
      m_toOutput(SeparatorMap::localeToOutput()),
      m_valuesToLocale(SeparatorMap::valuesToLocale())
{
    const QString pattern = field.Nformat();
    m_hasPattern = !pattern.isEmpty();
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    m_decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    m_plainDigits = plainDigits(plainLocale(), m_decimal);
    // Every empty cell of the field shares one padded text.
    if (m_width > 0)
        m_blank = QString(m_width, QLatin1Char(' '));
}

void CellFormatter::pad(QString &text, bool numeric, bool strict) const
{
    QString padded;
    appendPadded(padded, text, numeric, strict);
    text = std::move(padded);
}

void CellFormatter::appendPadded(QString &out, const QString &text, bool numeric, bool strict) const
{
    const qsizetype size = text.size();
    const qsizetype width = m_width;
    if (!strict || width <= 0 || size == width) {
        out.append(text);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + width);
    QChar *to = out.data() + start;
    if (size > width) {
        // A number loses its leftmost characters, a text its rightmost.
        const QChar *from = text.constData() + (numeric ? size - width : 0);
        std::copy(from, from + width, to);
    } else if (numeric) {
        std::copy(text.cbegin(), text.cend(), std::fill_n(to, width - size, QLatin1Char(' ')));
    } else {
        std::fill(std::copy(text.cbegin(), text.cend(), to), to + width, QLatin1Char(' '));
    }
}

QString CellFormatter::format(const QVariant &value, bool fromSheet, bool strict, bool *numeric) const
{
    QString text;
    appendTo(text, value, fromSheet, strict, numeric, true);
    return text;
}

void CellFormatter::appendTo(QString &out, const QVariant &value, bool fromSheet, bool strict, bool *numeric) const
{
    appendTo(out, value, fromSheet, strict, numeric, true);
}

QString CellFormatter::formatUnpadded(const QVariant &value, bool fromSheet, bool strict, bool *numeric) const
{
    QString text;
    appendTo(text, value, fromSheet, strict, numeric, false);
    return text;
}

void CellFormatter::appendNumber(QString &out, double number, bool strict, bool padded) const
{
    const int decimals = strict && m_hasPattern ? m_decimals : -1;
    char buffer[400];
    const char *end = m_plainDigits ? plainNumberDigits(number, decimals, buffer) : nullptr;
    if (!end) {
        QString text = localeNumber(number, decimals);
        m_toOutput.apply(text);
        appendPadded(out, text, true, padded && strict);
        return;
    }
    // Written at its padded width at once: blanks on the left, the leftmost digits cut.
    const qsizetype size = end - buffer;
    const qsizetype width = padded && strict && m_width > 0 ? m_width : size;
    const char *from = size > width ? end - width : buffer;
    const qsizetype start = out.size();
    out.resize(start + width);
    QChar *digits = std::fill_n(out.data() + start, width - (end - from), QLatin1Char(' '));
    const qsizetype firstDigit = digits - out.constData();
    for (; from != end; ++from)
        *digits++ = *from == '.' ? m_decimal : QChar(QLatin1Char(*from));
    m_toOutput.apply(out, firstDigit);
}

void CellFormatter::appendTo(QString &out, const QVariant &value, bool fromSheet, bool strict, bool *numeric,
                             bool padded) const
{
    if (numeric)
        *numeric = false;
    const bool isText = value.typeId() == QMetaType::QString;
    const QString *text = isText ? &textOf(value) : nullptr;
    // An empty cell gives blanks whatever the field's kind (a null text is empty too).
    if (text ? text->isEmpty() : !value.isValid() || value.isNull()) {
        if (padded && strict)
            out.append(m_blank);
        return;
    }
    if (m_number) {
        double number = 0;
        bool isNumber = false;
        if (!isText || fromSheet) {
            if (isNumericType(value)) {
                number = value.toDouble();
                isNumber = std::isfinite(number);
            } else if (value.typeId() != QMetaType::Bool) {
                isNumber = readNumber(TextForm(value), number);
            }
        } else {
            QString typed = *text;
            m_valuesToLocale.apply(typed);
            isNumber = readNumber(typed, number);
        }
        if (isNumber) {
            if (numeric)
                *numeric = true;
            appendNumber(out, number, strict, padded);
            return;
        }
    }
    appendPadded(out, text ? *text : TextForm(value), false, padded && strict);
}

QString FormatCellValue(const QVariant &value, const clsField &field, bool fromSheet, bool strict)
{
    return CellFormatter(field).format(value, fromSheet, strict);
}

qint32 TrailingNumber(const QString &text, qint16 &prefixLength, qint16 &digitCount, qint16 &zeroCount)
{
    if (text.isEmpty())
        return -1;
    qsizetype start = text.size();
    while (start > 0 && text[start - 1] >= QLatin1Char('0') && text[start - 1] <= QLatin1Char('9'))
        --start;
    const qsizetype run = text.size() - start;
    if (run == 0)
        return -1;
    digitCount = static_cast<qint16>(qMin<qsizetype>(run, 32767));
    prefixLength = static_cast<qint16>(qMin<qsizetype>(start, 32767));
    qsizetype zeros = 0;
    while (start + zeros < text.size() && text[start + zeros] == QLatin1Char('0'))
        ++zeros;
    zeroCount = static_cast<qint16>(qMin<qsizetype>(zeros, 32767));
    qint64 number = 0;
    for (qsizetype i = start + zeros; i < text.size(); ++i) {
        number = number * 10 + (text[i].unicode() - '0');
        if (number > 2147483647)
            return -1;
    }
    return static_cast<qint32>(number);
}

bool CreateUnivocalKey(const QVariant &value, TextList &usedKeys, QString &key, const QString &base, bool &changed,
                       qint32 width, KeyCounters *counters)
{
    changed = false;
    key.clear();
    QString t = TextForm(value);
    // Keys are written cut to the field width: make them unique at that width.
    if (width > 0 && t.size() > width)
        t.truncate(width);
    if (usedKeys.add(t, t)) {
        key = t;
        return true;
    }

    qint16 prefixLength = 0;
    qint16 digits = 0;
    qint16 zeros = 0;
    const qint32 n = base.isEmpty() ? -1 : TrailingNumber(base, prefixLength, digits, zeros);
    QString prefix;
    qsizetype zeroCount = 0; // the zeros written before the counter
    qint64 counter = 0;
    if (n == -1) {
        const qint32 length = static_cast<qint32>(base.size());
        const bool fits = width <= 0 || length < width;
        if (length > 0 && fits)
            prefix = base.endsWith(QLatin1Char('_')) ? base : base + QLatin1Char('_');
        else
            prefix = t.isEmpty() ? QStringLiteral("PZ_") : t;
        digits = 0;
    } else {
        prefix = base.left(prefixLength);
        if (zeros > 0 && digits >= zeros)
            zeroCount = digits;
        counter = n;
    }
    const qint32 room = width > 0 ? width - static_cast<qint32>(prefix.size()) : 0;

    // Number and candidate are rewritten in place for every try: only the key given
    // takes an allocation of its own.
    QVarLengthArray<QChar, 32> number;
    auto makeNumber = [&]() {
        char buffer[24];
        const char *end = std::to_chars(buffer, buffer + sizeof buffer, counter).ptr;
        const qsizetype length = end - buffer;
        const qsizetype full = zeroCount + length;
        const qsizetype kept = digits > 0 ? qMin<qsizetype>(digits, full) : full;
        const qsizetype keptZeros = qMax<qsizetype>(0, kept - length);
        number.resize(kept);
        QChar *out = std::fill_n(number.data(), keptZeros, QLatin1Char('0'));
        for (const char *c = end - (kept - keptZeros); c != end; ++c)
            *out++ = QLatin1Char(*c);
    };
    auto readsAsZero = [&]() {
        return std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    };
    QString candidate;
    auto makeCandidate = [&]() {
        const QStringView all(number.constData(), number.size());
        QStringView shown = room > 0 && room < all.size() ? all.right(room) : all;
        QStringView head(prefix);
        // A prefix that fills the width gives way to the number, or the written keys collide.
        if (width > 0 && head.size() + shown.size() > width) {
            shown = width < all.size() ? all.right(width) : all;
            head = head.left(width - shown.size());
        }
        candidate.resize(head.size() + shown.size());
        std::copy(shown.begin(), shown.end(), std::copy(head.begin(), head.end(), candidate.data()));
    };

    const qint64 tries = 2 * qint64(usedKeys.count());
    qint64 attempt = 0;
    // A prefix numbered from 0 gives the same candidate for the same counter every time,
    // and keys are never taken back: counters known taken need not be tried again.
    const bool remembered = counters && digits == 0 && zeroCount == 0 && counter == 0;
    qint64 *known = remembered ? &(*counters)[prefix] : nullptr;
    if (known) {
        attempt = qMin(*known, tries);
        counter = attempt;
    }
    for (; attempt < tries; ++attempt) {
        ++counter;
        makeNumber();
        if (readsAsZero()) {
            ++zeroCount;
            ++digits;
            makeNumber();
        }
        makeCandidate();
        if (usedKeys.add(candidate, candidate)) {
            if (known)
                *known = counter;
            key = candidate;
            changed = true;
            return true;
        }
    }
    if (known)
        *known = qMax(*known, tries);
    return false;
}

QString ReplaceSeparators(const QString &text, const QString &fromDecimal, const QString &fromGrouping,
                          const QString &toDecimal, const QString &toGrouping)
{
    QString out = text;
    SeparatorMap(fromDecimal, fromGrouping, toDecimal, toGrouping).apply(out);
    return out;
}

QString ValuesToLocale(const QString &text)
{
    QString out = text;
    SeparatorMap::valuesToLocale().apply(out);
    return out;
}

QString LocaleToOutput(const QString &text)
{
    QString out = text;
    SeparatorMap::localeToOutput().apply(out);
    return out;
}

// Padding makes a new text of exactly width characters: resizing the shared cell text
// would detach it with room to grow, which a padded value never uses.
void PadRight(QString &text, qint16 width, const QString &pad)
{
    if (width <= 0)
        return;
    const qsizetype size = text.size();
    if (size >= width) {
        if (size > width)
            text = text.left(width);
        return;
    }
    QString out(width, Qt::Uninitialized);
    QChar *data = out.data();
    std::copy(text.cbegin(), text.cend(), data);
    std::fill(data + size, data + width, pad.isEmpty() ? QLatin1Char(' ') : pad[0]);
    text = std::move(out);
}

void PadLeft(QString &text, qint16 width, const QString &pad)
{
    if (width <= 0)
        return;
    const qsizetype size = text.size();
    if (size >= width) {
        if (size > width)
            text = text.right(width);
        return;
    }
    QString out(width, Qt::Uninitialized);
    QChar *data = out.data();
    std::fill(data, data + (width - size), pad.isEmpty() ? QLatin1Char(' ') : pad[0]);
    std::copy(text.cbegin(), text.cend(), data + (width - size));
    text = std::move(out);
}

} // namespace gridwell
