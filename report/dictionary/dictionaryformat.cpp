#include "report/dictionary/dictionaryformat.h"

QString DictionaryFlagText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString AppliedTypesText(const TAppliedTypes &types)
{
    QString out;
    for (int i = 0; i < data::fieldTypeCount; ++i)
        if (types.contains(data::FieldType(i)))
            out += data::fieldTypeName(data::FieldType(i)) + u',';
    return out;
}
