// Feeds arbitrary bytes to the job-file reader and, when they parse, builds and frees
// the job in memory: a bad file must give an error, never a crash or a leak.
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobfile.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    auto parsed = corlith::parseJob(bytes, QStringLiteral("fuzz.json"));
    if (!parsed) {
        if (parsed.error().message.isEmpty())
            std::abort(); // every failure must say what is wrong
        return 0;
    }
    corlith::RecordStore &store = corlith::RecordStore::instance();
    const std::size_t live = store.liveCount();
    corlith::OwnedChain job(corlith::buildJob(*parsed, QStringLiteral("fuzz.json")));
    if (!job)
        std::abort(); // a parsed job always holds its links
    // Option files share the reader: try the same bytes as one.
    (void)corlith::applyJobOptions(job.get(), bytes, QStringLiteral("OPTION.DAT"));
    job.reset();
    if (store.liveCount() != live)
        std::abort();
    return 0;
}
