#pragma once
// The record sizes this library was built against, and their comparison with the
// sizes the support library reports.
#include <QString>

#include <cstdint>
#include <functional>

/// Expected size in bytes of a support-library record kind; 0 for kinds never compared.
std::int32_t PSizeOfMEM(std::int32_t kind);

/// Compares kinds 1 to 61 with the support library's sizes at library load: shows the
/// Abort/Ignore question when an application object exists, otherwise logs each
/// mismatch and goes on. Answers 0 or the kind answered Abort.
std::int32_t CheckSizeOfMEM();

/// The same comparison for the start-up of the exports; always asks.
std::int32_t StartUpMemCheck();

/// What the comparison reads from the support library (replaceable in tests).
struct MemCheckSource {
    std::function<std::int32_t(std::int32_t)> size;   ///< CSizeOfMEM
    std::function<QString(std::int32_t)> description; ///< CDescOfMEM
};

/// The comparison itself: for kinds 1 to 61 with an expected size, a size that differs
/// asks Abort or Ignore ("Internal Memory Error:kind:description [P:p <--> C:c]"), or
/// only logs it when ask is false. Answers 0 or the first kind answered Abort.
std::int32_t CompareRecordSizes(const MemCheckSource &source, bool ask);

/// The support library's sizes and descriptions.
MemCheckSource supportLibrarySizes();
