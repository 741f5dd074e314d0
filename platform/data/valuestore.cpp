#include "platform/data/valuestore.h"

#include <mutex>

namespace data::valueblocks {

namespace {

// About the rows of a few hundred thousand records of ten fields.
constexpr size_t kMaxKept = 1024;

struct Kept {
    std::mutex mutex;
    std::vector<void *> blocks;
};

// Never destroyed: datasets of static lifetime may give blocks back at exit.
Kept &kept()
{
    static Kept *k = new Kept;
    return *k;
}

} // namespace

void *take()
{
    Kept &k = kept();
    {
        std::lock_guard lock(k.mutex);
        if (!k.blocks.empty()) {
            void *b = k.blocks.back();
            k.blocks.pop_back();
            return b;
        }
    }
    return ::operator new(kBytes);
}

void give(void *block)
{
    Kept &k = kept();
    {
        std::lock_guard lock(k.mutex);
        if (k.blocks.size() < kMaxKept) {
            k.blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace data::valueblocks
