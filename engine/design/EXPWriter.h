#pragma once
// Melco EXP machine files: stitch records only, no header and no trailer.
#include "engine/core/wkBuffer.h"

class PESData;

// The records of the whole design; empty when it has no blocks.
wkBuffer PES_CreateEXPBuffer(PESData* design);
// Appends one record: type 4 colour change, 1 or 2 jump, 16 nothing, else a stitch.
void PES_expEncode(wkBuffer& out, char dx, char dy, int type);
