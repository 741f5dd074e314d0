#pragma once
// The constraints of an export layout on values: field chains, dependencies between
// fields, and the allowed values of a field, single or under earlier values of a chain.
#include "importer/core/keyedlist.h"

#include <QStringList>

#include <memory>

namespace gridwell {

/// A chain of dependent fields (field keys in dependency order).
class clsTreeField {
public:
    /// Stores sKey; when every part of sTreeFld (split at the data separator) is a key
    /// of cKeys, appends them to the chain as written and gives true.
    bool Define(const QString &sKey, const QString &sTreeFld, const TextList &cKeys);
    QString Key() const { return m_key; }
    const QStringList &GetData() const { return m_chain; }

private:
    QString m_key;
    QStringList m_chain;
};

/// The values allowed under one combination of earlier values.
class clsTreeValue {
public:
    void Define(const QString &sKey) { m_key = sKey; }
    QString Key() const { return m_key; }
    const TextList &Childrens() const { return m_children; }
    /// Adds sItem under itself; false when empty or present (case-insensitive).
    bool Add(const QString &sItem) { return m_children.add(sItem, sItem); }

private:
    QString m_key;
    TextList m_children;
};

/// The allowed values of one field.
class clsValue {
public:
    /// Joins the values path and the keys path into a path key.
    static QString Joiner() { return QStringLiteral("_|-|_"); }

    void Define(const QString &sKey) { m_key = sKey; }
    QString Key() const { return m_key; }
    qint32 Count() const { return CountSingles() + CountTree(); }
    qint32 CountSingles() const { return m_singles.count(); }
    qint32 CountTree() const { return m_trees.count(); }
    void AddArrayItemsToSingles(const QStringList &items);
    /// Adds a single value (empty paths) or a value under the path of earlier values.
    bool Add(const QString &sItem, const QString &sFldsValues, const QString &sFldsKeys);
    const TextList &Singles() const { return m_singles; }
    /// The values under a path; an empty list when there is no such node.
    TextList ItemsOf(const QString &sFldsValues, const QString &sFldsKeys) const;
    bool Contains(const QString &sValue, const QString &sFldsValues, const QString &sFldsKeys) const;

private:
    QString m_key;
    TextList m_singles;
    KeyedList<std::shared_ptr<clsTreeValue>> m_trees;
};

/// For one field, the fields before and after it in the chains (1-based positions
/// in the field order and keys, entry by entry).
class clsDepField {
public:
    void Define(const QString &sKey) { m_key = sKey; }
    QString Key() const { return m_key; }
    void AddPrev(const QList<qint32> &cPosPrev, const QStringList &cFldKeyPrev);
    void AddNext(const QList<qint32> &cPosNext, const QStringList &cFldKeyNext);
    void GetDataPrev(QList<qint32> &cPosPrev, QStringList &cFldKeyPrev) const;
    void GetDataNext(QList<qint32> &cPosNext, QStringList &cFldKeyNext) const;

private:
    QString m_key;
    QList<qint32> m_prevPositions;
    QStringList m_prevKeys;
    QList<qint32> m_nextPositions;
    QStringList m_nextKeys;
};

/// The values path and keys path of earlier fields: each element followed by the
/// data separator.
QString BuildPath(const QStringList &elements);

} // namespace gridwell
