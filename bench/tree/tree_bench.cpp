// Loading a tree from (id, parent) pairs that arrive in random order (children often
// before their parents) and walking it in tree order, beside a lower bound that only
// sorts the same pairs into a child index (std::vector) and walks that.
#include "bench/common/pairedrun.h"
#include "report/dictionary/treeengine.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// A random recursive tree: node i hangs under a random earlier node, one in a hundred is
// a top-level node; the pairs are then shuffled, or left in key order (as a table read
// by its key gives them).
const Pairs &pairs(int n, bool shuffled)
{
    static std::vector<std::pair<int, Pairs>> cache;
    const int tag = shuffled ? n : -n;
    for (const auto &entry : cache)
        if (entry.first == tag)
            return entry.second;
    std::mt19937 random(20261216);
    Pairs p;
    p.reserve(n);
    for (int id = 1; id <= n; ++id) {
        const bool top = id == 1 || random() % 100 == 0;
        p.emplace_back(id, top ? -1 : 1 + int(random() % unsigned(id - 1)));
    }
    if (shuffled)
        std::shuffle(p.begin(), p.end(), random);
    cache.emplace_back(tag, std::move(p));
    return cache.back().second;
}

// Bytes the allocator has handed out and not yet got back.
size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Seconds spent by ours in each phase, summed over the iterations.
struct Phases {
    double add = 0, resolve = 0, walk = 0, free = 0;
};

// Ours: the engine loads the pairs, then First and Next visit every node.
size_t loadAndWalk(const Pairs &p, size_t &bytes, Phases &phases)
{
    const size_t before = heapBytes();
    double t = bench::cpuSeconds();
    auto lap = [&](double &into) {
        const double now = bench::cpuSeconds();
        into += now - t;
        t = now;
    };
    size_t visited = 0;
    {
        TXTreeEngine engine;
        engine.BeginLoad(true);
        for (const auto &[id, parent] : p)
            engine.AddNodeByID(id, parent);
        lap(phases.add);
        engine.EndLoad();
        lap(phases.resolve);
        bytes = heapBytes() - before;
        for (TXTreeNode *node = engine.First(), *previous = nullptr; node && node != previous;
             previous = node, node = engine.Next())
            ++visited;
        lap(phases.walk);
    }
    lap(phases.free);
    return visited;
}

// Bound: the pairs sorted by parent into one child index, walked in pre-order.
size_t sortAndWalk(const Pairs &p, size_t &bytes)
{
    const size_t before = heapBytes();
    const int n = int(p.size());
    Pairs byParent = p;
    std::stable_sort(byParent.begin(), byParent.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
    // first[k]: where the children of parent k start (k = 0 stands for top level).
    std::vector<int> first(size_t(n) + 2, 0);
    for (const auto &pair : byParent)
        ++first[size_t(pair.second < 0 ? 0 : pair.second) + 1];
    for (size_t k = 1; k < first.size(); ++k)
        first[k] += first[k - 1];
    bytes = heapBytes() - before;
    size_t visited = 0;
    std::vector<std::pair<int, int>> stack{{0, first[0]}}; // (parent, next child position)
    while (!stack.empty()) {
        auto &[parent, pos] = stack.back();
        if (pos == first[size_t(parent) + 1]) {
            stack.pop_back();
            continue;
        }
        const int child = byParent[size_t(pos++)].first;
        ++visited;
        stack.emplace_back(child, first[size_t(child)]);
    }
    return visited;
}

void BM_TreeLoadAndWalk(benchmark::State &state)
{
    const Pairs &p = pairs(int(state.range(0)), state.range(1) != 0);
    size_t oursBytes = 0, boundBytes = 0, oursVisited = 0, boundVisited = 0;
    Phases phases;
    bench::paired(
        state, [&] { benchmark::DoNotOptimize(oursVisited = loadAndWalk(p, oursBytes, phases)); },
        [&] { benchmark::DoNotOptimize(boundVisited = sortAndWalk(p, boundBytes)); });
    if (oursVisited != p.size() || boundVisited != p.size())
        state.SkipWithError("a walk missed nodes");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ours_MB"] = double(oursBytes) / (1024.0 * 1024.0);
    state.counters["bound_MB"] = double(boundBytes) / (1024.0 * 1024.0);
    state.counters["mem_ratio"] = boundBytes ? double(oursBytes) / double(boundBytes) : 0;
    state.counters["peak_MB"] = bench::peakMegabytes();
    const double perIteration = 1e3 / double(state.iterations());
    state.counters["add_ms"] = phases.add * perIteration;
    state.counters["resolve_ms"] = phases.resolve * perIteration;
    state.counters["walk_ms"] = phases.walk * perIteration;
    state.counters["free_ms"] = phases.free * perIteration;
    // Per node, so that 100k and 1M can be compared for linear growth.
    state.counters["ours_ns_per_node"] = state.counters["ours_ms"] * 1e6 / double(state.range(0));
}

BENCHMARK(BM_TreeLoadAndWalk)
    ->ArgNames({"nodes", "shuffled"})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    // Once the nodes no longer fit in the cache, the cost per node must stay flat.
    ->Args({2000000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
