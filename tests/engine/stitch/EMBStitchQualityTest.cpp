// The stitches of every fill and stroke kind on ordinary shapes, judged as
// an embroiderer would: no long or tiny stitches, the shape covered, nothing
// outside it, satin close to its outline, jumps only where the shape forces
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SystemClock.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/EXPWriter.h"
#include "engine/design/GcodeWriter.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/PESData.h"
#include "engine/design/PESWriter.h"
#include "engine/design/XXXWriter.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/stitch/EMBStitchStats.h"
#include "support/StitchShapes.h"
#include "support/TestEnvironment.h"

namespace {

constexpr float kMaxFillStitch = 121.0f;     // units (12.1 mm)
constexpr double kMaxUncoveredShare = 0.01;  // of the shape's area
constexpr double kMaxShortShare = 0.05;      // of sewn stitches
constexpr float kThreadRadius = 2.5f;        // units

struct ShapeCase {
    const char* name;
    std::function<GUI_Path()> make;
    // Jumps after the first stitch: one into every further region, and
    // inside a region only where a section can be reached neither by travel
    // along the outline nor by a short stitch (a hole, a sewn edge between).
    size_t maxJumps;
};

const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> cases = {
        {"rectangle", stitch_shapes::rectangle, 0},
        {"circle", stitch_shapes::circle, 0},
        {"ring", stitch_shapes::ring, 0},
        {"star", stitch_shapes::starWithHole, 3},
        {"letterC", stitch_shapes::letterC, 0},
        {"letterL", stitch_shapes::letterL, 0},
        {"discs", [] { return stitch_shapes::discs(12, 600); }, 11},
        {"opposite", stitch_shapes::oppositeSquares, 1},
        {"samehole", stitch_shapes::sameWoundHole, 0},
    };
    return cases;
}

struct FillCase {
    const char* name;
    std::function<void(PESDataTypes::Parameter&)> apply;
    bool covers;  // step and pattern fills cover the shape; motifs do not
};

void pattern(PESDataTypes::Parameter& p, const char* name) {
    p.fillType = PESDataTypes::FillPattern;
    p.patternFill.patternName = name;
    p.patternFill.patternSize = 12;
}

const std::vector<FillCase>& fillCases() {
    static const std::vector<FillCase> cases = {
        {"step", [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; }, true},
        {"brick",
         [](PESDataTypes::Parameter& p) {
             p.fillType = PESDataTypes::FillStep;
             p.fill.presetIndex = 1;
         },
         true},
        {"pat03", [](PESDataTypes::Parameter& p) { pattern(p, "pat03"); }, true},
        {"pat04", [](PESDataTypes::Parameter& p) { pattern(p, "pat04"); }, true},
        {"pat08", [](PESDataTypes::Parameter& p) { pattern(p, "pat08"); }, true},
        {"motif", [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillMotif; }, false},
    };
    return cases;
}

class StitchQuality : public testing::Test {
protected:
    void SetUp() override {
        wkSetDataPathRoot(testing_support::sourcePath("data/"));
        EMBGetFillCache().clear();
    }
    void TearDown() override { wkSetDataPathRoot(testing_support::temporaryDataFolder()); }

    static PESData sew(const GUI_Path& shape, const std::function<void(PESDataTypes::Parameter&)>& apply,
                       bool stroke) {
        PESData object;
        object.parameter.setType(PESDataTypes::ObjectVector);
        apply(object.parameter);
        auto* path = new GUI_Path(shape);
        path->setFillColor(ofColor_<unsigned char>::fromHex(0x2060C0, 255));
        path->setStrokeColor(ofColor_<unsigned char>::fromHex(0x208040, 255));
        path->setStrokeWidth(stroke ? 1.0f : 0.0f);
        object.paths.push_back(path);
        object.applyFill(true);
        if (stroke) {
            object.applyStroke(true);
        }
        return object;
    }
};

TEST_F(StitchQuality, FillsOnOrdinaryShapes) {
    for (const ShapeCase& shapeCase : shapeCases()) {
        const GUI_Path shape = shapeCase.make();
        for (const FillCase& fillCase : fillCases()) {
            SCOPED_TRACE(std::string(shapeCase.name) + " " + fillCase.name);
            const PESData object = sew(shape, fillCase.apply, false);
            const EMBStitchStats stats =
                EMBMeasureStitches(object.blocks, {&shape}, fillCase.covers ? kThreadRadius : 0.0f);
            ASSERT_GT(stats.sewn, 0u);
            EXPECT_LE(stats.maxStitch, kMaxFillStitch);
            EXPECT_EQ(stats.outsidePoints, 0u) << "farthest " << stats.maxOutside;
            EXPECT_LE(stats.shortShare(), kMaxShortShare);
            if (fillCase.covers) {
                EXPECT_LT(stats.uncoveredShare(), kMaxUncoveredShare) << stats.uncoveredArea << " mm2 bare";
                EXPECT_LE(stats.jumps, shapeCase.maxJumps);
            }
        }
    }
}

TEST_F(StitchQuality, OppositeSquaresAreBothFilledAndASameWoundHoleStaysEmpty) {
    const auto step = [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; };
    const PESData squares = sew(stitch_shapes::oppositeSquares(), step, false);
    bool left = false;
    bool right = false;
    for (const Stitch& s : squares.blocks[0].stitches) {
        left = left || (s.x > 20 && s.x < 170 && s.y > 20 && s.y < 170);
        right = right || (s.x > 320 && s.x < 470 && s.y > 20 && s.y < 170);
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);

    const PESData holed = sew(stitch_shapes::sameWoundHole(), step, false);
    ASSERT_FALSE(holed.blocks[0].stitches.empty());
    for (const Stitch& s : holed.blocks[0].stitches) {
        if (!s.jump) {
            EXPECT_FALSE(s.x > 121 && s.x < 279 && s.y > 121 && s.y < 279) << s.x << "," << s.y;
        }
    }
}

// A fill-only layer leaves its stroke block empty; every writer sews it as
// the same design without that block, so no colour change leads to a
// thread that is never used. A stroke block of jumps only sews nothing
// either.
TEST_F(StitchQuality, ABlockThatSewsNothingGetsNoColourChange) {
    struct Writer {
        const char* name;
        wkBuffer (*write)(PESData*);
    };
    const std::vector<Writer> writers = {
        {"PES1", [](PESData* d) { return PES_CreatePES1Buffer(d, 0); }},
        {"PES5", [](PESData* d) { return PES_CreatePES5Buffer(d, 0); }},
        {"DST", PES_CreateDSTBuffer},
        {"EXP", PES_CreateEXPBuffer},
        {"JEF", PES_CreateJEFBuffer},
        {"XXX", PES_CreateXXXBuffer},
        {"Gcode", PES_CreateGcodeBuffer},
    };
    setSystemClock([] { return std::time_t(1765539045); });
    const auto step = [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; };
    PESData fillOnly = sew(stitch_shapes::ring(), step, false);
    ASSERT_EQ(fillOnly.blocks.size(), 2u);
    ASSERT_TRUE(fillOnly.blocks[1].stitches.empty());
    PESData jumpsOnly = fillOnly;
    Stitch jump;
    jump.setFromVec(guiVec2f(10, 10), true, StitchJump);
    jumpsOnly.blocks[1].addStitch(jump);
    jumpsOnly.recalculate();
    PESData expected = fillOnly;
    expected.blocks.resize(1);
    expected.recalculate();
    for (PESData* design : {&fillOnly, &jumpsOnly}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.name);
            PESData written = *design;
            PESData reference = expected;
            const wkBuffer bytes = writer.write(&written);
            const wkBuffer referenceBytes = writer.write(&reference);
            ASSERT_GT(referenceBytes.size(), 0u);
            ASSERT_EQ(bytes.size(), referenceBytes.size());
            EXPECT_EQ(std::memcmp(bytes.getData(), referenceBytes.getData(), bytes.size()), 0);
        }
    }
    // The writers leave the caller's design as it was.
    EXPECT_EQ(fillOnly.blocks.size(), 2u);
    setSystemClock(nullptr);
}

// Sections that end at a hole are reached along the hole's edge or under
// rows still to be sewn: a plate with a row of holes needs far fewer jumps
// than the sections it falls into, and none of the travel leaves it.
TEST_F(StitchQuality, TravelFollowsHolesInsteadOfJumping) {
    GUI_Path plate;
    stitch_shapes::addRectangle(plate, 0, 0, 1200, 600);
    for (int c = 0; c < 4; ++c) {
        stitch_shapes::addCircle(plate, 150 + 300 * static_cast<float>(c), 300, 50, true, 24);
    }
    for (const FillCase& fillCase : fillCases()) {
        if (!fillCase.covers) {
            continue;
        }
        SCOPED_TRACE(fillCase.name);
        const PESData object = sew(plate, fillCase.apply, false);
        const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&plate}, kThreadRadius);
        EXPECT_EQ(stats.outsidePoints, 0u);
        EXPECT_EQ(stats.jumps, 0u) << stats.jumpLength;
    }
}

// A grid of holes cuts the rows into some two hundred sections. Sewn
// nearest first, the fill strands sections between finished ones and
// jumps to them (59 jumps); sewn as one walk through the junctions where
// sections meet, it needs none.
TEST_F(StitchQuality, AGridOfHolesIsSewnWithoutJumps) {
    const GUI_Path plate = stitch_shapes::plateWithHoles();
    const PESData object = sew(plate, [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; }, false);
    const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&plate}, 0);
    ASSERT_GT(stats.sewn, 0u);
    EXPECT_EQ(stats.outsidePoints, 0u);
    EXPECT_EQ(stats.jumps, 0u) << stats.jumpLength;
}

// Rows that run along a tile pattern's own lines must not pick up crossings
// beyond their ends: on this plate those fell into the holes.
TEST_F(StitchQuality, TilePatternPointsStayOffTheHoles) {
    const GUI_Path plate = stitch_shapes::plateWithHoles();
    const PESData object = sew(plate, [](PESDataTypes::Parameter& p) { pattern(p, "pat03"); }, false);
    const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&plate}, 0);
    ASSERT_GT(stats.sewn, 0u);
    EXPECT_EQ(stats.outsidePoints, 0u) << "farthest " << stats.maxOutside;
    EXPECT_LE(stats.maxStitch, kMaxFillStitch);
}

TEST_F(StitchQuality, ScatteredDiscsAreSewnInRoutedOrder) {
    const auto step = [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; };
    const GUI_Path shape = stitch_shapes::discs(40, 1200);
    const PESData object = sew(shape, step, false);
    const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&shape}, 0);
    EXPECT_EQ(stats.jumps, 39u);
    // Forty discs 7 mm apart or more on a 120 mm square: a nearest-neighbour
    // tour stays far below visiting them in area order.
    EXPECT_LT(stats.jumpLength, 40 * 300.0);
}

TEST_F(StitchQuality, StrokesOnOrdinaryShapes) {
    struct StrokeCase {
        const char* name;
        PESDataTypes::StrokeType type;
    };
    const std::vector<StrokeCase> strokes = {{"running", PESDataTypes::StrokeRunning},
                                             {"motif", PESDataTypes::StrokeMotif}};
    for (const ShapeCase& shapeCase : shapeCases()) {
        const GUI_Path shape = shapeCase.make();
        for (const StrokeCase& strokeCase : strokes) {
            SCOPED_TRACE(std::string(shapeCase.name) + " " + strokeCase.name);
            const PESData object = sew(
                shape,
                [&](PESDataTypes::Parameter& p) {
                    p.fillType = PESDataTypes::FillDisable;
                    p.strokeType = strokeCase.type;
                },
                true);
            const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&shape}, 0);
            ASSERT_GT(stats.sewn, 0u);
            EXPECT_LE(stats.shortShare(), kMaxShortShare);
        }
    }
}

TEST_F(StitchQuality, SatinStaysCloseToItsOutline) {
    struct SatinCase {
        const char* name;
        PESDataTypes::StrokeType type;
        float reach;  // farthest needle point from the outline, in widths
    };
    const std::vector<SatinCase> satins = {{"centred", PESDataTypes::StrokeSatin, 0.75f},
                                           {"outer", PESDataTypes::StrokeSatinOuter, 1.5f},
                                           {"inner", PESDataTypes::StrokeSatinInner, 1.5f}};
    constexpr float kWidthMm = 3;
    for (const ShapeCase& shapeCase : shapeCases()) {
        const GUI_Path shape = shapeCase.make();
        for (const SatinCase& satin : satins) {
            SCOPED_TRACE(std::string(shapeCase.name) + " " + satin.name);
            const PESData object = sew(
                shape,
                [&](PESDataTypes::Parameter& p) {
                    p.fillType = PESDataTypes::FillDisable;
                    p.strokeType = satin.type;
                    p.strokeWidth = kWidthMm;
                },
                true);
            const EMBStitchStats stats = EMBMeasureStitches(object.blocks, {&shape}, 0);
            ASSERT_GT(stats.sewn, 0u);
            EXPECT_LE(stats.maxFromOutline, satin.reach * kWidthMm * 10 + 1) << stats.maxFromOutline;
        }
    }
}

}  // namespace
