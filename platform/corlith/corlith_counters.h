#pragma once
// Piece counters and print orders of the job in memory: the C interface of the support
// library. The Used counter of a piece (PieceRec offset 124) serves two readers:
//  - the pieces list: ClearNrUsato then NumTotPZUsed leave in it the pieces of the
//    position cut in all of the job's layouts;
//  - the layout pages: SetNrUsatoForUse then one DecreaseNrUsato per layout, in layout
//    order, leave in it the pieces of the position cut in the layouts walked so far, so
//    that a layout's piece lines read what earlier layouts cut before it is added.
// User-interface thread only.
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

/// Sets the Used counter of every piece of the list from firstPiece to 0.
CORLITH_API void ClearNrUsato(void *firstPiece);

/// Adds to the Used counter of each piece of job the pieces cut of it in all the job's
/// layouts: per placement CountA x CountB x the layout's Repetitions. Answers the number
/// added over the whole job (saturated at the 32-bit maximum); 0 for a null job.
CORLITH_API int32_t NumTotPZUsed(void *job);

/// A new list of copies of the job's pieces in print order: ascending Position, pieces
/// of equal Position in list order. The copies own copies of their texts; free the list
/// with DelAllMEM. Null for a null job or one without pieces.
CORLITH_API void *OrdXPrintPZ(void *job);

/// A new list of copies of layout's placements in print order: placements of one
/// PositionKey brought together, groups ordered by their piece's Position and then by
/// key, placements of a group in list order. Piece links are shared with the job (not
/// owned by the copies); free the list with DelAllMEM. Null when there is none.
CORLITH_API void *OrdXPrintVOL(void *layout);

/// Prepares the counters for the layout pages: Used := 0 for every piece of the list
/// from firstPiece (nothing is cut before the first layout).
CORLITH_API void SetNrUsatoForUse(void *firstPiece);

/// Counts layout as cut: adds to each placed piece's Used counter CountA x CountB x the
/// layout's Repetitions (saturated at the 32-bit limits). Nothing for a null layout.
CORLITH_API void DecreaseNrUsato(void *layout);
