// The dictionary's operators: the defaults, the optional pairs and the display names.
#include "report/dictionary/structure.h"

int TKCustomDBStructure::AddOperator(bool onlyIfMissing, const QString &name, const TAppliedTypes &types,
                                     const QString &valFormat, const QString &sql, const QString &displayName)
{
    // With onlyIfMissing, an existing operator of that name returns its index untouched. Through
    // IndexOfOperator, "EqualTo" finds "Equal". Otherwise a new operator is appended, the name
    // table is marked stale, and the new last index is returned.
    if (onlyIfMissing) {
        const int at = IndexOfOperator(name);
        if (at >= 0)
            return at;
    }
    auto *op = new TDSOperator;
    op->Name = name;
    op->AppliedTypes = types;
    op->ValFormat = valFormat;
    op->SQLExpr = sql;
    op->DisplayName = displayName;
    m_operators.append(op);
    m_operatorTableValid = false;
    Changed();
    return int(m_operators.size()) - 1;
}

TDSOperator *TKCustomDBStructure::GetOperator(int index) const
{
    // A bad index throws rather than returning nullptr; DeleteOperator relies on this before
    // removing anything.
    if (index < 0 || index >= m_operators.size())
        throw EKDBStructError::CreateFmt(dberr::InvalidOperatorIndex, {QString::number(index)});
    return m_operators.at(index);
}

bool TKCustomDBStructure::operatorTableCurrent() const
{
    // Current only when it was built, the count matches, and each Name still shares data and
    // length with the copy taken at build. A Name assigned another string afterwards fails this
    // test, so direct renames force a rebuild.
    if (!m_operatorTableValid || m_operatorNamesSeen.size() != size_t(m_operators.size()))
        return false;
    for (qsizetype i = 0; i < m_operators.size(); ++i) {
        const QString &now = m_operators.at(i)->Name, &seen = m_operatorNamesSeen[size_t(i)];
        if (now.constData() != seen.constData() || now.size() != seen.size())
            return false;
    }
    return true;
}

int TKCustomDBStructure::IndexOfOperator(const QString &name) const
{
    if (!operatorTableCurrent()) {
        m_operatorNamesSeen.clear();
        m_operatorAt.clear();
        for (qsizetype i = 0; i < m_operators.size(); ++i) {
            m_operatorNamesSeen.push_back(m_operators.at(i)->Name);
            m_operatorAt.try_emplace(m_operators.at(i)->Name, int(i)); // the first of a name stays
        }
        m_operatorTableValid = true;
    }
    // "EqualTo" is looked up as "Equal". Returns -1 when absent.
    const auto it = m_operatorAt.find(name == QLatin1String("EqualTo") ? QStringLiteral("Equal") : name);
    return it == m_operatorAt.end() ? -1 : it->second;
}

TDSOperator *TKCustomDBStructure::OperatorByName(const QString &name) const
{
    const int at = IndexOfOperator(name);
    return at < 0 ? nullptr : m_operators.at(at);
}

TDSOperator *TKCustomDBStructure::OperatorByNameOrCreate(const QString &name)
{
    if (TDSOperator *op = OperatorByName(name))
        return op;
    // Only Name is set here, and Changed() is not called, unlike AddOperator.
    auto *op = new TDSOperator;
    op->Name = name;
    m_operators.append(op);
    m_operatorTableValid = false;
    return op;
}

void TKCustomDBStructure::DeleteOperator(int index)
{
    TDSOperator *op = GetOperator(index);
    // Every field and the placeholder field drop the operator before it is freed, so none is left
    // pointing at it.
    for (TDSField *f : m_fields)
        f->RemoveOperator(op);
    if (m_placeholderField)
        m_placeholderField->RemoveOperator(op);
    m_operators.removeAt(index);
    m_operatorTableValid = false;
    delete op;
    Changed();
}

void TKCustomDBStructure::RemoveOperator(const QString &name)
{
    const int at = IndexOfOperator(name);
    if (at >= 0)
        DeleteOperator(at);
}

void TKCustomDBStructure::SetOperatorDisplayName(const QString &name, const QString &text)
{
    if (TDSOperator *op = OperatorByName(name))
        op->DisplayName = text;
}

QString TKCustomDBStructure::GetDefOperatorText(const QString &name) const
{
    // Rows have the form "name=text". The first row whose part before the first '=' matches
    // case-insensitively gives the rest. Example: row "Equal=is" for "equal" gives "is". No match
    // gives an empty string.
    for (const QString &row : m_defOperators) {
        const int eq = row.indexOf(u'=');
        if (eq >= 0 && QStringView(row).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return row.mid(eq + 1);
    }
    return QString();
}

void TKCustomDBStructure::SetDefOperators(const QStringList &rows)
{
    // Display names are refreshed right away, whereas ResetDefOperators only replaces the rows.
    m_defOperators = rows;
    RefreshOperatorNames();
}

void TKCustomDBStructure::ResetDefOperators()
{
    m_defOperators = DefaultOperatorRows();
}

void TKCustomDBStructure::CompleteDefOperators()
{
    // Appends "name=displayText" for each default operator that has no row yet. Existing rows,
    // customized or not, stay as they are.
    for (const TDefaultOperator &row : DefaultOperators()) {
        const QString name = QLatin1String(row.name);
        bool present = false;
        for (const QString &r : m_defOperators) {
            const int eq = r.indexOf(u'=');
            if (eq >= 0 && QStringView(r).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
                present = true;
                break;
            }
        }
        if (!present)
            m_defOperators << name + u'=' + QLatin1String(row.displayText);
    }
}

void TKCustomDBStructure::SetExOperators(TExOperators value)
{
    // An unchanged set does nothing. Otherwise pair operators are added or removed, then display
    // names refreshed.
    if (value == m_exOperators)
        return;
    m_exOperators = value;
    ApplyExOperators();
    RefreshOperatorNames();
}

namespace {

const TExOperator pairOrder[] = {TExOperator::xoInList, TExOperator::xoStartsWith, TExOperator::xoContains,
                                 TExOperator::xoBetween};

} // namespace

void TKCustomDBStructure::ApplyExOperators()
{
    // For each pair in pairOrder, its default rows are added when the pair is enabled, keeping any
    // operator of that name but resetting its ValueKind. They are removed when the pair is
    // disabled.
    for (TExOperator pair : pairOrder) {
        for (const TDefaultOperator &row : DefaultOperators()) {
            if (row.exOperator != int(pair))
                continue;
            const QString name = QLatin1String(row.name);
            if (m_exOperators.contains(pair)) {
                const int at = AddOperator(true, name, row.appliesTo, QLatin1String(row.valFormat),
                                           QLatin1String(row.sqlTemplate), GetDefOperatorText(name));
                m_operators.at(at)->ValueKind = row.valueKind;
            } else {
                RemoveOperator(name);
            }
        }
    }
}

void TKCustomDBStructure::RefreshOperatorNames()
{
    const auto &rows = DefaultOperators();
    // Rows 1 to 47: the basic operators, the optional pairs and the date parts; the
    // operators from SubQuery on keep the names they were made with.
    for (int i = 0; i < 47 && i < rows.size(); ++i) {
        const TDefaultOperator &row = rows.at(i);
        const QString name = QLatin1String(row.name);
        // Operators of a disabled pair are removed. Any other operator gets its display name from
        // the rows, an empty one when no row matches.
        if (row.exOperator >= 0 && !m_exOperators.contains(TExOperator(row.exOperator))) {
            RemoveOperator(name);
            continue;
        }
        SetOperatorDisplayName(name, GetDefOperatorText(name));
    }
}

void TKCustomDBStructure::CreateDefaultOperators(bool onlyIfMissing)
{
    for (const TDefaultOperator &row : DefaultOperators()) {
        // Rows of disabled pairs are skipped. With onlyIfMissing false, each remaining row appends
        // a new operator even if its name exists, and lookups keep finding the first.
        if (row.exOperator >= 0 && !m_exOperators.contains(TExOperator(row.exOperator)))
            continue;
        const QString name = QLatin1String(row.name);
        const int at = AddOperator(onlyIfMissing, name, row.appliesTo, QLatin1String(row.valFormat),
                                   QLatin1String(row.sqlTemplate), GetDefOperatorText(name));
        m_operators.at(at)->ValueKind = row.valueKind;
    }
}
