#include "engine/design/MachineExport.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileReplace.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/HoopRange.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/PESData.h"
#include "engine/design/XXXWriter.h"

namespace {

int32_t clampToInt32(int64_t v) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(v, std::numeric_limits<int32_t>::min()),
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

PESData PES_mergeDesign(const std::vector<PESData>& objects) {
    // A fresh object is no vector: every merge joins plain stitches.
    PESData merged;
    merged.mergeAllAsStitches(objects);
    return merged;
}

void PES_prepareMachineCopy(PESData& design, bool flip, bool centre) {
    design.recalculate();
    if (flip) {
        // The mirror of y in [top, bottom]: exact in integers, and an empty
        // range (every stitch on one row) leaves y as it is. The bounds and
        // the centre stay what they were.
        const int64_t sum = int64_t(design.top) + design.bottom;
        for (StitchBlock& block : design.blocks)
            for (Stitch& s : block.stitches) s.y = clampToInt32(sum - s.y);
    }
    if (centre && (design.centerX != 0 || design.centerY != 0))
        design.translate(-design.centerX, -design.centerY);
    if (flip || centre) design.recalculate();
}

bool PES_hasNeedlePositions(const PESData& design) {
    for (const StitchBlock& block : design.blocks) {
        for (const Stitch& s : block.stitches) {
            if (s.type != StitchColorChange && s.type != StitchEnd) return true;
        }
    }
    return false;
}

wkBuffer PES_exportMachineBuffer(PESData design, MachineFormat format, bool flip, bool centre) {
    // Checked before the copy is moved: a design beyond the range could
    // not even be centred without overflowing.
    if (!PES_checkHoopRange(design, "PES_exportMachineBuffer")) return wkBuffer();
    PES_prepareMachineCopy(design, flip, centre);
    switch (format) {
        case MachineFormat::DST:
            return PES_CreateDSTBuffer(&design);
        case MachineFormat::EXP:
            return PES_CreateEXPBuffer(&design);
        case MachineFormat::JEF:
            return PES_CreateJEFBuffer(&design);
        case MachineFormat::XXX:
            return PES_CreateXXXBuffer(&design);
        case MachineFormat::Gcode:
            return PES_CreateGcodeBuffer(&design);
    }
    return wkBuffer();
}

bool PES_exportGcodeText(PESData design, const PES_TextSink& sink, bool flip, bool centre) {
    if (!PES_checkHoopRange(design, "PES_exportMachineBuffer")) return false;
    PES_prepareMachineCopy(design, flip, centre);
    return PES_WriteGcode(&design, sink);
}

bool PES_exportMachineFile(PESData design, MachineFormat format, const std::string& path, bool flip,
                           bool centre, FileReport* report) {
    // EXP alone is the bare records: only there is an empty file a design
    // (one without stitches); anywhere else it means the writer refused.
    const bool emptyMeansRefused = format != MachineFormat::EXP || PES_hasNeedlePositions(design);
    // Asked before the design goes to the writer: the block limit, or else
    // the hoop range, is what it refuses a design for.
    const FileFailure refusal = PES_MachineRefusal(design);
    wkBuffer bytes = PES_exportMachineBuffer(std::move(design), format, flip, centre);
    if (bytes.size() == 0 && emptyMeansRefused) {
        GUI_LogError("PES_exportMachineFile") << "nothing written to " << path;
        return PES_FailFile(report, refusal, path);
    }
    // An export never leaves the user's earlier file cut short.
    const std::string target = wkToDataPath(path, true);
    int error = 0;
    if (!wkReplaceFile(
            target, [&](const std::string& temporary) { return wkBufferToFile(temporary, bytes, true); }, &error)) {
        GUI_LogError("PES_exportMachineFile") << "cannot write " << path;
        return PES_FailWrite(report, target, error);
    }
    return true;
}

bool exportDST(PESData design, std::string path, bool flip, bool centre) {
    return PES_exportMachineFile(std::move(design), MachineFormat::DST, path, flip, centre);
}
bool exportEXP(PESData design, std::string path, bool flip, bool centre) {
    return PES_exportMachineFile(std::move(design), MachineFormat::EXP, path, flip, centre);
}
bool exportJEF(PESData design, std::string path, bool flip, bool centre) {
    return PES_exportMachineFile(std::move(design), MachineFormat::JEF, path, flip, centre);
}
bool exportXXX(PESData design, std::string path, bool flip, bool centre) {
    return PES_exportMachineFile(std::move(design), MachineFormat::XXX, path, flip, centre);
}
bool exportGcode(PESData design, std::string path, bool flip, bool centre) {
    return PES_exportMachineFile(std::move(design), MachineFormat::Gcode, path, flip, centre);
}
