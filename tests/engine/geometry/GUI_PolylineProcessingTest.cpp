// GUI_Polyline resampling, simplification, smoothing and offsetting.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"

namespace {

// The vertex order (0,0), (10,0), (10,10), (0,10) is what the expected offsets below depend on.
GUI_Polyline square(bool closed) {
    GUI_Polyline p({guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(10, 10), guiVec2f(0, 10)});
    p.setClosed(closed);
    return p;
}

// A size mismatch ends only this helper, since ASSERT returns from the function it is in; the
// calling test goes on.
void expectVertices(const GUI_Polyline& p, const std::vector<guiVec2f>& expected, float tolerance = 1e-4f) {
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(p[static_cast<int>(i)].x, expected[i].x, tolerance) << i;
        EXPECT_NEAR(p[static_cast<int>(i)].y, expected[i].y, tolerance) << i;
    }
}

}  // namespace

TEST(GUI_PolylineProcessingTest, ResampledByCount2) {
    GUI_Polyline open({guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(10, 10)});
    // The path is 20 long, so four steps of 5 give five vertices, the corner (10, 0) among them.
    const GUI_Polyline a = open.getResampledByCount2(4);
    expectVertices(a, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}});
    EXPECT_FALSE(a.isClosed());

    // A perimeter of 40 in steps of 10 lands on the corners, and the start is repeated at the end
    // while the result stays closed.
    const GUI_Polyline b = square(true).getResampledByCount2(4);
    expectVertices(b, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(b.isClosed());

    // Counts below 2 leave the vertex count at the original 3.
    EXPECT_EQ(open.getResampledByCount2(1).size(), 3u);
    EXPECT_EQ(open.getResampledByCount2(-7).size(), 3u);

    // 1/3 × 3 must reach the end exactly.
    const GUI_Polyline thirds = open.getResampledByCount2(3);
    ASSERT_EQ(thirds.size(), 4u);
    EXPECT_EQ(thirds[3].x, 10.0f);
    EXPECT_EQ(thirds[3].y, 10.0f);

    GUI_Polyline one;
    one.add(5, 5);
    // A single vertex measures as length 0 at the origin, so all four samples are (0, 0), not (5,
    // 5).
    expectVertices(one.getResampledByCount2(3), {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(GUI_Polyline().getResampledByCount2(3).size(), 0u);
}

TEST(GUI_PolylineProcessingTest, ResampledBySpacing) {
    GUI_Polyline line({guiVec2f(0, 0), guiVec2f(10, 0)});
    // Samples fall at 0, 3, 6 and 9; the last, at 9, gives way to the end (10, 0).
    expectVertices(line.getResampledBySpacing(3), {{0, 0}, {3, 0}, {6, 0}, {10, 0}});
    // Spacing 5: the sample at 5 is the last one and is replaced by the end.
    expectVertices(line.getResampledByCount(3), {{0, 0}, {10, 0}});
    const GUI_Polyline closed = square(true).getResampledBySpacing(15);
    // On the closed square samples fall at 0, 15 and 30, that is (0,0), (10,5) and (0,10), and no
    // end vertex replaces the last one.
    expectVertices(closed, {{0, 0}, {10, 5}, {0, 10}});
    EXPECT_TRUE(closed.isClosed());
    // No forward step: a copy rather than an endless walk.
    EXPECT_EQ(line.getResampledBySpacing(0).size(), 2u);
    EXPECT_EQ(line.getResampledBySpacing(-1).size(), 2u);
    EXPECT_EQ(line.getResampledBySpacing(std::nanf("")).size(), 2u);
    GUI_Polyline point;
    point.add(1, 1);
    point.add(1, 1);
    // Two equal vertices have length 0 and yield no samples.
    EXPECT_EQ(point.getResampledBySpacing(1).size(), 0u);  // length 0
}

TEST(GUI_PolylineProcessingTest, SimplifyDropsNearAndFlatVertices) {
    GUI_Polyline p({guiVec2f(0, 0), guiVec2f(0.1f, 0), guiVec2f(5, 0.05f), guiVec2f(10, 0)});
    // Calling getPerimeter here fills the cache before simplify, so the check after it proves
    // simplify refreshes the cache.
    EXPECT_EQ(p.getPerimeter(), p.getPerimeter());  // measured before
    // (0.1, 0) is within 0.2 of (0, 0), and (5, 0.05) lies 0.05 from the chord, so both go.
    p.simplify(0.2f);
    expectVertices(p, {{0, 0}, {10, 0}});
    EXPECT_EQ(p.getPerimeter(), 10.0f);  // the cache follows

    GUI_Polyline corner({guiVec2f(0, 0), guiVec2f(5, 0.1f), guiVec2f(10, 0), guiVec2f(10, 10)});
    // (5, 0.1) is 0.1 from the chord and goes; (10, 0) lies about 7.07 from the chord (0,0) to
    // (10,10) and stays.
    corner.simplify(0.5f);
    expectVertices(corner, {{0, 0}, {10, 0}, {10, 10}});

    // First and last vertices stay even when they coincide.
    GUI_Polyline loop({guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(10, 10), guiVec2f(0, 0)});
    loop.close();
    loop.simplify(1);
    expectVertices(loop, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    EXPECT_TRUE(loop.isClosed());

    // The distance is to the segment, not the infinite line.
    GUI_Polyline beyond({guiVec2f(0, 0), guiVec2f(14, 0), guiVec2f(10, 0)});
    // (14, 0) lies on the line through (0, 0) and (10, 0) but 4 beyond the segment's end, so it
    // stays.
    beyond.simplify(1);
    expectVertices(beyond, {{0, 0}, {14, 0}, {10, 0}});
}

namespace {

struct SimplifyJob {
    GUI_Polyline* polyline;
    float tolerance;
};

// The thread entry point for pthread_create: it unpacks the job and simplifies in place.
void* runSimplify(void* argument) {
    SimplifyJob* job = static_cast<SimplifyJob*>(argument);
    job->polyline->simplify(job->tolerance);
    return nullptr;
}

// Runs simplify on a thread whose stack is far too small for one frame per
// vertex: a recursive split of a worst-case outline would overflow it.
void simplifyOnSmallStack(GUI_Polyline& polyline, float tolerance) {
    constexpr size_t kStackBytes = 256 * 1024;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // The asserted result catches a platform that rejects this stack size.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStackBytes), 0);
    SimplifyJob job{&polyline, tolerance};
    pthread_t thread;
    // job lives on this frame, which is valid because the join below waits before returning.
    ASSERT_EQ(pthread_create(&thread, &attributes, runSimplify, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

}  // namespace

TEST(GUI_PolylineProcessingTest, SimplifyDoesNotRecursePerVertex) {
    // A zigzag of constant amplitude: every vertex survives and each split
    // peels one vertex off the range, so recursion would nest once per vertex.
    GUI_Polyline zigzag;
    const int count = 20001;
    for (int i = 0; i < count; ++i) {
        zigzag.add(static_cast<float>(i), (i % 2 == 0) ? 0.0f : 0.5f);
    }
    // The amplitude 0.5 exceeds the tolerance 0.1, so no vertex may be dropped.
    simplifyOnSmallStack(zigzag, 0.1f);
    EXPECT_EQ(zigzag.size(), static_cast<size_t>(count));
}

TEST(GUI_PolylineProcessingTest, SimplifyAMillionVertices) {
    GUI_Polyline parabola;
    const int count = 1000000;
    parabola.getVertices().reserve(count);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i - count / 2);
        // The curve is y = x² · 1e-6 for x from -500000 to 499999: gentle near the middle and
        // steep at the ends.
        parabola.add(x, x * x * 1e-6f);
    }
    simplifyOnSmallStack(parabola, 0.1f);
    EXPECT_GT(parabola.size(), 100u);
    EXPECT_LT(parabola.size(), 20000u);
    // Both end x values must survive exactly.
    EXPECT_EQ(parabola[0].x, static_cast<float>(-count / 2));
    EXPECT_EQ(parabola[static_cast<int>(parabola.size()) - 1].x, static_cast<float>(count / 2 - 1));
}

TEST(GUI_PolylineProcessingTest, SmoothedAveragesNeighbours) {
    GUI_Polyline p({guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(20, 0), guiVec2f(30, 30)});
    // Sizes 0 and 1 leave every vertex as it was.
    expectVertices(p.getSmoothed(0, 0.5f), {{0, 0}, {10, 0}, {20, 0}, {30, 30}});
    expectVertices(p.getSmoothed(1, 0.5f), {{0, 0}, {10, 0}, {20, 0}, {30, 30}});
    // Size 2, shape 1: weight 1 for each neighbour; open ends lose theirs.
    expectVertices(p.getSmoothed(2, 1), {{5, 0}, {10, 0}, {20, 10}, {25, 15}});
    GUI_Polyline q = p;
    q.close();
    // When closed, vertex 0 has neighbours 3 and 1, so x = (30+0+10)/3 and y = (30+0+0)/3 = 10.
    const GUI_Polyline closed = q.getSmoothed(2, 1);
    EXPECT_NEAR(closed[0].x, (30 + 0 + 10) / 3.0f, 1e-4f);
    EXPECT_NEAR(closed[0].y, 10.0f, 1e-4f);
    EXPECT_EQ(GUI_Polyline().getSmoothed(5, 0).size(), 0u);
}

TEST(GUI_PolylineProcessingTest, GrowMovesOutwardWhateverTheDirection) {
    // h is the component of a unit step along a 45-degree diagonal.
    const float h = std::sqrt(0.5f);
    GUI_Polyline clockwise = square(true);
    // Each corner moves 1 along its diagonal normal, so (0, 0) goes to (-h, -h).
    clockwise.grow(1);
    EXPECT_NEAR(clockwise[0].x, -h, 1e-5f);
    EXPECT_NEAR(clockwise[0].y, -h, 1e-5f);
    EXPECT_NEAR(clockwise[2].x, 10 + h, 1e-5f);
    // The area is read after the move, so a stale cached 100 would fail.
    EXPECT_GT(clockwise.getArea(), 100.0f);  // the cache follows

    GUI_Polyline counter({guiVec2f(0, 10), guiVec2f(10, 10), guiVec2f(10, 0), guiVec2f(0, 0)});
    counter.close();
    // In the reversed order, vertex 3 is (0, 0), and it still moves outward to (-h, -h).
    counter.grow(1);
    EXPECT_NEAR(counter[3].x, -h, 1e-5f);
    EXPECT_NEAR(counter[3].y, -h, 1e-5f);

    GUI_Polyline inward = square(true);
    inward.shrink(1);
    EXPECT_NEAR(inward[0].x, h, 1e-5f);
    EXPECT_NEAR(inward[0].y, h, 1e-5f);

    const GUI_Polyline grown = square(true).getGrow(2);
    EXPECT_NEAR(grown[1].x, 10 + 2 * h, 1e-5f);
    EXPECT_TRUE(grown.isClosed());
    // A shrink of 0 keeps all four vertices.
    const GUI_Polyline shrunk = counter.getShrink(0);
    EXPECT_EQ(shrunk.size(), 4u);
    const GUI_Polyline expanded = square(false).getExpand(1);
    // getContract below moves the same end the other way, to y = +1.
    EXPECT_NEAR(expanded[0].y, -1.0f, 1e-5f);  // open end: normal (0, -1)
    const GUI_Polyline contracted = square(false).getContract(1);
    EXPECT_NEAR(contracted[0].y, 1.0f, 1e-5f);

    GUI_Polyline single;
    single.add(3, 3);
    // A lone vertex has a zero normal, so growing leaves it at (3, 3).
    single.grow(5);
    EXPECT_EQ(single[0].x, 3.0f);
}

TEST(GUI_PolylineProcessingTest, BorderOrderedByArea) {
    const std::vector<GUI_Polyline> border = square(true).getBorder(2);
    // The two closed rings come outer first, larger by absolute area; an empty polyline gives
    // none.
    ASSERT_EQ(border.size(), 2u);
    EXPECT_GT(std::fabs(border[0].getArea()), std::fabs(border[1].getArea()));
    EXPECT_TRUE(border[0].isClosed());
    EXPECT_TRUE(GUI_Polyline().getBorder(2).empty());
}
