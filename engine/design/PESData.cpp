/*
 * Keeps one design object's stitch blocks, outline paths and derived values consistent, and holds
 * a few program-wide settings in file-level statics. Stitches enter through addStitchBlock, which
 * joins consecutive same-colour blocks into one run. recalculate then rebuilds bounds, centre,
 * counts and the colour and jump lists from the blocks, falling back to the outline for an empty
 * vector object. merge either appends the other object's blocks or joins its paths and regenerates
 * stitches; rotate pivots on the centre from the last recalculate, so the derived values must be
 * current before it is called.
 */
#include "engine/design/PESData.h"

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/TrimAtLength.h"
#include "engine/core/PES_Config.h"
#include "engine/design/DesignUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

bool _pes_auto_branching = false;
int32_t _stitchHomex = 0;
int32_t _stitchHomeY = 0;

namespace {

// Hoop width and height in mm; the canvas and the settings set it.
std::pair<int, int> hoopSize{100, 100};

// Half a hoop width in design units: 10 units per mm over two.
constexpr int kHalfHoopUnitsPerMm = static_cast<int>(kUnitsPerMm) / 2;

// pi / 180 as a double, so degrees times it rounds once before the cast to float.
constexpr double kDegreesToRadians = 0.017453292519943295;

// Running stitches made from an outline are about this long (1 mm).
constexpr float kRunningStitchLength = 10;  // design units

// Keeps a sum or difference of stitch coordinates inside int32.
int32_t saturate(int64_t value) {
    // Used on 64-bit sums of int32 bounds: left -2000000000 and right 2000000000 give a width of
    // 4000000000, which clamps to the int32 maximum instead of wrapping.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Nearest integer, halves away from zero, saturated (outline bounds).
int32_t roundToUnit(float value) { return guiVec2f(value, 0).toSDL().x; }

// The vector kinds a merge can regenerate from joined paths. Text objects
// are rebuilt from their own text later, so joined glyph paths would not
// survive; they merge as plain stitches instead.
enum class VectorKind { Paths, SatinColumn, Text };

// Text is tested first, so an object flagged both as text and as a satin column counts as text and
// merges as plain stitches.
VectorKind vectorKindOf(const PESData& object) {
    if (object.isOXSF() || object.isTTF()) return VectorKind::Text;
    if (object.isCSP()) return VectorKind::SatinColumn;
    return VectorKind::Paths;
}

}  // namespace

void PESData::clear() {
    blocks.clear();
    colorList.clear();
    jumpList.clear();
    mergedBlocks.clear();
    tempPoints.clear();
    paths.deleteAll();
}

void PESData::addStitchBlock(StitchBlock b) {
    if (b.stitches.empty()) {
        return;
    }
    if (blocks.empty()) {
        // A block's colour index runs one above the parameter's (convertOutlineToRunningStitches
        // adds 1 when it builds one); only the first block of a stitch object sets it.
        if (parameter.type == ObjectStitch) {
            parameter.colorIndex = b.colorIndex - 1;
        }
        blocks.push_back(std::move(b));
        return;
    }
    StitchBlock& last = blocks.back();
    if (last.colorIndex != b.colorIndex) {
        blocks.push_back(std::move(b));
        return;
    }
    // Same thread: one run. The travel at the seam stays a plain jump.
    if (!last.stitches.empty() && last.stitches.back().jump) {
        // Both ends of the seam are flagged with kPecLongJumpFlag in x and y, so the move between
        // the two runs stays a jump inside the joined block.
        Stitch& s = last.stitches.back();
        s.type = StitchJump;
        s.flagsX = kPecLongJumpFlag;
        s.flagsY = kPecLongJumpFlag;
    }
    if (b.stitches.front().jump) {
        Stitch& s = b.stitches.front();
        s.type = StitchJump;
        s.flagsX = kPecLongJumpFlag;
        s.flagsY = kPecLongJumpFlag;
    }
    // The joined stitches keep the last block's colour; b itself is dropped.
    last.stitches.insert(last.stitches.end(), b.stitches.begin(), b.stitches.end());
}

void PESData::recalculate() {
    stitchCount = 0;
    jumpCount = 0;
    numColorChange = 0;
    colorList.clear();
    jumpList.clear();
    firstStitch = Stitch();
    lastStitch = Stitch();

    int32_t minX = std::numeric_limits<int32_t>::max();
    int32_t minY = std::numeric_limits<int32_t>::max();
    int32_t maxX = std::numeric_limits<int32_t>::min();
    int32_t maxY = std::numeric_limits<int32_t>::min();
    int needlePositions = 0;

    for (size_t i = 0; i < blocks.size(); ++i) {
        const StitchBlock& block = blocks[i];
        // A run is pushed before the empty check, so an empty block with a new colour still adds
        // an entry; colours 3, 3, 5 give colorList {3, 5}.
        if (i == 0 || block.colorIndex != blocks[i - 1].colorIndex) {
            colorList.push_back(block.colorIndex);
        }
        const std::vector<Stitch>& stitches = block.stitches;
        if (stitches.empty()) continue;
        // stitchCount is still 0 only until the first non-empty block, which fixes firstStitch
        // there.
        if (stitchCount == 0) firstStitch = stitches.front();
        lastStitch = stitches.back();
        stitchCount += static_cast<int32_t>(stitches.size());
        for (size_t j = 0; j < stitches.size(); ++j) {
            const Stitch& s = stitches[j];
            // Colour-change and end markers are no needle positions: writers
            // skip them, so they must not widen the design either.
            if (s.type != StitchColorChange && s.type != StitchEnd) {
                minX = std::min(minX, s.x);
                minY = std::min(minY, s.y);
                maxX = std::max(maxX, s.x);
                maxY = std::max(maxY, s.y);
                ++needlePositions;
            }
            if (s.jump) {
                ++jumpCount;
                // Two entries per jump, block index then stitch index, so jumpList holds 2 *
                // jumpCount values.
                jumpList.push_back(static_cast<int32_t>(i));
                jumpList.push_back(static_cast<int32_t>(j));
            }
        }
    }
    // -1 when there are no blocks at all.
    numColorChange = static_cast<int32_t>(colorList.size()) - 1;

    bool hasBounds = needlePositions > 0;
    if (!hasBounds && parameter.type == ObjectVector) {
        // A vector object without stitches is measured by its outline.
        bool found = false;
        guiRectangle box;
        for (const GUI_Path* path : paths) {
            if (path == nullptr) continue;
            for (const GUI_Polyline& polyline : path->getOutline()) {
                const guiRectangle r = polyline.getBoundingBox();
                if (r.isEmpty()) continue;
                if (!found) {
                    box = r;
                    found = true;
                } else {
                    box.growToInclude(r);
                }
            }
        }
        if (found) {
            box.standardize();
            // Each edge is rounded on its own, halves away from zero.
            minX = roundToUnit(box.getMinX());
            maxX = roundToUnit(box.getMaxX());
            minY = roundToUnit(box.getMinY());
            maxY = roundToUnit(box.getMaxY());
            hasBounds = true;
        }
    }

    if (!hasBounds) {
        // Nothing to measure: bounds, size and centre are all 0.
        left = top = right = bottom = 0;
        textureWidth = textureHeight = 0;
        centerX = centerY = 0;
        return;
    }

    // Example: x from -7 to 4 gives width 11, textureWidth 16 with padding 5, and centerX -7 + 5 =
    // -2.
    left = minX;
    right = maxX;
    top = minY;
    bottom = maxY;
    const int64_t padding = static_cast<int64_t>(getTexturePadding());
    const int64_t width = static_cast<int64_t>(right) - left;
    const int64_t height = static_cast<int64_t>(bottom) - top;
    textureWidth = saturate(width + padding);
    textureHeight = saturate(height + padding);
    // (textureWidth - padding) / 2 with the division truncating toward zero.
    centerX = saturate(left + width / 2);
    centerY = saturate(top + height / 2);
}

void PESData::mergeAllAsStitches(const std::vector<PESData>& objects) {
    // Each merge skips its own recalculate; the single pass at the end sees every block.
    for (const PESData& object : objects) mergeAsStitches(object, false);
    recalculate();
}

void PESData::mergeAsStitches(const PESData& other, bool recalculateAfter) {
    // Only the other object's first non-empty block is checked for a same-colour continuation.
    bool firstRun = true;
    for (StitchBlock block : other.blocks) {
        if (block.stitches.empty()) continue;
        // Two objects are never joined by a sewn stitch: when the first run
        // of the other object continues this one's thread, the move to it
        // becomes a jump.
        if (firstRun && !blocks.empty() && blocks.back().colorIndex == block.colorIndex &&
            !block.stitches.front().jump) {
            block.stitches.front().jump = true;
        }
        firstRun = false;
        addStitchBlock(std::move(block));
    }
    if (recalculateAfter) recalculate();
    // The type and colour index are set even when nothing was appended; the colour comes from the
    // first block, one below its index.
    parameter.setType(ObjectStitch);
    if (!blocks.empty()) {
        parameter.colorIndex = blocks.front().colorIndex - 1;
    }
}

void PESData::merge(PESData other) {
    // Both must be vector objects of the same kind, neither converted and neither text, for the
    // paths to be joined; any other mix falls back to stitch merging.
    const bool bothVector = parameter.type == ObjectVector && other.parameter.type == ObjectVector;
    const VectorKind kind = vectorKindOf(*this);
    // Stitches converted from the outline cannot be sewn again from the
    // paths: such objects keep their stitches and merge as plain stitches.
    const bool converted = parameter.convertToStitch || other.parameter.convertToStitch;
    if (!bothVector || converted || kind == VectorKind::Text || kind != vectorKindOf(other)) {
        mergeAsStitches(other);
        return;
    }
    // Joined paths are sewn again as one object, so the other object's
    // stitches are not lost with its paths.
    paths.appendCopies(other.paths);
    if (kind == VectorKind::SatinColumn) {
        // A satin column is regenerated by its fill alone; plain path objects get stroke then
        // fill.
        applyFill(true);
    } else {
        applyStroke(true);
        applyFill(true);
    }
    recalculate();
}

void PESData::translate(int dx, int dy) {
    for (StitchBlock& block : blocks) {
        for (Stitch& s : block.stitches) {
            s.x += dx;
            s.y += dy;
        }
    }
    // Temporary points move only while connected (connectTempPoint); disconnectTempPoint leaves
    // them where they are.
    if (tempPointsFollow) {
        for (Stitch& s : tempPoints) {
            s.x += dx;
            s.y += dy;
        }
    }
    for (GUI_Path* path : paths) {
        if (path != nullptr) {
            path->translate(static_cast<float>(dx), static_cast<float>(dy));
        }
    }
}

void PESData::rotate(float degrees) {
    // The pivot is the centre from the last recalculate; stale derived values turn the object
    // about the wrong point.
    const guiVec2f pivot(static_cast<float>(centerX), static_cast<float>(centerY));
    for (GUI_Path* path : paths) {
        if (path != nullptr) {
            path->rotateAround(degrees, pivot);
        }
    }
    const float radians = static_cast<float>(degrees * kDegreesToRadians);
    for (StitchBlock& block : blocks) {
        for (Stitch& s : block.stitches) {
            s.rotateRad(radians, pivot);
        }
    }
    // The turned stitches give new bounds, so the centre moves to the middle of them afterwards.
    recalculate();
    PES_HookRefreshSelectedThumbnail();
}

void PESData::storeMergedData() { mergedBlocks = blocks; }

void PESData::restoreMergedData() {
    // The store keeps its copy, so restoring again returns the same blocks.
    blocks = mergedBlocks;
    recalculate();
}

void PESData::clearTempPoints() { tempPoints.clear(); }

// Temporary points are plain, non-jump stitches.
void PESData::addTempPoint(int x, int y) { tempPoints.push_back(Stitch(x, y, false)); }

void PESData::connectTempPoint() { tempPointsFollow = true; }

void PESData::disconnectTempPoint() { tempPointsFollow = false; }

bool PESData::setCubicSuperPath(std::vector<GUI_Path*>& rails) {
    if (rails.size() < 2) {
        GUI_LogError("PESData::setCubicSuperPath()") << "a satin column needs two rails";
        return false;
    }
    // The old paths are freed before the rails are taken over.
    paths.deleteAll();
    paths.push_back(rails[0]);
    paths.push_back(rails[1]);
    parameter.isCubicSuperPath = true;
    parameter.fillType = FillSatinColumn;
    return true;
}

void PESData::convertOutlineToRunningStitches() {
    StitchBlock block;
    block.setColorFromIndex(parameter.colorIndex + 1);
    for (const GUI_Path* path : paths) {
        if (path == nullptr) continue;
        for (const GUI_Polyline& polyline : path->getOutline()) {
            // Perimeters are taken as absolute values; !(length > 0) also rejects NaN and isfinite
            // rejects infinity.
            const float length = std::fabs(polyline.getPerimeter());
            if (!(length > 0) || !std::isfinite(length)) continue;
            // Example: a 25-unit outline asks for ceil(25 / 10) = 3 resampled pieces.
            const int count = static_cast<int>(std::ceil(length / kRunningStitchLength));
            const GUI_Polyline resampled = polyline.getResampledByCount2(count);
            bool first = true;
            for (const guiVec2f& p : resampled.getVertices()) {
                Stitch s;
                // The first vertex of each outline is a jump, so the needle travels between
                // outlines without sewing.
                s.setFromVec(p, first, first ? StitchJump : StitchNormal);
                block.addStitch(s);
                first = false;
            }
        }
    }
    const bool hasStitches = !block.stitches.empty();
    // The blocks are replaced even when no outline yielded stitches; blocks then holds one empty
    // block, convertToStitch is unchanged and the derived values are not recomputed.
    blocks.clear();
    blocks.push_back(std::move(block));
    if (hasStitches) {
        parameter.convertToStitch = true;
        recalculate();
    }
}

void PESData::setHitTest(float a, float b, float c) {
    hitTest[0] = a;
    hitTest[1] = b;
    hitTest[2] = c;
}

bool PESData::canApplyEffect() const { return parameter.type != ObjectVector; }

bool PESData::isCSP() const { return parameter.isCubicSuperPath; }

bool PESData::isTTF() const { return parameter.isTTFPath; }

bool PESData::isOXSF() const { return parameter.isOXSFPath; }

// True only when the centre lies exactly on the hoop's vertical midline.
bool PESData::isCenterAligned() const { return centerX == 0; }

bool PESData::isLeftAligned() const {
    // With a 100 mm hoop the left edge must be exactly -5 * 100 = -500 units, the hoop's left
    // side.
    return static_cast<int64_t>(left) == -static_cast<int64_t>(kHalfHoopUnitsPerMm) * hoopSize.first;
}

bool PESData::isRightAligned() const {
    return static_cast<int64_t>(right) == static_cast<int64_t>(kHalfHoopUnitsPerMm) * hoopSize.first;
}

float PESData::getTexturePadding() const { return isCSP() ? 0 : kTexturePadding; }

void PESData::setHomePosition(int x, int y) {
    // These statics are shared by every object, not stored per instance.
    _stitchHomex = x;
    _stitchHomeY = y;
}

int PESData::getHomePositionX() { return _stitchHomex; }

int PESData::getHomePositionY() { return _stitchHomeY; }

void PESData::setTrimAtLength(int millimetres) {
    _trimAtLength = millimetres;
    saveData();
}

int PESData::getTrimAtLength() { return _trimAtLength; }

void PESData::setHoopSize(int width, int height) {
    // The hook runs after the new size is stored, so it reads the new value.
    hoopSize = {width, height};
    PES_HookHoopSizeChanged();
}

std::pair<int, int> PESData::getHoopSizeInMM() { return hoopSize; }

void PES_SetAutoBranching(bool on) { _pes_auto_branching = on; }

bool PES_IsAutoBranching() { return _pes_auto_branching; }
