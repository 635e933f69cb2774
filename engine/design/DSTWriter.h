#pragma once
// Tajima DST machine files: a 512-byte text header, 3-byte balanced-ternary
// stitch records, the end record and A1 00 00.
#include "engine/core/wkBuffer.h"

class PESData;

// The whole file, or an empty buffer when the design has no colour blocks.
// Moves the design by the home position and recalculates it.
wkBuffer PES_CreateDSTBuffer(PESData* design);
// The stitch records with the end record; the number of records before the
// end record goes to recordCount when it is not null.
wkBuffer PES_createDSTStitch(PESData* design, int* recordCount);
// Appends one record; flags is a stitch type (16 end, 1 or 2 jump or trim,
// 4 colour change).
void PES_dstEncodeRecord(wkBuffer& out, int x, int y, int flags);
unsigned char PES_dstSetBit(int bit);
