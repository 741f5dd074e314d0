#pragma once
// Material types: the C interface. Each type has an id (stored in jobs) and a
// description, which is also the language key of its text (section "GLOBAL").
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

/// The description of the type at list index i (0, 1, 2 ...) into buf; -1 past the end.
/// Buffers follow the rules of corlith_setup.h.
CORLITH_API int32_t GetDescrTipoMat(int32_t index, char *buf, int32_t size);

/// The list index of a type id; -1 for an unknown id.
CORLITH_API int32_t GetIndexFromTipoMat(int32_t id);

/// The id of the type at a list index; -1 for an index outside the list (-1 included).
CORLITH_API int32_t GetIdTipoMat(int32_t index);
