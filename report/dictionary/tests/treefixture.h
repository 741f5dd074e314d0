#pragma once
// Helpers of the tree tests: a tree written as text, loading from (id, parent) pairs,
// and a log that handlers and visitors write into.
#include "report/dictionary/treeengine.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failed checks.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace treetest {

using Pairs = std::vector<std::pair<int, int>>;

/// The children of node as "1(2(4) 3) 5": IDs in order, children in brackets.
inline QString shape(const TXTreeNode *node)
{
    if (!node)
        return QString();
    QStringList parts;
    for (int i = 0; i < node->Children().Count(); ++i) {
        const TXTreeNode *child = node->Children().Items(i);
        QString text = QString::number(child->GetID());
        if (child->Children().Count() > 0)
            text += QLatin1Char('(') + shape(child) + QLatin1Char(')');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

/// The tree below the virtual root.
inline QString shape(const TXTreeEngine &engine)
{
    return shape(engine.VirtualRoot());
}

/// Loads the pairs (id, parent; parent -1 for top level) in one BeginLoad/EndLoad.
inline void load(TXTreeEngine &engine, const Pairs &pairs)
{
    engine.BeginLoad(true);
    for (const auto &[id, parent] : pairs)
        engine.AddNodeByID(id, parent);
    engine.EndLoad();
}

/// IDs of the nodes a walk selects with step until it stops moving.
template <class Step>
QString walk(TXTreeEngine &engine, Step step)
{
    QStringList ids;
    TXTreeNode *previous = engine.GetSelected();
    for (int guard = 0; guard < 1000; ++guard) {
        TXTreeNode *node = step();
        if (!node || node == previous)
            break;
        ids << QString::number(node->GetID());
        previous = node;
    }
    return ids.join(QLatin1Char(' '));
}

/// Records what a visitor is told, as "B V1 E V2 E L L E".
class LogVisitor : public IXTreeVisitor {
public:
    bool QueryInterface(const QUuid &, void **) override { return false; }
    void BeginBrowse() override { log << QStringLiteral("B"); }
    void EndBrowse() override { log << QStringLiteral("End"); }
    void EnterLevel() override { log << QStringLiteral("E"); }
    void LeaveLevel() override { log << QStringLiteral("L"); }
    void VisitNode(TXTreeNode *node) override { log << QStringLiteral("V%1").arg(node->GetID()); }
    QString text() const { return log.join(QLatin1Char(' ')); }
    QStringList log;
};

} // namespace treetest
