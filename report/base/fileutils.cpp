/*
 * Converts texts to numbers, dates and file names, and checks a typed measurement against its
 * kind. StrToFloatAnySep either throws or reports through ok, while StrToIntOK parses the sign,
 * base prefix and digits itself before narrowing to 32 bits. PackedDateToDateTime falls back to
 * UnixTimeToDateTime for small values. ValidateMeasureText converts the text to system units with
 * the unit-conversion routines, applies the kind's acceptance rule, then writes the text back in
 * the field's unit or in the typed unit.
 */
#include "report/base/fileutils.h"

#include "report/base/umlib.h"

#include "platform/corlith/corlith_units.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <limits>

EConvertError::EConvertError(const QString &text)
    : BaseError(QStringLiteral("'%1' is not a valid number").arg(text))
{
}

double StrToFloatAnySep(const QString &text, bool *ok)
{
    // *ok starts true so that only a failure below clears it.
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return 0;
    QString t = text.trimmed();
    // Commas become dots, so "3,5" and "3.5" both read as 3.5 through the C locale.
    t.replace(u',', u'.');
    bool good = false;
    const double d = QLocale::c().toDouble(t, &good);
    // Non-finite results are rejected like malformed text. Without an ok pointer the failure is
    // thrown; with one, it is reported through *ok.
    if (!good || !std::isfinite(d)) {
        if (!ok)
            throw EConvertError(text);
        *ok = false;
        return 0;
    }
    return d;
}

QString ExtractFileNameNoExt(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // lastIndexOf gives -1 when there is no slash, so mid(0) keeps the whole text. Only the last
    // dot is cut: "C:\a\b.tar.gz" gives "b.tar".
    const QString name = p.mid(p.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString BoolToTrueFalse(bool b)
{
    return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool IsTrueStr(const QString &text)
{
    return text.toUpper() == QLatin1String("TRUE");
}

int LeadingInt(const QString &text)
{
    const QString t = text.trimmed();
    qint64 n = 0;
    qsizetype i = 0;
    // Only ASCII digits count, because isDigit also accepts other Unicode digits. The scan stops
    // at the first other character, so "12ab" gives 12.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        n = n * 10 + (t[i].unicode() - '0');
        // Accumulating in 64 bits lets the limit test run before any wrap, so "2147483648" gives 0
        // rather than a truncated value.
        if (n > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return i == 0 ? 0 : int(n);
}

QString SecondsToHMS(int seconds)
{
    // Fields are blank-padded, not zero-padded: 3725 gives " 1: 2: 5" (3725/3600 = 1, 62 % 60 = 2,
    // 3725 % 60 = 5). Negative input gives negative fields.
    return QString::asprintf("%2d:%2d:%2d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

bool StrToIntOK(const QString &text, int &n)
{
    if (text.trimmed().isEmpty())
        return false;
    // The platform's conversion: leading blanks, a sign, decimal digits or "$" and
    // hexadecimal digits; nothing after them.
    QStringView t = QStringView(text);
    while (!t.isEmpty() && t.front().isSpace())
        t = t.sliced(1);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-')) {
        negative = t.front() == u'-';
        t = t.sliced(1);
    }
    int base = 10;
    // Both "$1F" and "0x1F" select base 16, and each gives 31.
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.sliced(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.sliced(2);
    }
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    // Testing for a sign after the prefix rejects a second sign, as in "--5" or "$-1", which
    // toLongLong would otherwise accept.
    if (!ok || t.front() == u'+' || t.front() == u'-')
        return false;
    const qint64 signedValue = negative ? -v : v;
    // The range test runs on the signed value, so -2147483648 is admitted and 2147483648 is
    // refused. On any refusal n is left untouched.
    if (signedValue < std::numeric_limits<int32_t>::min() || signedValue > std::numeric_limits<int32_t>::max())
        return false;
    n = int(signedValue);
    return true;
}

QDateTime UnixTimeToDateTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

QString DashQuote(const QString &text)
{
    return u'-' + text + u'-';
}

QDateTime PackedDateToDateTime(int value)
{
    // Values below 512 have a zero year field and are read as Unix seconds instead. Negative
    // values give times before 1970.
    if (value < 512)
        return UnixTimeToDateTime(value);
    // Example: 22639 gives 22639 >> 9 = 44, so the year is 2024; (22639 >> 5) & 15 = 3 for the
    // month; 22639 & 31 = 15 for the day.
    const int year = (value >> 9) + 1980;
    const int month = (value >> 5) & 0x0F;
    const int day = value & 0x1F;
    const QDate date(year, month, day);
    // Impossible fields, such as month 0 or 13 to 15 from the 4-bit mask, or day 0, give a null
    // QDateTime.
    return date.isValid() ? QDateTime(date, QTime(0, 0), QTimeZone::utc()) : QDateTime();
}

int ValidateMeasureText(int kind, QString &text, const QString &previous, double &value, int &unit)
{
    if (text.isEmpty())
        return -1;
    const bool weight = kind == 6;
    // typed starts as the field's unit and goes through the conversion. A result of -1 in typed
    // means the text could not be read.
    int typed = unit;
    if (weight)
        CnvWeightToSysUM(text, value, typed);
    else
        CnvDimToSysUM(text, value, typed);
    if (typed == -1)
        return -1;

    const bool zero = std::fabs(value) < 0.001;
    bool accepted = true;
    bool inFieldUnit = false;
    // Kinds 0 and 1 accept values of 0 or more. Kinds 2, 3 and 6 also refuse zero (below 0.001).
    // Kinds 4 and 5 accept any value. Kinds 1, 3, 5 and 6 rewrite the text in the field's unit.
    // Any other kind returns 0 with value converted and text untouched.
    switch (kind) {
    case 0: accepted = value >= 0; break;
    case 1: accepted = value >= 0; inFieldUnit = true; break;
    case 2: accepted = !zero && value >= 0; break;
    case 3: accepted = !zero && value >= 0; inFieldUnit = true; break;
    case 4: break;
    case 5: inFieldUnit = true; break;
    case 6: accepted = !zero && value >= 0; inFieldUnit = true; break;
    default: return 0;
    }
    if (!accepted)
        return -1;

    auto rewrite = [&](int inUnit) {
        if (weight)
            CnvWeightFromSysUM(1, inUnit, 1, text, value);
        else
            CnvDimFromSysUM(1, inUnit, 1, text, value);
    };
    // For a dimension typed in a unit other than the field's, 1 is returned at once after
    // rewriting in the field's unit in two cases. One is a different UMBaseCode; the other is an
    // LFWP result with a fraction of 0.001 or more.
    if (inFieldUnit && !weight && typed != unit) {
        if (UMBaseCode(typed) != UMBaseCode(unit)) {
            rewrite(unit);
            return 1;
        }
        const double steps = LFWP(value, typed);
        if (std::fabs(steps - std::trunc(steps)) >= 0.001) {
            rewrite(unit);
            return 1;
        }
    }
    if (inFieldUnit) {
        rewrite(unit);
    } else {
        rewrite(typed);
        unit = typed;
    }
    // On the other paths the answer is 1 only when the rewritten text differs from previous.
    return text == previous ? 0 : 1;
}
