#pragma once
// C++ side of Corlith's machines: the parsed machines file, loading it, and the record
// of what was pushed into the optimiser's machine table (read back by tests).
#include "platform/corlith/corlith_api.h"
#include "platform/corlith/machinefields.h"
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corlith {

/// Machine types, one bit each.
enum MachineTypeBit : std::int32_t {
    TPM_BANCO = 1, TPM_STRATIFICATO = 2, TPM_PIEGACANALINA = 4, TPM_CAM = 8, TPM_INGLESINA = 16,
    TPM_WATERJET = 32, TPM_ASM_VETROCAMERA = 64, TPM_ASM_INTERNO = 128, TPM_TAGLIO_BARRE = 256,
    TPM_TAGLIO_CERAMICA = 512,
};
/// Every known type bit.
inline constexpr std::int32_t kAllMachineTypes = 1023;

/// One machine: a value per field of the table (only the slot of the field's kind is used).
struct Machine {
    std::array<std::int32_t, CORLITH_MACHINE_FIELD_COUNT> ints{};
    std::array<double, CORLITH_MACHINE_FIELD_COUNT> reals{};
    std::array<QByteArray, CORLITH_MACHINE_FIELD_COUNT> texts{}; ///< UTF-8
};

/// Both tables; an empty slot is nullopt.
struct MachineTables {
    std::vector<std::optional<Machine>> machines;
    std::vector<std::optional<Machine>> park;
};

/// Reads a machines file's content: {"machines": [...], "park": [...]}, each entry an
/// object of field names (as the field table spells them, any case) or null for an
/// empty slot; TipoMacchina a number or a type name. Fails on bad JSON, unknown fields
/// or types, values of the wrong kind, texts longer than their field, or more slots
/// than a table holds; the error names the entry.
CORLITH_EXPORT sys::Result<MachineTables> parseMachinesFile(const QByteArray &json);

/// Replaces the tables with the file's; on failure the tables are empty and the reason
/// is logged. Answers the number of machines read.
CORLITH_EXPORT sys::Result<int> loadMachinesFile(const QString &path);

/// One call that reached the optimiser's machine table, in order.
struct TabCncCall {
    enum class What { Field, CatAngMin, CatAngMax } what = What::Field;
    std::int32_t index = 0; ///< capability index for Field
    double value = 0;
};
/// The calls since the last clear.
CORLITH_EXPORT std::vector<TabCncCall> tabCncCalls();
CORLITH_EXPORT void clearTabCncCalls();

} // namespace corlith
