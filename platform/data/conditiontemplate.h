#pragma once
// Turns a condition template ("@f like '@1%'") into SQL with bound values. "@f" is the
// field's SQL, "@1" to "@9" the values: '@1' binds the value as given, '@1%', '%@1%'
// and '%@1' bind the escaped value with its wildcards and add an ESCAPE clause, an
// unquoted @1 binds a number, and (@1) takes a list (one placeholder per item) or a
// sub-query the program built. No value ever becomes SQL text.
#include "platform/data/sqldialect.h"

#include <QList>

#include <type_traits>

namespace data {

/// One value of a condition.
class ConditionValue {
public:
    enum class Kind { Scalar, List, SubQuery };

    ConditionValue() = default;
    /// A single value (text, number, date): anything a QVariant holds.
    template <typename T>
        requires std::is_constructible_v<QVariant, const T &>
    ConditionValue(const T &value) : m_scalar(value) {}
    /// A list of values for "in (@1)".
    static ConditionValue list(const QVariantList &items);
    /// A statement the program built, for "in (@1)".
    static ConditionValue subQuery(const SqlFragment &statement);

    Kind kind() const { return m_kind; }
    const QVariant &scalar() const { return m_scalar; }
    const QVariantList &items() const { return m_items; }
    const SqlFragment &statement() const { return m_statement; }

private:
    Kind m_kind = Kind::Scalar;
    QVariant m_scalar;
    QVariantList m_items;
    SqlFragment m_statement;
};

/// Renders tmpl with fieldSql for "@f" and values for "@1".."@9". Fails (Invalid) when a
/// value is missing, when an unquoted value is no number, when a list is empty, or when
/// a list or sub-query stands where one value belongs.
sys::Result<SqlFragment> renderConditionTemplate(const SqlDialect &dialect, const QString &tmpl,
                                                 const QString &fieldSql, const QList<ConditionValue> &values);

} // namespace data
