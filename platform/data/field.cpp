/*
 * Converts incoming values to a field's stored type and formats stored values as text, with Field
 * acting as the per-column accessor over its dataset. Writes run setText, then applyText, then
 * setValue. setValue skips conversion when the value already has the stored type and otherwise
 * runs convertToFieldType, whose parse and range checks throw DatabaseError; the result goes to
 * the dataset's writeValue. Reads run value(), which calls the dataset's readValue or, for lookup
 * fields, looks up another dataset keyed by this dataset's field values; the asX getters and
 * text() build on value(). storedTypeOf fixes, per field type, which QMetaType a value must carry
 * to skip conversion.
 */
#include "platform/data/field.h"

#include "platform/data/databaseerror.h"
#include "platform/data/dataset.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace data {

namespace {

// Thrown for values that cannot be parsed or converted for the field's class; range failures build
// their own message below.
[[noreturn]] void notValid(const Variant &value, const char *what, const QString &fieldName)
{
    throw DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                            .arg(value.toString(), QLatin1String(what), fieldName));
}

// Bool counts as a number, so true converts to 1 for numeric fields.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Text or number to a double; false when it is neither.
bool toReal(const QVariant &v, double &out)
{
    if (isNumber(v)) {
        out = v.toDouble();
        return true;
    }
    // Strings and byte arrays are trimmed and parsed in the C locale: " 2.5 " gives 2.5, while
    // text that does not parse or gives a non-finite result fails.
    if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(out);
    }
    return false;
}

// Returns the upper bound and writes the lower: ftSmallint -32768..32767, ftWord 0..65535, every
// other integer type the signed 32-bit range.
qint64 integerRange(FieldType type, qint64 &low)
{
    switch (type) {
    case FieldType::ftSmallint: low = -32768; return 32767;
    case FieldType::ftWord: low = 0; return 65535;
    default: low = std::numeric_limits<qint32>::min(); return std::numeric_limits<qint32>::max();
    }
}

} // namespace

int storedTypeOf(FieldType type)
{
    // The type a value must already carry for setValue to store it unconverted; UnknownType means
    // every write goes through convertToFieldType.
    switch (valueClassOf(type)) {
    case ValueClass::Text: return QMetaType::QString;
    case ValueClass::Integer:
        // Narrower types check their range on every write.
        return type == FieldType::ftInteger || type == FieldType::ftAutoInc ? QMetaType::Int : QMetaType::UnknownType;
    case ValueClass::LargeInteger: return QMetaType::LongLong;
    case ValueClass::Real: return QMetaType::Double;
    case ValueClass::Boolean: return QMetaType::Bool;
    case ValueClass::DateTime: return QMetaType::QDateTime;
    case ValueClass::Bytes: return QMetaType::QByteArray;
    case ValueClass::None: break;
    }
    return QMetaType::UnknownType;
}

Variant convertToFieldType(FieldType type, int size, const Variant &value, const QString &fieldName)
{
    // Null or empty input returns unchanged whatever the field type.
    if (value.isNullOrEmpty())
        return value;
    const QVariant &v = value.toQVariant();
    switch (valueClassOf(type)) {
    case ValueClass::Text: {
        QString s = v.toString();
        const bool sized = type == FieldType::ftString || type == FieldType::ftFixedChar
                        || type == FieldType::ftWideString || type == FieldType::ftFixedWideChar;
        // Only the four sized text types truncate, and only with a positive size: size 5 turns
        // "Hello world" into "Hello".
        if (sized && size > 0 && s.size() > size)
            s.truncate(size);
        return Variant(s);
    }
    case ValueClass::Integer:
    case ValueClass::LargeInteger: {
        qint64 n = 0;
        if (v.metaType().id() == QMetaType::LongLong) {
            // What databases hand out for every integer column.
            n = *static_cast<const qint64 *>(v.constData());
        } else if (v.metaType().id() == QMetaType::QString) {
            bool ok = false;
            // Text must be a whole integer after trimming: " 42 " gives 42, "4.5" raises.
            n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                notValid(value, "integer", fieldName);
        } else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
            const double d = v.toDouble();
            // The bound keeps the cast within qint64; 2.5 becomes 2 and 3.5 becomes 4.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                notValid(value, "integer", fieldName);
            n = static_cast<qint64>(std::nearbyint(d)); // halves to even, as the platform rounds
        } else if (isNumber(v)) {
            n = v.toLongLong();
        } else {
            notValid(value, "integer", fieldName);
        }
        // Large integers keep the full 64-bit value with no further range check.
        if (valueClassOf(type) == ValueClass::LargeInteger)
            return Variant(n);
        qint64 low = 0;
        const qint64 high = integerRange(type, low);
        // For ftWord, -1 raises with the allowed range 0 to 65535 in the message.
        if (n < low || n > high)
            throw DatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                    .arg(n).arg(fieldName).arg(low).arg(high));
        return Variant(static_cast<int>(n));
    }
    case ValueClass::Real: {
        double d = 0;
        if (!toReal(v, d))
            notValid(value, "floating point", fieldName);
        return Variant(d);
    }
    case ValueClass::Boolean: {
        // Any nonzero number is true; text is matched case-insensitively after trimming, so " TRUE
        // " and "f" convert, while "yes" raises.
        if (isNumber(v))
            return Variant(v.toDouble() != 0);
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("1"))
            return Variant(true);
        if (s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("0"))
            return Variant(false);
        notValid(value, "boolean", fieldName);
    }
    case ValueClass::DateTime: {
        if (v.metaType().id() == QMetaType::QDateTime)
            return value;
        // A date becomes its start of day; a time alone is joined to the fixed base date given
        // here.
        if (v.metaType().id() == QMetaType::QDate)
            return Variant(QVariant(v.toDate().startOfDay()));
        if (v.metaType().id() == QMetaType::QTime)
            return Variant(QVariant(QDateTime(QDate(1899, 12, 30), v.toTime())));
        // Text is tried as an ISO date-time first, then as an ISO date at start of day; anything
        // else raises.
        const QString s = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (!dt.isValid())
            notValid(value, "date and time", fieldName);
        return Variant(QVariant(dt));
    }
    case ValueClass::Bytes:
        // Any value is taken in its byte array form.
        return Variant(QVariant(v.toByteArray()));
    case ValueClass::None:
        break;
    }
    return value;
}

void Field::setFieldKind(FieldKind kind)
{
    // The kind can change only while the dataset is closed or the field has none.
    if (m_dataSet && m_dataSet->isActive())
        throw DatabaseError(QStringLiteral("Cannot change the kind of field '%1' of an open dataset").arg(m_name));
    m_kind = kind;
}

Field::Field(const QString &name, FieldType type, int size, FieldKind kind)
    : m_name(name), m_type(type), m_size(size), m_kind(kind), m_storedType(storedTypeOf(type))
{
    const ValueClass vc = valueClassOf(type);
    // Integer, large integer and real classes align right, all others left.
    m_alignment = vc == ValueClass::Integer || vc == ValueClass::LargeInteger || vc == ValueClass::Real
                      ? FieldAlignment::Right
                      : FieldAlignment::Left;
}

Field::~Field() = default;

DataSet *Field::lookupDataSet() const { return m_lookupDataSet.data(); }

void Field::setLookup(DataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                      const QString &resultField)
{
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_lookupResultField = resultField;
}

Variant Field::lookupValue() const
{
    // Null when the field has no dataset, no lookup dataset, or the lookup dataset is closed; also
    // null when a named key field is missing here.
    if (!m_dataSet || !m_lookupDataSet || !m_lookupDataSet->isActive())
        return Variant::null();
    QVariantList keys;
    for (const QString &name : m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field *f = m_dataSet->findField(name.trimmed());
        if (!f)
            return Variant::null();
        // Key values come from this dataset's current fields in list order and pair by position
        // with the lookup key fields; lookup raises when the two counts differ.
        keys.append(f->value().toQVariant());
    }
    return m_lookupDataSet->lookup(m_lookupKeyFields, keys, m_lookupResultField);
}

Variant Field::value() const
{
    // Lookup fields never read the dataset's own storage.
    if (m_kind == FieldKind::fkLookup)
        return lookupValue();
    if (!m_dataSet)
        return Variant();
    return m_dataSet->readValue(*this);
}

void Field::setValue(const Variant &value)
{
    if (!m_dataSet)
        throw DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(m_name));
    // A value already of the stored type (and short enough) needs no conversion.
    const int t = value.typeId();
    // Skips conversion when the value already has the stored type; a string for a sized text field
    // must also fit. For an ftString field of size 10, a 3-character string is written as is,
    // while a 12-character one is converted and so cut to 10.
    if (t == m_storedType && t != QMetaType::UnknownType
        && (t != QMetaType::QString || m_size <= 0 || valueClassOf(m_type) != ValueClass::Text
            || static_cast<const QString *>(value.toQVariant().constData())->size() <= m_size))
        m_dataSet->writeValue(*this, value);
    else
        m_dataSet->writeValue(*this, convertToFieldType(m_type, m_size, value, m_name));
}

QString Field::asString() const { return value().toString(); }
int Field::asInteger() const { return value().toInt(); }
qint64 Field::asLargeInt() const { return value().toLongLong(); }
double Field::asFloat() const { return value().toDouble(); }
bool Field::asBoolean() const { return value().toBool(); }

QDateTime Field::asDateTime() const
{
    const Variant v = value();
    // Null reads as an invalid QDateTime rather than a converted default.
    return v.isNullOrEmpty() ? QDateTime() : v.toQVariant().toDateTime();
}

QString Field::text(bool displayText) const
{
    QString t = getText(displayText);
    // The handler may rewrite the text; const_cast lets it take the field as non-const from this
    // const method.
    if (m_onGetText)
        m_onGetText(const_cast<Field &>(*this), t, displayText);
    return t;
}

QString Field::getText(bool displayText) const
{
    const Variant v = value();
    if (v.isNullOrEmpty())
        return QString();
    switch (valueClassOf(m_type)) {
    case ValueClass::Real:
        // Display text uses the field's format and precision, a negative precision meaning
        // shortest; edit text always uses the shortest 'g' form.
        if (displayText)
            return QString::number(v.toDouble(), m_format,
                                   m_precision < 0 ? QLocale::FloatingPointShortest : m_precision);
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case ValueClass::Boolean:
        // These words convert back through the Boolean case of convertToFieldType, which
        // lowercases them.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueClass::DateTime: {
        const QDateTime dt = v.toQVariant().toDateTime();
        // ftDate shows only the date, ftTime only the time, other date-time types both.
        if (m_type == FieldType::ftDate)
            return dt.date().toString(Qt::ISODate);
        if (m_type == FieldType::ftTime)
            return dt.time().toString(QStringLiteral("hh:mm:ss"));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case ValueClass::Bytes:
        // Byte values show a fixed placeholder instead of their content.
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

void Field::setText(const QString &text)
{
    // A set-text handler replaces the default conversion entirely; nothing is stored unless the
    // handler writes the value itself.
    if (m_onSetText)
        m_onSetText(*this, text);
    else
        applyText(text);
}

void Field::applyText(const QString &text)
{
    // Empty text clears a non-text field instead of failing conversion; for text fields it goes to
    // setValue like any other string.
    if (text.isEmpty() && valueClassOf(m_type) != ValueClass::Text)
        clear();
    else
        setValue(Variant(text));
}

} // namespace data
