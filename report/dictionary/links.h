#pragma once
// TDSLink: a join between two tables of the dictionary, column by column; TDSPath, the
// dictionary's join path object.
#include <QList>
#include <QStringList>

class TKCustomDBStructure;
class TDSTable;

enum class TDSLinkType { ltInner, ltOuterLeft, ltOuterRight, ltOuterFull };

/// A join. Registered by the dictionary's AddLinkByRef, which owns it then.
class TDSLink {
public:
    /// No tables, empty lists, ltInner, no owner.
    TDSLink() = default;
    /// The same, made for owner (the XML reader needs it before the tables are known).
    explicit TDSLink(TKCustomDBStructure *owner) : m_owner(owner) {}
    /// Leaves the link lists of both tables and of the dictionary.
    ~TDSLink();
    TDSLink(const TDSLink &) = delete;
    TDSLink &operator=(const TDSLink &) = delete;

    TDSTable *Table1 = nullptr;
    TDSTable *Table2 = nullptr;
    /// Column names, pairwise.
    QStringList Fields1, Fields2;
    /// One comparison per pair ("=").
    QStringList Operators;
    TDSLinkType LinkType = TDSLinkType::ltInner;
    bool QuoteFields = false;

    TKCustomDBStructure *Owner() const { return m_owner; }
    void SetOwner(TKCustomDBStructure *owner) { m_owner = owner; }
    /// "=" once per entry of Fields1.
    void ApplyDefOperator();

private:
    TKCustomDBStructure *m_owner = nullptr;
};

/// The join path object; made and freed with the dictionary.
class TDSPath {
public:
    explicit TDSPath(TKCustomDBStructure *owner) : m_owner(owner) {}
    TKCustomDBStructure *Owner() const { return m_owner; }
    /// The links of the path, in order (not owned).
    QList<TDSLink *> Items;

private:
    TKCustomDBStructure *m_owner;
};
