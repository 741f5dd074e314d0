#pragma once
// Machines: the machine table (kind 11) and the machine park (kind 12) as numbered
// slots, read field by field; the capabilities of the chosen machine pushed in for the
// optimiser. The tables come from "machines.json" in the settings folder, read on first
// use and again when the settings folder changes. Texts are UTF-8 and stay valid until
// the tables are read again.
#include "platform/corlith/corlith_api.h"
#include "platform/corlith/machinefields.h"

#include <stdint.h>

/// Table kinds.
#define CORLITH_TABLE_MACHINES 11
#define CORLITH_TABLE_PARK 12
/// Slots per table.
#define CORLITH_MACHINE_SLOTS 1001

/// Number of slots of the machine table, empty ones included.
CORLITH_API int32_t GetNumMacchine(void);
/// Number of slots of the machine park, empty ones included.
CORLITH_API int32_t GetNumParcoMacchine(void);

// One getter and one setter per field of the table, taking (table kind, slot). Getters
// answer -1 for ID_REC of an empty or unknown slot, else 0, 0.0 or "" there.
#define CORLITH_DECLARE_STR(name, kind, size, getter, setter) \
    CORLITH_API const char *getter(int32_t table, int32_t slot); \
    CORLITH_API void setter(int32_t table, int32_t slot, const char *value);
#define CORLITH_DECLARE_INT(name, kind, size, getter, setter) \
    CORLITH_API int32_t getter(int32_t table, int32_t slot); \
    CORLITH_API void setter(int32_t table, int32_t slot, int32_t value);
#define CORLITH_DECLARE_FLT(name, kind, size, getter, setter) \
    CORLITH_API double getter(int32_t table, int32_t slot); \
    CORLITH_API void setter(int32_t table, int32_t slot, double value);
#define CORLITH_DECLARE_FIELD(name, kind, size, getter, setter) \
    CORLITH_DECLARE_##kind(name, kind, size, getter, setter)
CORLITH_MACHINE_FIELDS(CORLITH_DECLARE_FIELD)
#undef CORLITH_DECLARE_FIELD
#undef CORLITH_DECLARE_STR
#undef CORLITH_DECLARE_INT
#undef CORLITH_DECLARE_FLT

/// Sets capability index of the optimiser's machine table (the chosen machine).
CORLITH_API void SetTabCNCField(int32_t index, int32_t value);
/// Minimum and maximum angle of concatenated cuts of the chosen machine, in degrees.
CORLITH_API void SetTabCNC_CatAngMin(double value);
CORLITH_API void SetTabCNC_CatAngMax(double value);
/// True (1) when a machine's service-data code asks for cross-bar post-processing
/// (bit 1 of the code), else 0.
CORLITH_API int32_t cncIS_POST_TRAVERSI(int32_t code);
