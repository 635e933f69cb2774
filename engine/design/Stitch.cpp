#include "engine/design/Stitch.h"

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/design/PESPalette.h"
#include "engine/geometry/GUI_Math.h"

#include <cmath>

namespace {

// Palette entries 62..64 are appliqué markers (material, position, tack
// down), not threads: an RGB match must never land on them, though a user
// may still pick them by index.
constexpr int kLastThreadForColourMatch = 61;

// Start of the nearest-colour search: farther than any RGB distance.
constexpr double kNoColourDistance = 9999999.0;

}  // namespace

Stitch::Stitch(int x, int y, bool jump) : x(x), y(y), jump(jump), type(jump ? StitchJump : StitchNormal) {}

void Stitch::setFromVec(const guiVec2f& v, bool newJump, uint8_t newType) {
    jump = newJump;
    type = newType;
    // toSDL rounds halves away from zero and saturates at the int range.
    const SDL_Point p = v.toSDL();
    x = p.x;
    y = p.y;
}

void Stitch::rotateRad(float radians, const guiVec2f& centre) {
    const float dx = static_cast<float>(x) - centre.x;
    const float dy = static_cast<float>(y) - centre.y;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const guiVec2f turned(dx * c - dy * s + centre.x, dx * s + dy * c + centre.y);
    const SDL_Point p = turned.toSDL();
    x = p.x;
    y = p.y;
}

void Stitch::rotate(float degrees, const guiVec2f& centre) { rotateRad(guiDegToRad(degrees), centre); }

bool Stitch::operator==(const Stitch& other) const {
    return x == other.x && y == other.y && jump == other.jump && type == other.type &&
           flagsX == other.flagsX && flagsY == other.flagsY && color == other.color;
}

namespace {

// Appends s to a block that has room, while the design's generation budget
// lasts; one line as the block fills up, and a stitch past it refuses the
// work that would have been cut there.
bool appendWithinLimit(std::vector<Stitch>& stitches, const Stitch& s) {
    if (stitches.size() >= kMachineStitchLimit) {
        // A layer sewn with a block cut short would be kept as if whole.
        PES_SpendGeneration("a colour block needs more stitches than a machine file keeps");
        return false;
    }
    if (!PES_ChargeGeneration(GenerationWork::Stitches, 1)) return false;
    stitches.push_back(s);
    if (stitches.size() == kMachineStitchLimit) {
        GUI_LogWarning("StitchBlock") << "a colour block reached " << kMachineStitchLimit
                                      << " stitches; generation stops there";
    }
    return true;
}

}  // namespace

bool StitchBlock::addStitch(const Stitch& s) {
    if (!stitches.empty() && stitches.back().isDuplicate(s)) {
        return false;
    }
    return appendWithinLimit(stitches, s);
}

bool StitchBlock::addStitch(const guiVec2f& p) {
    Stitch s(0, 0, false);
    s.setFromVec(p, false, StitchNormal);
    return addStitch(s);
}

void StitchBlock::addJump(const Stitch& s, bool jumpOnly) {
    if (!appendWithinLimit(stitches, s)) return;
    stitches.back().jump = true;
    stitches.back().type = jumpOnly ? StitchJump : StitchTrim;
}

void StitchBlock::addJump(const guiVec2f& p, bool jumpOnly) {
    Stitch s(0, 0, false);
    s.setFromVec(p, true, jumpOnly ? StitchJump : StitchTrim);
    addJump(s, jumpOnly);
}

void StitchBlock::setColorFromIndex(int index) {
    colorIndex =
        (index >= kFirstPaletteIndex && index <= kLastPaletteIndex) ? static_cast<uint8_t>(index) : 0;
    color = getEmbroideryColor(colorIndex);
}

void StitchBlock::setNearestColor(const SDL_Color& c) {
    double best = kNoColourDistance;
    int bestIndex = 0;
    for (int i = kFirstPaletteIndex; i <= kLastThreadForColourMatch; ++i) {
        const SDL_Color t = getEmbroideryColor(i);
        const double dr = static_cast<double>(c.r) - t.r;
        const double dg = static_cast<double>(c.g) - t.g;
        const double db = static_cast<double>(c.b) - t.b;
        const double d = std::sqrt(dr * dr + dg * dg + db * db);
        // ">=" so that a tie goes to the higher index.
        if (best >= d) {
            best = d;
            bestIndex = i;
        }
    }
    setColorFromIndex(bestIndex);
}

std::size_t PES_largestJoinedBlock(const std::vector<StitchBlock>& blocks) {
    JoinedBlockCount count;
    for (const StitchBlock& block : blocks) count.addRun(block.colorIndex, block.stitches.size());
    return count.largest();
}

bool PES_checkBlockLimit(const std::vector<StitchBlock>& blocks, const char* module) {
    const std::size_t largest = PES_largestJoinedBlock(blocks);
    if (largest <= kMachineStitchLimit) return true;
    GUI_LogError(module) << "a colour block holds " << largest << " stitches: one block keeps at most "
                         << kMachineStitchLimit;
    return false;
}
