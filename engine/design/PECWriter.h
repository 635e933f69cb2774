#pragma once
// The PEC section of a PES file, the part embroidery machines read: a
// 512-byte label and colour block, a 20-byte geometry block, the stitches
// as relative moves and the one-bit thumbnails (the whole design, then one
// per colour block).

#include "engine/core/wkBuffer.h"

#include <cstddef>
#include <cstdint>

class PESData;

constexpr int kPecThumbnailWidth = 48;   // pixels
constexpr int kPecThumbnailHeight = 38;  // rows
constexpr int kPecThumbnailRowBytes = 6;
constexpr int kPecThumbnailSize = 228;       // bytes per image
constexpr int kPecFirstColorChangeByte = 2;  // FE B0 2, FE B0 1, FE B0 2, ...

using PECImage = uint8_t[kPecThumbnailHeight][kPecThumbnailWidth];

// Appends the whole PEC section of data to out. With centre the stitches
// are moved so the design's centre lies at the PEC origin. False, with an
// error line and out unchanged, when the design has more colour entries
// than the header holds (255), or when a block as read (the runs of one
// thread joined) would hold more move records (long moves split into
// pieces) than the reader keeps in one block (kMachineStitchLimit).
bool PES_encodePEC(wkBuffer& out, PESData* data, bool centre);

// The move records the reader finds in the largest block of the PES file
// the writers make of data (blocks that sew nothing left out, long moves
// split, runs of one thread joined): above kMachineStitchLimit they
// refuse the design.
size_t PES_pecLargestBlockAsRead(const PESData& data, bool centre);

// The stitch bytes of every block, each stitch moved by (dx, dy), ending FF.
wkBuffer PES_createPECStitch(PESData* data, int dx, int dy);

// The stitch bytes of every block as the design holds them, each stitch
// moved by (dx, dy), ending FF 00: every stitch one move from the one
// before (the first from the origin), a jump or trim flagged as one
// whatever its length, a colour change where the thread changes, and
// nothing added. PES_createPECStitch writes what a machine sews instead:
// travels cut at the trim length, a trim before every colour, the first
// needle drop reached by a jump; read back, that is another design.
// largestBlock, when given, gets the move records of the largest block the
// reader makes of them (runs of one thread joined).
wkBuffer PES_createPECStitchAsHeld(const PESData& data, int64_t dx, int64_t dy, size_t* largestBlock = nullptr);

// Pieces a move is written in: n = ceil((1 + largest component) / 2048),
// more when an exact piece would round past 2047. Piece k of n is
// round(k * d / n) - round((k - 1) * d / n), so the pieces add up exactly.
int64_t PES_pecPieceCount(int64_t mx, int64_t my);

// FE B0 value.
void pecEncodeStop(wkBuffer& buf, uint8_t value);
// One long coordinate; type bit 1 sets the trim flag, bit 0 the jump flag.
void pecEncodeJump(wkBuffer& buf, int value, int type);

// The thumbnails: the whole design, then one per colour block, drawn in
// integers from the needle positions of the stitch bytes.
void PES_encodePECGraphics(wkBuffer& buf, PESData* data);
// The rounded frame every thumbnail starts from (one byte per pixel, 0 or 1).
void PES_createPecImageBorder(PECImage image);
// Appends the 228 packed bytes; any non-zero pixel is set.
void PES_writeImage(wkBuffer& buf, PECImage image);
void PES_clearImage(PECImage image);
