#pragma once
// A job of n layouts for the cursor and drawing tests: layout i cuts one piece whose
// position text is "L<i>", so a drawing tells which layouts it shows.
#include "platform/corlith/jobdata.h"

inline corlith::JobData layoutJob(int layouts)
{
    corlith::JobData job;
    job.description = QStringLiteral("Layouts");
    corlith::SheetData sheet;
    sheet.id = QStringLiteral("S");
    sheet.dimX = 20000;
    sheet.dimY = 10000;
    job.sheets.push_back(sheet);
    for (int i = 0; i < layouts; ++i) {
        corlith::PieceData piece;
        piece.id = QStringLiteral("P%1").arg(i);
        piece.positionText = QStringLiteral("L%1").arg(i);
        piece.dimX = 10000;
        piece.dimY = 5000;
        piece.required = 1;
        job.pieces.push_back(piece);
        corlith::LayoutData layout;
        layout.placements = {{i, i + 1, 1, 1}};
        layout.cutTree = {corlith::CutNodeData{10000, {corlith::CutNodeData{5000, {}}}}};
        job.layouts.push_back(layout);
    }
    return job;
}
