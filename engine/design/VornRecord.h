#pragma once
// The #VORN stitch record: the compact form of one stitch object, as the
// project file stores plain-stitch layers and as designs are downloaded.
//
//   "#VORN", one byte n, the palette index of each colour block, then the
//   PEC stitch bytes ending FF 00.
//
// n is the number of colour blocks minus one, read unsigned. An empty
// design is written with one thread (n = 0), as blank PEC headers name
// one; FF, which older records hold for it, still reads as no colours.
// The record has no length of its own: its container knows it.

#include "engine/core/wkBuffer.h"
#include "engine/design/PECStitchDecoder.h"

#include <string>

class PESData;

constexpr char kVornMagic[] = "#VORN";
constexpr size_t kVornMagicSize = 5;  // bytes, no terminator
constexpr size_t kVornCountOffset = 5;
constexpr size_t kVornColorsOffset = 6;
constexpr int kVornMaxBlocks = 127;  // older readers take the count byte as signed

// The record of data, its stitches as the design holds them, so that
// PES_DecodeVORN gives them back: jumps stay jumps at any length, trims stay
// trims, nothing is added. flags as PES_CreatePES1Buffer (the project writer
// passes 2: stitches stay in design coordinates; without it the design's
// centre goes to the origin). Empty, with an error line, for a design of
// more than 127 colour blocks, or one whose record would hold a block (the
// runs of one thread joined) of more stitches than a block keeps
// (kMachineStitchLimit): the reader would refuse it.
wkBuffer PES_CreateVORNBuffer(PESData* data, int flags);

// Replaces target's blocks with the record's stitches and recalculates.
// False (error logged, target unchanged) for bytes that are not a record:
// too short, another magic, fewer palette indices than the count says, a
// stitch beyond the hoop range, or a colour block of more stitches than a
// block keeps (kMachineStitchLimit).
// A stitch stream that stops without FF 00 keeps what was read.
// scan, when given, is PES_CheckVORN's scan of this record (the stream is
// then not scanned again).
bool PES_DecodeVORN(const wkBuffer& record, PESData& target, std::string* error = nullptr,
                    const PECStreamScan* scan = nullptr);
// True when PES_DecodeVORN reads the record; false, logged as it would be,
// when it refuses it. Nothing is decoded; the stream's scan goes to scan
// when given.
bool PES_CheckVORN(const wkBuffer& record, PECStreamScan* scan = nullptr, std::string* error = nullptr);

// The record decoded and written as a PES version 1 file (design
// coordinates); empty when the record cannot be read.
wkBuffer vornBuffer2PES(wkBuffer record);
