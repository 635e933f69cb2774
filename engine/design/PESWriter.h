#pragma once
// PES files, versions 1 and 5: the PES part (file header, one CEmbOne
// object header and one CSewSeg stitch list with its colour table), the
// PEC section, and for version 5 a trailing thread block.
//
// Both writers return the whole file, or an empty buffer (with an error
// line) for a design the format cannot hold.

#include "engine/core/wkBuffer.h"

class PESData;

// Writer flags.
constexpr int kPESFlagNoThreadBlock = 1;      // version 5 without the thread block
constexpr int kPESFlagDesignCoordinates = 2;  // PEC stitches not moved to the centre

constexpr int kPESMaxSegmentPoints = 1000;         // points per CSewSeg segment
constexpr uint16_t kPESSegmentSeparator = 0x8003;  // bytes 03 80
constexpr int kPES5MaxThreadBlockColors = 127;     // the thread block's 128-byte index table

wkBuffer PES_CreatePES1Buffer(PESData* data, int flags);
wkBuffer PES_CreatePES5Buffer(PESData* data, int flags);

// Parts of the file, each appended to buf.
void PES_encodePES1Header(wkBuffer& buf, PESData* data);
void PES_encodePES5Header(wkBuffer& buf, PESData* data);
void PES_encodeCEmbOne(wkBuffer& buf, PESData* data);
void PES_encodeCSewSegHeader(wkBuffer& buf, PESData* data);
void PES_encodeCSewSeg(wkBuffer& buf, PESData* data, int version);
int PES_encodeCSewSegSegmentBlock(wkBuffer& buf, PESData* data, int version);
void PES_encodeColorList(wkBuffer& buf, PESData* data, int version);
void PES_encodeColor(wkBuffer& buf, PESData* data, int i);
void PES_encodeHoopSize(wkBuffer& buf, PESData* data);
void PES_encodeBoundary(wkBuffer& buf, PESData* data, int ox, int oy);
void PES_encodeBlockGeometry(wkBuffer& buf, PESData* data, int ox, int oy);
void PES_encodeMatrix(wkBuffer& buf, float a, float b, float c, float d, float e, float f);
void PES_encodeIdentityMatrix(wkBuffer& buf);
void PES_encodeNumString(wkBuffer& buf, int n);
void PES_encodePES5Extra(wkBuffer& buf, PESData* data);

// First position of the palette index in the colour list, 0 when absent.
int PES_getThreadIndex(PESData* data, int paletteIndex);

// Rounds half away from zero.
int pes_roundDouble(double x);

// The palette index a file names for a block's colour. Index 0 (and every
// index outside 1..64) is the palette's Default grey, which no machine
// knows: files name Silver (16), the thread of the same colour and code.
constexpr int kFileDefaultThread = 16;
inline int PES_fileThreadIndex(int paletteIndex) {
    return paletteIndex >= 1 && paletteIndex <= 64 ? paletteIndex : kFileDefaultThread;
}
