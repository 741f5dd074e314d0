#pragma once
// The comparisons a user picks to filter on a field: name, display text, the SQL
// condition template ("@f" the field, "@1"/"@2" the values), the field types each
// applies to and the kind of value it takes; and the 70 defaults.
#include "platform/data/fieldtype.h"
#include "report/dictionary/dbstructerror.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

/// A set over the 42 platform field types.
class TAppliedTypes {
public:
    TAppliedTypes() = default;
    TAppliedTypes(std::initializer_list<data::FieldType> types)
    {
        for (data::FieldType t : types)
            include(t);
    }
    static TAppliedTypes fromMask(quint64 mask)
    {
        TAppliedTypes s;
        s.m_mask = mask & ((quint64(1) << data::fieldTypeCount) - 1);
        return s;
    }
    quint64 mask() const { return m_mask; }
    bool contains(data::FieldType t) const { return m_mask & bit(t); }
    void include(data::FieldType t) { m_mask |= bit(t); }
    void exclude(data::FieldType t) { m_mask &= ~bit(t); }
    TAppliedTypes operator|(const TAppliedTypes &o) const { return fromMask(m_mask | o.m_mask); }
    bool operator==(const TAppliedTypes &) const = default;

private:
    static quint64 bit(data::FieldType t) { return quint64(1) << int(t); }
    quint64 m_mask = 0;
};

/// The optional operator pairs.
enum class TExOperator { xoInList, xoStartsWith, xoContains, xoBetween };
/// A set of TExOperator, one bit per member.
class TExOperators {
public:
    TExOperators() = default;
    TExOperators(std::initializer_list<TExOperator> members)
    {
        for (TExOperator m : members)
            m_bits |= 1u << int(m);
    }
    static TExOperators all()
    {
        return {TExOperator::xoInList, TExOperator::xoBetween, TExOperator::xoStartsWith, TExOperator::xoContains};
    }
    bool contains(TExOperator m) const { return m_bits & (1u << int(m)); }
    unsigned bits() const { return m_bits; }
    static TExOperators fromBits(unsigned bits)
    {
        TExOperators s;
        s.m_bits = bits & 15u;
        return s;
    }
    bool operator==(const TExOperators &) const = default;

private:
    unsigned m_bits = 0;
};

/// One comparison.
class TDSOperator {
public:
    /// Unique key, compared case-insensitively.
    QString Name;
    QString DisplayName;
    /// The SQL Server condition template (stored under "SQLName").
    QString SQLExpr;
    /// The word joining the two values of a two-value operator ("and").
    QString ValFormat;
    /// The type of the compared expression; ftUnknown means the field's own type.
    data::FieldType ExprType = data::FieldType::ftUnknown;
    TValueKind ValueKind = TValueKind::vkScalar;
    /// The field types the operator is offered for (set B at creation).
    TAppliedTypes AppliedTypes = defaultAppliedTypes();

    /// Set B: the value of a new operator.
    static TAppliedTypes defaultAppliedTypes();
};

/// One of the 70 default operators, with what the engines render in its place.
struct TDefaultOperator {
    const char *name;
    const char *displayText;
    /// The stored template, byte for byte.
    const char *sqlTemplate;
    /// The joining word ("and") or empty.
    const char *valFormat;
    TAppliedTypes appliesTo;
    TValueKind valueKind;
    /// When set: the exchange that SQL Server runs instead of the stored template
    /// (year boundaries, date parts, safe conversion); SQLite starts from it too.
    const char *sqlServerForm;
    /// When set: what SQLite runs; otherwise the server's form with the date-part
    /// names quoted for the functions registered on the connection.
    const char *sqliteForm;
    /// The optional pair the operator belongs to, or -1.
    int exOperator;
};

/// The 70 default operators in their row order (which is also their creation order).
const QList<TDefaultOperator> &DefaultOperators();
/// The default row of that name (case ignored), nullptr when none.
const TDefaultOperator *FindDefaultOperator(const QString &name);
/// The 70 "name=display text" rows of DefOperators.
QStringList DefaultOperatorRows();
