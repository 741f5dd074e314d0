// The support library's own catalogue of record kinds 1 to 61: sizes, descriptions,
// and which fields are texts and owned chains (freed with their record). Kinds the job
// store does not fill keep sizes of their own for the size check.
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

#include <array>
#include <string>

namespace corlith {

namespace {
using namespace rec;

constexpr int MainOwned[] = {main::CurrentJob};
constexpr int JobTexts[] = {job::FilePath, job::Description, job::MaterialCode};
constexpr int JobOwned[] = {job::FirstSheet, job::FirstPiece, job::FirstLayout};
constexpr int SheetTexts[] = {sheet::MaterialDescription, sheet::Rack};
constexpr int PieceTexts[] = {piece::PositionText, piece::Customer, piece::Order, piece::Shape,
                              piece::Note, piece::Rack, piece::PieceId, piece::CompositeMaterial};
constexpr int LayoutOwned[] = {layout::FirstPlacement, layout::CutTree};
constexpr int CutNodeOwned[] = {cutnode::FirstChild};
constexpr int SetupTexts[] = {setupnode::Name, setupnode::Value};
constexpr int SetupOwned[] = {setupnode::FirstChild};

std::array<KindInfo, KindCount> buildCatalogue()
{
    std::array<KindInfo, KindCount> kinds{};
    static const std::array<std::string, KindCount> names = [] {
        std::array<std::string, KindCount> n;
        for (int kind = 1; kind <= KindCount; ++kind)
            n[std::size_t(kind - 1)] = "RECORD " + std::to_string(kind);
        return n;
    }();
    for (int kind = 1; kind <= KindCount; ++kind) {
        kinds[std::size_t(kind - 1)].size = 16;
        kinds[std::size_t(kind - 1)].description = names[std::size_t(kind - 1)].c_str();
    }
    auto set = [&](int kind, int size, const char *description) -> KindInfo & {
        KindInfo &k = kinds[kind - 1];
        k.size = size;
        k.description = description;
        return k;
    };
    set(KindMain, 144, "MAIN").ownedChains = MainOwned;
    KindInfo &jobKind = set(KindJob, 912, "JOB");
    jobKind.texts = JobTexts;
    jobKind.ownedChains = JobOwned;
    set(KindSheet, 456, "SHEET FORMAT").texts = SheetTexts;
    set(KindLayout, 396, "LAYOUT").ownedChains = LayoutOwned;
    set(KindPiece, 308, "PIECE").texts = PieceTexts;
    set(KindPlacement, 92, "PLACEMENT");
    KindInfo &setup = set(KindSetupNode, 28, "SETUP NODE");
    setup.texts = SetupTexts;
    setup.ownedChains = SetupOwned;
    set(KindCutNode, 24, "CUT NODE").ownedChains = CutNodeOwned;
    // Kinds the job store does not build keep the sizes the library has for them.
    const struct { int kind, size; } others[] = {
        {7, 36}, {8, 60}, {10, 20}, {12, 32}, {17, 116}, {18, 124}, {19, 148}, {20, 148},
        {23, 608}, {33, 40}, {34, 96}, {42, 32}, {43, 168}, {44, 548}, {45, 84}, {46, 88},
        {48, 248}, {49, 24},
    };
    for (const auto &o : others)
        kinds[std::size_t(o.kind - 1)].size = o.size;
    return kinds;
}
} // namespace

const KindInfo *kindInfo(int kind)
{
    static const std::array<KindInfo, KindCount> catalogue = buildCatalogue();
    if (kind < 1 || kind > KindCount)
        return nullptr;
    return &catalogue[std::size_t(kind - 1)];
}

} // namespace corlith
