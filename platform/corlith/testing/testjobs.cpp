/*
 * Builds a small job as plain values and installs built jobs as the support library's current job
 * for the length of a test. smallJob derives its areas, cut lengths and sheet count from its own
 * sheet, pieces and layouts, so the totals agree with the placements. ScopedJob passes the data to
 * buildJob, makes the resulting record current through replaceCurrentJob, and clears the current
 * job again in its destructor. Copying is deleted, so one guard both installs and clears a job.
 */
#include "platform/corlith/testing/testjobs.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"

namespace corlith::testjobs {

namespace {
// A node with no children is a leaf of the cut tree.
CutNodeData cut(std::int32_t position, std::vector<CutNodeData> children = {})
{
    return CutNodeData{position, std::move(children)};
}

// Text fields are derived from the position so each piece gets its own strings: position 3 gives "
// 3", "ORD-103", "R3" and "ID3". One label is printed per required piece.
PieceData piece(const char *id, int position, std::int32_t dimX, std::int32_t dimY, std::int32_t required)
{
    PieceData p;
    p.id = QString::fromLatin1(id);
    p.positionText = QStringLiteral("  %1").arg(position);
    p.customer = QStringLiteral("Vetreria Rossi");
    p.order = QStringLiteral("ORD-%1").arg(100 + position);
    p.rack = QStringLiteral("R%1").arg(position);
    p.pieceId = QStringLiteral("ID%1").arg(position);
    p.position = position;
    p.dimX = dimX;
    p.dimY = dimY;
    p.required = required;
    p.labels = required;
    p.rotation = 2;
    return p;
}
} // namespace

JobData smallJob()
{
    JobData job;
    job.description = QStringLiteral("Small test job");
    job.materialCode = QStringLiteral("FLOAT4");
    job.date = QDate(2024, 3, 14);
    job.specificWeight = 25;
    job.thicknessFirst = 40;
    job.algorithm = 2;
    // Equals the two layouts' cut lengths with repetitions: 1'200'000 + 2 × 615'000 = 2'430'000.
    job.cutLength = 2'430'000;
    job.rapidMoveLength = 120'000;
    job.cutTimeA = 300;
    job.cutTimeB = 45;
    // Three sheets are used, each 32100 × 22500 = 722'250'000, giving 2'166'750'000.
    job.totalArea = 3.0 * 722'250'000.0;
    job.realArea = job.totalArea;
    // 4 × 10000 × 8000 + 6 × 6000 × 5000 + 2 × 11000 × 3000 = 320M + 180M + 66M; the pieces then
    // fill about 26.1 % of the sheets.
    job.piecesArea = 566'000'000.0;
    job.totalWasteArea = job.totalArea - job.piecesArea;
    job.piecesPercent = 100.0 * job.piecesArea / job.totalArea;
    job.totalWastePercent = 100.0 - job.piecesPercent;
    job.realPercent = 100.0;

    SheetData sheet;
    sheet.id = QStringLiteral("S1");
    sheet.materialDescription = QStringLiteral("Float 4 mm");
    sheet.rack = QStringLiteral("A1");
    sheet.dimX = 32100;
    sheet.dimY = 22500;
    sheet.trimX1 = sheet.trimY1 = sheet.trimX2 = sheet.trimY2 = 100;
    sheet.available = 10;
    sheet.position = 1;
    // One run of layout 0 plus two runs of layout 1.
    sheet.used = 3;
    sheet.area = 722'250'000.0;
    job.sheets.push_back(sheet);

    job.pieces.push_back(piece("P1", 1, 10000, 8000, 4));
    job.pieces.push_back(piece("P2", 2, 6000, 5000, 6));
    job.pieces.push_back(piece("P3", 3, 11000, 3000, 2));

    LayoutData first;
    first.repetitions = 1;
    first.area = sheet.area;
    first.cutLength = 1'200'000;
    // As the header reads them, one run cuts P1 2 × 2 and P3 1 × 2, which are exactly their
    // required 4 and 2.
    first.placements = {{0, 1, 2, 2}, {2, 3, 1, 2}};
    // The 20000 strip splits into two 8000 rows of two 10000 cells (four P1), and the 11000 strip
    // into two 3000 rows (two P3). Strips take 31000 of the 31900 left inside the trims.
    first.cutTree = {cut(20000, {cut(8000, {cut(10000), cut(10000)}), cut(8000, {cut(10000), cut(10000)})}),
                     cut(11000, {cut(3000), cut(3000)})};
    LayoutData second;
    second.repetitions = 2;
    second.area = sheet.area;
    second.cutLength = 615'000;
    second.placements = {{1, 2, 3, 1}};
    // One 6000 strip with three 5000 rows; two repetitions give P2's six.
    second.cutTree = {cut(6000, {cut(5000), cut(5000), cut(5000)})};
    job.layouts = {first, second};
    return job;
}

ScopedJob::ScopedJob(const JobData &data, const QString &filePath)
    : m_job(buildJob(data, filePath))
{
    // When buildJob answers null, the current job stays as it was.
    if (m_job)
        replaceCurrentJob(m_job);
}

ScopedJob::~ScopedJob()
{
    // This runs even when the constructor installed nothing. After it, the pointer from job()
    // refers to a freed record.
    replaceCurrentJob(nullptr);
}

void *ScopedJob::root() const
{
    return GetLMain();
}

} // namespace corlith::testjobs
