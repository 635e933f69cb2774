/*
 * Defines the size-folder table. Each row lists one font's folder numbers in ascending order and
 * is padded with zeros to kStitchGlyphSizeCount entries. Repeated rows come from local macros,
 * which are undefined right after the table so no other file sees them.
 */
#include "engine/lettering/StitchGlyphFontSizes.h"

// Rows with the same sizes are repeated: fonts 0, 1 and 7 share one set,
// fonts 15 to 35 another, font 36 has none.
#define SIZES_A \
    { 5, 7, 8, 10, 13, 15, 20, 0, 0, 0 }
#define SIZES_B \
    { 4, 5, 6, 7, 8, 10, 13, 15, 20, 0 }
#define SIZES_C \
    { 8, 10, 13, 0, 0, 0, 0, 0, 0, 0 }
#define SIZES_D \
    { 6, 7, 8, 10, 13, 15, 20, 0, 0, 0 }
#define SIZES_E \
    { 6, 8, 10, 13, 0, 0, 0, 0, 0, 0 }
#define SIZES_F \
    { 6, 8, 10, 12, 14, 0, 0, 0, 0, 0 }
#define SIZES_G \
    { 7, 10, 15, 0, 0, 0, 0, 0, 0, 0 }
#define SIZES_H \
    { 10, 13, 15, 20, 0, 0, 0, 0, 0, 0 }
#define SIZES_I \
    { 6, 8, 10, 12, 14, 16, 18, 20, 0, 0 }
#define SIZES_NONE \
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }

// Rows are font indices and columns are size indices, so fontSize[8][2] is 10 (SIZES_E). Every row
// keeps its nonzero entries before its zeros, so a scan can stop at the first 0; row 36 starts
// with 0.
const int fontSize[kStitchGlyphFontCount][kStitchGlyphSizeCount] = {
    SIZES_A, SIZES_A,    SIZES_B, SIZES_C, SIZES_C,  // 0-4
    SIZES_D, SIZES_D,    SIZES_A, SIZES_E, SIZES_C,  // 5-9
    SIZES_F, SIZES_F,    SIZES_F, SIZES_G, SIZES_H,  // 10-14
    SIZES_I, SIZES_I,    SIZES_I, SIZES_I, SIZES_I,  // 15-19
    SIZES_I, SIZES_I,    SIZES_I, SIZES_I, SIZES_I,  // 20-24
    SIZES_I, SIZES_I,    SIZES_I, SIZES_I, SIZES_I,  // 25-29
    SIZES_I, SIZES_I,    SIZES_I, SIZES_I, SIZES_I,  // 30-34
    SIZES_I, SIZES_NONE,                             // 35-36
};

#undef SIZES_A
#undef SIZES_B
#undef SIZES_C
#undef SIZES_D
#undef SIZES_E
#undef SIZES_F
#undef SIZES_G
#undef SIZES_H
#undef SIZES_I
#undef SIZES_NONE
