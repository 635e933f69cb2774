#pragma once
// Singer XXX machine files: a 256-byte header, stitch records and a trailer
// with the thread colours.
#include "engine/core/wkBuffer.h"

class PESData;

wkBuffer PES_CreateXXXBuffer(PESData* design);
// The stitch records; adds the number of normal records to stitchCount.
wkBuffer PES_CreateXXXStitchBuffer(PESData* design, int& stitchCount);
// Appends one record: type 1 or 2 the five-byte jump, 4 or 16 nothing, else a stitch.
void PES_xxxEncode(wkBuffer& out, char dx, char dy, int type);
// Appends the colour change that starts block `block`.
void PES_xxxEncodeStop(wkBuffer& out, char block);
