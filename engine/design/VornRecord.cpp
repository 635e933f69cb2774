/*
 * Writes and reads #VORN stitch records. PES_CreateVORNBuffer writes the magic, the count byte and
 * the palette indices, then the stitches as the design holds them. readVornHeader finds the
 * colours and where the stitch bytes begin. PES_CheckVORN only scans those bytes, while
 * PES_DecodeVORN decodes them into a scratch design and hands the blocks to the target only when
 * nothing is refused. The loaders and vornBuffer2PES pass no error string, so their failures show
 * only in the log.
 */
#include "engine/design/VornRecord.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PECStitchDecoder.h"
#include "engine/design/PECWriter.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// A count byte of this value stands for no colours at all, not for 256 of them.
constexpr uint8_t kVornNoColors = 0xFF;

bool refuse(std::string* error, const std::string& tag, const std::string& message) {
    GUI_LogError(tag) << message;
    if (error) *error = tag + ": " + message;
    return false;
}

}  // namespace

wkBuffer PES_CreateVORNBuffer(PESData* data, int flags) {
    if (data == nullptr) return wkBuffer();
    // Checked before anything is written, so an oversized design yields an empty buffer, not a
    // partial record.
    if (data->colorList.size() > size_t(kVornMaxBlocks)) {
        GUI_LogError("PES_CreateVORNBuffer", "%i colour blocks: a #VORN record holds at most %i",
                     int(data->colorList.size()), kVornMaxBlocks);
        return wkBuffer();
    }
    wkBuffer record;
    record.appendString(kVornMagic);
    // The count byte and the palette indices, as a PEC header holds them.
    if (data->colorList.empty()) {
        // No colours: the count byte 0 still names one thread, the fallback palette entry.
        record.appendU8(0);
        record.appendU8(uint8_t(PES_fileThreadIndex(kFallbackPaletteIndex)));
    } else {
        record.appendU8(uint8_t(data->colorList.size() - 1));
        for (uint8_t index : data->colorList) record.appendU8(uint8_t(PES_fileThreadIndex(index)));
    }
    // The stitches exactly as the layer holds them: a project opened again
    // must sew what was saved, so nothing a machine file adds (a trim for a
    // long jump, a jump to the first needle drop) may enter the record.
    const bool centre = !(flags & kPESFlagDesignCoordinates);
    // Receives from the stitch writer the largest block it produced, with the runs of one thread
    // joined.
    size_t largestBlock = 0;
    const wkBuffer stitches = PES_createPECStitchAsHeld(*data, centre ? -int64_t(data->centerX) : 0,
                                                        centre ? -int64_t(data->centerY) : 0, &largestBlock);
    // Its reader joins the runs of one thread, and refuses a block beyond
    // the limit: such a record would never open again.
    if (largestBlock > kMachineStitchLimit) {
        GUI_LogError("PES_CreateVORNBuffer", "a colour block takes %zu stitches as written: one block keeps at most %zu",
                     largestBlock, kMachineStitchLimit);
        return wkBuffer();
    }
    record.append(stitches.getData(), stitches.size());
    return record;
}

namespace {

// The palette indices and where the stitch bytes start; false (logged) for
// bytes that are not a record.
bool readVornHeader(const wkBuffer& record, std::vector<int>& colors, size_t& stitchStart,
                    std::string* error) {
    const uint8_t* bytes = PEC_bytes(record);
    const size_t size = record.size();
    // The count byte needs at least six bytes, and the size test runs first, so memcmp only reads
    // the five magic bytes of a buffer that holds them.
    if (size <= kVornCountOffset || std::memcmp(bytes, kVornMagic, kVornMagicSize) != 0)
        return refuse(error, "PESData::loadVORN()", "not a #VORN record");
    const uint8_t n = bytes[kVornCountOffset];
    // For example n = 2 gives three palette indices at offsets 6 to 8, and the stitch bytes start
    // at 9.
    const size_t count = n == kVornNoColors ? 0 : size_t(n) + 1;
    if (kVornColorsOffset + count > size)
        return refuse(error, "PESData::loadVORN()", "colour list runs past the end of the record");
    colors.assign(bytes + kVornColorsOffset, bytes + kVornColorsOffset + count);
    stitchStart = kVornColorsOffset + count;
    return true;
}

bool refuseOutOfRange(std::string* error) {
    return refuse(error, "PESData::loadVORN()",
                  "a stitch lies beyond " + std::to_string(kHoopCoordinateLimit) + " units from the origin");
}

bool refuseOverLimit(std::string* error) {
    return refuse(error, "PESData::loadVORN()",
                  "a colour block holds more than " + std::to_string(kMachineStitchLimit) +
                      " stitches, the most one block keeps");
}

}  // namespace

bool PES_CheckVORN(const wkBuffer& record, PECStreamScan* scan, std::string* error) {
    std::vector<int> colors;
    size_t stitchStart = 0;
    if (!readVornHeader(record, colors, stitchStart, error)) return false;
    PECStreamScan found = PEC_scanStitches(PEC_bytes(record) + stitchStart, record.size() - stitchStart, colors);
    // When a stream has both faults, the out-of-range position is reported before the over-long
    // block.
    if (found.outOfRange) return refuseOutOfRange(error);
    if (found.overLimit) return refuseOverLimit(error);
    // The scan is handed out only on success, so a caller can pass it straight to PES_DecodeVORN.
    if (scan != nullptr) *scan = std::move(found);
    return true;
}

bool PES_DecodeVORN(const wkBuffer& record, PESData& target, std::string* error, const PECStreamScan* scan) {
    std::vector<int> colors;
    size_t stitchStart = 0;
    if (!readVornHeader(record, colors, stitchStart, error)) return false;
    // Decoding goes into this scratch design so that target stays untouched on any refusal below.
    PESData decoded;
    PECDecodeOptions options;
    options.scan = scan;
    const PECDecodeResult result = PEC_decodeStitches(PEC_bytes(record) + stitchStart,
                                                      record.size() - stitchStart, colors, options, decoded);
    if (result.outOfRange) return refuseOutOfRange(error);
    if (result.overLimit) return refuseOverLimit(error);
    target.clear();
    for (StitchBlock& block : decoded.blocks) target.addStitchBlock(std::move(block));
    // A missing end mark is only a warning: the blocks already read are kept.
    if (!result.endMarkFound) GUI_LogWarning("PESData::loadVORN()") << "stitch bytes end without FF 00";
    target.recalculate();
    return true;
}

void PESData::loadVORN(const wkBuffer& record) {
    // An empty record is logged and leaves the design as it is.
    if (record.size() == 0) {
        GUI_LogError("PESData::loadVORN()") << "Error file not found";
        return;
    }
    PES_DecodeVORN(record, *this);
}

void PESData::loadVORN(std::string path) { loadVORN(wkBufferFromFile(path, true)); }

wkBuffer vornBuffer2PES(wkBuffer record) {
    PESData design;
    // An empty record and a refused one both give an empty PES buffer.
    if (record.size() == 0 || !PES_DecodeVORN(record, design)) return wkBuffer();
    return design.toPES(kPESFlagDesignCoordinates);
}
