#pragma once
// Stitch files whose one colour block holds a given number of stitches, also
// more than the program keeps in a block (the writers refuse those, so the
// stitch bytes are put in by hand): a zigzag of 1 mm, every stitch a new
// position, the first at (10, 0), the second back at (0, 0) and so on. Shared by the reader tests and the command-line
// tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"

namespace long_stitch_files {

constexpr int kZigzagStep = 10;  // design units
constexpr int kPaletteIndex = 5;

// The PEC stitch bytes of the zigzag, end mark included.
inline std::string zigzagStitchBytes(size_t stitches) {
    std::string bytes;
    bytes.reserve(2 * stitches + 2);
    for (size_t i = 0; i < stitches; ++i) {
        bytes += char(PEC_shortByte(i % 2 == 0 ? kZigzagStep : -kZigzagStep));
        bytes += char(PEC_shortByte(0));
    }
    bytes += char(kPecEndMark);
    bytes += '\0';
    return bytes;
}

// The writer's PES file `written` with its stitch bytes replaced by moves
// and its colour list by palettes, one a colour run: a file as another
// program may write it, which our own writer never would.
inline wkBuffer pesWithStitchBytes(const wkBuffer& written, const std::string& moves,
                                   const std::vector<uint8_t>& palettes) {
    const PES layout{wkBuffer(written)};
    wkBuffer file(written.getData(), size_t(layout.stitchStart));
    file.append(moves.data(), moves.size());
    file.append(written.getData() + layout.graphicsStart, written.size() - size_t(layout.graphicsStart));
    const size_t field = moves.size() + kPecHeaderSize - kPecLengthFieldBase;
    uint8_t* pec = reinterpret_cast<uint8_t*>(file.getData()) + layout.pecOffset;
    for (int k = 0; k < 3; ++k) pec[kPecStitchLengthOffset + k] = uint8_t(field >> (8 * k));
    pec[kPecColorCountOffset] = uint8_t(palettes.size() - 1);
    for (size_t k = 0; k < palettes.size(); ++k) pec[kPecColorListOffset + k] = palettes[k];
    return file;
}

// A PES file of colour runs of one thread, each of that many stitches, with
// a colour change between them and the header naming the thread once a
// run (as files of other programs do): the writer's file of a two-stitch
// design with its stitch bytes, length field and colour list replaced.
inline wkBuffer pesWithRunsOf(size_t stitches, size_t runs) {
    PESData seed;
    seed.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    block.stitches = {Stitch(0, 0, false), Stitch(kZigzagStep, 0, false)};
    block.setColorFromIndex(kPaletteIndex);
    seed.blocks.push_back(block);
    seed.recalculate();
    const wkBuffer written = PES_CreatePES5Buffer(&seed, 0);
    const std::string run = zigzagStitchBytes(stitches);
    std::string moves;
    moves.reserve(runs * run.size());
    for (size_t k = 0; k < runs; ++k) {
        // Every run but the last without its end mark, then a colour change.
        if (k > 0) moves += {char(kPecColorChangeMark), char(kPecColorChangeSecond), char(k % 2 == 1 ? 2 : 1)};
        moves.append(run, 0, k + 1 < runs ? run.size() - 2 : run.size());
    }
    return pesWithStitchBytes(written, moves, std::vector<uint8_t>(runs, uint8_t(kPaletteIndex)));
}

// A PES file of one block of that many stitches.
inline wkBuffer pesWithOneBlockOf(size_t stitches) { return pesWithRunsOf(stitches, 1); }

// A stitch list (x,y,type,palette lines) of one block of that many stitches.
inline std::string csvWithOneBlockOf(size_t stitches) {
    const std::string even = std::to_string(kZigzagStep) + ",0,0," + std::to_string(kPaletteIndex) + "\n";
    const std::string odd = "0,0,0," + std::to_string(kPaletteIndex) + "\n";
    std::string text;
    text.reserve(stitches * even.size());
    for (size_t i = 0; i < stitches; ++i) text += i % 2 == 0 ? even : odd;
    return text;
}

}  // namespace long_stitch_files
