// Feeds bytes to the machines file reader. What it accepts must hold to the tables'
// limits: no more slots than a table has, texts within their fields, known types only.
#include "platform/corlith/corlith_machines.h"
#include "platform/corlith/machinepark.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kSizes[CORLITH_MACHINE_FIELD_COUNT] = {
#define FUZZ_SIZE(name, kind, size, getter, setter) size,
    CORLITH_MACHINE_FIELDS(FUZZ_SIZE)
#undef FUZZ_SIZE
};

void check(const std::vector<std::optional<corlith::Machine>> &table)
{
    if (table.size() > CORLITH_MACHINE_SLOTS)
        std::abort();
    for (const auto &m : table) {
        if (!m)
            continue;
        const std::int32_t type = m->ints[6];
        if (type <= 0 || (type & ~corlith::kAllMachineTypes) != 0 || m->ints[0] < 0)
            std::abort();
        for (int i = 0; i < CORLITH_MACHINE_FIELD_COUNT; ++i) {
            if (QString::fromUtf8(m->texts[i]).size() > kSizes[i])
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto tables = corlith::parseMachinesFile(bytes);
    if (!tables) {
        if (tables.error().message.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    check(tables->machines);
    check(tables->park);
    return 0;
}
