#pragma once

// Decodes a PEC stitch stream (relative moves, FE B0 xx colour changes,
// FF 00 end) into the colour blocks of a design object. Shared by every
// reader that turns PEC stitch bytes into stitches.
//
// A long-form move is a jump or trim only when its flag bits say so
// (0x10 jump, 0x20 trim); without them it is a plain stitch that was too
// long for the short form, and it is sewn. That keeps write, read, write
// a fixed point and agrees with the machines.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/design/HoopRange.h"
#include "engine/design/Stitch.h"

class PESData;

// What one quick pass over a stream finds before anything is decoded.
struct PECStreamScan {
    // Move records of each colour run, in order: what each block holds at
    // most once decoded.
    std::vector<size_t> movesPerRun;
    // A move leaves the hoop range: decoding stops there.
    bool outOfRange = false;
    // A colour block holds more stitches than a block keeps (kMachineStitchLimit;
    // repeats of a stitch, which the decoder drops, not counted), its runs
    // in one thread joined as the decoder joins them: the stream is refused
    // whole, never cut. The scan stops there.
    bool overLimit = false;
};

// Reads the records up to the end mark (or the last whole record) without
// keeping a stitch; never reads beyond size bytes. colors: the palette
// index of each colour run, as the decoder takes them.
PECStreamScan PEC_scanStitches(const uint8_t* bytes, size_t size, const std::vector<int>& colors);

struct PECDecodeOptions {
    // The stream is a stitch-glyph composition: its first move is the lead-in
    // from the glyph origin (a jump even without flags) and its last long
    // move only carries the pen to the end point (never a stitch).
    bool glyphStream = false;
    // The stream's scan when the caller has made it already (else the
    // decoder makes its own); it must be the scan of these bytes.
    const PECStreamScan* scan = nullptr;
};

struct PECDecodeResult {
    int duplicates = 0;         // moves refused as repeats of the block's last stitch
    bool endMarkFound = false;  // the stream ended with FF 00 (or a final FF)
    bool truncated = false;     // a record ran past the end of the bytes
    bool outOfRange = false;    // a move left the hoop range: decoding stopped there
    bool overLimit = false;     // a colour block holds more than kMachineStitchLimit stitches: nothing was decoded
};

// Adds the decoded blocks to target with addStitchBlock, each stored once at
// the size the scan gives its run (no copy of the stitches); the caller empties
// the blocks before and recalculates after. colors holds the palette index
// of each colour run; when it runs out the last colour carries on (palette
// index 0 when it is empty). Never reads beyond size bytes. Stops, with
// outOfRange set, at the first move whose position leaves the hoop range;
// adds nothing, with overLimit set, when a colour block (its runs in one
// thread joined) would hold more stitches than a block keeps.
PECDecodeResult PEC_decodeStitches(const uint8_t* bytes, size_t size, const std::vector<int>& colors,
                                   const PECDecodeOptions& options, PESData& target);
