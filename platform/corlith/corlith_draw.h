#pragma once
// Layout drawing and hit test: the C interface of the support library.
//
// A layout is drawn to scale into a rectangle of a painter: the sheet, its trims, the
// cut tree's strips (level 1 along X, level 2 along Y, and so on alternating), the
// pieces with their position labels and the waste between them. The leaves of the cut
// tree, in depth-first order, are the layout's pieces: each placement stands for
// CountA x CountB consecutive leaves. The last drawing of each cut tree is kept so
// that a point of it can be hit-tested. User-interface thread only.
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

/// Drawing mask bits of PrintElab.
enum CorlithDrawMask {
    CORLITH_DRAW_OFFCUT = 1,      ///< hatch the waste and offcut areas
    CORLITH_DRAW_TRAVERSI = 2,    ///< draw the first-level (cross) cuts bold
    CORLITH_DRAW_TAGLI = 4,       ///< draw the cut lines of the deeper levels
    CORLITH_DRAW_ERRORS = 8,      ///< cross out pieces whose cell does not match their size
    CORLITH_DRAW_SHAPE = 16,      ///< print the shape name of shaped pieces
    CORLITH_DRAW_MONO = 32,       ///< black on white, no fill colours
    CORLITH_DRAW_MULTIPLE = 64,   ///< mark how many sheets are cut with the layout
    CORLITH_DRAW_CUTSIZES = 128,  ///< write the size of each first-level strip below the sheet and of each
                                  ///< second-level one in its top left corner, inside the rectangle
    CORLITH_DRAW_NODISPLAY = 256, ///< draw nothing; only the hit-test map is made
};

/// Draws `layout` (a LayoutRec of `job`) into the rectangle left, top, right, bottom
/// (painter coordinates) of `painter`, a QPainter*. `reserved` is unused (0). Sets the
/// layout's DrawnFlag to 1. Answers 0, or -1 when painter, layout or job is null.
CORLITH_API int32_t PrintElab(void *painter, void *layout, void *root, void *job, int32_t reserved, uint32_t mask,
                              int32_t left, int32_t top, int32_t right, int32_t bottom);

/// The deepest cut node of `cutTree` under the point x, y (painter coordinates of the
/// last drawing of that tree), or null when the tree was never drawn or the point lies
/// outside its pieces and strips.
CORLITH_API void *QueryFromScreenTAGLIO(void *cutTree, int32_t x, int32_t y);

/// The hit-test mode: 0 = off, above 0 = QueryFromScreenTAGLIO answers (1 by default).
CORLITH_API int32_t GetModeTovra(void);

/// Sets the hit-test mode (hosts and tests).
CORLITH_API void SetModeTovra(int32_t mode);
