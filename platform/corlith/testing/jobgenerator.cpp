/*
 * Builds a synthetic cutting job from a JobShape, with the seed driving an mt19937, so equal
 * shapes give equal jobs. run fills fixed job fields and then adds sheet formats, pieces and the
 * requested layouts. It then drops pieces no layout uses and computes the totals last, because
 * layouts raise the required and used counts that those steps read. All layouts share one cursor
 * into the piece list, which wraps, so each layout starts at the piece where the previous one
 * stopped.
 */
#include "platform/corlith/testing/jobgenerator.h"

#include <algorithm>
#include <random>

namespace jobgen {

namespace {

using corlith::CutNodeData;
using corlith::JobData;
using corlith::LayoutData;
using corlith::PieceData;
using corlith::PlacementData;
using corlith::SheetData;

// Margin taken from every sheet edge, so a 60000-wide format leaves 59800 usable.
constexpr std::int32_t Trim = 100;
// Formats repeat after the sixth, cycling by index.
const std::int32_t FormatSizes[][2] = {{60000, 32100}, {36000, 25500}, {32100, 22500},
                                       {45000, 32100}, {60000, 25500}, {25500, 22500}};

class Generator {
public:
    explicit Generator(const JobShape &shape) : m_shape(shape), m_random(shape.seed) {}

    JobData run()
    {
        JobData job;
        job.description = QStringLiteral("Generated job %1").arg(m_shape.seed);
        job.materialCode = QStringLiteral("FLOAT4");
        job.date = QDate(2024, 1, 1).addDays(int(m_shape.seed % 365));
        job.specificWeight = 25;
        job.thicknessFirst = 40;
        job.algorithm = 1;
        job.bladeRunoutX = job.bladeRunoutY = 20;
        job.offcutX = job.offcutY = 2000;
        makeSheets(job);
        makePieces(job);
        for (int i = 0; i < m_shape.layouts; ++i)
            job.layouts.push_back(makeLayout(job));
        dropUncutPieces(job);
        totals(job);
        return job;
    }

private:
    // Both bounds are included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void makeSheets(JobData &job)
    {
        const int formats = std::max(1, m_shape.sheetFormats);
        for (int i = 0; i < formats; ++i) {
            const auto &size = FormatSizes[i % std::size(FormatSizes)];
            SheetData s;
            s.id = QStringLiteral("S%1").arg(i + 1);
            // The first six formats get kind 1 and the repeats kind 2.
            s.kind = i < 6 ? 1 : 2;
            s.materialDescription = QStringLiteral("Float 4 mm");
            s.rack = QStringLiteral("R%1").arg(i % 9 + 1);
            s.dimX = size[0];
            s.dimY = size[1];
            s.trimX1 = s.trimY1 = s.trimX2 = s.trimY2 = Trim;
            s.position = i + 1;
            s.priority = i % 3;
            s.crossCutType = 1;
            s.area = double(s.dimX) * s.dimY;
            job.sheets.push_back(s);
        }
    }

    void makePieces(JobData &job)
    {
        static const char *const customers[] = {"Vetreria Rossi", "Serramenti Bianchi", "Glas Nord", "Cristal Sud"};
        for (int i = 0; i < std::max(1, m_shape.pieces); ++i) {
            PieceData p;
            p.id = QStringLiteral("P%1").arg(i + 1);
            p.position = i + 1;
            p.positionText = QStringLiteral("%1").arg(i + 1, 4);
            p.customer = QString::fromLatin1(customers[i % 4]);
            // The order number steps every 8 pieces, so pieces 0 to 7 get ORD-1000.
            p.order = QStringLiteral("ORD-%1").arg(1000 + i / 8);
            p.rack = QStringLiteral("C%1").arg(i % 12 + 1);
            p.pieceId = QStringLiteral("%1").arg(500000 + i);
            // Sizes run from 3000 to 15000 in steps of 100.
            p.dimX = between(30, 150) * 100;
            p.dimY = between(30, 150) * 100;
            p.rotation = i % 3 == 0 ? 0 : 2;
            p.priority = i % 4;
            job.pieces.push_back(p);
        }
    }

    /// One guillotine layout: X strips of one piece stacked in Y, the rest of a strip
    /// taken by narrower pieces behind a Z cut.
    LayoutData makeLayout(JobData &job)
    {
        LayoutData layout;
        layout.sheet = between(0, int(job.sheets.size()) - 1);
        const SheetData &sheet = job.sheets[std::size_t(layout.sheet)];
        layout.repetitions = between(1, 3);
        const std::int32_t width = sheet.dimX - 2 * Trim;
        const std::int32_t height = sheet.dimY - 2 * Trim;
        // counts holds how often each piece is cut in this layout, and order the pieces in the
        // order they were first placed.
        std::vector<std::int32_t> counts(job.pieces.size(), 0);
        std::vector<std::int32_t> order;
        std::int32_t usedX = 0;
        while (true) {
            const PieceData &p = job.pieces[m_cursor];
            // Strips go left to right until the cursor piece overflows the width left or is taller
            // than the sheet; if the first piece does not fit, the layout has no strips.
            if (usedX + p.dimX > width || p.dimY > height)
                break;
            const std::int32_t stripPiece = std::int32_t(m_cursor);
            advance(job);
            CutNodeData strip{p.dimX, {}};
            std::int32_t usedY = 0;
            // At least one row, since p.dimY <= height here. On a 60000x32100 sheet (height
            // 31900), an 8000-tall piece allows 31900 / 8000 = 3 rows, capped by a draw from 1 to
            // 4.
            const int rows = std::min<std::int32_t>(height / p.dimY, between(1, 4));
            for (int r = 0; r < rows; ++r) {
                strip.children.push_back(CutNodeData{p.dimY, {}});
                usedY += p.dimY;
            }
            place(order, counts, stripPiece, rows);
            // A narrower piece behind a Z cut in the height that is left.
            const PieceData &q = job.pieces[m_cursor];
            // q is the piece after the strip piece; with a single piece the cursor wraps back to p
            // itself, and the width test fails.
            if (q.dimX < p.dimX && usedY + q.dimY <= height) {
                place(order, counts, std::int32_t(m_cursor), 1);
                // The Z cut is a Y node of q's height holding one X child of q's width.
                strip.children.push_back(CutNodeData{q.dimY, {CutNodeData{q.dimX, {}}}});
                advance(job);
            }
            usedX += p.dimX;
            layout.cutTree.push_back(std::move(strip));
        }
        std::sort(order.begin(), order.end());
        double piecesArea = 0;
        for (std::int32_t piece : order) {
            const PieceData &p = job.pieces[std::size_t(piece)];
            layout.placements.push_back(PlacementData{piece, p.position, counts[std::size_t(piece)], 1});
            // required adds up over all layouts, as this layout's count times its repetitions.
            job.pieces[std::size_t(piece)].required += counts[std::size_t(piece)] * layout.repetitions;
            piecesArea += double(p.dimX) * p.dimY * counts[std::size_t(piece)];
        }
        job.sheets[std::size_t(layout.sheet)].used += layout.repetitions;
        layout.area = sheet.area;
        // Measured against the whole sheet including its trim margins.
        layout.wastePercent = 100.0 * (1.0 - piecesArea / sheet.area);
        // One full-height cut per strip plus the width used: 3 strips over 36000 at height 31900
        // give 95700 + 36000 = 131700.
        layout.cutLength = std::int32_t(layout.cutTree.size()) * height + usedX;
        layout.rapidMoveLength = usedX / 2;
        layout.cutTimeA = 30 + 5 * std::int32_t(order.size());
        layout.cutTimeB = 10;
        return layout;
    }

    void place(std::vector<std::int32_t> &order, std::vector<std::int32_t> &counts, std::int32_t piece, int n)
    {
        if (counts[std::size_t(piece)] == 0)
            order.push_back(piece);
        counts[std::size_t(piece)] += n;
    }

    void advance(const JobData &job) { m_cursor = (m_cursor + 1) % job.pieces.size(); }

    /// Removes pieces no layout cuts, keeping the links of the placements right.
    void dropUncutPieces(JobData &job)
    {
        // Every placement names a piece with a count above 0 and at least one repetition, so its
        // required is positive and its new index is never -1.
        std::vector<std::int32_t> newIndex(job.pieces.size(), -1);
        std::vector<PieceData> kept;
        for (std::size_t i = 0; i < job.pieces.size(); ++i) {
            if (job.pieces[i].required > 0) {
                newIndex[i] = std::int32_t(kept.size());
                kept.push_back(job.pieces[i]);
            }
        }
        job.pieces = std::move(kept);
        for (LayoutData &l : job.layouts)
            for (PlacementData &p : l.placements)
                p.piece = newIndex[std::size_t(p.piece)];
    }

    void totals(JobData &job)
    {
        for (const PieceData &p : job.pieces)
            job.piecesArea += double(p.dimX) * p.dimY * p.required;
        for (const LayoutData &l : job.layouts) {
            const SheetData &s = job.sheets[std::size_t(l.sheet)];
            job.totalArea += s.area * l.repetitions;
            // Trim per repetition is the sheet minus its inner part: 60000x32100 less 59800x31900
            // gives 18380000.
            job.trimArea += (double(s.dimX) * s.dimY - double(s.dimX - 2 * Trim) * (s.dimY - 2 * Trim)) * l.repetitions;
            job.cutLength += l.cutLength * l.repetitions;
            job.rapidMoveLength += l.rapidMoveLength * l.repetitions;
            job.cutTimeA += l.cutTimeA * l.repetitions;
            job.cutTimeB += l.cutTimeB * l.repetitions;
        }
        for (SheetData &s : job.sheets)
            s.available = s.used + 5;
        job.realArea = job.totalArea;
        job.totalWasteArea = job.totalArea - job.piecesArea;
        job.usefulWasteArea = job.totalWasteArea / 4;
        job.offcutArea = job.usefulWasteArea;
        job.soldArea = job.piecesArea;
        // Skipped when no layout adds area, which keeps the divisions away from zero.
        if (job.totalArea > 0) {
            job.piecesPercent = 100.0 * job.piecesArea / job.totalArea;
            job.trimPercent = 100.0 * job.trimArea / job.totalArea;
            job.totalWastePercent = 100.0 - job.piecesPercent;
            job.usefulWastePercent = job.totalWastePercent / 4;
            job.offcutPercent = job.usefulWastePercent;
            job.realPercent = 100.0;
        }
    }

    JobShape m_shape;
    std::mt19937 m_random;
    std::size_t m_cursor = 0;
};

} // namespace

JobData generateJob(const JobShape &shape)
{
    return Generator(shape).run();
}

} // namespace jobgen
