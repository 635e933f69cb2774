// Text effects on plain columns standing in for glyphs: the worked values of
// the arches, circle, italic and the bordered frame, and which effects honour
// border and italic.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "LetteringFixtures.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/PES_ShapeTool.h"
#include "engine/lettering/OXSF_Effect.h"

using lettering_test::columnPath;
using lettering_test::PathList;

namespace {

// Returns the angle of a path's first drawn segment, from its first command to its second, through
// atan2. With y growing downward, an upright rail from (0, 0) to (0, -100) gives -90.
float railAngleDegrees(const GUI_Path& path) {
    const GUI_Path::Command& a = path.getCommands()[0];
    const GUI_Path::Command& b = path.getCommands()[1];
    return static_cast<float>(std::atan2(b.point.y - a.point.y, b.point.x - a.point.x) * 180 / M_PI);
}

}  // namespace

// The two columns span x 0 to 600. The top arch is left at its default angle and writes back 60,
// and its radius is worked out from that width.
TEST(OXSF_Effect, ArchWritesBackItsAutomaticAngleAndRadius) {
    PathList paths({columnPath(0, 20, 0, -100), columnPath(580, 20, 0, -100)});
    OXSF_EffectArchTop arch;
    arch.body(paths.paths);
    EXPECT_FLOAT_EQ(arch.angle, 60);
    // 600 * 3 / 2 pi = 286.4789, kept in the hundredths a project file holds.
    EXPECT_FLOAT_EQ(arch.radius, 286.48f);

    PathList below({columnPath(0, 20, 0, -100), columnPath(580, 20, 0, -100)});
    OXSF_EffectArchBottom bottom;
    bottom.angle = 30;
    bottom.body(below.paths);
    EXPECT_FLOAT_EQ(bottom.angle, 30);  // a set angle stays
    // The radius matches the top arch although the angle differs, so the width alone sets it.
    EXPECT_FLOAT_EQ(bottom.radius, 286.48f);
    // A glyph turns by the angle its centre maps to: from -angle at the left
    // edge over the top arch, from +angle under the bottom one (centre x 10 of 600).
    EXPECT_NEAR(railAngleDegrees(paths[0]), -90 - 58, 0.01);
    EXPECT_NEAR(railAngleDegrees(below[0]), -90 + 29, 0.01);
}

// A radius or angle with more decimals than the project keeps lays the arch
// out as the kept value does: a layer read back from its file is the same.
TEST(OXSF_Effect, ArchLaysOutWithTheHundredthsItKeeps) {
    // The first pair is the automatic radius before rounding; in the second, both values lose
    // digits to the hundredths.
    for (const auto& [angle, radius] : {std::pair<float, float>{60, 286.4789f}, {33.333f, 400.004f}}) {
        PathList exact({columnPath(0, 20, 0, -100), columnPath(580, 20, 0, -100)});
        OXSF_EffectArchTop a;
        a.angle = angle;
        a.radius = radius;
        a.body(exact.paths);
        PathList kept({columnPath(0, 20, 0, -100), columnPath(580, 20, 0, -100)});
        OXSF_EffectArchTop b;
        // Rounds to hundredths: 400.004 gives 40000.4, then 40000, then 400.00; 33.333 gives
        // 33.33.
        b.angle = std::round(angle * 100) / 100;
        b.radius = std::round(radius * 100) / 100;
        b.body(kept.paths);
        // Both effects end up holding the same rounded values, so the effect fed the exact ones
        // rounds them itself before laying out.
        EXPECT_FLOAT_EQ(a.radius, b.radius);
        EXPECT_FLOAT_EQ(a.angle, b.angle);
        for (size_t k = 0; k < exact.paths.size(); ++k) {
            const auto& x = exact[k].getCommands();
            const auto& y = kept[k].getCommands();
            ASSERT_EQ(x.size(), y.size());
            // Points are compared exactly, not within a tolerance, so the two layouts must agree
            // bit for bit.
            for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i].point, y[i].point) << radius << ", command " << i;
        }
    }
}

// A lone glyph at x 100 to 120 ends up centred on x 0 (box -10 to 10) and still stands 100 high
// from the line, upright.
TEST(OXSF_Effect, SingleGlyphKeepsItsAngleOnArchAndTurns85OnCircle) {
    PathList arch({columnPath(100, 20, 0, -100)});
    OXSF_EffectArchTop top;
    top.body(arch.paths);
    const guiRectangle box = arch[0].getBoundingBox();
    EXPECT_NEAR(box.getMinX(), -10, 0.01);
    EXPECT_NEAR(box.getMaxX(), 10, 0.01);
    EXPECT_NEAR(box.getMinY(), -100, 0.01);

    PathList circle({columnPath(100, 20, 0, -100)});
    OXSF_EffectCircle ring;
    ring.body(circle.paths);
    // On the circle the same glyph's rail points at -5 degrees: turned 85 from upright.
    EXPECT_NEAR(railAngleDegrees(circle[0]), -90 + 85, 0.01);
}

TEST(OXSF_Effect, NormalBorderBandLiesOutsideTheGrownBox) {
    // Glyphs spanning (0, -200)-(500, 0); gaps 10 and 20 make the frame
    // (510, -220), (510, 20), (-10, 20), (-10, -220); the band runs 50 to 125
    // units outside it.
    PathList paths({columnPath(0, 20, 0, -200), columnPath(480, 20, 0, -200)});
    OXSF_EffectNormal normal;
    normal.border = true;
    normal.borderGapX = 10;
    normal.borderGapY = 20;
    normal.body(paths.paths);
    // The band is appended as a third path after the two glyphs.
    ASSERT_EQ(paths.size(), 3u);
    const std::vector<GUI_Polyline>& rails = paths[2].getOutline();
    ASSERT_EQ(rails.size(), 2u);
    // The inner and outer rails hold the same number of points.
    EXPECT_EQ(rails[0].size(), rails[1].size());
    const guiRectangle inner = rails[0].getBoundingBox();
    const guiRectangle outer = rails[1].getBoundingBox();
    // The inner rail is the frame grown by 50: -10 - 50 = -60, 510 + 50 = 560, -220 - 50 = -270,
    // 20 + 50 = 70. The outer rail is grown by 125: -135, 635, -345, 145.
    EXPECT_NEAR(inner.getMinX(), -60, 0.01);
    EXPECT_NEAR(inner.getMaxX(), 560, 0.01);
    EXPECT_NEAR(inner.getMinY(), -270, 0.01);
    EXPECT_NEAR(inner.getMaxY(), 70, 0.01);
    EXPECT_NEAR(outer.getMinX(), -135, 0.01);
    EXPECT_NEAR(outer.getMaxX(), 635, 0.01);
    EXPECT_NEAR(outer.getMinY(), -345, 0.01);
    EXPECT_NEAR(outer.getMaxY(), 145, 0.01);
}

TEST(OXSF_Effect, ItalicShearsBy20DegreesAndTakesTheBorderAlong) {
    PathList paths({columnPath(0, 20, 0, -300)});
    OXSF_EffectItalic().body(paths.paths);
    // Commands of a column path: 0 is the left rail's foot, 1 its top, 2 the right rail's foot, 3
    // its top.
    const std::vector<GUI_Path::Command>& c = paths[0].getCommands();
    EXPECT_NEAR(c[0].point.x, 0, 1e-4);       // on the line: stays
    EXPECT_NEAR(c[1].point.x, 109.19, 0.01);  // 300 above: 300 tan 20
    // The right rail's top is 20 + 109.19.
    EXPECT_NEAR(c[3].point.x, 129.19, 0.01);

    PathList plain({columnPath(0, 20, 0, -200)});
    PathList slanted({columnPath(0, 20, 0, -200)});
    OXSF_EffectNormal a;
    a.border = true;
    a.body(plain.paths);
    OXSF_EffectNormal b;
    b.border = true;
    b.italic = true;
    b.body(slanted.paths);
    // With border and italic set, the single glyph gains one band path, index 1.
    ASSERT_EQ(slanted.size(), 2u);
    const std::vector<GUI_Path::Command>& straight = plain[1].getCommands();
    const std::vector<GUI_Path::Command>& sheared = slanted[1].getCommands();
    ASSERT_EQ(straight.size(), sheared.size());
    for (size_t i = 0; i < straight.size(); i++) {
        // Each border point moves by -y x tan 20 degrees (the angle in radians), exactly as the
        // glyphs do, so the band is sheared with the text.
        EXPECT_NEAR(sheared[i].point.x - straight[i].point.x, -straight[i].point.y * std::tan(0.34906584f),
                    0.01);
    }
}

TEST(OXSF_Effect, EnvelopeEffectsIgnoreBorderAndItalic) {
    using Make = std::function<std::unique_ptr<OXSF_Effect>()>;
    const Make makers[] = {
        [] { return std::make_unique<OXSF_EffectSlant>(true); },
        [] { return std::make_unique<OXSF_EffectSlant>(false); },
        [] { return std::make_unique<OXSF_EffectFadeRight>(); },
        [] { return std::make_unique<OXSF_EffectFadeLeft>(); },
        [] { return std::make_unique<OXSF_EffectFadeUp>(); },
        [] { return std::make_unique<OXSF_EffectFadeDown>(); },
        [] { return std::make_unique<OXSF_EffectTriangleUp>(); },
        [] { return std::make_unique<OXSF_EffectTriangleDown>(); },
        [] { return std::make_unique<OXSF_EffectInflate>(); },
    };
    // Each effect is built twice, and only the second gets border and italic. Neither flag may add
    // a band path or move any point.
    for (const Make& make : makers) {
        PathList bare({columnPath(0, 20, 0, -200), columnPath(300, 20, 0, -100)});
        PathList flagged({columnPath(0, 20, 0, -200), columnPath(300, 20, 0, -100)});
        std::unique_ptr<OXSF_Effect> a = make();
        std::unique_ptr<OXSF_Effect> b = make();
        b->border = true;
        b->italic = true;
        a->body(bare.paths);
        b->body(flagged.paths);
        ASSERT_EQ(flagged.size(), 2u);
        for (size_t p = 0; p < 2; p++) {
            for (size_t i = 0; i < bare[p].getCommands().size(); i++) {
                EXPECT_FLOAT_EQ(bare[p].getCommands()[i].point.x, flagged[p].getCommands()[i].point.x);
                EXPECT_FLOAT_EQ(bare[p].getCommands()[i].point.y, flagged[p].getCommands()[i].point.y);
            }
        }
    }
}

TEST(OXSF_Effect, EnvelopesMoveTheRightPoints) {
    // Box (0, -200)-(600, 0): centre (300, -100).
    auto box = [] { return std::vector<GUI_Path*>{columnPath(0, 0, 0, -200), columnPath(600, 0, 0, -200)}; };
    {
        PathList p(box());
        OXSF_EffectSlant slant(false);  // down: the right end lowered by tan 30 x 600
        slant.body(p.paths);
        // 600 x tan 30 degrees is about 346.41, and positive y is downward; the left foot stays on
        // the line.
        EXPECT_NEAR(p[1].getCommands()[0].point.y, 600 * std::tan(0.5235988f), 0.01);
        EXPECT_NEAR(p[0].getCommands()[0].point.y, 0, 0.01);
    }
    {
        PathList p(box());
        OXSF_EffectFadeRight fade;  // right end a third high, centred
        fade.body(p.paths);
        // The right end keeps a third of the 200 height, centred on -100: from -66.67 to -133.33.
        EXPECT_NEAR(p[1].getCommands()[0].point.y, -100 + 200.0f / 6, 0.01);
        EXPECT_NEAR(p[1].getCommands()[1].point.y, -100 - 200.0f / 6, 0.01);
    }
    {
        PathList p(box());
        OXSF_EffectFadeUp fade;  // top narrowed by 10 % of the width
        fade.body(p.paths);
        // The left top moves in by 60, which is 10 % of the 600 width, while its foot stays at 0.
        EXPECT_NEAR(p[0].getCommands()[1].point.x, 60, 0.01);
        EXPECT_NEAR(p[0].getCommands()[0].point.x, 0, 0.01);
    }
    {
        PathList p(box());
        OXSF_EffectChevron chevron(true);  // ends stay; the middle rises
        chevron.body(p.paths);
        EXPECT_NEAR(p[1].getCommands()[0].point.y, 0, 0.01);
    }
    {
        PathList p({columnPath(300, 0, 0, -200), columnPath(0, 0, 0, -200), columnPath(600, 0, 0, -200)});
        OXSF_EffectInflate inflate;  // the middle grows by 150 each way
        inflate.body(p.paths);
        // The column at x 300 sits at the box centre: its foot goes from 0 to 150 and its top from
        // -200 to -350.
        EXPECT_NEAR(p[0].getCommands()[0].point.y, 150, 0.01);
        EXPECT_NEAR(p[0].getCommands()[1].point.y, -350, 0.01);
    }
}

TEST(OXSF_Effect, BorderEffectsAppendOnePathPerBand) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<OXSF_Effect>()> make;
        size_t bands;
    };
    // The circle appends two bands; each other effect here appends one.
    const Case cases[] = {
        {"arch top", [] { return std::make_unique<OXSF_EffectArchTop>(); }, 1},
        {"arch bottom", [] { return std::make_unique<OXSF_EffectArchBottom>(); }, 1},
        {"circle", [] { return std::make_unique<OXSF_EffectCircle>(); }, 2},
        {"sine wave", [] { return std::make_unique<OXSF_EffectSineWave>(); }, 1},
        {"chevron", [] { return std::make_unique<OXSF_EffectChevron>(false); }, 1},
    };
    for (const Case& c : cases) {
        PathList p({columnPath(0, 20, 0, -200), columnPath(580, 20, 0, -200)});
        std::unique_ptr<OXSF_Effect> effect = c.make();
        effect->border = true;
        effect->body(p.paths);
        ASSERT_EQ(p.size(), 2 + c.bands) << c.what;
        // Each band must be one rail pair with matching point counts and more than three points
        // per rail.
        for (size_t b = 2; b < p.size(); b++) {
            const std::vector<GUI_Polyline>& rails = p[b].getOutline();
            ASSERT_EQ(rails.size(), 2u) << c.what;
            EXPECT_EQ(rails[0].size(), rails[1].size()) << c.what;
            EXPECT_GT(rails[0].size(), 3u) << c.what;
        }
    }
}

TEST(OXSF_Effect, SineWaveBorderFollowsTheUnwavedBox) {
    PathList p({columnPath(0, 20, 0, -200), columnPath(580, 20, 0, -200)});
    OXSF_EffectSineWave wave;
    wave.border = true;
    wave.magnitude = 0;  // no wave: the frame is the box, the band 50 to 125 outside
    wave.body(p.paths);
    ASSERT_EQ(p.size(), 3u);
    // With no wave, the inner rail lies 50 outside the box (0, -200)-(600, 0), within half a unit.
    const guiRectangle inner = p[2].getOutline()[0].getBoundingBox();
    EXPECT_NEAR(inner.getMinX(), -50, 0.5);
    EXPECT_NEAR(inner.getMaxX(), 650, 0.5);
    EXPECT_NEAR(inner.getMinY(), -250, 0.5);
    EXPECT_NEAR(inner.getMaxY(), 50, 0.5);
}

TEST(OXSF_Effect, BaseEffectHasNoBodyAndEmptyListGivesEmptyBox) {
    OXSF_Effect plain;
    // The base effect's body is an empty function, which tests false; glyphs() checks it before
    // calling.
    EXPECT_FALSE(static_cast<bool>(plain.body));
    // An empty path list gives a box at the origin with zero size.
    const guiRectangle box = OXSF_Effect::getBoundingBox({});
    EXPECT_FLOAT_EQ(box.x, 0);
    EXPECT_FLOAT_EQ(box.width, 0);
}

// Corners at (0, 0), (30, 0) and (60, 0) with a curve point at (45, 15).
TEST(PES_ShapeTool, CornersKeepStraightRunsAndCurvesBend) {
    PES_ShapeTool tool;
    tool.addCornerPoint(ofVec3f(0, 0, 0));
    tool.addCornerPoint(ofVec3f(30, 0, 0));
    tool.addCurvePoint(ofVec3f(45, 15, 0));
    tool.addCornerPoint(ofVec3f(60, 0, 0));
    tool.cubicBezier();
    const std::vector<GUI_Path::Command>& c = tool.path.getCommands();
    ASSERT_EQ(c.size(), 4u);  // move, one segment to the corner, two through the curve point
    EXPECT_EQ(c[0].type, GUI_Path::Command::moveTo);
    // The straight run between two corners gets its control points at thirds of the segment, 10
    // and 20, so the cubic stays a straight line.
    EXPECT_NEAR(c[1].control1.x, 10, 1e-4);  // a two-point run: thirds
    EXPECT_NEAR(c[1].control2.x, 20, 1e-4);
    // The curve point splits the bend into two segments, one ending on it and one on the last
    // corner.
    EXPECT_NEAR(c[2].point.x, 45, 1e-4);
    EXPECT_NEAR(c[2].point.y, 15, 1e-4);
    EXPECT_NEAR(c[3].point.x, 60, 1e-4);
}
