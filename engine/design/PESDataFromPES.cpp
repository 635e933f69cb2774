#include "engine/design/PESData.h"

#include "engine/core/GUI_Log.h"
#include "engine/design/FileReport.h"
#include "engine/design/PECStitchDecoder.h"
#include "engine/design/PES.h"

#include <cstring>

namespace {

// A file image must be longer than this to hold anything.
constexpr size_t kMinimumPESDataSize = 6;  // bytes
constexpr char kPESSignature[] = "#PES";
constexpr size_t kPESSignatureSize = 4;
// PES::sourceKind of a PES made from bytes in memory.
constexpr int kPESFromBuffer = 2;

// Stitch-glyph compositions come from bytes with the glyph font's folder;
// their streams start with a lead-in and end with a pen move.
bool isGlyphComposition(const PES& pes) { return pes.sourceKind == kPESFromBuffer && !pes.folder.empty(); }

}  // namespace

bool PESData::createFromPES(PES* pes) {
    if (pes == nullptr) {
        GUI_LogWarning("PESData::createFromPES()") << "pes=NULL";
        return false;
    }
    const size_t size = pes->data.size();
    if (size <= kMinimumPESDataSize) {
        GUI_LogError("createFromPES") << "data invalid";
        return false;
    }
    if (std::memcmp(pes->data.getData(), kPESSignature, kPESSignatureSize) != 0) {
        GUI_LogError("createFromPES") << "PES header invalid";
        return false;
    }
    // The header passed but the sections could not be cut out: the reader
    // has logged why; the object keeps what it had.
    if (!pes->isLoaded()) {
        GUI_LogError("createFromPES") << "data invalid";
        return false;
    }

    std::vector<StitchBlock> kept = std::move(blocks);
    blocks.clear();
    PECDecodeOptions options;
    options.glyphStream = isGlyphComposition(*pes);
    const PECDecodeResult result =
        PEC_decodeStitches(reinterpret_cast<const uint8_t*>(pes->stitches.getData()), pes->stitches.size(),
                           pes->colors, options, *this);
    if (result.outOfRange) {
        blocks = std::move(kept);
        GUI_LogError("createFromPES", "a stitch lies beyond %i units (%i mm) from the origin",
                     kHoopCoordinateLimit, kHoopCoordinateLimit / 10);
        return false;
    }
    if (result.overLimit) {
        blocks = std::move(kept);
        GUI_LogError("createFromPES", "a colour block holds more than %zu stitches, the most one block keeps",
                     kMachineStitchLimit);
        return false;
    }
    GUI_LogVerbose("AUTO_REMOVE_DUPLICATE [ ON ]", "Total duplicate found   %i point(s)", result.duplicates);
    recalculate();
    return true;
}

FileFailure PES_ReadFailure(const PES& pes) {
    if (!pes.isLoaded()) return FileFailure::Unreadable;
    const PECStreamScan scan =
        PEC_scanStitches(reinterpret_cast<const uint8_t*>(pes.stitches.getData()), pes.stitches.size(), pes.colors);
    return scan.overLimit ? FileFailure::TooManyStitches : FileFailure::Unreadable;
}
