/*
 * Checks the fill presets: each preset number sets a table of row offsets and a name, numbers
 * outside the table fall back to the Traditional offsets, and the needle points of a step fill
 * follow those offsets row by row. setDefaultPreset changes state shared by all tests, so each
 * test that calls it sets Traditional again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillPreset.h"

namespace {

using Offsets = std::vector<float>;

// One preset as the tests expect it: its number in the table, its name and its offsets.
struct PresetCase {
    int number;
    const char* name;
    Offsets offsets;
};

// Needle x positions (mod 50) strictly inside each row of a wide square,
// by row number.
std::map<int, std::vector<float>> needlePhasesByRow(const EMBFill::Preset_& preset) {
    // A 400 by 80 square from (1, 1), so the rows at spacing 2.5 and angle 0 give well over the 16
    // rows the last test needs.
    GUI_Path square;
    square.moveTo(1, 1);
    square.lineTo(401, 1);
    square.lineTo(401, 81);
    square.lineTo(1, 81);
    square.close(false);
    EMBFill fill(square);
    fill.createSections(2.5f, 0);
    // The square has no holes, so the first patch holds the needle points of every row.
    const EMBFill::Patch patch = fill.toPatches(preset).front();
    std::map<int, std::vector<float>> phases;
    for (const EMBFill::Line& run : fill.getSections().front()) {
        for (const guiVec2f& p : patch.getVertices()) {
            // Only points on this run's row, and only strictly inside it, so the row ends at x = 1
            // and x = 401 do not count as needle phases.
            if (std::fabs(p.y - run.start.y) < 1e-3f && p.x > 1.5f && p.x < 400.5f) {
                // Rounding first makes 110.0004 give phase 10, not 10.0004, and a point at 400
                // give 0.
                phases[run.row].push_back(std::fmod(std::round(p.x), 50.0f));
            }
        }
    }
    return phases;
}

}  // namespace

TEST(EMBFillPreset, LiteralPresetsHaveTheirOffsets) {
    const PresetCase cases[] = {
        {0, "Traditional", {0, 1, 2, 3}},
        {1, "Brick", {0, 2}},
        {2, "Pillar", {0}},
        {3, "Zigzag", {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 2.5f, 2, 1.5f, 1, 0.5f}},
        {6, "preset01", {0, 0, 2, 2}},
        {7, "preset02", {0, 0.1f, 0.2f, 0.3f, 0.4f, 2, 2.1f, 2.2f, 2.3f, 2.4f}},
        {8, "preset03", {2, 1.5f, 1, 0.5f, 0, 2, 2.5f, 3, 3.5f, 0}},
        {10, "preset05", {0, 0.4f, 0.8f, 0.4f, 0, 2, 1.6f, 1.2f, 1.6f, 2}},
        {11, "preset06", {0, 2.4f, 0.8f, 3.2f, 1.6f}},
        {12, "preset07", {0, 0.4f, 1.6f, 2, 3.2f, 3.6f, 0.8f, 1.2f, 2.4f, 2.8f}},
        {13, "preset08", {0, 3.6f, 3.2f, 2.8f, 2.4f, 2, 1.6f, 1.2f, 0.8f, 0.4f}},
        {14, "preset09", {0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
        {15, "preset10", {0, 0, 0, 0, 2, 2, 2, 2}},
    };
    for (const PresetCase& c : cases) {
        // Each preset number is set in turn and then read back through getDefaultPreset.
        EMBFillPreset::setDefaultPreset(static_cast<EMBFillPreset::Preset>(c.number));
        EXPECT_EQ(EMBFillPreset::getDefaultPreset().offsets, c.offsets) << c.name;
        EXPECT_STREQ(EMBFillPreset::getPresetName(c.number), c.name);
    }
    EMBFillPreset::setDefaultPreset(EMBFillPreset::PresetTraditional);
}

TEST(EMBFillPreset, ComputedPresetsFollowTheSine) {
    const PresetCase cases[] = {
        {4, "Wave", {0, 0.5f, 0.866f, 1, 0.866f, 0.5f, 0, -0.5f, -0.866f, -1, -0.866f, -0.5f}},
        {5, "Fan", {0, 0.5176f, 1, 1.4142f, 1.7321f, 1.9319f, 2, 1.9319f, 1.7321f, 1.4142f, 1, 0.5176f}},
        {9, "preset04", {0, -0.3827f, -0.7071f, -0.9239f, -1, 0, 0.3827f, 0.7071f, 0.9239f, 1}},
    };
    for (const PresetCase& c : cases) {
        EMBFillPreset::setDefaultPreset(static_cast<EMBFillPreset::Preset>(c.number));
        const Offsets offsets = EMBFillPreset::getDefaultPreset().offsets;
        ASSERT_EQ(offsets.size(), c.offsets.size()) << c.name;
        for (size_t i = 0; i < offsets.size(); ++i) {
            EXPECT_NEAR(offsets[i], c.offsets[i], 1e-4f) << c.name << " " << i;
        }
    }
    // P4 starts with a negated zero.
    EXPECT_TRUE(std::signbit(EMBFillPreset::P4().offsets[0]));
    EMBFillPreset::setDefaultPreset(EMBFillPreset::PresetTraditional);
}

TEST(EMBFillPreset, NumbersOutsideTheTableBuildTraditional) {
    for (int number : {16, -1, 1000}) {
        EMBFillPreset::setDefaultPreset(static_cast<EMBFillPreset::Preset>(number));
        // The raw number is kept even though the offsets fall back to Traditional.
        EXPECT_EQ(EMBFillPreset::__preset, number);
        EXPECT_EQ(EMBFillPreset::getDefaultPreset().offsets, (Offsets{0, 1, 2, 3}));
    }
    EXPECT_STREQ(EMBFillPreset::getPresetName(16), "");
    EMBFillPreset::setDefaultPreset(EMBFillPreset::PresetTraditional);
}

TEST(EMBFillPreset, NeedleOffsetsOfNeighbouringRows) {
    struct Case {
        EMBFill::Preset_ preset;
        std::vector<float> phaseByRowModulo;  // expected x mod 50 of row k mod size
    };
    const Case cases[] = {
        {EMBFillPreset::Traditional(), {0, 10, 20, 30}},
        {EMBFillPreset::Brick(), {0, 20}},
        {EMBFillPreset::Pillar(), {0}},
        {EMBFillPreset::P9(), {0, 0, 0, 0, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        const auto phases = needlePhasesByRow(c.preset);
        ASSERT_GE(phases.size(), 16u);
        for (const auto& [row, xs] : phases) {
            // For example, with Traditional {0, 1, 2, 3}, row 5 gives 5 % 4 = 1, so phase 10: one
            // offset unit moves the needle 10 units along x, and P9's 0.5 gives 5.
            const float expected = c.phaseByRowModulo[static_cast<size_t>(row) % c.phaseByRowModulo.size()];
            ASSERT_FALSE(xs.empty());
            for (float x : xs) {
                EXPECT_FLOAT_EQ(x, expected) << "row " << row;
            }
        }
    }
}
