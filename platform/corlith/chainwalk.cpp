/*
 * Stops a record walk at null or at the first record met again, logging the loop once per guard.
 */
#include "platform/corlith/chainwalk.h"

#include "platform/corlith/logging.h"

namespace corlith {

bool LoopGuard::enter(const void *record)
{
    if (!record)
        return false;
    // insert().second is true only when the address was not yet in the set.
    if (m_seen.insert(record).second)
        return true;
    if (!m_looped)
        qCCritical(lcCorlith, "%s: the record chain loops; the walk stops where it comes round", m_walk);
    m_looped = true;
    return false;
}

} // namespace corlith
