// Trees from outside: (id, parent) pairs as a table holds them (repeated keys, missing
// parents, cycles), then edits and moves. Any input must end with a whole tree that a
// walk covers without looping, and without a crash.
#include "report/dictionary/treeengine.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace {

// Reads the input a byte at a time; zero once it is used up.
struct Reader {
    const uint8_t *data;
    size_t size;
    size_t pos = 0;
    bool more() const { return pos < size; }
    int byte() { return pos < size ? data[pos++] : 0; }
    // Keys from a small range, so that they repeat and refer to each other.
    int key() { return byte() % 40 - 4; }
};

// Every node below root is reached once and its parent pointer agrees.
size_t checkShape(const TXTreeNode *root, size_t limit)
{
    size_t count = 0;
    std::vector<const TXTreeNode *> stack{root};
    while (!stack.empty()) {
        const TXTreeNode *node = stack.back();
        stack.pop_back();
        for (int i = 0; i < node->Children().Count(); ++i) {
            const TXTreeNode *child = node->Children().Items(i);
            if (child->Parent() != node || child->GetIndex() != i || ++count > limit)
                std::abort();
            stack.push_back(child);
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in{data, size};
    TXTreeEngine engine;
    engine.SetCreationOrder(static_cast<TXTreeCreationOrder>(in.byte() % 4));
    engine.SetAlignSpareToRoot(in.byte() & 1);
    engine.SetCheckChildren(in.byte() & 1);
    engine.BeginLoad(true);
    const int pairs = in.byte() % 64;
    for (int i = 0; i < pairs; ++i) {
        const int id = in.key();
        engine.AddNodeByID(id, in.key());
    }
    engine.EndLoad();

    auto node = [&]() -> TXTreeNode * {
        const int pick = in.byte();
        if (pick == 255)
            return engine.VirtualRoot();
        return engine.FindNodeByID(pick % 40 - 4);
    };
    for (int step = 0; step < 200 && in.more(); ++step) {
        switch (in.byte() % 16) {
        case 0: engine.First(); break;
        case 1: engine.Next(); break;
        case 2: engine.Prior(); break;
        case 3: engine.Last(); break;
        case 4: engine.NextLevel(); break;
        case 5: engine.PrevLevel(); break;
        case 6: engine.NextSibling(); break;
        case 7: engine.PrevSibling(); break;
        case 8: engine.DeleteTree(node(), nullptr); break;
        case 9: engine.CopyTree(node(), node(), nullptr); break;
        case 10: engine.CopyChildren(node(), node(), nullptr); break;
        case 11: engine.MoveTree(node(), node(), nullptr); break;
        case 12: engine.MoveChildren(node(), node(), nullptr); break;
        case 13: engine.DuplicateTree(node(), nullptr); break;
        case 14: engine.AddChild(node()); break;
        case 15: engine.SelectByID(in.key()); break;
        }
        // Copies double the tree; keep it small.
        if (engine.GetNodeCount() > 4000)
            engine.Clear();
    }

    const size_t nodes = size_t(engine.GetNodeCount());
    if (engine.VirtualRoot())
        checkShape(engine.VirtualRoot(), nodes);
    if (engine.SpareRoot())
        checkShape(engine.SpareRoot(), nodes);
    // A walk in tree order ends, visiting each node once.
    std::unordered_set<const TXTreeNode *> seen;
    TXTreeNode *previous = nullptr;
    for (TXTreeNode *n = engine.First(); n && n != previous; previous = n, n = engine.Next())
        if (!seen.insert(n).second || seen.size() > nodes)
            std::abort();
    engine.Clear();
    if (engine.GetNodeCount() != 0)
        std::abort();
    return 0;
}
