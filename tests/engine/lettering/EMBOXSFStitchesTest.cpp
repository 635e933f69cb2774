// Scalable-font stitches: rail pairs sewn as satin columns, the text in
// block 0 and the border in block 1, columns joined by short travel; and a
// sewn Thai text in the shipped font, rendered for a look.
#include <gtest/gtest.h>

#include <cmath>

#include "LetteringFixtures.h"
#include "engine/core/GenerationBudget.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_Reader.h"
#include "support/LogRecorder.h"

using lettering_test::columnPath;

namespace {

// Three glyph columns 30 wide and 200 high, 100 apart, bent by effect.
std::vector<GUI_Path*> glyphs(OXSF_Effect* effect) {
    std::vector<GUI_Path*> paths = {columnPath(0, 30, 0, -200), columnPath(130, 30, 0, -200),
                                    columnPath(260, 30, 0, -200)};
    if (effect != nullptr && effect->body) effect->body(paths);
    return paths;
}

PESData textObject(int shapeIndex, bool border, std::vector<GUI_Path*> paths) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.parameter.shapeIndex = shapeIndex;
    object.parameter.border = border;
    object.parameter.fillColorIndex = 4;
    object.parameter.borderColorIndex = 9;
    object.setOXSFPath(paths);
    return object;
}

int jumps(const StitchBlock& block) {
    int n = 0;
    for (const Stitch& s : block.stitches) n += s.jump ? 1 : 0;
    return n;
}

bool allInside(const StitchBlock& block, float minX, float maxX, float minY, float maxY) {
    for (const Stitch& s : block.stitches) {
        if (s.x < minX || s.x > maxX || s.y < minY || s.y > maxY) return false;
    }
    return true;
}

// Longest needle move that is not a jump, in design units.
double longestStitch(const PESData& object) {
    double longest = 0;
    for (const StitchBlock& block : object.blocks) {
        for (size_t i = 1; i < block.stitches.size(); i++) {
            if (block.stitches[i].jump) continue;
            longest = std::max(longest, std::hypot(block.stitches[i].x - block.stitches[i - 1].x,
                                                   block.stitches[i].y - block.stitches[i - 1].y));
        }
    }
    return longest;
}

}  // namespace

TEST(EMBOXSFStitches, SetPathTakesOwnershipAndMarksTheObject) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    EXPECT_FALSE(object.isOXSF());
    GUI_Path* path = columnPath(0, 30, 0, -200);
    object.setOXSFPath({path});
    EXPECT_TRUE(object.isOXSF());
    EXPECT_EQ(object.parameter.fillType, PESData::FillSatinColumn);
    ASSERT_EQ(object.paths.size(), 1u);
    EXPECT_EQ(object.paths[0], path);
}

TEST(EMBOXSFStitches, BlocksByEffectAndBorder) {
    struct Case {
        const char* what;
        int shapeIndex;
        bool border;
        size_t blocks;
        int borderJumps;  // jumps in block 1
    };
    const Case cases[] = {
        {"normal without border", kEffectNormal, false, 1, 0},
        {"normal with border", kEffectNormal, true, 2, 1},
        {"circle with border: both rings", kEffectCircle, true, 2, 2},
        {"arch with border", kEffectArchTop, true, 2, 1},
        {"slant never has a border", kEffectSlantUp, true, 1, 0},
        {"inflate never has a border", kEffectInflate, true, 1, 0},
        {"no effect (5): last glyph column", 5, true, 2, 1},
        {"no effect (8) is above the border effects", 8, true, 1, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OXSF_Effect> effect;
        if (c.shapeIndex == kEffectNormal) effect = std::make_unique<OXSF_EffectNormal>();
        if (c.shapeIndex == kEffectCircle) effect = std::make_unique<OXSF_EffectCircle>();
        if (c.shapeIndex == kEffectArchTop) effect = std::make_unique<OXSF_EffectArchTop>();
        if (effect) effect->border = c.border;
        PESData object = textObject(c.shapeIndex, c.border, glyphs(effect.get()));
        object.applyOXSFFill();
        ASSERT_EQ(object.blocks.size(), c.blocks) << c.what;
        EXPECT_EQ(object.blocks[0].colorIndex, 5) << c.what;
        EXPECT_GT(object.blocks[0].stitches.size(), 20u) << c.what;
        if (c.blocks == 2) {
            EXPECT_EQ(object.blocks[1].colorIndex, 10) << c.what;
            EXPECT_EQ(jumps(object.blocks[1]), c.borderJumps) << c.what;
        }
        EXPECT_LE(longestStitch(object), 120) << c.what;  // nothing over 12 mm
    }
}

TEST(EMBOXSFStitches, BorderColumnAloneInBlockOneAndFirstWhenReversed) {
    OXSF_EffectNormal normal;
    normal.border = true;
    PESData object = textObject(kEffectNormal, true, glyphs(&normal));
    object.applyOXSFFill();
    ASSERT_EQ(object.blocks.size(), 2u);
    // The band runs 50 to 125 units outside the glyph box (0, -200)-(290, 0).
    for (const Stitch& s : object.blocks[1].stitches) {
        const bool outside = s.x < -45 || s.x > 335 || s.y < -245 || s.y > 45;
        EXPECT_TRUE(outside) << s.x << ", " << s.y;
    }
    EXPECT_TRUE(allInside(object.blocks[0], -5, 295, -205, 5));

    OXSF_EffectNormal again;
    again.border = true;
    PESData reversed = textObject(kEffectNormal, true, glyphs(&again));
    reversed.parameter.oxsfReverseChar = true;
    reversed.applyOXSFFill();
    ASSERT_EQ(reversed.blocks.size(), 2u);
    // The border comes first into block 0; the first glyph's column is made last.
    EXPECT_TRUE(allInside(reversed.blocks[1], -5, 35, -205, 5));
    EXPECT_FALSE(allInside(reversed.blocks[0], -5, 295, -205, 5));
}

TEST(EMBOXSFStitches, UnpairedGlyphIsSkippedWithALogLine) {
    GUI_Path* odd = columnPath(0, 30, 0, -200);
    odd->moveTo(50, 0);
    odd->lineTo(50, -200);
    PESData object = textObject(kEffectNormal, false, {odd, columnPath(200, 30, 0, -200)});
    testing_support::LogRecorder recorder;
    object.applyOXSFFill();
    EXPECT_TRUE(recorder.contains("PESData::applyOXSFFill(): invalid block size"));
    ASSERT_EQ(object.blocks.size(), 1u);
    EXPECT_TRUE(allInside(object.blocks[0], 195, 235, -205, 5));  // only the second glyph
}

TEST(EMBOXSFStitches, DefaultDensityGivesFourUnitRungsAndColumnsJoinShort) {
    PESData object = textObject(kEffectNormal, false, glyphs(nullptr));
    object.applyOXSFFill();
    ASSERT_EQ(object.blocks.size(), 1u);
    const StitchBlock& block = object.blocks[0];
    // Stitches cross the 30-unit column there and back; each pair moves 4
    // units along it (2.5 lines per mm).
    int crossings = 0;
    for (size_t i = 1; i < block.stitches.size(); i++) {
        if (std::abs(block.stitches[i].x - block.stitches[i - 1].x) >= 25) crossings++;
    }
    EXPECT_NEAR(crossings, 3 * 2 * 200 / 4, 8);
    // Three columns: one jump each, and every jump shorter than the gap plus a column.
    EXPECT_EQ(jumps(block), 3);
    for (size_t i = 1; i < block.stitches.size(); i++) {
        if (!block.stitches[i].jump) continue;
        EXPECT_LE(std::hypot(block.stitches[i].x - block.stitches[i - 1].x,
                             block.stitches[i].y - block.stitches[i - 1].y),
                  130);
    }
}

// Where one column leaves for the next is searched at a cost that grows
// with the columns' stitches: five times the density, about five times the
// work and the stitches, not twenty-five times the work (every point of a
// column against every edge of the next, as it once was).
TEST(EMBOXSFStitches, ExitSearchCostGrowsWithTheStitchesNotTheirSquare) {
    struct Sewn {
        double pointTests;
        double stitches;
    };
    const auto sew = [](float density) {
        std::vector<GUI_Path*> paths;
        for (int k = 0; k < 8; ++k) paths.push_back(columnPath(k * 60.0f, 40, 0, -3000));
        PESData object = textObject(kEffectNormal, false, paths);
        object.parameter.fill.density = density;
        const GenerationBudgetScope budget;
        object.applyOXSFFill();
        EXPECT_FALSE(PES_GenerationBudgetSpent());
        return Sewn{PES_GenerationShareUsed(GenerationWork::PointTests) *
                        static_cast<double>(PES_GenerationLimit(GenerationWork::PointTests)),
                    static_cast<double>(object.stitchCount)};
    };
    const Sewn sparse = sew(1), dense = sew(5);
    ASSERT_GT(sparse.pointTests, 0);
    ASSERT_GT(dense.stitches, 4 * sparse.stitches);
    EXPECT_LT(dense.pointTests / sparse.pointTests, 2 * dense.stitches / sparse.stitches)
        << sparse.pointTests << " point tests at 1 line per mm, " << dense.pointTests << " at 5";
    EXPECT_LT(dense.pointTests, 50 * dense.stitches);
}

TEST(EMBOXSFStitches, ThaiTextInTheShippedFontSewsCleanly) {
    OXSF_Reader reader(lettering_test::contentFont().c_str());
    OXSF_EffectArchTop arch;
    arch.border = true;
    PESData object =
        textObject(kEffectArchTop, true, reader.getStringAsShapes("สวัสดี ปี่ Hello", 0.4f, &arch, 0, 150));
    object.applyOXSFFill();
    ASSERT_EQ(object.blocks.size(), 2u);
    EXPECT_LE(longestStitch(object), 120);

    // Rendered for a look: text in blue, the border in red.
    EXPECT_TRUE(lettering_test::saveStitchesPNG(object, "lettering_thai_arch.png", 800, 800));
}

TEST(EMBOXSFStitches, ShippedFontsSewEveryThaiLetter) {
    const std::string thai =
        "\u0E01\u0E02\u0E03\u0E04\u0E05\u0E06\u0E07\u0E08\u0E09\u0E0A\u0E0B\u0E0C\u0E0D\u0E0E\u0E0F "
        "\u0E10\u0E11\u0E12\u0E13\u0E14\u0E15\u0E16\u0E17\u0E18\u0E19\u0E1A\u0E1B\u0E1C\u0E1D\u0E1E "
        "\u0E1F\u0E20\u0E21\u0E22\u0E23\u0E24\u0E25\u0E26\u0E27\u0E28\u0E29\u0E2A\u0E2B\u0E2C\u0E2D\u0E2E";
    for (const char* name : {"MaruvelSans", "MaruvelScript"}) {
        const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + name + ".oxsf";
        OXSF_Reader reader(font.c_str());
        PESData object =
            textObject(kEffectNormal, false, reader.getStringAsShapes(thai, 0.3f, nullptr, 0, 150));
        object.applyOXSFFill();
        EXPECT_EQ(object.paths.size(), 46u) << name;  // every letter has strokes
        EXPECT_LE(longestStitch(object), 120) << name;
        // One picture per group of letters, large enough to judge the columns.
        const std::vector<GUI_Path*> all = object.paths;
        for (size_t group = 0; group < 3; group++) {
            PESData part = textObject(kEffectNormal, false, {});
            for (size_t i = group * 15; i < std::min(all.size(), group * 15 + 16); i++) {
                part.paths.push_back(new GUI_Path(*all[i]));
            }
            part.parameter.isOXSFPath = true;
            part.applyOXSFFill();
            EXPECT_TRUE(lettering_test::saveStitchesPNG(
                part, std::string("lettering_thai_letters_") + name + "_" + std::to_string(group) + ".png",
                1400, 160));
        }
    }
}

// Thai and Latin samples in every shipped font, at a small and a common
// size: an embroiderer rejects piles of tiny stitches (they nest and break
// the thread) and stitches over 12 mm (they snag).
TEST(EMBOXSFStitches, ShippedFontsSewWithoutPilesOfTinyStitches) {
    constexpr double kShortUnits = 3;   // 0.3 mm
    constexpr double kLongUnits = 120;  // 12 mm
    constexpr double kMostShortShare = 0.05;
    const char* const samples[] = {"สวัสดี ปี่ ใจ ขอบคุณ ฐานะ ญาติ", "Hello World quick fox 0123"};
    for (const char* name : {"MaruvelSans", "MaruvelScript"}) {
        const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + name + ".oxsf";
        OXSF_Reader reader(font.c_str());
        for (size_t s = 0; s < 2; s++) {
            for (const float size : {0.2f, 0.4f}) {
                PESData object = textObject(kEffectNormal, false,
                                            reader.getStringAsShapes(samples[s], size, nullptr, 0, 150));
                object.applyOXSFFill();
                // A pile: a sewn move under 0.3 mm, or a needle point that
                // comes back within 0.3 mm of the one two before (the same rail).
                size_t sewn = 0;
                size_t tiny = 0;
                size_t piled = 0;
                for (const StitchBlock& block : object.blocks) {
                    const auto& st = block.stitches;
                    for (size_t i = 1; i < st.size(); i++) {
                        if (st[i].jump) continue;
                        sewn++;
                        if (std::hypot(st[i].x - st[i - 1].x, st[i].y - st[i - 1].y) < kShortUnits) tiny++;
                        if (i >= 2 && !st[i - 1].jump &&
                            std::hypot(st[i].x - st[i - 2].x, st[i].y - st[i - 2].y) < kShortUnits) {
                            piled++;
                        }
                    }
                }
                const std::string what =
                    std::string(name) + (s == 0 ? " Thai " : " Latin ") + std::to_string(size);
                ASSERT_GT(sewn, 0u) << what;
                const double share = static_cast<double>(tiny) / static_cast<double>(sewn);
                const double piledShare = static_cast<double>(piled) / static_cast<double>(sewn);
                std::printf(
                    "%s: %zu sewn, %zu under 0.3 mm (%.1f %%), %zu back on the same spot (%.1f %%), "
                    "longest %.1f mm\n",
                    what.c_str(), sewn, tiny, share * 100, piled, piledShare * 100,
                    longestStitch(object) / 10);
                EXPECT_LT(share, kMostShortShare) << what;
                EXPECT_LT(piledShare, kMostShortShare) << what;
                EXPECT_LE(longestStitch(object), kLongUnits) << what;
                if (size > 0.3f) {
                    EXPECT_TRUE(lettering_test::saveStitchesPNG(
                        object,
                        std::string("lettering_sample_") + name + (s == 0 ? "_thai" : "_latin") + ".png",
                        1600, 260));
                }
            }
        }
        // A close look at loops and hooks: sewn at the smaller size, drawn large.
        PESData loops =
            textObject(kEffectNormal, false, reader.getStringAsShapes("ขอบดี ฐa", 0.2f, nullptr, 0, 150));
        loops.applyOXSFFill();
        EXPECT_TRUE(lettering_test::saveStitchesPNG(loops, std::string("lettering_loops_") + name + ".png",
                                                    1400, 300));
    }
}

// Every glyph's rails run the same way as their stroke: where the inside
// rail of a tight hook or loop folds back over itself, the satin between the
// rails crosses and piles up there.
TEST(EMBOXSFStitches, ShippedFontRailsDoNotFoldBack) {
    std::string all;
    for (char c = '!'; c <= '~'; c++) all += c;
    for (char32_t c = 0x0E01; c <= 0x0E2E; c++) {
        all += static_cast<char>(0xE0);
        all += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        all += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (const char* name : {"MaruvelSans", "MaruvelScript"}) {
        const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + name + ".oxsf";
        OXSF_Reader reader(font.c_str());
        lettering_test::PathList glyphPaths(reader.getStringAsShapes(all, 1, nullptr, 0, 150));
        size_t folds = 0;
        for (size_t g = 0; g < glyphPaths.size(); g++) {
            const std::vector<GUI_Polyline>& rails = glyphPaths[g].getOutline();
            for (size_t k = 0; k + 1 < rails.size(); k += 2) {
                const GUI_Polyline& a = rails[k];
                const GUI_Polyline& b = rails[k + 1];
                for (size_t i = 0; i + 1 < a.size() && i + 1 < b.size(); i++) {
                    const guiVec2f along((a[i + 1].x + b[i + 1].x - a[i].x - b[i].x) / 2,
                                         (a[i + 1].y + b[i + 1].y - a[i].y - b[i].y) / 2);
                    for (const GUI_Polyline* rail : {&a, &b}) {
                        const guiVec2f step((*rail)[i + 1].x - (*rail)[i].x, (*rail)[i + 1].y - (*rail)[i].y);
                        if (step.x * along.x + step.y * along.y < 0) {
                            folds++;
                            std::printf("%s glyph %zu column %zu point %zu folds\n", name, g, k / 2, i);
                        }
                    }
                }
            }
        }
        EXPECT_EQ(folds, 0u) << name;
    }
}
