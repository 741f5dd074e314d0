/*
 * Keeps what a configuration allows: a field chain checked against the known keys, and each
 * field's allowed values, either single or filed under a node keyed by the values path and keys
 * path of earlier fields joined by Joiner. It also keeps each field's neighbours in the chains.
 */
#include "importer/core/values.h"

#include "importer/core/settingsstore.h"

namespace gridwell {

bool clsTreeField::Define(const QString &sKey, const QString &sTreeFld, const TextList &cKeys)
{
    // The key is stored even when the chain is refused; every part is checked before any is
    // appended, so on false the chain is unchanged.
    m_key = sKey;
    if (sTreeFld.isEmpty())
        return false;
    const QStringList parts = sTreeFld.split(settingsStore().DataSeparator(kNoChangeMarker));
    for (const QString &part : parts)
        if (part.isEmpty() || !cKeys.contains(part))
            return false;
    m_chain.append(parts);
    return true;
}

void clsValue::AddArrayItemsToSingles(const QStringList &items)
{
    for (const QString &item : items)
        Add(item, QString(), QString());
}

bool clsValue::Add(const QString &sItem, const QString &sFldsValues, const QString &sFldsKeys)
{
    // An empty values path files the item as a single, keyed by itself; the keys path is then
    // ignored.
    if (sFldsValues.isEmpty())
        return m_singles.add(sItem, sItem);
    const QString path = sFldsValues + Joiner() + sFldsKeys;
    std::shared_ptr<clsTreeValue> *node = m_trees.find(path);
    if (!node) {
        auto made = std::make_shared<clsTreeValue>();
        made->Define(path);
        if (!m_trees.add(made, path))
            return false;
        node = m_trees.find(path);
    }
    // False when the item is empty or already under this path.
    return (*node)->Add(sItem);
}

TextList clsValue::ItemsOf(const QString &sFldsValues, const QString &sFldsKeys) const
{
    const auto *node = m_trees.find(sFldsValues + Joiner() + sFldsKeys);
    return node ? (*node)->Childrens() : TextList();
}

bool clsValue::Contains(const QString &sValue, const QString &sFldsValues, const QString &sFldsKeys) const
{
    if (sFldsValues.isEmpty())
        return m_singles.contains(sValue);
    const auto *node = m_trees.find(sFldsValues + Joiner() + sFldsKeys);
    return node && (*node)->Childrens().contains(sValue);
}

void clsDepField::AddPrev(const QList<qint32> &cPosPrev, const QStringList &cFldKeyPrev)
{
    Q_ASSERT(cFldKeyPrev.size() >= cPosPrev.size());
    // Positions and keys are paired entry by entry; keys beyond the last position are left out.
    for (qsizetype i = 0; i < cPosPrev.size() && i < cFldKeyPrev.size(); ++i) {
        m_prevPositions.append(cPosPrev[i]);
        m_prevKeys.append(cFldKeyPrev[i]);
    }
}

void clsDepField::AddNext(const QList<qint32> &cPosNext, const QStringList &cFldKeyNext)
{
    Q_ASSERT(cFldKeyNext.size() >= cPosNext.size());
    for (qsizetype i = 0; i < cPosNext.size() && i < cFldKeyNext.size(); ++i) {
        m_nextPositions.append(cPosNext[i]);
        m_nextKeys.append(cFldKeyNext[i]);
    }
}

void clsDepField::GetDataPrev(QList<qint32> &cPosPrev, QStringList &cFldKeyPrev) const
{
    cPosPrev = m_prevPositions;
    cFldKeyPrev = m_prevKeys;
}

void clsDepField::GetDataNext(QList<qint32> &cPosNext, QStringList &cFldKeyNext) const
{
    cPosNext = m_nextPositions;
    cFldKeyNext = m_nextKeys;
}

QString BuildPath(const QStringList &elements)
{
    const QString sep = settingsStore().DataSeparator(kNoChangeMarker);
    QString path;
    // Each element is followed by the separator: were it ;, A and B would give A;B;, and no
    // element gives the empty text.
    for (const QString &e : elements)
        path += e + sep;
    return path;
}

} // namespace gridwell
