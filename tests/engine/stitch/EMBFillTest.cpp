/*
 * Checks EMBFill, which cuts a GUI_Path region with a grating of parallel rows, groups the
 * resulting runs into sections, and sews those sections into patches joined by travel along the
 * perimeter. The usual order is createSections(density, angle) first. It sets the row spacing to
 * 10 / density (2.5 gives 4 units) and the angle, and returns the sections. toPatches with a
 * preset then reads the sections the object kept. The lower-level steps
 * (intersect_region_with_grating, pull_runs, orientSection, perimeter_distance, connect_points,
 * find_nearest_section) are also called directly. The helpers build rectangles, holes, ragged
 * outlines, self-crossing stars and combs whose vertices and edges fall on rows on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GenerationBudget.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillPreset.h"
#include "support/LogRecorder.h"

namespace {

// Appends a closed axis-aligned rectangle; clockwise on screen (positive
// area) unless counterClockwise.
void addRectangle(GUI_Path& path, float x0, float y0, float x1, float y1, bool counterClockwise = false) {
    // Reversing the corner order flips the sign of the rectangle's area, so the same call can make
    // either an outline or an opposite-direction hole.
    if (counterClockwise) {
        path.moveTo(x0, y0);
        path.lineTo(x0, y1);
        path.lineTo(x1, y1);
        path.lineTo(x1, y0);
    } else {
        path.moveTo(x0, y0);
        path.lineTo(x1, y0);
        path.lineTo(x1, y1);
        path.lineTo(x0, y1);
    }
    path.close(false);
}

// A single rectangle in the default direction, the plain region most of these tests fill.
GUI_Path rectangle(float x0, float y0, float x1, float y1) {
    GUI_Path path;
    addRectangle(path, x0, y0, x1, y1);
    return path;
}

// 20 mm square with a centred 8 mm hole of the opposite direction; its
// edges avoid the rows (multiples of 4 units).
GUI_Path squareWithHole() {
    GUI_Path path;
    addRectangle(path, 2, 2, 202, 202);
    // The hole is added to the same path as a second contour, so the fill sees one region with two
    // contours, indexed 0 and 1 in the log.
    addRectangle(path, 62, 62, 142, 142, true);
    return path;
}

// Collects each run's start y in section order, so a section's rows can be compared as a plain
// list.
std::vector<float> rowYs(const EMBFill::Section& section) {
    std::vector<float> ys;
    for (const EMBFill::Line& run : section) {
        ys.push_back(run.start.y);
    }
    return ys;
}

// Compares exactly, with no tolerance, against the corner points EMBFill reports for the section,
// and ignores each corner's z. Exact equality works because a sewn section is expected to start on
// one of those points unchanged.
bool isCorner(const EMBFill::Section& section, const guiVec2f& p) {
    for (const ofVec3f& corner : EMBFill::get_corner_points(section)) {
        if (corner.x == p.x && corner.y == p.y) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(EMBFillGrating, SquareRowsFallOnMultiplesOfTheSpacing) {
    // 10 x 10 mm square whose top edge lies at y = 103.
    EMBFill fill(rectangle(0, 103, 100, 203));
    // Density 2.5 gives spacing 10 / 2.5 = 4 at angle 0, so rows are horizontal at multiples of 4.
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    EXPECT_FLOAT_EQ(fill.getSpacing(), 4.0f);
    ASSERT_EQ(sections.size(), 1u);
    const EMBFill::Section& section = sections.front();
    // The first row inside is 104, the first multiple of 4 past the top edge at 103. The last is
    // 200, since 204 lies past the bottom at 203, giving (200 - 104) / 4 + 1 = 25.
    ASSERT_EQ(section.size(), 25u);  // y = 104, 108, ... 200
    for (size_t i = 0; i < section.size(); ++i) {
        const EMBFill::Line& run = section[i];
        EXPECT_NEAR(run.start.y, 104.0f + 4.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(run.start.x, 0.0f, 1e-3f);
        EXPECT_NEAR(run.end.x, 100.0f, 1e-3f);
        // Row 0 (y = 100, above the square) is counted though it has no run.
        EXPECT_EQ(run.row, static_cast<int>(i) + 1);
    }
}

TEST(EMBFillGrating, SquareWithHoleGivesFourSectionsInOrder) {
    EMBFill fill(squareWithHole());
    // The recorder is made before createSections so it captures the verbose lines logged while the
    // contours are classified; the outer square must report cw and the hole ccw.
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    const std::string out = recorder.text();
    EXPECT_NE(out.find("contours: 0 is cw area="), std::string::npos) << out;
    EXPECT_NE(out.find("contours: 1 is ccw area="), std::string::npos) << out;

    // Spacing 4 gives 50 rows (y = 4 .. 200), split 15 + 20 + 15. Rows 4..60 and 144..200 cross
    // only the outer square, while rows 64..140 cross the hole and yield two runs each, which go
    // to separate sections.
    ASSERT_EQ(sections.size(), 4u);
    // Full rows above the hole.
    EXPECT_EQ(sections[0].size(), 15u);
    EXPECT_NEAR(sections[0].front().start.y, 4.0f, 1e-3f);
    EXPECT_NEAR(sections[0].back().start.y, 60.0f, 1e-3f);
    for (const EMBFill::Line& run : sections[0]) {
        EXPECT_NEAR(run.end.x - run.start.x, 200.0f, 1e-3f);
    }
    // Left of the hole, then right of it.
    ASSERT_EQ(sections[1].size(), 20u);
    ASSERT_EQ(sections[2].size(), 20u);
    // Both side sections hold the same 20 rows. Only the left one's y is checked, starting at 64,
    // the first multiple of 4 past the hole's edge at 62.
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(sections[1][i].start.x, 2.0f, 1e-3f);
        EXPECT_NEAR(sections[1][i].end.x, 62.0f, 1e-3f);
        EXPECT_NEAR(sections[2][i].start.x, 142.0f, 1e-3f);
        EXPECT_NEAR(sections[2][i].end.x, 202.0f, 1e-3f);
        EXPECT_NEAR(sections[1][i].start.y, 64.0f + 4.0f * static_cast<float>(i), 1e-3f);
    }
    // Full rows below it.
    EXPECT_EQ(sections[3].size(), 15u);
    EXPECT_NEAR(sections[3].front().start.y, 144.0f, 1e-3f);
    EXPECT_NEAR(sections[3].back().start.y, 200.0f, 1e-3f);
}

TEST(EMBFillGrating, HoleDrawnLikeItsOutlineIsStillAHole) {
    GUI_Path path;
    addRectangle(path, 2, 2, 202, 202);
    addRectangle(path, 62, 62, 142, 142);  // same direction, but inside: a hole
    // Both contours share one direction here, so the result must not depend on winding: the inner
    // square still removes its area.
    EMBFill fill(path);
    const EMBFill::Sections sections = fill.createSections(2.5f, 0);
    // Runs are counted across all sections because only the total matters here, not how they are
    // grouped.
    size_t runs = 0;
    for (const EMBFill::Section& section : sections) {
        runs += section.size();
    }
    // 30 rows across the big square and 20 cut in two by the hole.
    EXPECT_EQ(runs, 70u);
    for (const EMBFill::Section& section : sections) {
        for (const EMBFill::Line& run : section) {
            // A run whose middle falls inside the open square 62..142 would be a stitch across the
            // hole.
            const guiVec2f middle = run.start.getMiddle(run.end);
            EXPECT_FALSE(middle.x > 62 && middle.x < 142 && middle.y > 62 && middle.y < 142);
        }
    }
}

TEST(EMBFillGrating, DensityAndAngleChooseTheRows) {
    // The square spans 1..101, so spacing 2 gives rows y = 2, 4, ... 100: 50 rows, one run each.
    EMBFill fill(rectangle(1, 1, 101, 101));
    EXPECT_EQ(fill.createSections(5.0f, 0).front().size(), 50u);
    EXPECT_FLOAT_EQ(fill.getSpacing(), 2.0f);

    // The same object is reused. A second createSections replaces spacing and angle (here 4 and 90
    // degrees), turning the rows into vertical runs of the full 100-unit height.
    const EMBFill::Sections vertical = fill.createSections(2.5f, 90);
    EXPECT_FLOAT_EQ(fill.getAngle(), 90.0f);
    ASSERT_FALSE(vertical.empty());
    for (const EMBFill::Line& run : vertical.front()) {
        EXPECT_NEAR(run.start.x, run.end.x, 1e-3f);
        EXPECT_NEAR(std::fabs(run.end.y - run.start.y), 100.0f, 1e-3f);
    }
}

TEST(EMBFillGrating, RowTouchingTheBoundaryOnceGivesNoRun) {
    // A triangle whose apex lies exactly on a row (y = 100).
    GUI_Path path;
    // The apex is on row 25 (100 = 25 * 4), which meets the boundary at that one point and so must
    // not produce a zero-length run. Any run found must come from row 104 or later.
    path.moveTo(50, 100);
    path.lineTo(90, 150);
    path.lineTo(10, 150);
    path.close(false);
    EMBFill fill(path);
    for (const EMBFill::Section& section : fill.createSections(2.5f, 0)) {
        for (const EMBFill::Line& run : section) {
            EXPECT_GT(run.start.y, 100.5f);
        }
    }
}

TEST(EMBFillSections, NewSectionWhenARunEdgeMovesTooFar) {
    using Line = EMBFill::Line;
    // Each inner vector is one row, in order. From row 1 to row 2 the end moves about sqrt(49^2 +
    // 4^2) = 49.2, which stays in one section. From row 2 to row 3 it moves sqrt(52^2 + 4^2) =
    // 52.2, which starts a new section.
    std::vector<std::vector<Line>> rows = {
        {Line({0, 0}, {100, 0})},
        {Line({0, 4}, {149, 4})},  // end moved by 49.2: same run
        {Line({0, 8}, {201, 8})},  // end moved by 52.2: new section
        {Line({0, 12}, {201, 12}), Line({300, 12}, {400, 12})},
    };
    // In the last row the first run continues the section begun at y = 8. The second run, at x =
    // 300..400, matches nothing above and opens a third section.
    const EMBFill::Sections sections = EMBFill::pull_runs(rows);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(rowYs(sections[0]), (std::vector<float>{0, 4}));
    EXPECT_EQ(rowYs(sections[1]), (std::vector<float>{8, 12}));
    EXPECT_EQ(rowYs(sections[2]), (std::vector<float>{12}));
    EXPECT_EQ(sections[2][0].start.x, 300);
}

TEST(EMBFillStepFill, TraditionalPresetStaggersNeedlePoints) {
    // A 400 x 200 region gives long rows with many grid points, so well over 300 interior needle
    // points get checked.
    EMBFill fill(rectangle(1, 1, 401, 201));
    fill.createSections(2.5f, 0);
    const std::vector<EMBFill::Patch> patches = fill.toPatches(EMBFillPreset::Traditional());
    ASSERT_EQ(patches.size(), 1u);
    const EMBFill::Section& section = fill.getSections().front();
    const std::vector<guiVec2f>& points = patches[0].getVertices();
    // Needle points strictly inside a row lie on x = 10 * (row mod 4) mod 50.
    size_t checked = 0;
    for (const EMBFill::Line& run : section) {
        // Each row shifts the grid by 10 units and the shift cycles every 4 rows. With a 50-unit
        // period, row 5 expects points at x = 10, 60, 110, and so on.
        const float expected = static_cast<float>(10 * (run.row % 4));
        for (const guiVec2f& p : points) {
            // Points at the row ends, x = 1 and 401, are skipped because a row's ends sit on the
            // outline rather than being taken from the grid.
            if (std::fabs(p.y - run.start.y) < 1e-3f && p.x > 1.5f && p.x < 400.5f) {
                // Adding 500 keeps the fmod argument positive, since p.x - expected can drop to
                // -28.5. A point on the grid then has a phase near 0 or near 50.
                const float phase = std::fmod(p.x - expected + 500.0f, 50.0f);
                EXPECT_TRUE(phase < 1e-2f || phase > 50 - 1e-2f) << "row " << run.row << " x " << p.x;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300u);
    // Rows are sewn back and forth: the second row starts at the right.
    EXPECT_NEAR(points.front().x, 1.0f, 1e-3f);
}

TEST(EMBFillStepFill, RowStartsAndEndsFollowTheDistanceRules) {
    // A 100-unit wide square: with Pillar needle points at x = 50 and 100,
    // the end x = 101 is 1 unit from the grid point at 100: stitched (>= 1).
    EMBFill fill(rectangle(1, 1, 101, 41));
    fill.createSections(2.5f, 0);
    const EMBFill::Patch patch = fill.toPatches(EMBFillPreset::Pillar()).front();
    const std::vector<guiVec2f>& p = patch.getVertices();
    ASSERT_GE(p.size(), 4u);
    EXPECT_NEAR(p[0].x, 1, 1e-3f);
    EXPECT_NEAR(p[1].x, 50, 1e-3f);
    EXPECT_NEAR(p[2].x, 100, 1e-3f);
    EXPECT_NEAR(p[3].x, 101, 1e-3f);
    // The next row starts 4 units (one spacing) below: 4 >= 0.9 * 4, stitched.
    ASSERT_GE(p.size(), 5u);
    EXPECT_NEAR(p[4].x, 101, 1e-3f);
    EXPECT_NEAR(p[4].y, p[3].y + 4, 1e-3f);
}

TEST(EMBFillStepFill, SectionsAlternateWithTravelAndStartAtCorners) {
    EMBFill fill(squareWithHole());
    fill.createSections(2.5f, 0);
    const std::vector<EMBFill::Patch> patches = fill.toPatches(EMBFillPreset::Traditional());
    ASSERT_EQ(patches.size(), 7u);  // section, (travel, section) x 3
    const EMBFill::Sections& sections = fill.getSections();
    ASSERT_EQ(sections.size(), 4u);  // restored after sewing
    // Patches alternate, with sections at even indices and travel at odd ones. The first section
    // begins where its first run starts, with no travel before it.
    EXPECT_NEAR(patches[0][0].x, sections[0].front().start.x, 1e-3f);
    EXPECT_NEAR(patches[0][0].y, sections[0].front().start.y, 1e-3f);
    // Every later section must begin exactly at a corner of some section. All sections are
    // searched because the patch index does not say which section was sewn.
    for (size_t i = 2; i < patches.size(); i += 2) {
        ASSERT_GT(patches[i].size(), 0u);
        bool atCorner = false;
        for (const EMBFill::Section& section : sections) {
            atCorner = atCorner || isCorner(section, patches[i][0]);
        }
        EXPECT_TRUE(atCorner) << "section patch " << i;
    }
    // Travel points lie on the outer boundary.
    for (size_t i = 1; i < patches.size(); i += 2) {
        for (const guiVec2f& p : patches[i].getVertices()) {
            // Travel must follow only the outer square, so each travel vertex has to lie within
            // 0.01 of one of its four edges.
            const bool onEdge = std::fabs(p.x - 2) < 1e-2f || std::fabs(p.x - 202) < 1e-2f ||
                                std::fabs(p.y - 2) < 1e-2f || std::fabs(p.y - 202) < 1e-2f;
            EXPECT_TRUE(onEdge) << p.x << "," << p.y;
        }
    }
}

TEST(EMBFillStepFill, SecondCallGivesTheSamePatches) {
    EMBFill fill(squareWithHole());
    fill.createSections(2.5f, 0);
    const auto first = fill.toPatches(EMBFillPreset::Brick());
    // The engine is copied twice after one toPatches call. Sewing the second copy must reproduce
    // the first result vertex for vertex, so any state toPatches leaves behind has to survive
    // copying and give the same output.
    const EMBFill copy = fill;
    EMBFill cached = copy;
    const auto second = cached.toPatches(EMBFillPreset::Brick());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].getVertices(), second[i].getVertices());
    }
}

TEST(EMBFillStepFill, EmptySectionsAreRebuiltAndEmptyPresetStillSews) {
    EMBFill fill(rectangle(1, 1, 101, 41));
    // No createSections: toPatches builds them at the engine's spacing.
    const auto patches = fill.toPatches(EMBFill::Preset_{});
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_GT(patches[0].size(), 10u);
}

TEST(EMBFillTravel, PerimeterDistanceAndTravelPoints) {
    EMBFill fill(rectangle(0, 0, 100, 100));
    fill.createSections(2.5f, 0);
    // The square is drawn (0,0), (100,0), (100,100), (0,100), so the perimeter is 400. Distances
    // are signed: positive along the drawing order, negative against it.
    EXPECT_FLOAT_EQ(fill.perimeter_distance(ofVec3f(0, 0, 0), ofVec3f(100, 0, 0)), 100);
    EXPECT_FLOAT_EQ(fill.perimeter_distance(ofVec3f(100, 0, 0), ofVec3f(0, 0, 0)), -100);
    // The shorter way round: (0, 0) to (0, 100) is 100 backwards.
    EXPECT_FLOAT_EQ(fill.perimeter_distance(ofVec3f(0, 0, 0), ofVec3f(0, 100, 0)), -100);

    // Travel places a point every 10 units. A 100-unit path gives 10 points at 10, 20, ... 100,
    // and the start itself is left out.
    const EMBFill::Patch travel = fill.connect_points(ofVec3f(0, 0, 0), ofVec3f(100, 0, 0));
    ASSERT_EQ(travel.size(), 10u);
    EXPECT_NEAR(travel[0].x, 10, 1e-3f);
    EXPECT_NEAR(travel[0].y, 0, 1e-3f);
    const EMBFill::Patch back = fill.connect_points(ofVec3f(0, 0, 0), ofVec3f(0, 100, 0));
    ASSERT_EQ(back.size(), 10u);
    EXPECT_NEAR(back[0].x, 0, 1e-3f);
    EXPECT_NEAR(back[0].y, 10, 1e-3f);  // wrapped below 0, along the closing edge
    // A 5-unit move is shorter than one 10-unit step, so no travel point is made.
    EXPECT_EQ(fill.connect_points(ofVec3f(0, 0, 0), ofVec3f(5, 0, 0)).size(), 0u);
}

TEST(EMBFillTravel, NearestSectionTiesGoToTheEarlierOne) {
    EMBFill fill(rectangle(0, 0, 100, 100));
    fill.createSections(2.5f, 0);
    using Line = EMBFill::Line;
    // The two one-run sections are identical, so both give the same nearest corner, (100, 50), at
    // distance 50 from (100, 0).
    EMBFill::Sections candidates = {{Line({0, 50}, {100, 50})}, {Line({0, 50}, {100, 50})}};
    ofVec3f corner;
    EXPECT_EQ(fill.find_nearest_section(candidates, ofVec3f(100, 0, 0), corner), 0);
    EXPECT_EQ(corner, ofVec3f(100, 50, 0));
    EXPECT_EQ(fill.find_nearest_section({}, ofVec3f(1, 1, 0), corner), -1);
}

TEST(EMBFillOrientation, CornerBecomesTheFirstRunStart) {
    using Line = EMBFill::Line;
    // One section of two runs, the first at y = 0 and the second at y = 4.
    const EMBFill::Section section = {Line({0, 0}, {10, 0}), Line({0, 4}, {10, 4})};
    struct Case {
        ofVec3f corner;
        guiVec2f firstStart;
        guiVec2f firstEnd;
    };
    const Case cases[] = {
        {ofVec3f(0, 0, 0), {0, 0}, {10, 0}},
        {ofVec3f(10, 0, 0), {10, 0}, {0, 0}},
        {ofVec3f(0, 4, 0), {0, 4}, {10, 4}},
        {ofVec3f(10, 4, 0), {10, 4}, {0, 4}},
    };
    // A corner on the last run means the section is sewn from that end. For (10, 4) the runs come
    // in reverse order and the first one is flipped too, running from (10, 4) to (0, 4).
    for (const Case& c : cases) {
        EMBFill::Section oriented = section;
        EMBFill::orientSection(oriented, c.corner);
        EXPECT_EQ(oriented.front().start, c.firstStart);
        EXPECT_EQ(oriented.front().end, c.firstEnd);
    }
}

TEST(EMBFillClamping, SettingsOutsideTheDialogRangesStayBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float density;
        float spacing;
    };
    // Each case pairs a density with the spacing it should clamp to. Zero, negative and tiny
    // densities give 40, NaN falls back to 4 (as for density 2.5), and huge or infinite densities
    // give 2 (as for density 5).
    const Case cases[] = {{0, 40}, {-3, 40}, {1e-9f, 40}, {nan, 4}, {1e9f, 2}, {inf, 2}};
    for (const Case& c : cases) {
        EMBFill fill(rectangle(1, 1, 101, 101));
        // The angle is NaN in every case and must become 0, and the 100-unit square must still
        // fill as a single section.
        const auto sections = fill.createSections(c.density, nan);
        EXPECT_FLOAT_EQ(fill.getSpacing(), c.spacing) << c.density;
        EXPECT_EQ(fill.getAngle(), 0.0f);
        EXPECT_EQ(sections.size(), 1u);
    }
    EMBFill motifRows(rectangle(1, 1, 101, 101));
    // createMFSections has its own range: a zero or hugely negative value leaves the spacing at
    // 10.
    motifRows.createMFSections(0, 0);
    EXPECT_FLOAT_EQ(motifRows.getSpacing(), 10.0f);
    motifRows.createMFSections(-1e30f, 0);
    EXPECT_FLOAT_EQ(motifRows.getSpacing(), 10.0f);
}

TEST(EMBFillClamping, HugeRegionIsRefusedWithALogLine) {
    // A 1e9-unit square must be refused as a whole: no sections, a stderr line naming EMBFill, and
    // no patches from toPatches.
    EMBFill fill(rectangle(0, 0, 1e9f, 1e9f));
    testing::internal::CaptureStderr();
    const auto sections = fill.createSections(5, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sections.empty());
    EXPECT_NE(err.find("EMBFill"), std::string::npos);
    EXPECT_TRUE(fill.toPatches(EMBFillPreset::Traditional()).empty());
}

TEST(EMBFillClamping, GratingRefusesTooManyRows) {
    EMBFill fill(rectangle(0, 0, 1000, 1000));
    testing::internal::CaptureStderr();
    // Spacing 1e-4 over 1000 units would mean about 10 million rows, so the grating must return
    // nothing and log a line mentioning rows. Zero and negative spacing must also return nothing.
    EXPECT_TRUE(fill.intersect_region_with_grating(1e-4f, 0).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("rows"), std::string::npos);
    EXPECT_TRUE(fill.intersect_region_with_grating(0, 0).empty());
    EXPECT_TRUE(fill.intersect_region_with_grating(-4, 0).empty());
    // Rows at 0 and 1000 lie along the outline's edges and give no run, leaving (996 - 4) / 4 + 1
    // = 249 rows.
    EXPECT_EQ(fill.intersect_region_with_grating(4, 0).size(), 249u);  // y = 4 .. 996
}

TEST(EMBFillLifecycle, ClearKeepsSettingsAndEmptyRegionFillsNothing) {
    EMBFill fill(rectangle(1, 1, 101, 101));
    // Density 5 and angle 30 set spacing 2 and angle 30. clear must keep both while dropping the
    // sections and the perimeter.
    fill.createSections(5, 30);
    fill.clear();
    EXPECT_TRUE(fill.getSections().empty());
    EXPECT_EQ(fill.getPerimeter().size(), 0u);
    EXPECT_FLOAT_EQ(fill.getSpacing(), 2.0f);
    EXPECT_FLOAT_EQ(fill.getAngle(), 30.0f);
    // With the perimeter gone, a new createSections finds no region, and toPatches yields nothing
    // either.
    EXPECT_TRUE(fill.createSections(2.5f, 0).empty());
    EXPECT_TRUE(fill.toPatches(EMBFillPreset::Traditional()).empty());
    EXPECT_EQ(east(90).y, 1.0f);
}

// Rows that pass exactly through a hole's top or bottom vertex, or along a
// horizontal edge, are neither lost nor sewn along the edge.
TEST(EMBFillGrating, RowsThroughVerticesAndAlongEdges) {
    GUI_Path region;
    region.moveTo(0, 0);
    region.lineTo(200, 0);
    region.lineTo(200, 200);
    region.lineTo(0, 200);
    region.close(false);
    region.moveTo(100, 80);  // a diamond hole, its top and bottom on rows
    region.lineTo(80, 100);
    region.lineTo(100, 120);
    region.lineTo(120, 100);
    region.close(false);
    region.moveTo(20, 160);  // a square hole, its edges on rows
    region.lineTo(20, 180);
    region.lineTo(60, 180);
    region.lineTo(60, 160);
    region.close(false);
    EMBFill fill(region);
    // Spacing 4 puts rows at 80 and 120, the diamond's top and bottom vertices, and at 160 and
    // 180, the square hole's level edges.
    const std::vector<std::vector<EMBFill::Line>> rows = fill.intersect_region_with_grating(4, 0);
    // Looks up a row by its first run's y, within 0.01. Because row[0] is read, every returned row
    // must hold at least one run.
    auto rowAt = [&rows](float y) -> const std::vector<EMBFill::Line>* {
        for (const std::vector<EMBFill::Line>& row : rows) {
            if (std::fabs(row[0].start.y - y) < 0.01f) {
                return &row;
            }
        }
        return nullptr;
    };
    for (float y : {80.0f, 120.0f}) {
        SCOPED_TRACE(y);
        const std::vector<EMBFill::Line>* row = rowAt(y);
        ASSERT_NE(row, nullptr);  // not lost
        float sewn = 0;
        for (const EMBFill::Line& run : *row) {
            sewn += run.start.distance(run.end);
        }
        EXPECT_NEAR(sewn, 200, 0.01f);  // the hole only touches it
    }
    for (float y : {160.0f, 180.0f}) {
        SCOPED_TRACE(y);
        const std::vector<EMBFill::Line>* row = rowAt(y);
        ASSERT_NE(row, nullptr);
        for (const EMBFill::Line& run : *row) {
            // A run whose middle lies between x = 20 and 60 would be following the hole's edge.
            const float middle = (run.start.x + run.end.x) / 2;
            EXPECT_FALSE(middle > 20 && middle < 60) << "a run along the hole's edge";
        }
    }
    EXPECT_EQ(rowAt(0), nullptr);  // along the outline's top edge
    EXPECT_EQ(rowAt(200), nullptr);
}

namespace {

// A ragged outline on whole units, as a traced picture's: every row through
// a whole unit meets its vertices and runs along its level edges.
void addStaircaseBlob(GUI_Path& path, float cx, float cy, float radius, int steps, uint32_t seed, bool closed) {
    // A linear congruential step, wrapping mod 2^32. Its top 24 bits divided by 2^24 give a value
    // in [0, 1), so each point's distance from the centre lies in [0.6, 1.0) times radius, and a
    // fixed seed gives the same outline every run.
    uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * 3.14159265358979 * i / steps;
        const float r = radius * (0.6f + 0.4f * next());
        // Rounding puts every vertex on whole units, so at spacings like 4 or 2.5 many rows pass
        // exactly through vertices.
        const float x = std::round(cx + r * static_cast<float>(std::cos(a)));
        const float y = std::round(cy + r * static_cast<float>(std::sin(a)));
        if (i == 0) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);  // a step across, then one down: level and upright edges
            path.lineTo(x, std::round(cy + r * static_cast<float>(std::sin(a + 3.14159265358979 / steps))));
        }
    }
    path.close(closed);
}

// A star of `corners` points, each edge crossing many others.
GUI_Path selfCrossingStar(int corners, float radius) {
    GUI_Path path;
    for (int i = 0; i < corners; ++i) {
        // Each vertex advances corners / 2 (integer division) out of corners of a full turn: 3/7
        // of a turn for 7 points, 25/51 for 51. Both steps are coprime with the count, so every
        // point is visited once before the path closes.
        const double a = 2 * 3.14159265358979 * i * (corners / 2) / corners;
        const float x = radius * static_cast<float>(std::cos(a));
        const float y = radius * static_cast<float>(std::sin(a));
        if (i == 0) {
            path.moveTo(x, y);
        } else {
            path.lineTo(x, y);
        }
    }
    path.close(true);
    return path;
}

// A comb of `teeth` teeth one unit wide and one apart: every row crosses
// twice per tooth.
GUI_Path comb(int teeth, float height) {
    GUI_Path path;
    // Starts at one end of a 20-unit bar above the teeth. Each pass goes to y = 0 at x = 2t,
    // across to 2t + 1, back to height and over to 2t + 2, so the teeth fill x in [2t, 2t + 1] for
    // y in [0, height], with gaps between them.
    path.moveTo(0, height + 20);
    for (int t = 0; t < teeth; ++t) {
        const float x = 2.0f * t;
        path.lineTo(x, 0);
        path.lineTo(x + 1, 0);
        path.lineTo(x + 1, height);
        path.lineTo(x + 2, height);
    }
    path.lineTo(2.0f * teeth, height + 20);
    path.close(true);
    return path;
}

}  // namespace

// Rows judged by their crossings give the runs the contour walk gives, on
// outlines whose vertices lie on rows, with edges along rows, holes,
// outlines left open and outlines crossing themselves.
TEST(EMBFillGrating, CrossingsJudgeRowsAsTheContourWalkDoes) {
    struct Case {
        const char* name;
        GUI_Path region;
    };
    std::vector<Case> cases;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        GUI_Path blob;
        // Seeds 1..4 give 70, 100, 130 and 160 steps and 1 to 4 small holes. Seed 3 passes false
        // as its outline's close flag, unlike the others.
        addStaircaseBlob(blob, 0, 0, 400, 40 + 30 * static_cast<int>(seed), seed, seed != 3);
        for (int hole = 0; hole < static_cast<int>(seed); ++hole) {
            addStaircaseBlob(blob, -120.0f + 80 * hole, 10.0f * hole, 30, 12, seed * 10 + hole, true);
        }
        cases.push_back({"ragged outline with holes", blob});
    }
    cases.push_back({"square with a hole", squareWithHole()});
    cases.push_back({"star of 7", selfCrossingStar(7, 300)});
    cases.push_back({"star of 51", selfCrossingStar(51, 300)});
    cases.push_back({"comb", comb(40, 100)});
    size_t rowsCompared = 0;
    for (const Case& c : cases) {
        // Densities 2.5, 4 and 5.5 give spacings 4, 2.5 and about 1.82. Rows therefore meet
        // whole-unit vertices often at some densities and rarely at others.
        for (float density : {2.5f, 4.0f, 5.5f}) {
            for (float angle : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f}) {
                SCOPED_TRACE(std::string(c.name) + " density " + std::to_string(density) + " angle " +
                             std::to_string(angle));
                EMBFill counted(c.region);
                EMBFill walked(c.region);
                // Each case is cut twice, once with the default crossing-based judging and once
                // with ContourWalk. The two results must agree row for row and run for run, with
                // exactly equal ends and row numbers.
                const auto byCrossings = counted.intersect_region_with_grating(10 / density, angle);
                const auto byWalk =
                    walked.intersect_region_with_grating(10 / density, angle, EMBFill::RowJudging::ContourWalk);
                ASSERT_EQ(byCrossings.size(), byWalk.size());
                rowsCompared += byCrossings.size();
                for (size_t r = 0; r < byCrossings.size(); ++r) {
                    ASSERT_EQ(byCrossings[r].size(), byWalk[r].size()) << "row " << r;
                    for (size_t i = 0; i < byCrossings[r].size(); ++i) {
                        const EMBFill::Line& a = byCrossings[r][i];
                        const EMBFill::Line& b = byWalk[r][i];
                        EXPECT_TRUE(a.start == b.start && a.end == b.end && a.row == b.row) << "row " << r;
                    }
                }
            }
        }
    }
    // Makes sure the comparison did real work, rather than passing because the cases produced few
    // or no rows.
    EXPECT_GT(rowsCompared, 5000u);
}

// A row costs near its crossings: a comb of a thousand teeth filling a
// 200 x 180 mm hoop, whose contour walk cost billions of point tests, takes
// a small share of one design's budget.
TEST(EMBFillGrating, ACombOfAThousandTeethFitsTheDesignBudget) {
    // 1000 teeth of height 1800 make a region 2000 wide and 1820 high. At spacing 2.5 that is
    // about 728 rows, and each row below 1800 crosses 2000 edges.
    const GUI_Path teeth = comb(1000, 1800);
    // The budget scope opens before the engine is built, so the grating runs inside it. It must
    // not be spent, and under a tenth of it may be used.
    const GenerationBudgetScope budget;
    EMBFill fill(teeth);
    const auto rows = fill.intersect_region_with_grating(2.5f, 0);
    EXPECT_FALSE(PES_GenerationBudgetSpent());
    EXPECT_LT(PES_GenerationShareUsed(), 0.1);
    ASSERT_GT(rows.size(), 700u);
    // The middle row, near y = 910, lies within the teeth, so it meets each of the 1000 teeth
    // once.
    EXPECT_EQ(rows[rows.size() / 2].size(), 1000u);  // one run per tooth
}
