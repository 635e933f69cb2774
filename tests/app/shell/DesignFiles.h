#pragma once
// The files a design leaves the program as, and the stitch file a user is
// handed to import: shared by the window tests and the started program's.
#include <random>
#include <string>

#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PECWriter.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"

namespace design_files {

// The machine file of the whole design, as the export writes it.
inline std::string machineBytes(MachineFormat format) {
    const wkBuffer bytes = PES_exportMachineBuffer(PES_mergeDesign(pesdataList), format);
    return std::string(bytes.getData(), bytes.size());
}

inline std::string dstBytes() { return machineBytes(MachineFormat::DST); }

// The PES file of the whole design, as the save writes it beside the project.
inline std::string pesBytes() {
    PESData merged = PES_mergeDesign(pesdataList);
    const wkBuffer bytes = PES_CreatePES5Buffer(&merged, 0);
    return std::string(bytes.getData(), bytes.size());
}

// A PES file of a zigzag in two threads; false when it could not be written.
inline bool writeZigzag(const std::string& path) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    for (int colour : {5, 12}) {
        StitchBlock block;
        for (int i = 0; i < 40; ++i) block.stitches.push_back(Stitch(-300 + i * 15, (i % 2 ? 80 : -80) + colour, false));
        block.setColorFromIndex(colour);
        design.blocks.push_back(block);
    }
    design.recalculate();
    wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    return wkBufferToFile(path, bytes, true);
}

// A PES file holding the design's stitches exactly, as other programs
// write them: a jump stays a jump however long, and the travel into a
// colour is whatever the design's first stitch there is (the program's own
// writer cuts long jumps and trims before every colour). The headers and
// the thumbnail are the blank ones the program starts a file from. False
// when it could not be written.
inline bool writeStitchesAsHeld(const std::string& path, const PESData& design) {
    const wkBuffer stitches = PES_createPECStitchAsHeld(design, 0, 0);
    wkBuffer pec = PES::getDefaultPecHeader();
    uint8_t* header = PEC_bytes(pec);
    header[kPecColorCountOffset] = static_cast<uint8_t>(design.colorList.size() - 1);
    for (size_t i = 0; i < design.colorList.size(); ++i)
        header[kPecColorListOffset + i] = static_cast<uint8_t>(PES_fileThreadIndex(design.colorList[i]));
    // The length field counts from within the geometry block.
    const size_t length = stitches.size() + (kPecHeaderSize - kPecLengthFieldBase);
    for (int i = 0; i < 3; ++i) header[kPecStitchLengthOffset + i] = static_cast<uint8_t>(length >> (8 * i));
    wkBuffer file = PES::getDefaultHeader();
    file.append(pec.getData(), pec.size());
    file.append(stitches.getData(), stitches.size());
    const wkBuffer thumbnail = PES::getDefaultGfx();
    file.append(thumbnail.getData(), thumbnail.size());
    return wkBufferToFile(path, file, true);
}

// A PES file of `count` stitches in one thread, each to a random point of a
// square of `side` design units about the centre: stitches as long as the
// design is wide, crossing each other everywhere.
inline bool writeRandomLongStitches(const std::string& path, int count, int side) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-side / 2, side / 2);
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    block.stitches.reserve(count);
    for (int i = 0; i < count; ++i) block.stitches.push_back(Stitch(coordinate(random), coordinate(random), false));
    block.setColorFromIndex(5);
    design.blocks.push_back(block);
    design.recalculate();
    wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    return wkBufferToFile(path, bytes, true);
}

}  // namespace design_files
