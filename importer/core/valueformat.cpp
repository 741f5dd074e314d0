#include "importer/core/valueformat.h"

#include "importer/core/clsfield.h"
#include "importer/core/settingsstore.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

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

// The general number form: as many decimals as needed, no grouping.
QString generalNumber(double number)
{
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        return plainLocale().toString(static_cast<qlonglong>(number));
    return plainLocale().toString(number, 'g', 15);
}

} // namespace

QString TextForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return settingsStore().locale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return settingsStore().locale().toString(dt.date(), QLocale::ShortFormat);
        return settingsStore().locale().toString(dt, QLocale::ShortFormat);
    }
    default:
        break;
    }
    if (isNumericType(value))
        return generalNumber(value.toDouble());
    return QString();
}

QString FormatCellValue(const QVariant &value, const clsField &field, bool fromSheet, bool strict)
{
    const qint16 width = strict ? field.TotalLength() : qint16(-1);
    const QString pattern = strict ? field.Nformat() : QString();
    const QString blank = QStringLiteral(" ");

    if (field.FType() == QLatin1String("N")) {
        double number = 0;
        bool isNumber = false;
        const bool isText = value.typeId() == QMetaType::QString;
        if (!isText || fromSheet) {
            if (isNumericType(value)) {
                number = value.toDouble();
                isNumber = std::isfinite(number);
            } else if (value.typeId() != QMetaType::Bool) {
                isNumber = readNumber(TextForm(value), number);
            }
        } else {
            isNumber = readNumber(ValuesToLocale(value.toString()), number);
        }
        if (isNumber) {
            QString text;
            if (pattern.isEmpty()) {
                text = generalNumber(number);
            } else {
                const qsizetype point = pattern.indexOf(QLatin1Char('.'));
                const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
                text = plainLocale().toString(number, 'f', decimals);
            }
            text = LocaleToOutput(text);
            PadLeft(text, width, blank);
            return text;
        }
    }
    QString text = TextForm(value);
    PadRight(text, width, blank);
    return text;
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
                       qint32 width)
{
    changed = false;
    key.clear();
    QString t = value.typeId() == QMetaType::QString ? value.toString() : TextForm(value);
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
    QString zeroText;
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
            zeroText = QString(digits, QLatin1Char('0'));
        counter = n;
    }
    const qint32 room = width > 0 ? width - static_cast<qint32>(prefix.size()) : 0;

    auto lastChars = [](const QString &s, qsizetype count) { return count >= s.size() ? s : s.right(count); };
    auto numberText = [&]() {
        const QString full = zeroText + QString::number(counter);
        return digits > 0 ? lastChars(full, digits) : full;
    };
    auto readsAsZero = [](const QString &s) {
        for (const QChar c : s)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    };

    const qint64 tries = 2 * qint64(usedKeys.count());
    for (qint64 attempt = 0; attempt < tries; ++attempt) {
        ++counter;
        QString number = numberText();
        if (readsAsZero(number)) {
            zeroText += QLatin1Char('0');
            ++digits;
            number = numberText();
        }
        QString candidate = prefix + (room > 0 ? lastChars(number, room) : number);
        // A prefix that fills the width gives way to the number, or the written keys collide.
        if (width > 0 && candidate.size() > width) {
            const QString tail = lastChars(number, width);
            candidate = prefix.left(width - tail.size()) + tail;
        }
        if (usedKeys.add(candidate, candidate)) {
            key = candidate;
            changed = true;
            return true;
        }
    }
    return false;
}

QString ReplaceSeparators(const QString &text, const QString &fromDecimal, const QString &fromGrouping,
                          const QString &toDecimal, const QString &toGrouping)
{
    if (toGrouping == fromGrouping && toDecimal == fromDecimal)
        return text;
    const QChar decimal = fromDecimal.size() == 1 ? fromDecimal[0] : QChar();
    const QChar grouping = fromGrouping.size() == 1 ? fromGrouping[0] : QChar();
    const bool hasDecimal = fromDecimal.size() == 1;
    const bool hasGrouping = fromGrouping.size() == 1;
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (hasDecimal && text[i] == decimal) {
            if (!toDecimal.isEmpty())
                out[i] = toDecimal[0];
        } else if (hasGrouping && text[i] == grouping) {
            if (!toGrouping.isEmpty())
                out[i] = toGrouping[0];
        }
    }
    return out;
}

QString ValuesToLocale(const QString &text)
{
    SettingsStore &s = settingsStore();
    return ReplaceSeparators(text, s.ValuesDecimalSeparator(kNoChangeMarker), s.ValuesThousandSeparator(kNoChangeMarker),
                             s.LocaleDecimalSeparator(), s.LocaleThousandSeparator());
}

QString LocaleToOutput(const QString &text)
{
    SettingsStore &s = settingsStore();
    return ReplaceSeparators(text, s.LocaleDecimalSeparator(), s.LocaleThousandSeparator(),
                             s.OutputDecimalSeparator(kNoChangeMarker), s.OutputThousandSeparator(kNoChangeMarker));
}

void PadRight(QString &text, qint16 width, const QString &pad)
{
    if (width <= 0)
        return;
    const QChar fill = pad.isEmpty() ? QLatin1Char(' ') : pad[0];
    text = text.left(width) + QString(width - qMin<qsizetype>(text.size(), width), fill);
}

void PadLeft(QString &text, qint16 width, const QString &pad)
{
    if (width <= 0)
        return;
    const QChar fill = pad.isEmpty() ? QLatin1Char(' ') : pad[0];
    const QString full = QString(width, fill) + text;
    text = full.right(width);
}

} // namespace gridwell
