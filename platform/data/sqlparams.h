#pragma once
// Statement parameters written ":NAME" in SQL text. The text is rewritten once with "?"
// placeholders; values travel beside it, so they never become SQL.
#include "platform/data/variant.h"

#include <QString>
#include <QStringList>

#include <vector>

class QSqlQuery;

namespace data {

/// One parameter. Unassigned (an Empty value) differs from an assigned Null: the caller
/// can tell whether a value was given, and both are sent as Null.
struct SqlParam {
    QString name;
    Variant value;
    bool isAssigned() const { return !value.isEmpty(); }
};

/// The parameters of a statement, by name (case ignored), in order of first use.
class SqlParams {
public:
    /// Parses text: ":NAME" outside quotes, brackets and comments names a parameter
    /// ("::" is a literal colon). Values of same-named parameters are kept.
    void parse(const QString &text);
    /// The text with each parameter replaced by "?".
    const QString &positionalText() const { return m_positional; }

    int count() const { return static_cast<int>(m_params.size()); }
    SqlParam &at(int i) { return m_params.at(static_cast<size_t>(i)); }
    const SqlParam &at(int i) const { return m_params.at(static_cast<size_t>(i)); }
    /// The parameter named so, or nullptr.
    SqlParam *find(const QString &name);
    const SqlParam *find(const QString &name) const;
    /// As find, raising DatabaseError "Parameter 'x' not found" when there is none.
    SqlParam &byName(const QString &name);
    /// True when every parameter has a value.
    bool allAssigned() const;
    /// Copies the values of same-named parameters of other.
    void assignValues(const SqlParams &other);

    /// Binds the values in placeholder order to a prepared query.
    void bindTo(QSqlQuery &query) const;
    /// The values in placeholder order (Null for unassigned ones).
    QVariantList positionalValues() const;

private:
    std::vector<SqlParam> m_params;
    std::vector<int> m_order; // parameter index of each placeholder
    QString m_positional;
};

} // namespace data
