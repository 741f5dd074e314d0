#pragma once
// Walks of record chains that end at a loop. The job file cannot link a record back into
// its own chain, but the C interface can; every walk over a chain or tree goes through a
// LoopGuard, so such a chain is walked once and the loop is logged instead of hanging.
#include "platform/corlith/corlith_api.h"
#include "platform/corlith/recordstore.h"

#include <unordered_set>

namespace corlith {

/// Remembers the records one walk has met. One guard may cover several chains, such as
/// all the levels of one cut tree.
class CORLITH_EXPORT LoopGuard {
public:
    /// walk names the walk in the logged error.
    explicit LoopGuard(const char *walk) : m_walk(walk) {}

    /// True the first time a record is met; false for null and for a record met before,
    /// which logs the loop (once per guard).
    bool enter(const void *record);
    /// True once a record was met twice.
    bool looped() const { return m_looped; }

private:
    const char *m_walk;
    std::unordered_set<const void *> m_seen;
    bool m_looped = false;
};

/// Calls visit(record) for each record of the chain from head, in order, each once.
template <class Visit>
void forEachRecord(void *head, LoopGuard &guard, Visit &&visit)
{
    for (void *record = head; guard.enter(record); record = nextRecord(record))
        visit(record);
}

} // namespace corlith
