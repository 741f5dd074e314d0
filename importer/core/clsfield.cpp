/*
 * Turns the text of a field definition into a field's properties and reads remembered column lists
 * into its column mapping. Define stores the key and order and then hands the text to
 * ParseFieldDefinition. That parser takes its data and length separators from the settings store,
 * so its result depends on the store's current settings.
 */
#include "importer/core/clsfield.h"

#include "importer/core/settingsstore.h"
#include "importer/core/texthelpers.h"

namespace gridwell {

bool clsField::Define(const QString &sKey, const QString &sFld, qint32 lOrd)
{
    m_key = sKey;
    m_order = lOrd;
    return ParseFieldDefinition(sFld, *this);
}

qint16 clsField::ColumnsAdded(const QString &sColumns, QString &sLast)
{
    // Cleared first, so a blank text leaves it empty.
    sLast.clear();
    const QString text = sColumns.trimmed();
    if (text.isEmpty())
        return ColumnsSize();
    // "[ 3 ][ 5 ]" splits into "[ 3 ", "[ 5 " and an empty tail, which is skipped; mid(1) drops
    // the '[' before the number is read, and sLast ends as "[ 5 ]".
    const QStringList parts = text.split(QLatin1Char(']'));
    qint16 added = 0;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        sLast = part + QLatin1Char(']');
        ColumnAdd(LeadingInt16(part.mid(1).trimmed(), false));
        ++added;
    }
    return added;
}

bool ParseFieldDefinition(const QString &definition, clsField &field)
{
    SettingsStore &store = settingsStore();
    const QString sep = store.DataSeparator(kNoChangeMarker);
    // Three extra separators make sure at least four parts exist, so parts 0 to 2 can be read even
    // for empty text.
    const QStringList parts = (definition + sep + sep + sep).split(sep);

    field.setName(parts.at(0).isEmpty() ? QStringLiteral(" ") : parts.at(0));
    field.setIsUnivoque(parts.at(2).trimmed().toUpper() == QLatin1String("KEY"));

    QString spec = parts.at(1).trimmed().toUpper();
    field.setIsOptional(false);
    field.setIsWeakFormatCheck(false);
    // Only one prefix is taken: "OWN5" loses the O, then W is taken as the type, which is unknown,
    // so the field becomes text with no length.
    if (spec.startsWith(QLatin1Char('O'))) {
        field.setIsOptional(true);
        spec.remove(0, 1);
    } else if (spec.startsWith(QLatin1Char('W'))) {
        field.setIsWeakFormatCheck(true);
        spec.remove(0, 1);
    }

    const QString type = spec.isEmpty() ? QStringLiteral("S") : spec.left(1);
    QString length = spec.mid(1);
    // An unknown type letter falls back to text, and its length is dropped.
    if (type != QLatin1String("S") && type != QLatin1String("N") && type != QLatin1String("_")) {
        field.setFType(QStringLiteral("S"));
        length.clear();
    } else {
        field.setFType(type);
    }

    qint16 total = 0;
    // Stays -1 when the definition gives no length.
    qint16 decimals = -1;
    if (!length.isEmpty()) {
        const QString lengthSep = store.LengthSeparator(kNoChangeMarker);
        const qsizetype at = lengthSep.isEmpty() ? -1 : length.indexOf(lengthSep);
        if (at < 0) {
            // With no length separator, "N10" gives a width of 10 and 0 decimals.
            total = LeadingInt16(length);
            decimals = 0;
        } else {
            const qint16 whole = LeadingInt16(length.left(at));
            QString rest = length.mid(at + lengthSep.size());
            const qsizetype next = rest.indexOf(lengthSep);
            if (next >= 0)
                rest.truncate(next);
            decimals = LeadingInt16(rest);
            const qint32 sum = qint32(whole) + decimals + 1;
            // One character is added for the decimal point: if the separator is ',', "N8,2" gives
            // 8 + 2 + 1 = 11. The width is 0 when the whole part is not positive or the sum would
            // overflow qint16.
            total = whole > 0 && sum <= 32767 ? static_cast<qint16>(sum) : qint16(0);
        }
    }
    field.setTotalLength(total);
    field.setDecimals(decimals);

    // A number with 0 decimals gets "0" and one with 2 gets "0.00"; text fields and numbers with
    // no length get no format.
    QString format;
    if (field.IsANumber() && decimals == 0)
        format = QStringLiteral("0");
    else if (field.IsANumber() && decimals > 0)
        format = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    field.setNformat(format);
    return true;
}

} // namespace gridwell
