/*
 * Formats the values that both writers share. Flags become "1" or "0", and applied-type sets
 * become type names in ordinal order, each ending with a comma. Field groups are returned without
 * the templates group and ordered by name.
 */
#include "report/dictionary/dictionaryformat.h"

#include "report/dictionary/structure.h"

#include <algorithm>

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

QList<const TDSFieldGroup *> SortedFieldGroups(const TKCustomDBStructure &dict)
{
    QList<const TDSFieldGroup *> groups;
    for (const TDSFieldGroup *g : const_cast<TKCustomDBStructure &>(dict).FieldGroups())
        if (g->GroupName.value().compare(TemplatesGroupName(), Qt::CaseInsensitive) != 0)
            groups << g;
    // stable_sort keeps groups whose names differ only in case in list order. For example, "b",
    // "A", "a" sort to "A", "a", "b".
    std::stable_sort(groups.begin(), groups.end(), [](const TDSFieldGroup *a, const TDSFieldGroup *b) {
        return a->GroupName.value().compare(b->GroupName.value(), Qt::CaseInsensitive) < 0;
    });
    return groups;
}
