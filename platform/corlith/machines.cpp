// Machines in memory: the two tables, their getters and setters, and the optimiser's
// machine table that the report pushes the chosen machine's capabilities into.
#include "platform/corlith/corlith_machines.h"
#include "platform/corlith/logging.h"
#include "platform/corlith/machinepark.h"
#include "platform/corlith/setupstate.h"

#include <QFile>
#include <QLoggingCategory>


namespace corlith {

namespace {

// Holds all machine state in one static: the lazily read tables, the last value for each optimiser
// capability index 0..63, the angle limits, and every push, kept in calls for tests.
struct MachineState {
    MachineTables tables;
    QString loadedFrom; // the file the tables came from; empty before the first read
    bool loaded = false;
    std::vector<TabCncCall> calls;
    std::array<std::int32_t, 64> tabCnc{};
    double catAngMin = 0, catAngMax = 0;
};

MachineState &state()
{
    static MachineState s;
    return s;
}

// The tables of the current settings folder, read when the folder changed.
MachineTables &tables()
{
    // The path is resolved again on every access, so changing the settings folder reloads the
    // tables on the next call. The result is ignored because loadMachinesFile logs failures and
    // leaves the tables empty.
    MachineState &s = state();
    const QString path = resolveInSettings(QStringLiteral("machines.json"));
    if (!s.loaded || path != s.loadedFrom)
        (void)loadMachinesFile(path);
    return s.tables;
}

const Machine *machineAt(std::int32_t table, std::int32_t slot)
{
    MachineTables &t = tables();
    // Any table id other than machines or park gives null.
    const std::vector<std::optional<Machine>> *list =
        table == CORLITH_TABLE_MACHINES ? &t.machines : table == CORLITH_TABLE_PARK ? &t.park : nullptr;
    // Out-of-range slots and null (empty) slots both give nullptr, which every getter and setter
    // treats as "no machine".
    if (!list || slot < 0 || slot >= static_cast<std::int32_t>(list->size()) || !(*list)[slot])
        return nullptr;
    return &*(*list)[slot];
}

Machine *mutableMachineAt(std::int32_t table, std::int32_t slot)
{
    // The tables are non-const storage, so setters can share machineAt's range and empty-slot
    // checks.
    return const_cast<Machine *>(machineAt(table, slot));
}

} // namespace

sys::Result<int> loadMachinesFile(const QString &path)
{
    MachineState &s = state();
    // The state is marked loaded and the tables are cleared before the file is opened. On any
    // failure the tables therefore stay empty, and tables() does not retry the same path.
    s.loaded = true;
    s.loadedFrom = path;
    s.tables = MachineTables{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const auto e = sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("machines file not readable"), path);
        qCWarning(lcCorlith).noquote() << e.toString() << "- the machine park is empty";
        return e;
    }
    auto parsed = parseMachinesFile(file.readAll());
    if (!parsed) {
        const auto e = parsed.error().withContext(QStringLiteral("machines file %1").arg(path));
        qCWarning(lcCorlith).noquote() << e.toString() << "- the machine park is empty";
        return e;
    }
    s.tables = std::move(*parsed);
    int count = 0;
    // Counts the non-null slots of both tables. For example, machines [m, null, m] with park [m]
    // gives 3.
    for (const auto *list : {&s.tables.machines, &s.tables.park}) {
        for (const auto &m : *list)
            count += m ? 1 : 0;
    }
    return count;
}

// Answers a copy, so later pushes do not change a list already taken.
std::vector<TabCncCall> tabCncCalls() { return state().calls; }
void clearTabCncCalls() { state().calls.clear(); }

} // namespace corlith

using corlith::machineAt;
using corlith::mutableMachineAt;

// The count includes empty slots, so it is the upper bound for slot numbers.
CORLITH_API int32_t GetNumMacchine(void)
{
    return static_cast<int32_t>(corlith::tables().machines.size());
}

CORLITH_API int32_t GetNumParcoMacchine(void)
{
    return static_cast<int32_t>(corlith::tables().park.size());
}

namespace {
// Generated from the same macro as kFields, so fi_name is the field's index in Machine's arrays.
enum FieldIndex {
#define CORLITH_FIELD_ENUM(name, kind, size, getter, setter) fi_##name,
    CORLITH_MACHINE_FIELDS(CORLITH_FIELD_ENUM)
#undef CORLITH_FIELD_ENUM
};
} // namespace

// The getter returns a pointer into the stored bytes, valid until that field is set again or the
// tables reload; an empty slot gives "". The setter treats null as empty text, cuts to size bytes,
// and ignores empty slots.
#define CORLITH_DEFINE_STR(name, kind, size, getter, setter) \
    CORLITH_API const char *getter(int32_t table, int32_t slot) \
    { \
        const corlith::Machine *m = machineAt(table, slot); \
        return m ? m->texts[fi_##name].constData() : ""; \
    } \
    CORLITH_API void setter(int32_t table, int32_t slot, const char *value) \
    { \
        if (corlith::Machine *m = mutableMachineAt(table, slot)) \
            m->texts[fi_##name] = QByteArray(value ? value : "").left(size); \
    }
// For an empty slot the ID_REC getter answers -1 and every other integer answers 0, so callers can
// tell an empty slot from ID 0.
#define CORLITH_DEFINE_INT(name, kind, size, getter, setter) \
    CORLITH_API int32_t getter(int32_t table, int32_t slot) \
    { \
        const corlith::Machine *m = machineAt(table, slot); \
        return m ? m->ints[fi_##name] : (fi_##name == fi_ID_REC ? -1 : 0); \
    } \
    CORLITH_API void setter(int32_t table, int32_t slot, int32_t value) \
    { \
        if (corlith::Machine *m = mutableMachineAt(table, slot)) \
            m->ints[fi_##name] = value; \
    }
#define CORLITH_DEFINE_FLT(name, kind, size, getter, setter) \
    CORLITH_API double getter(int32_t table, int32_t slot) \
    { \
        const corlith::Machine *m = machineAt(table, slot); \
        return m ? m->reals[fi_##name] : 0.0; \
    } \
    CORLITH_API void setter(int32_t table, int32_t slot, double value) \
    { \
        if (corlith::Machine *m = mutableMachineAt(table, slot)) \
            m->reals[fi_##name] = value; \
    }
// The kind token is pasted onto CORLITH_DEFINE_ to choose the STR, INT or FLT macro.
#define CORLITH_DEFINE_FIELD(name, kind, size, getter, setter) CORLITH_DEFINE_##kind(name, kind, size, getter, setter)
CORLITH_MACHINE_FIELDS(CORLITH_DEFINE_FIELD)

CORLITH_API void SetTabCNCField(int32_t index, int32_t value)
{
    auto &s = corlith::state();
    // An index outside 0..63 is not stored, but the call is still recorded below.
    if (index >= 0 && index < static_cast<int32_t>(s.tabCnc.size()))
        s.tabCnc[index] = value;
    s.calls.push_back({corlith::TabCncCall::What::Field, index, static_cast<double>(value)});
}

CORLITH_API void SetTabCNC_CatAngMin(double value)
{
    auto &s = corlith::state();
    s.catAngMin = value;
    s.calls.push_back({corlith::TabCncCall::What::CatAngMin, 0, value});
}

CORLITH_API void SetTabCNC_CatAngMax(double value)
{
    auto &s = corlith::state();
    s.catAngMax = value;
    s.calls.push_back({corlith::TabCncCall::What::CatAngMax, 0, value});
}

// Answers bit 0 of code as 1 or 0.
CORLITH_API int32_t cncIS_POST_TRAVERSI(int32_t code)
{
    return (code & 1) != 0 ? 1 : 0;
}
