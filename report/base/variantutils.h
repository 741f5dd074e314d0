#pragma once
// Comparisons of variants. Empty is an invalid QVariant; Null is a valid variant that
// holds no value (a database NULL, or QVariant::fromValue(nullptr)); arrays are lists.
#include <QVariant>

/// True when v is Null (not Empty).
bool VarIsNullValue(const QVariant &v);

/// False when the two lists differ in length; else true when every pair is VarEquals.
bool VarArraysEqual(const QVariantList &a, const QVariantList &b);

/// Null equals Null only, Empty Empty only; arrays compare element by element;
/// otherwise the same type and an equal value (the integer 1 is not the text "1").
bool VarEquals(const QVariant &a, const QVariant &b);

/// def when v is Null, else v.
QVariant VarIfNull(const QVariant &v, const QVariant &def);
