/*
 * Wraps the support library's unit calls in QString functions. Texts come back through a fixed
 * 256-byte buffer, are capped at 255 bytes and read as UTF-8, and number texts get the system
 * locale's decimal point. The support library formats length and weight texts itself. Area and
 * long-length texts are formatted here from the unit's factor; areas also use the unit's own
 * printf format, which FormatOneReal checks before use. Parsing goes the other way through
 * CnvDimToSysUM and CnvWeightToSysUM, which set unit to -1 on failure.
 */
#include "report/base/umlib.h"
#include "report/base/logging.h"

#include "platform/corlith/corlith_text.h"
#include "platform/corlith/corlith_units.h"

#include <QLocale>
#include <QLoggingCategory>

#include <optional>


namespace {

// Texts from the support library are copied at most this long.
constexpr int kBufferSize = 256;

// A negative count from call gives an empty text. Otherwise at most kBufferSize - 1 bytes are
// read, so a count of 300 reads 255 bytes and never a byte past the buffer.
QString fromBuffer(int32_t (*call)(int32_t, char *, int32_t), int unit)
{
    char buf[kBufferSize];
    const int32_t n = call(unit, buf, kBufferSize);
    return n < 0 ? QString() : QString::fromUtf8(buf, qMin<int32_t>(n, kBufferSize - 1));
}

// Only U+0020 blanks at the front are dropped; tabs stay, and "  12 mm" becomes "12 mm".
QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

// Every '.' is replaced, so under a locale whose point is ',' "3.50" becomes "3,50". Callers add
// unit words only after this step, so dots in those words are left alone.
QString withSystemDecimalPoint(QString s)
{
    const QString dp = QLocale().decimalPoint();
    if (!dp.isEmpty() && dp != QLatin1String("."))
        s.replace(u'.', dp);
    return s;
}

} // namespace

// Any other conversion, or a second one, is refused: the format comes from outside,
// and a wrong one would read arguments that are not there.
std::optional<QString> FormatOneReal(const QString &format, double value)
{
    // Counts the conversions that pass every check; any failed check returns nullopt at once.
    int conversions = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Only ASCII is accepted, so the toLatin1 call below maps each character to the same
        // single byte.
        if (c.unicode() >= 128)
            return std::nullopt;
        if (c != u'%')
            continue;
        // A doubled "%%" prints a percent sign and counts as no conversion; the index already
        // stands on the second '%'.
        if (++i < format.size() && format[i] == u'%')
            continue;
        while (i < format.size() && QStringView(u"-+ #0").contains(format[i]))
            ++i;
        // At most two width digits: "%12.3f" passes, while "%123f" reaches its third digit with
        // digits at 2 and is refused.
        for (int digits = 0; i < format.size() && format[i].isDigit(); ++digits, ++i) {
            if (digits == 2)
                return std::nullopt;
        }
        if (i < format.size() && format[i] == u'.') {
            ++i;
            for (int digits = 0; i < format.size() && format[i].isDigit(); ++digits, ++i) {
                if (digits == 2)
                    return std::nullopt;
            }
        }
        // The conversion letter must follow directly, so a length modifier as in "%lf" is refused;
        // FormatAreaValue strips it first through StripLongFormat.
        if (i >= format.size() || !QStringView(u"fFeEgG").contains(format[i]))
            return std::nullopt;
        ++conversions;
    }
    // A format with no conversion is refused as well as one with two, so value is always consumed
    // exactly once.
    if (conversions != 1)
        return std::nullopt;
    return QString::asprintf(format.toLatin1().constData(), value);
}

void CnvDimFromSysUM(int mode, int unit, int flag, QString &text, double value)
{
    char buf[kBufferSize];
    const int32_t n = CnvDimFromSysUMC(mode, unit, flag, value, buf, kBufferSize);
    // A negative count leaves text empty, and the same 255-byte cap as in fromBuffer applies.
    text = trimLeft(n < 0 ? QString() : QString::fromUtf8(buf, qMin<int32_t>(n, kBufferSize - 1)));
}

void CnvDimFromSysUM2(int mode, int unit, int flag, QString &text, double value)
{
    CnvDimFromSysUM(mode, unit, flag, text, value);
}

void CnvWeightFromSysUM(int mode, int unit, int flag, QString &text, double value)
{
    char buf[kBufferSize];
    const int32_t n = CnvWeightFromSysUMC(mode, unit, flag, value, buf, kBufferSize);
    text = trimLeft(n < 0 ? QString() : QString::fromUtf8(buf, qMin<int32_t>(n, kBufferSize - 1)));
}

void CnvAreaFromSysUM(int /*mode*/, int unit, int WithUnit, QString &text, double value)
{
    // FormatAreaValue has already set the locale's decimal point, so the unit word added next is
    // not touched by that replacement.
    QString s = FormatAreaValue(unit, value);
    if (WithUnit == 1)
        s += u' ' + GetUMAreaText(unit);
    text = trimLeft(s);
}

void CnvAreaFromSysUM2(int mode, int unit, int WithUnit, QString &text, double value)
{
    CnvAreaFromSysUM(mode, unit, WithUnit, text, value);
}

void CnvLinearFromSysUM(int /*mode*/, int unit, int WithUnit, QString &text, double value)
{
    const double f = GetUMLengthFact(unit);
    // A factor of 0 returns with text unchanged instead of dividing by zero.
    if (f == 0)
        return;
    // value is in millimetres and is turned into metres before the unit's factor: 2500 with factor
    // 1 gives 2.5, printed as "    2.50".
    const double v = (value / 1000) / f;
    text = withSystemDecimalPoint(QString::asprintf("%8.2f", v));
    if (WithUnit == 1)
        text += u' ' + GetUMLengthText(unit);
}

void CnvDimToSysUM(const QString &text, double &value, int &unit, int extra)
{
    // The support library writes through pointers to its own int32_t and double, so copies are
    // passed. value is written back only on success; on failure it keeps its old number and unit
    // becomes -1.
    int32_t u = unit;
    double v = value;
    if (CnvDimToSysUMC(text.toUtf8().constData(), &v, &u, extra) != 0)
        u = -1;
    else
        value = v;
    unit = u;
}

void CnvWeightToSysUM(const QString &text, double &value, int &unit, int extra)
{
    int32_t u = unit;
    double v = value;
    if (CnvWeightToSysUMC(text.toUtf8().constData(), &v, &u, extra) != 0)
        u = -1;
    else
        value = v;
    unit = u;
}

void FormatLengthUM(int unit, QString &text, double value) { CnvDimFromSysUM(1, unit, 1, text, value); }
void FormatLinearUM(int unit, QString &text, double value) { CnvLinearFromSysUM(1, unit, 1, text, value); }
void FormatAreaUM(int unit, QString &text, double value) { CnvAreaFromSysUM(1, unit, 1, text, value); }
void FormatWeightUM(int unit, QString &text, double value) { CnvWeightFromSysUM(1, unit, 1, text, value); }

QString FormatAreaValue(int unit, double value)
{
    // StripLongFormat turns "%.3lf" into "%.3f", the only form FormatOneReal accepts.
    const QString format = StripLongFormat(fromBuffer(GetUMAreaFormat, unit));
    const double area = AreaFromSysUM(unit, value);
    std::optional<QString> text = FormatOneReal(format, area);
    // A format that fails the check never reaches asprintf; the value is printed with two decimals
    // instead and the rejected format is logged.
    if (!text) {
        qCWarning(lcBase).noquote() << "area format" << format << "of unit" << unit
                                     << "is not one real conversion; %.2f used";
        text = QString::asprintf("%.2f", area);
    }
    return withSystemDecimalPoint(*text);
}

QString StripLongFormat(const QString &format)
{
    // Only the first "lf" is changed, so "%lf %lf" becomes "%f %lf", which FormatOneReal then
    // refuses.
    const qsizetype at = format.indexOf(QLatin1String("lf"));
    if (at < 0)
        return format;
    QString s = format;
    s.remove(at, 1);
    return s;
}

double AreaFromSysUM(int unit, double value)
{
    const double f = GetUMAreaFact(unit);
    // A zero factor gives 0 rather than a division by zero; AreaToSysUM needs no such case.
    return f == 0 ? 0 : value / f;
}

double AreaToSysUM(int unit, double value) { return value * GetUMAreaFact(unit); }
double GetAreaFactor(int unit) { return GetUMAreaFact(unit); }
double GetLengthFactor(int unit) { return GetUMLengthFact(unit); }

int GetDefaultUM() { return GetUMDef(); }
QString GetUMLinearText(int unit) { return fromBuffer(GetUMLinearPost, unit); }
QString GetUMAreaText(int unit) { return fromBuffer(GetUMAreaPost, unit); }
QString GetUMWeightText(int unit) { return fromBuffer(GetUMWeightPost, unit); }
QString GetUMLengthText(int unit) { return fromBuffer(GetUMLengthPost, unit); }
QString GetUMDecFracText(int unit) { return fromBuffer(GetUMDecFrac, unit); }

int UMIndexOf(const QString &name)
{
    return GetUM(name.toUtf8().constData(), 1);
}

QString UMLinearTextOfIndex(int index)
{
    char buf[kBufferSize];
    // -1 from the description lookup means no such index. The description is then looked up as a
    // unit with 2 as the second argument, unlike the 1 in UMIndexOf.
    if (GetUMDescrFromIndex(index, buf, kBufferSize) == -1)
        return QString();
    return GetUMLinearText(GetUM(buf, 2));
}

int UMBaseCode(int code)
{
    // 105 gives 5 and 42 stays 42; only one 100 is taken off, so 250 gives 150.
    return code < 100 ? code : code - 100;
}

QString RemoveLastWord(const QString &text)
{
    const qsizetype at = text.lastIndexOf(u' ');
    // Only a space counts as a word break: "12 mm" gives "12", and a trailing space is dropped
    // with nothing else.
    return at < 0 ? text : text.left(at);
}
