#pragma once

// One needle position (Stitch) and one run of stitches in one thread colour
// (StitchBlock). Coordinates are design units: 0.1 mm, origin at the hoop
// centre, y pointing down.

#include <SDL_pixels.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class guiVec2f;

// Values of Stitch::type.
enum StitchType : uint8_t {
    StitchNormal = 0,       // sewn stitch
    StitchJump = 1,         // needle travels without sewing
    StitchTrim = 2,         // thread is cut before travelling
    StitchColorChange = 4,  // thread change marker
    StitchEnd = 16,         // end of design marker
};

struct Stitch {
    int32_t x = 0;
    int32_t y = 0;
    bool jump = false;            // the needle travels here without sewing
    uint8_t type = StitchNormal;  // a StitchType value
    uint8_t flagsX = 0;           // flag bits of a decoded long-form x move
    uint8_t flagsY = 0;           // flag bits of a decoded long-form y move
    uint8_t color = 0;            // palette index carried by a reader

    Stitch() = default;
    // type is StitchJump when jump, else StitchNormal; flags and colour 0.
    Stitch(int x, int y, bool jump);

    // x, y = v rounded halves away from zero; flags and colour are kept.
    void setFromVec(const guiVec2f& v, bool jump, uint8_t type);
    // Turns about the centre; with y down a positive angle is clockwise.
    void rotateRad(float radians, const guiVec2f& centre);
    void rotate(float degrees, const guiVec2f& centre);
    // Both are plain stitches at the same position.
    bool isDuplicate(const Stitch& other) const {
        return type == StitchNormal && other.type == StitchNormal && x == other.x && y == other.y;
    }
    // The needle must not sew the move to this stitch: the jump flag is set
    // or the type says jump or trim. Lead-in stitches carry the flag with
    // type 0, so every writer asks this instead of reading one field.
    bool isJumpOrTrim() const { return jump || type == StitchJump || type == StitchTrim; }

    bool operator==(const Stitch& other) const;
    bool operator!=(const Stitch& other) const { return !(*this == other); }
};

// Thread palette indices a block can carry (0 means none).
constexpr int kFirstPaletteIndex = 1;
constexpr int kLastPaletteIndex = 64;

// The most needle points one colour block takes from the generators: a
// million stitches, more than a machine holds in memory for one design.
// Generation from extreme settings stops there instead of growing without end.
constexpr std::size_t kMachineStitchLimit = 1000000;

// The block limit as every reader applies it: a reader joins colour runs of
// one thread that follow each other (runs without stitches between them
// left out) into one block, so the limit holds for their sum. Writers count
// their runs the same way, or their file would not read back.
class JoinedBlockCount {
public:
    // The stitches a run in thread `colour` starts from: those of the block
    // it joins, 0 when it starts one.
    std::size_t joinedBefore(int colour) const { return colour == joinedColour ? joined : 0; }
    // One run more, of `stitches` stitches in thread `colour`; a run without
    // stitches joins nothing and parts nothing.
    void addRun(int colour, std::size_t stitches) {
        if (stitches == 0) return;
        joined = joinedBefore(colour) + stitches;
        joinedColour = colour;
        if (joined > most) most = joined;
    }
    // The stitches of the largest block as read back.
    std::size_t largest() const { return most; }
    bool overLimit() const { return most > kMachineStitchLimit; }

private:
    int joinedColour = -1;  // no run yet
    std::size_t joined = 0;
    std::size_t most = 0;
};

struct StitchBlock {
    uint8_t colorIndex = 1;            // thread palette index 1..64, 0 for none
    SDL_Color color = {0, 0, 0, 255};  // meaningful after setColorFromIndex/setNearestColor
    std::vector<Stitch> stitches;

    StitchBlock() = default;

    // Appends s unless the last stitch isDuplicate(s) or the block holds
    // kMachineStitchLimit stitches (logged once); true when appended.
    bool addStitch(const Stitch& s);
    bool addStitch(const guiVec2f& p);
    // Appends unless the block is full; the new stitch becomes a jump
    // (jumpOnly) or a trim.
    void addJump(const Stitch& s, bool jumpOnly);
    void addJump(const guiVec2f& p, bool jumpOnly);

    std::size_t size() const { return stitches.size(); }

    // Index outside 1..64 becomes 0; colour from the thread palette.
    void setColorFromIndex(int index);
    // Nearest thread colour by RGB distance, ties to the higher index.
    void setNearestColor(const SDL_Color& c);
};

// The stitches of the largest block the blocks read back as, each block one
// run in its palette index.
std::size_t PES_largestJoinedBlock(const std::vector<StitchBlock>& blocks);
// True when no block read back that way passes kMachineStitchLimit;
// otherwise false with one error line under module that names the limit.
// The writers of the machine files, which no reader of this program
// checks, refuse such a design as the others do.
bool PES_checkBlockLimit(const std::vector<StitchBlock>& blocks, const char* module);
