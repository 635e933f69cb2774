// ofx::Clipper: conversions, offsets, clipping, simplification, reversal,
// enumeration names and the input guards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/TestPaths.h"
#include "support/TestPolylines.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/ofxClipper.h"

namespace {

// Builds a closed square from the shared test helpers.
GUI_Polyline squareOf(float x, float y, float size) { return testing_support::squarePolyline(x, y, size); }

// Bounding box over all polylines; at(0) throws on an empty vector, so callers pass at least one.
guiRectangle boundsOf(const std::vector<GUI_Polyline>& polylines) {
    guiRectangle bounds = polylines.at(0).getBoundingBox();
    for (const GUI_Polyline& p : polylines) {
        bounds.growToInclude(p.getBoundingBox());
    }
    return bounds;
}

}  // namespace

TEST(ofxClipperTest, OffsetSquareWithSquareJoins) {
    const std::vector<GUI_Polyline> out = ofx::Clipper::getOffsets(
        {squareOf(0, 0, 100)}, 10, ClipperLib::jtSquare, ClipperLib::etClosedPolygon);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].isClosed());
    // Square joins cut each of the four corners into two vertices, and the box grows by 10 on
    // every side to -10..110.
    EXPECT_EQ(out[0].size(), 8u);  // every corner cut
    const guiRectangle bounds = out[0].getBoundingBox();
    EXPECT_EQ(bounds.getMinX(), -10.0f);
    EXPECT_EQ(bounds.getMinY(), -10.0f);
    EXPECT_EQ(bounds.getMaxX(), 110.0f);
    EXPECT_EQ(bounds.getMaxY(), 110.0f);
    // Results come back from integer coordinates, so every vertex lies on a whole number.
    for (const guiVec2f& v : out[0].getVertices()) {  // whole units only
        EXPECT_EQ(v.x, std::trunc(v.x));
        EXPECT_EQ(v.y, std::trunc(v.y));
    }

    const std::vector<GUI_Polyline> inset = ofx::Clipper::getOffsets(
        {squareOf(0, 0, 100)}, -10, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ASSERT_EQ(inset.size(), 1u);
    const guiRectangle inner = inset[0].getBoundingBox();
    EXPECT_EQ(inner.getMinX(), 10.0f);
    EXPECT_EQ(inner.getMaxY(), 90.0f);
}

TEST(ofxClipperTest, ShrinkingToNothingAndEmptyInput) {
    // Shrinking a 10-wide square by 6 per side would need a width of 12, so nothing is left; empty
    // input gives empty output.
    EXPECT_TRUE(
        ofx::Clipper::getOffsets({squareOf(0, 0, 10)}, -6, ClipperLib::jtSquare, ClipperLib::etClosedPolygon)
            .empty());
    EXPECT_TRUE(ofx::Clipper::getOffsets(std::vector<GUI_Polyline>{}, 5, ClipperLib::jtRound,
                                         ClipperLib::etClosedPolygon)
                    .empty());
}

TEST(ofxClipperTest, MiterLimitIsAMultipleOfTheOffset) {
    // A spike with a tip of about 14 degrees at (50, -400).
    GUI_Polyline spike({guiVec2f(0, 0), guiVec2f(50, -400), guiVec2f(100, 0)});
    spike.close();
    const std::vector<GUI_Polyline> out =
        ofx::Clipper::getOffsets({spike}, 10, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ASSERT_EQ(out.size(), 1u);
    // An unlimited mitre would reach about 82 units beyond the tip; the limit
    // of 2 offsets squares it off within 20.
    EXPECT_GE(boundsOf(out).getMinY(), -400.0f - 21.0f);
    EXPECT_LE(boundsOf(out).getMinY(), -400.0f - 9.0f);
}

TEST(ofxClipperTest, ConversionsTruncateTowardZero) {
    GUI_Polyline p({guiVec2f(12.7f, -12.7f), guiVec2f(-0.5f, 99.99f)});
    const ClipperLib::Path path = ofx::Clipper::toClipper(p);
    ASSERT_EQ(path.size(), 2u);
    const GUI_Polyline back = ofx::Clipper::toOf(path, false);
    // Conversion truncates toward zero: 12.7 to 12, -12.7 to -12, -0.5 to 0, 99.99 to 99.
    EXPECT_EQ(back[0].x, 12.0f);
    EXPECT_EQ(back[0].y, -12.0f);
    EXPECT_EQ(back[1].x, 0.0f);
    EXPECT_EQ(back[1].y, 99.0f);
    EXPECT_FALSE(back.isClosed());
    EXPECT_TRUE(ofx::Clipper::toOf(path, true).isClosed());
    // A whole number survives exactly (scaled in double precision).
    EXPECT_EQ(ofx::Clipper::toOf(ofx::Clipper::toClipper(guiVec2f(100, 100))).x, 100.0f);

    // The rectangle is standardized to x 6..10, y 20..26 and scaled by 1e9 into 64-bit integers:
    // left 6000000000, right 10000000000, bottom 26000000000.
    const ClipperLib::IntRect rect = ofx::Clipper::toClipper(guiRectangle(10, 20, -4, 6));
    EXPECT_EQ(rect.left, 6000000000LL);
    EXPECT_EQ(rect.right, 10000000000LL);
    EXPECT_EQ(rect.bottom, 26000000000LL);
    const guiRectangle r = ofx::Clipper::toOf(rect);
    EXPECT_EQ(r.x, 6.0f);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.height, 6.0f);
}

TEST(ofxClipperTest, NonFinitePointsAreLeftOutAndOverflowIsRefused) {
    GUI_Polyline withNaN = squareOf(0, 0, 100);
    withNaN.insert(guiVec2f(std::numeric_limits<float>::quiet_NaN(), 5), 2);
    withNaN.insert(guiVec2f(std::numeric_limits<float>::infinity(), 5), 2);
    // The NaN and infinite vertices are dropped, leaving the square's four corners.
    EXPECT_EQ(ofx::Clipper::toClipper(withNaN).size(), 4u);

    GUI_Polyline huge = squareOf(0, 0, 100);
    huge[2] = guiVec2f(1e10f, 100);  // 1e19 once scaled: beyond 64 bits
    testing::internal::CaptureStderr();
    const std::vector<GUI_Polyline> out = ofx::Clipper::getOffsets(
        {withNaN, huge, squareOf(500, 500, 10)}, 1, ClipperLib::jtSquare, ClipperLib::etClosedPolygon);
    const std::string log = testing::internal::GetCapturedStderr();
    // Only the overflowing polyline is refused, with a single log line; the other two are still
    // offset.
    EXPECT_EQ(log, "Clipper::getOffsets: Coordinate out of range after scaling, polyline left out.\n");
    ASSERT_EQ(out.size(), 2u);  // the two sane outlines
    // The 10-wide square at 500 grows by 1 to reach 511.
    EXPECT_EQ(boundsOf(out).getMaxX(), 511.0f);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(ofx::Clipper::toClipper(huge).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Clipper::toClipper: Coordinate out of range after scaling, polyline left out.\n");
    // A single point saturates instead.
    EXPECT_GT(ofx::Clipper::toClipper(guiVec2f(1e30f, 0)).X, 0);
}

TEST(ofxClipperTest, OffsetsTooLargeAreRefused) {
    // An offset of 1e10 overflows once scaled by 1e9, and infinity and NaN are not finite; each is
    // refused with a log line and an empty result.
    for (double offset :
         {1e10, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ofx::Clipper::getOffsets({squareOf(0, 0, 10)}, offset, ClipperLib::jtRound,
                                             ClipperLib::etClosedPolygon)
                        .empty());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Clipper::getOffsets: Offset out of range after scaling.\n");
    }
}

TEST(ofxClipperTest, ClippingAddedPaths) {
    ofx::Clipper union_;
    EXPECT_TRUE(union_.addPolyline(squareOf(0, 0, 10), ClipperLib::ptSubject));
    EXPECT_TRUE(union_.addRectangle(guiRectangle(5, 5, 10, 10), ClipperLib::ptClip));
    // Bounds cover both added shapes, x 0..15.
    const guiRectangle bounds = union_.getBounds();
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.width, 15.0f);
    const std::vector<GUI_Polyline> merged = union_.getClipped(ClipperLib::ctUnion);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(merged[0].isClosed());
    // Union area is 100 + 100 - 25 overlap = 175; the shared 5 by 5 overlap alone is the
    // intersection's 25.
    EXPECT_NEAR(std::fabs(merged[0].getArea()), 175, 1e-3);

    ofx::Clipper intersection;
    GUI_Path path = testing_support::squarePath(0, 0, 10);
    EXPECT_TRUE(intersection.addPath(path, ClipperLib::ptSubject));
    EXPECT_TRUE(intersection.addPolylines({squareOf(5, 5, 10)}, ClipperLib::ptClip));
    const std::vector<GUI_Polyline> common =
        intersection.getClipped(ClipperLib::ctIntersection, WindingNonZero, WindingNonZero);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_NEAR(std::fabs(common[0].getArea()), 25, 1e-3);
}

TEST(ofxClipperTest, EngineRefusalsAreCaught) {
    ofx::Clipper clipper;
    GUI_Polyline open({guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(10, 10)});
    testing::internal::CaptureStderr();
    // The engine refuses an open path as a clip; that refusal is caught, logged with the method
    // name and returned as false, so nothing is added and clipping yields nothing.
    EXPECT_FALSE(clipper.addPolyline(open, ClipperLib::ptClip, false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Clipper::addPolyline: AddPath: Open paths must be subject.\n");
    EXPECT_TRUE(clipper.getClipped(ClipperLib::ctUnion).empty());
}

TEST(ofxClipperTest, OffsetsOfPathsMergeFirst) {
    GUI_Path a = testing_support::squarePath(0, 0, 10);
    GUI_Path b = a;
    b.translate(12, 0);
    // The null entry is skipped.
    std::vector<GUI_Path*> paths{&a, &b, nullptr};
    // Two squares 2 apart: each grows by 2 and the grown outlines join.
    const std::vector<GUI_Polyline> out =
        ofx::Clipper::getOffsets(paths, 2, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ASSERT_EQ(out.size(), 1u);
    const guiRectangle bounds = out[0].getBoundingBox();
    EXPECT_EQ(bounds.getMinX(), -2.0f);
    EXPECT_EQ(bounds.getMaxX(), 24.0f);
    EXPECT_EQ(a.getStrokeWidth(), 1.0f);
}

TEST(ofxClipperTest, SimplifyAndReverse) {
    // A bow tie crossing itself at (5, 5) becomes two simple triangles.
    GUI_Polyline bowTie({guiVec2f(0, 0), guiVec2f(10, 10), guiVec2f(10, 0), guiVec2f(0, 10)});
    bowTie.close();
    // The crossing at (5, 5) splits it into two triangles; with an extra square the list gives
    // three polylines.
    const std::vector<GUI_Polyline> simple = ofx::Clipper::simplifyPolyline(bowTie);
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_TRUE(simple[0].isClosed());
    EXPECT_EQ(ofx::Clipper::simplifyPolylines({bowTie, squareOf(20, 0, 5)}).size(), 3u);

    GUI_Polyline open({guiVec2f(1.9f, 0), guiVec2f(5, 0), guiVec2f(5, 5)});
    // Vertex order is reversed and snapped to whole units (1.9 becomes 1), and the result is
    // closed even for an open input.
    const GUI_Polyline reversed = ofx::Clipper::reversPolyline(open);
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(reversed[0].y, 5.0f);
    EXPECT_EQ(reversed[2].x, 1.0f);  // snapped to whole units
    EXPECT_TRUE(reversed.isClosed());
    EXPECT_EQ(ofx::Clipper::reversePolylines({open, open}).size(), 2u);

    std::vector<GUI_Polyline> list{open, squareOf(0, 0, 1)};
    EXPECT_FALSE(ofx::Clipper::areAllClosed(list));
    // close marks every polyline in the list closed; an empty list counts as all closed.
    ofx::Clipper::close(list);
    EXPECT_TRUE(ofx::Clipper::areAllClosed(list));
    EXPECT_TRUE(ofx::Clipper::areAllClosed({}));
}

TEST(ofxClipperTest, EnumerationNamesAndCycles) {
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::ctXor), "ctXor");
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::ptClip), "ptClip");
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::pftNegative), "pftNegative");
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::ioPreserveCollinear), "ioPreserveCollinear");
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::jtMiter), "jtMiter");
    EXPECT_EQ(ofx::Clipper::toString(ClipperLib::etOpenRound), "etOpenRound");

    // next steps to the following enumerator and wraps from the last to the first; an out-of-range
    // winding value maps to WindingNonZero.
    EXPECT_EQ(ofx::Clipper::next(WindingAbsGeqTwo), WindingOdd);
    EXPECT_EQ(ofx::Clipper::next(WindingOdd), WindingNonZero);
    EXPECT_EQ(ofx::Clipper::next(static_cast<PolyWindingMode>(9)), WindingNonZero);
    EXPECT_EQ(ofx::Clipper::next(ClipperLib::pftNegative), ClipperLib::pftEvenOdd);
    EXPECT_EQ(ofx::Clipper::next(ClipperLib::ctDifference), ClipperLib::ctXor);
    EXPECT_EQ(ofx::Clipper::next(ClipperLib::ctXor), ClipperLib::ctIntersection);

    // The four winding modes 0..3 survive a round trip to Clipper's fill types and back.
    for (int rule = 0; rule < 4; ++rule) {
        const auto mode = static_cast<PolyWindingMode>(rule);
        EXPECT_EQ(ofx::Clipper::toOf(ofx::Clipper::toClipper(mode)), mode);
    }
}

TEST(ofxClipperTest, UnknownValuesLogTheirLine) {
    struct Case {
        std::string (*call)();
        const char* line;
    };
    const Case cases[] = {
        {[] { return ofx::Clipper::toString(static_cast<ClipperLib::EndType>(5)); },
         "Clipper::toOf: Unknown endType.\n"},
        {[] { return ofx::Clipper::toString(static_cast<ClipperLib::JoinType>(3)); },
         "Clipper::toOf: Unknown joinType.\n"},
        {[] { return ofx::Clipper::toString(static_cast<ClipperLib::InitOptions>(3)); },
         "Clipper::toOf: Unknown initOption.\n"},
    };
    // Each unknown value yields "UNKNOWN" and logs exactly its listed line.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), "UNKNOWN");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }

    // Winding values outside 0..3 fall back to even-odd with a warning.
    for (int rule : {4, 7, -1}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ofx::Clipper::toClipper(static_cast<PolyWindingMode>(rule)), ClipperLib::pftEvenOdd);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Clipper::toClipper: Unsupported winding mode, using ClipperLib::pftEvenOdd.\n");
    }
}
