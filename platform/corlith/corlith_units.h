#pragma once
// Units of measure: the C interface. A unit is an index: 0 millimetres, 1 metres,
// 2 decimal inches, 3 fractional inches (to 1/16"); 100 and above is a second form
// of the index minus 100 and behaves the same. System units: lengths in millimetres,
// areas in square metres, weights in kilograms. Texts are UTF-8; buffers follow the
// rules of corlith_setup.h. Numbers are written with the decimal separator of the
// application's locale and read with either "." or ",".
#include "platform/corlith/corlith_api.h"

#include <stdint.h>

/// The user's unit: GenGen/UMDef of the options through GetUM(..., 1); 0 when unset.
CORLITH_API int32_t GetUMDef(void);

/// The unit of a code ("MM", "M", "INCH", "FRAC"; mode 1) or a description (mode 2),
/// ignoring case; -1 when none.
CORLITH_API int32_t GetUM(const char *name, int32_t mode);

/// The description of a unit into buf; -1 for an index without a unit.
CORLITH_API int32_t GetUMDescrFromIndex(int32_t index, char *buf, int32_t size);

/// Square metres per area unit of the unit (1 or 0.09290304); 0 for a bad index.
CORLITH_API double GetUMAreaFact(int32_t unit);

/// Metres per long-length unit of the unit (1 or 0.3048); 0 for a bad index.
CORLITH_API double GetUMLengthFact(int32_t unit);

/// The C format of an area number ("%.3lf").
CORLITH_API int32_t GetUMAreaFormat(int32_t unit, char *buf, int32_t size);

/// Unit words: area ("m²", "ft²"), dimension ("mm", "m", "in"), long length ("m",
/// "ft"), weight ("kg", "lb"); -1 for a bad index.
CORLITH_API int32_t GetUMAreaPost(int32_t unit, char *buf, int32_t size);
CORLITH_API int32_t GetUMLinearPost(int32_t unit, char *buf, int32_t size);
CORLITH_API int32_t GetUMLengthPost(int32_t unit, char *buf, int32_t size);
CORLITH_API int32_t GetUMWeightPost(int32_t unit, char *buf, int32_t size);

/// "D" for a decimal unit, "F" for a fractional one.
CORLITH_API int32_t GetUMDecFrac(int32_t unit, char *buf, int32_t size);

/// A length in millimetres as text in the unit, right-aligned in 10 characters,
/// followed by " " and the unit word when flag is 1. mode is reserved (any value).
/// Answers the length of the text, -1 for a bad unit (buf then holds an empty text).
CORLITH_API int32_t CnvDimFromSysUMC(int32_t mode, int32_t unit, int32_t flag, double value,
                                     char *buf, int32_t size);

/// Reads a typed length ("12.5", "12,5 mm", "1.2 m", "3 1/2\"", "3 1/2 in", "0.5in"):
/// *value := millimetres; *unit starts as the field's unit and becomes the typed one
/// (a fraction in inches gives 3); -1 in *unit marks an invalid text. extra is reserved.
/// Answers 0, or -1 for an invalid text.
CORLITH_API int32_t CnvDimToSysUMC(const char *text, double *value, int32_t *unit, int32_t extra);

/// A weight in kilograms as text in the unit's weight unit (kg for metric units, lb
/// for inches), as CnvDimFromSysUMC.
CORLITH_API int32_t CnvWeightFromSysUMC(int32_t mode, int32_t unit, int32_t flag, double value,
                                        char *buf, int32_t size);

/// Reads a typed weight ("12.5", "12,5 kg", "3 lb"): *value := kilograms; a typed
/// word picks a unit of that weight (kg: the field's unit when metric, else 0; lb: the
/// field's unit when in inches, else 2). As CnvDimToSysUMC otherwise.
CORLITH_API int32_t CnvWeightToSysUMC(const char *text, double *value, int32_t *unit, int32_t extra);

/// A weight computed from lengths in millimetres and areas in square metres, in
/// system weight units (kilograms): the value itself.
CORLITH_API double ConvPesoFromBaseMM(double value);

/// The length in millimetres counted in the smallest step the unit shows (tenths of a
/// millimetre, millimetres for metres, thousandths of an inch, sixteenths of an inch);
/// a fractional part means the unit cannot show the length exactly. 0 for a bad unit.
CORLITH_API double LFWP(double value, int32_t unit);
