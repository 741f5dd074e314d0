// Units of measure and their conversions.
#include "platform/corlith/corlith_units.h"
#include "platform/corlith/logging.h"
#include "platform/corlith/setupstate.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// kSixteenths is the finest step that fractional inches show and parse.
constexpr double kMmPerInch = 25.4;
constexpr double kKgPerPound = 0.45359237;
constexpr int kSixteenths = 16;

// A unit's number is its index in kUnits; an index plus 100 names the same unit.
struct Unit {
    const char *code;
    const char *description;
    const char *dimensionWord;  // after a dimension
    int decimals;               // of a dimension
    double mmPerUnit;
    bool fractional;
    bool imperial;              // inches, feet, square feet, pounds
};

// CnvDimToSysUMC and CnvWeightToSysUMC refer to units 0 to 3 by number, so this order is part of
// the interface.
constexpr Unit kUnits[] = {
    {"MM", "Millimetri", "mm", 1, 1.0, false, false},
    {"M", "Metri", "m", 3, 1000.0, false, false},
    {"INCH", "Pollici decimali", "in", 3, kMmPerInch, false, true},
    {"FRAC", "Pollici frazionari", "in", 0, kMmPerInch, true, true},
};
constexpr int32_t kUnitCount = int32_t(std::size(kUnits));

// Numbers from 100 up are shifted down first, so 101 means metres and 150 answers nullptr;
// negative numbers also answer nullptr.
const Unit *unitOf(int32_t index)
{
    if (index >= 100)
        index -= 100;
    return index >= 0 && index < kUnitCount ? &kUnits[index] : nullptr;
}

// Callers use it only after unitOf has accepted the number, so the result is 0 to 3.
int32_t baseIndex(int32_t index) { return index >= 100 ? index - 100 : index; }

// The decimal point of the current default locale, so texts follow QLocale::setDefault; '.' is the
// fallback when the locale gives none.
QChar decimalPoint()
{
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar(u'.') : dp.front();
}

// When every digit is zero the sign is dropped: -0.01 with 1 decimal gives "-0.0", which has 4
// characters and 2 zeros, and 4 - 1 - 1 = 2, so "0.0" is kept; "-10.0" has 3 non-zero or zero
// digits against 2 zeros and keeps its sign.
QString number(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 1 - (decimals > 0 ? 1 : 0))
        s.remove(0, 1);  // no "-0.0"
    return s.replace(u'.', decimalPoint());
}

QString fraction(double inches)
{
    // Past exact doubles a sixteenth is below the precision, and the rounding would overflow.
    if (std::fabs(inches) >= 1e15)
        return number(inches, 0);
    const long long n = std::llround(inches * kSixteenths);
    const bool negative = n < 0;
    const long long a = negative ? -n : n;
    long long whole = a / kSixteenths;
    long long num = a % kSixteenths;
    long long den = kSixteenths;
    while (num && num % 2 == 0) {
        num /= 2;
        den /= 2;
    }
    QString s;
    if (whole || !num)
        s = QString::number(whole);
    if (num)
        s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("%1/%2").arg(num).arg(den);
    // A negative value that rounds to zero sixteenths prints "0" without a sign.
    return (negative && a) ? u'-' + s : s;
}

// The number is right-justified to ten characters but never cut, so longer numbers keep every
// digit; the return value is whatever giveText answers.
int32_t formatted(const QString &number, bool withWord, const QString &word, char *buf, int32_t size)
{
    QString text = number.rightJustified(10, u' ');
    if (withWord)
        text += u' ' + word;
    return corlith::giveText(text, buf, size);
}

// Parses a number with "." or "," and an optional fraction ("3 1/2", "1/2").
bool parseNumber(const QString &text, double &value)
{
    // A fraction has only whole digits before the slash, so "1.5 1/2" fails here, and it also
    // fails the decimal form below.
    static const QRegularExpression fractionRe(
        QStringLiteral(R"(^([+-]?)\s*(?:(\d+)\s+)?(\d+)\s*/\s*(\d+)$)"));
    static const QRegularExpression decimalRe(
        QStringLiteral(R"(^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)(?:[eE][+-]?\d+)?$)"));
    double v = 0;
    if (const auto m = fractionRe.match(text); m.hasMatch()) {
        const double den = m.captured(4).toDouble();
        // A zero denominator is refused rather than giving an infinite value.
        if (den == 0)
            return false;
        v = m.captured(2).toDouble() + m.captured(3).toDouble() / den;
        if (m.captured(1) == QLatin1String("-"))
            v = -v;
    } else if (decimalRe.match(text).hasMatch()) {
        bool ok = false;
        v = QString(text).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    value = v;
    // Exponents such as "1e999" match the pattern but give infinity, so they are refused.
    return std::isfinite(v);
}

// Splits "12.5 mm" into number and unit word (the word may follow without a blank).
void splitWord(const QString &text, QString &numberPart, QString &word)
{
    // The scan walks back over characters that cannot belong to a number, so "0.5in" splits into
    // "0.5" and "in", and "3 1/2\"" into "3 1/2" and "\"".
    qsizetype end = text.size();
    while (end > 0) {
        const QChar c = text[end - 1];
        if (c.isDigit() || c.isSpace() || c == u'.' || c == u',' || c == u'/')
            break;
        --end;
    }
    numberPart = text.left(end).trimmed();
    // The word is lowered, so "MM" and "In" match the lower-case words of the parsers.
    word = text.mid(end).trimmed().toLower();
}

// The common start of the parsers: a valid starting unit and a number ("3 1/2" only
// when fractions are allowed); marks *unit invalid otherwise.
bool readTyped(const char *text, double *value, int32_t *unit, bool fractions, QString &numberPart,
               QString &word, double &v)
{
    // With a null pointer the call fails without writing *unit.
    if (!value || !unit)
        return false;
    splitWord(corlith::argText(text).trimmed(), numberPart, word);
    // When fractions are not allowed, a slash is rejected before parsing, so weights never accept
    // "1/2".
    if (!unitOf(*unit) || (!fractions && numberPart.contains(u'/')) || !parseNumber(numberPart, v)) {
        *unit = -1;
        return false;
    }
    return true;
}

} // namespace

// Options name the default unit by code (mode 1), so "M" means metres while a description or "in"
// does not match.
int32_t GetUMDef(void)
{
    const QString name = corlith::optionValue(QStringLiteral("GenGen"), QStringLiteral("UMDef"))
                             .value_or(QString()).trimmed();
    const int32_t unit = GetUM(name.toUtf8().constData(), 1);
    if (unit >= 0)
        return unit;
    // Only a non-empty unknown value is logged; both cases fall back to unit 0, millimetres.
    if (!name.isEmpty())
        qCWarning(lcCorlith).noquote() << "velmora.ini: unknown unit" << name << "in [GenGen] UMDef, millimetres used";
    return 0;
}

int32_t GetUM(const char *name, int32_t mode)
{
    const QString wanted = corlith::argText(name).trimmed();
    for (int32_t i = 0; i < kUnitCount; ++i) {
        // Mode 2 compares descriptions and any other mode compares codes; the answer is always a
        // base index 0 to 3.
        const char *what = mode == 2 ? kUnits[i].description : kUnits[i].code;
        if (wanted.compare(QString::fromUtf8(what), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int32_t GetUMDescrFromIndex(int32_t index, char *buf, int32_t size)
{
    const Unit *u = unitOf(index);
    return u ? corlith::giveText(QByteArray(u->description), buf, size) : -1;
}

double GetUMAreaFact(int32_t unit)
{
    const Unit *u = unitOf(unit);
    if (!u)
        return 0;
    // Imperial units answer 0.3048², the square of the feet factor; metric units answer 1.0.
    return u->imperial ? 0.3048 * 0.3048 : 1.0;
}

double GetUMLengthFact(int32_t unit)
{
    const Unit *u = unitOf(unit);
    if (!u)
        return 0;
    return u->imperial ? 0.3048 : 1.0;
}

int32_t GetUMAreaFormat(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    if (!u)
        return -1;
    // These are printf formats: two decimals for square feet, three for square metres.
    return corlith::giveText(QByteArray(u->imperial ? "%.2lf" : "%.3lf"), buf, size);
}

int32_t GetUMAreaPost(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    return u ? corlith::giveText(QString::fromUtf8(u->imperial ? "ft²" : "m²"), buf, size) : -1;
}

int32_t GetUMLinearPost(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    return u ? corlith::giveText(QByteArray(u->dimensionWord), buf, size) : -1;
}

int32_t GetUMLengthPost(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    return u ? corlith::giveText(QByteArray(u->imperial ? "ft" : "m"), buf, size) : -1;
}

int32_t GetUMWeightPost(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    return u ? corlith::giveText(QByteArray(u->imperial ? "lb" : "kg"), buf, size) : -1;
}

int32_t GetUMDecFrac(int32_t unit, char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    return u ? corlith::giveText(QByteArray(u->fractional ? "F" : "D"), buf, size) : -1;
}

int32_t CnvDimFromSysUMC(int32_t /*mode*/, int32_t unit, int32_t flag, double value,
                         char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    // On a bad unit or a non-finite value the buffer still gets an empty text before -1 is
    // answered.
    if (!u || !std::isfinite(value)) {
        corlith::giveText(QByteArray(), buf, size);
        return -1;
    }
    // Values arrive in millimetres: 1234.56 mm in unit 0 becomes 1234.6, and in unit 3 the value
    // in inches goes to fraction().
    const double inUnit = value / u->mmPerUnit;
    const QString n = u->fractional ? fraction(inUnit) : number(inUnit, u->decimals);
    return formatted(n, flag == 1, QString::fromUtf8(u->dimensionWord), buf, size);
}

int32_t CnvDimToSysUMC(const char *text, double *value, int32_t *unit, int32_t /*extra*/)
{
    QString numberPart, word;
    double v = 0;
    if (!readTyped(text, value, unit, true, numberPart, word, v))
        return -1;
    const bool hasFraction = numberPart.contains(u'/');
    int32_t typed = baseIndex(*unit);
    // With no word the start unit holds, except that a fraction typed in an imperial unit moves to
    // fractional inches, unit 3.
    if (word.isEmpty()) {
        if (hasFraction && kUnits[typed].imperial)
            typed = 3;
    } else if (word == QLatin1String("mm")) {
        typed = 0;
    } else if (word == QLatin1String("m")) {
        typed = 1;
    } else if (word == QLatin1String("in") || word == QLatin1String("\"") || word == QLatin1String("inch")) {
        // An inch word gives fractional inches when the text has a fraction or the start unit was
        // already fractional, and decimal inches otherwise.
        typed = (hasFraction || baseIndex(*unit) == 3) ? 3 : 2;
    } else {
        *unit = -1;
        return -1;
    }
    *value = v * kUnits[typed].mmPerUnit;
    *unit = typed;
    return 0;
}

int32_t CnvWeightFromSysUMC(int32_t /*mode*/, int32_t unit, int32_t flag, double value,
                            char *buf, int32_t size)
{
    const Unit *u = unitOf(unit);
    if (!u || !std::isfinite(value)) {
        corlith::giveText(QByteArray(), buf, size);
        return -1;
    }
    // Weights arrive in kilograms; imperial units show pounds, so 4.5359237 kg becomes 10.00 lb.
    const double inUnit = u->imperial ? value / kKgPerPound : value;
    return formatted(number(inUnit, 2), flag == 1, QLatin1String(u->imperial ? "lb" : "kg"), buf, size);
}

int32_t CnvWeightToSysUMC(const char *text, double *value, int32_t *unit, int32_t /*extra*/)
{
    QString numberPart, word;
    double v = 0;
    if (!readTyped(text, value, unit, false, numberPart, word, v))
        return -1;
    int32_t typed = baseIndex(*unit);
    if (word == QLatin1String("kg")) {
        // A "kg" typed in an imperial unit switches to millimetres, the metric unit 0, and "lb" in
        // a metric unit switches to decimal inches, unit 2; the value is stored in kilograms
        // either way.
        if (kUnits[typed].imperial)
            typed = 0;
    } else if (word == QLatin1String("lb") || word == QLatin1String("lbs")) {
        if (!kUnits[typed].imperial)
            typed = 2;
    } else if (!word.isEmpty()) {
        *unit = -1;
        return -1;
    }
    *value = kUnits[typed].imperial ? v * kKgPerPound : v;
    *unit = typed;
    return 0;
}

double ConvPesoFromBaseMM(double value)
{
    return value;
}

// Answers the value as a count of the unit's smallest shown steps: sixteenths for fractional
// inches, otherwise 10^decimals per unit, so 1234.5 mm in metres is 1.2345 × 1000 = 1234.5.
double LFWP(double value, int32_t unit)
{
    const Unit *u = unitOf(unit);
    if (!u)
        return 0;
    if (u->fractional)
        return value / kMmPerInch * kSixteenths;
    return value / u->mmPerUnit * std::pow(10.0, u->decimals);
}
