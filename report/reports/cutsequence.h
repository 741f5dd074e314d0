#pragma once
// The cut-sequence table printed under a layout: one row per cut of the layout's cut
// tree, in the column of the cut's depth, then compressed into runs and staircases.
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace optreport {

/// Columns X, Y, Z, V, W, Q and R of the table.
inline constexpr int kCutColumns = 7;

/// One row of the table: seven texts, empty where unused.
using CutRow = std::array<QString, kCutColumns>;

/// The rows of one layout's table, in print order.
using CutTable = std::vector<CutRow>;

/// Turns a cut position (tenths of a millimetre) into the text of its cell.
using CutTextFormatter = std::function<QString(int position)>;

/// Puts the row of a cut at level (1 for the first level) at the end of rows. Cuts
/// deeper than the last column go into the last column, their text preceded by their
/// level and ": ", so that they cannot be read as cuts of the last level.
void appendCutRow(CutTable &rows, int level, QString text);

/// Appends one row per cut of the tree from root and its siblings: depth first, a cut
/// before the cuts inside it, siblings in list order. Tree gives the links of a node
/// handle: `Node`, `isNull(n)`, `firstChild(n)`, `nextSibling(n)`, `position(n)`.
/// Walks without recursion, so any depth is safe.
template <typename Tree>
void appendCutRows(CutTable &rows, const Tree &tree, typename Tree::Node root, const CutTextFormatter &format)
{
    std::vector<typename Tree::Node> parents;
    typename Tree::Node node = root;
    while (!tree.isNull(node)) {
        appendCutRow(rows, static_cast<int>(parents.size()) + 1, format(tree.position(node)));
        const typename Tree::Node child = tree.firstChild(node);
        if (!tree.isNull(child)) {
            parents.push_back(node);
            node = child;
            continue;
        }
        for (;;) {
            const typename Tree::Node sibling = tree.nextSibling(node);
            if (!tree.isNull(sibling)) {
                node = sibling;
                break;
            }
            if (parents.empty()) {
                node = sibling;
                break;
            }
            node = parents.back();
            parents.pop_back();
        }
    }
}

/// Compresses the table in place: each run of equal rows becomes its first row with the
/// run's length + " *" before its first text; then a row whose text starts one column
/// right of the previous row's last text is folded into that row (a staircase).
void compressCutRows(CutTable &rows);

/// The compressed table of the tree from root (a null root gives no rows).
template <typename Tree>
CutTable buildCutTable(const Tree &tree, typename Tree::Node root, const CutTextFormatter &format)
{
    CutTable rows;
    appendCutRows(rows, tree, root, format);
    compressCutRows(rows);
    return rows;
}

} // namespace optreport
