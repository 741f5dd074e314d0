/*
 * Compares QVariants while keeping two kinds of missing value apart: Empty (invalid) and Null
 * (valid but null). VarEquals checks the left operand's kind first and then refuses any Empty or
 * Null on the right. Only then does it recurse into lists through VarArraysEqual or compare type
 * and value.
 */
#include "report/base/variantutils.h"

namespace {
bool isEmptyValue(const QVariant &v)
{
    return !v.isValid();
}

bool isArray(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<QVariantList>();
}
} // namespace

bool VarIsNullValue(const QVariant &v)
{
    return v.isValid() && v.isNull();
}

bool VarArraysEqual(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!VarEquals(a.at(i), b.at(i)))
            return false;
    return true;
}

bool VarEquals(const QVariant &a, const QVariant &b)
{
    if (VarIsNullValue(a))
        return VarIsNullValue(b);
    if (isEmptyValue(a))
        return isEmptyValue(b);
    if (VarIsNullValue(b) || isEmptyValue(b))
        return false;
    if (isArray(a))
        return isArray(b) && VarArraysEqual(a.toList(), b.toList());
    return a.metaType() == b.metaType() && a == b;
}

QVariant VarIfNull(const QVariant &v, const QVariant &def)
{
    return VarIsNullValue(v) ? def : v;
}
