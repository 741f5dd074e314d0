/*
 * A bytes field that uses custom text shows ftUniqueID and ftUniqueLookupID values as GUID text,
 * or as Latin-1 when TreatAsGUID is off, and ignores text input when its type is ftID; every other
 * case falls back to the base field.
 */
#include "report/access/xbytesfield.h"

#include "report/base/xelstrutils.h"

QString TXBytesField::getText(bool displayText) const
{
    const TFieldTypeEx type = DataTypeEx();
    if (!UsesCustomText() || (type != TFieldTypeEx::ftUniqueID && type != TFieldTypeEx::ftUniqueLookupID))
        return TXCustomField::getText(displayText);
    if (isNull())
        return QString();
    const QByteArray bytes = value().toQVariant().toByteArray();
    return m_treatAsGuid ? GUIDBytesToStr(bytes) : QString::fromLatin1(bytes);
}

void TXBytesField::applyText(const QString &text)
{
    if (UsesCustomText() && DataTypeEx() == TFieldTypeEx::ftID)
        return;
    TXCustomField::applyText(text);
}
