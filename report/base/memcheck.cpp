/*
 * Compares the record sizes this library expects with those the support library reports, once at
 * load time and again on demand. A fixed table gives the expected sizes. CompareRecordSizes walks
 * kinds 1 to 61 through a MemCheckSource, so tests can replace the support library's answers.
 */
#include "report/base/memcheck.h"
#include "report/base/logging.h"

#include "platform/corlith/corlith_job.h"
#include "platform/system/prompt.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {


// Kinds are scanned from 1 up to this value, but only kinds listed in the table below are
// compared.
constexpr std::int32_t HighestKind = 61;

struct ExpectedSize {
    std::int32_t kind, size;
};

constexpr ExpectedSize ExpectedSizes[] = {
    {1, 144}, {2, 912}, {3, 456}, {4, 396}, {5, 308}, {6, 92}, {7, 36}, {8, 60},
    {10, 20}, {12, 32}, {17, 116}, {18, 124}, {19, 148}, {20, 148}, {23, 608}, {24, 24},
    {33, 40}, {34, 96}, {42, 32}, {43, 168}, {44, 548}, {45, 84}, {46, 88}, {48, 248},
    {49, 24},
};

// The load-time comparison; its outcome is not used, the exports repeat it.
[[maybe_unused]] const std::int32_t loadTimeCheck = CheckSizeOfMEM();

} // namespace

std::int32_t PSizeOfMEM(std::int32_t kind)
{
    // Linear search. A kind absent from the table answers 0, which CompareRecordSizes treats as
    // not compared.
    for (const ExpectedSize &e : ExpectedSizes)
        if (e.kind == kind)
            return e.size;
    return 0;
}

std::int32_t CompareRecordSizes(const MemCheckSource &source, bool ask)
{
    for (std::int32_t kind = 1; kind <= HighestKind; ++kind) {
        const std::int32_t p = PSizeOfMEM(kind);
        if (p <= 0)
            continue;
        const std::int32_t c = source.size(kind);
        // For example, kind 1 expects 144; a reported 150 builds "Internal Memory
        // Error:1:<description> [P:144 <--> C:150]".
        if (c == p)
            continue;
        const QString text = QStringLiteral("Internal Memory Error:%1:%2 [P:%3 <--> C:%4]")
                                 .arg(kind)
                                 .arg(source.description(kind))
                                 .arg(p)
                                 .arg(c);
        if (!ask) {
            qCWarning(lcBase).noquote() << text;
            continue;
        }
        const sys::PromptButton answer =
            sys::showMessage(sys::PromptKind::Error, QStringLiteral("Error"), text,
                             sys::PromptButton::Abort | sys::PromptButton::Ignore, sys::PromptButton::Abort);
        // Abort ends the scan at this kind; Ignore goes on to the next mismatch.
        if (answer == sys::PromptButton::Abort)
            return kind;
    }
    return 0;
}

MemCheckSource supportLibrarySizes()
{
    // Descriptions arrive as UTF-8 C strings and are converted for the message text.
    return MemCheckSource{
        [](std::int32_t kind) { return CSizeOfMEM(kind); },
        [](std::int32_t kind) { return QString::fromUtf8(CDescOfMEM(kind)); },
    };
}

std::int32_t CheckSizeOfMEM()
{
    // Before an application object exists no dialog can be shown.
    return CompareRecordSizes(supportLibrarySizes(), QCoreApplication::instance() != nullptr);
}

std::int32_t StartUpMemCheck()
{
    return CompareRecordSizes(supportLibrarySizes(), true);
}
