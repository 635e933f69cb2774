/*
 * Tests contour routing. FindNearestEnterAndExit reorders a list of contours to shorten travel and
 * picks an enter and an exit vertex for each one. The route helper runs it under a log recorder,
 * so tests can check the search's log lines as well as the order and the vertices chosen. Up to
 * kMaxCities contours are ordered by a full tour search over a cost table, and larger lists by
 * nearest-neighbour steps. referenceRoute rebuilds those rules by brute force, and the random test
 * compares the two on many inputs. Further tests cover the tour functions, perimeter distance,
 * normal routing and picking the biggest contour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBRouting.h"
#include "support/LogRecorder.h"
#include "support/TestPolylines.h"

namespace {

// A one-vertex contour, which the reference routing measures as a point.
GUI_Polyline point(float x, float y) {
    GUI_Polyline p;
    p.add(x, y);
    return p;
}

GUI_Polyline polyline(std::initializer_list<guiVec2f> vertices, bool closed) {
    return testing_support::polylineOf(vertices, closed);
}

GUI_Polyline square(float x, float y, float side, bool closed = true) {
    return testing_support::squarePolyline(x, y, side, closed);
}

// The test contours differ in their first x, so these values show the order after routing.
std::vector<float> firstXs(const std::vector<GUI_Polyline>& contours) {
    std::vector<float> xs;
    for (const GUI_Polyline& c : contours) {
        xs.push_back(c[0].x);
    }
    return xs;
}

struct Routed {
    std::vector<GUI_Polyline> contours;
    std::vector<NearestBranchingResult> results;
    std::string log;
};

// The contours are taken by value and reordered in place by the routing, then moved into the
// result.
Routed route(std::vector<GUI_Polyline> contours, PESDataTypes::StrokeType kind, bool keepOrder) {
    Routed routed;
    // Verbose level is needed for the tour-search lines to reach the recorder.
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    FindNearestEnterAndExit(contours, routed.results, kind, keepOrder);
    routed.log = recorder.text();
    routed.contours = std::move(contours);
    return routed;
}

// --- A plain reading of the routing, every pair compared, for checking the
// accelerated one. Lone vertices are measured as points.

guiVec2f referenceClosest(const GUI_Polyline& c, const guiVec2f& target, int* index) {
    // A single vertex is taken as a point with index 0. Otherwise getClosestPoint gives the
    // nearest point on the polyline and fills in the index.
    if (c.size() == 1) {
        *index = 0;
        return c[0];
    }
    unsigned int i = 0;
    const guiVec2f p = c.getClosestPoint(ofVec3f(target), &i);
    *index = static_cast<int>(i);
    return p;
}

// Distances are cut to whole units, so 12.9 costs 12. Anything from 1e8 up, including the
// unreached 3.4e38 start value, is capped so the conversion stays within int range.
int referenceCost(float d) { return d < 1e8f ? static_cast<int>(d) : 100000000; }

Routed referenceRoute(std::vector<GUI_Polyline> contours, PESDataTypes::StrokeType kind) {
    const int n = static_cast<int>(contours.size());
    // More contours than the search limit: start at contour 0 and keep taking the nearest
    // remaining contour to the last vertex of the one just added. The strict comparison gives ties
    // to the earlier contour in the list.
    if (n > kMaxCities) {
        std::vector<GUI_Polyline> out{contours[0]};
        std::vector<GUI_Polyline> rest(contours.begin() + 1, contours.end());
        while (!rest.empty()) {
            const guiVec2f c = out.back()[static_cast<int>(out.back().size()) - 1];
            float best = 3.4e38f;
            size_t winner = 0;
            for (size_t i = 0; i < rest.size(); ++i) {
                int ignored = 0;
                const float d = referenceClosest(rest[i], c, &ignored).distance(c);
                if (d < best) {
                    best = d;
                    winner = i;
                }
            }
            out.push_back(rest[winner]);
            rest.erase(rest.begin() + static_cast<long>(winner));
        }
        contours = out;
    } else if (n > 0) {
        // The table starts zeroed, so the unfilled diagonal costs nothing.
        int table[kMaxCities][kMaxCities] = {};
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i == j) continue;
                float best = 3.4e38f;
                // For kinds 1 to 4 the cost is the least vertex-to-vertex distance, the same both
                // ways. For other kinds it runs from contour i to contour j's first vertex, so
                // table[i][j] and table[j][i] can differ.
                if (kind >= 1 && kind <= 4) {
                    for (const guiVec2f& a : contours[i]) {
                        for (const guiVec2f& b : contours[j]) {
                            best = std::min(best, a.distance(b));
                        }
                    }
                } else {
                    int ignored = 0;
                    best = referenceClosest(contours[i], contours[j][0], &ignored).distance(contours[j][0]);
                }
                table[i][j] = referenceCost(best);
            }
        }
        std::vector<int> perm;
        for (int i = 1; i < n; ++i) perm.push_back(i);
        long long bestCost = 2147483647;
        std::vector<int> order;
        // The permutations start sorted and advance lexicographically, and each tour closes back
        // at contour 0. With a strict comparison, the first order found among equal costs is kept.
        // With a single contour the loop runs once over an empty order.
        do {
            long long cost = 0;
            int at = 0;
            for (int city : perm) {
                cost += table[at][city];
                at = city;
            }
            cost += table[at][0];
            if (cost < bestCost) {
                bestCost = cost;
                order = perm;
            }
        } while (std::next_permutation(perm.begin(), perm.end()));
        std::vector<GUI_Polyline> out{contours[0]};
        for (int i : order) out.push_back(contours[i]);
        contours = out;
    }
    Routed routed;
    guiVec2f c(0, 0);
    // The first contour is entered at vertex 0. Each later one is entered at the index that
    // referenceClosest returns for the previous exit point.
    for (int k = 0; k < n; ++k) {
        const GUI_Polyline& contour = contours[k];
        const int m = static_cast<int>(contour.size());
        int enter = 0;
        if (k > 0) referenceClosest(contour, c, &enter);
        int exit = m - 1;
        // The last contour keeps its last vertex as the exit. Any other exits at the earliest
        // vertex nearest to the next contour's closest-point index, which stays 0 when the next
        // contour is a single point.
        if (k < n - 1) {
            const GUI_Polyline& next = contours[k + 1];
            float best = 3.4e38f;
            for (int t = 0; t < m; ++t) {
                unsigned int index = 0;
                if (next.size() > 1) next.getAccurateClosestPoint(ofVec3f(contour[t]), &index);
                const float d = contour[t].distance(next[static_cast<int>(index)]);
                if (d < best) {
                    best = d;
                    exit = t;
                }
            }
        }
        routed.results.push_back({enter, exit, k});
        c = contour[exit];
    }
    routed.contours = contours;
    return routed;
}

// Random contours on a coarse grid, so that equal distances (and the tie
// rules) come up often; some are single points.
std::vector<GUI_Polyline> randomContours(std::mt19937& random, int count) {
    // Whole coordinates 0 to 60 and 1 to 25 vertices, so equal distances and single points are
    // frequent.
    std::uniform_int_distribution<int> coordinate(0, 60);
    std::uniform_int_distribution<int> vertexCount(1, 25);
    std::vector<GUI_Polyline> contours;
    for (int c = 0; c < count; ++c) {
        GUI_Polyline p;
        const int m = vertexCount(random);
        for (int v = 0; v < m; ++v) {
            p.add(static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)));
        }
        p.setClosed(random() % 2 == 0);
        contours.push_back(p);
    }
    return contours;
}

void expectSameRouting(const Routed& actual, const Routed& expected, const std::string& what) {
    ASSERT_EQ(actual.contours.size(), expected.contours.size()) << what;
    for (size_t k = 0; k < expected.contours.size(); ++k) {
        EXPECT_EQ(actual.contours[k].getVertices(), expected.contours[k].getVertices())
            << what << " contour " << k;
    }
    ASSERT_EQ(actual.results.size(), expected.results.size()) << what;
    for (size_t k = 0; k < expected.results.size(); ++k) {
        EXPECT_EQ(actual.results[k].enterIndex, expected.results[k].enterIndex) << what << " " << k;
        EXPECT_EQ(actual.results[k].exitIndex, expected.results[k].exitIndex) << what << " " << k;
        EXPECT_EQ(actual.results[k].contourIndex, expected.results[k].contourIndex) << what;
    }
}

}  // namespace

TEST(ContourRouting, FourPointsTakeTheCheapestClosedTour) {
    // Tours from x = 0: 0-20-30-10-0 and 0-10-30-20-0 both cost 60; the
    // lexicographically first order of the old indices (1, 3, 2) wins.
    const Routed routed =
        route({point(0, 0), point(20, 0), point(10, 0), point(30, 0)}, PESDataTypes::StrokeRunning, false);
    // Traced from x = 0: 20, then 30, then 10, and back to 0, costs 20 + 10 + 20 + 10 = 60.
    EXPECT_EQ(firstXs(routed.contours), (std::vector<float>{0, 20, 30, 10}));
    // The log gives the limit and count, then the best tour cost.
    EXPECT_EQ(routed.log, "tsp: max_city=10 num_city=4\ntravellingSalesmanProblem: 60\n");
    ASSERT_EQ(routed.results.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(routed.results[k].enterIndex, 0);
        EXPECT_EQ(routed.results[k].exitIndex, 0);
        EXPECT_EQ(routed.results[k].contourIndex, k);
    }
}

TEST(ContourRouting, EqualToursKeepTheGivenOrder) {
    // Three contours under a symmetric measure: both orders of the other two
    // make the same closed tour, so nothing moves.
    const Routed routed =
        route({point(0, 0), point(50, 0), point(10, 0)}, PESDataTypes::StrokeRunningTriple, false);
    EXPECT_EQ(firstXs(routed.contours), (std::vector<float>{0, 50, 10}));
}

TEST(ContourRouting, TenContoursSearchExhaustivelyElevenGreedily) {
    std::vector<GUI_Polyline> eleven;
    for (int i = 0; i < 11; ++i) {
        // 7 and 11 share no factor, so i * 7 % 11 takes each value 0 to 10 once. The points cover
        // 0 to 100 in steps of 10, with contour 0 at x = 0.
        eleven.push_back(point(static_cast<float>((i * 7) % 11) * 10, 0));
    }
    std::vector<GUI_Polyline> ten(eleven.begin(), eleven.begin() + 10);

    const Routed exhaustive = route(ten, PESDataTypes::StrokeRunning, false);
    EXPECT_EQ(exhaustive.log.find("tsp: max_city=10 num_city=10\n"), 0u) << exhaustive.log;
    EXPECT_NE(exhaustive.log.find("travellingSalesmanProblem: "), std::string::npos);

    const Routed greedy = route(eleven, PESDataTypes::StrokeRunning, false);
    // The greedy path logs only the count line, with no tour cost.
    EXPECT_EQ(greedy.log, "tsp: max_city=10 num_city=11\n");
    // From x = 0 always on to the nearest: along the line.
    EXPECT_EQ(firstXs(greedy.contours), (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST(ContourRouting, GreedyTiesGoToTheEarlierContour) {
    // From x = 0 the points at -10 and +10 are equally near; -10 comes first
    // in the list.
    std::vector<GUI_Polyline> contours{point(0, 0)};
    contours.push_back(point(-10, 0));
    contours.push_back(point(10, 0));
    // Nine far points bring the list to twelve, past the limit, so the greedy rule decides.
    for (int i = 0; i < 9; ++i) {
        contours.push_back(point(1000 + 10.0f * i, 0));
    }
    const Routed routed = route(contours, PESDataTypes::StrokeSatin, false);
    EXPECT_EQ(firstXs(routed.contours)[1], -10);
    EXPECT_EQ(firstXs(routed.contours)[2], 10);
}

TEST(ContourRouting, KeepOrderLogsNothingAndKeepsTheList) {
    const std::vector<GUI_Polyline> given{point(0, 0), point(30, 0), point(10, 0)};
    const Routed routed = route(given, PESDataTypes::StrokeRunning, true);
    EXPECT_EQ(routed.log, "");
    EXPECT_EQ(firstXs(routed.contours), (std::vector<float>{0, 30, 10}));
    // Keeping the order still gives one enter and exit pair for each contour.
    ASSERT_EQ(routed.results.size(), 3u);
}

TEST(ContourRouting, EntriesAndExitsFollowProximity) {
    // A line along y = 0 and a square to its right: the line is left at its
    // vertex nearest the square and the square entered at its corner nearest
    // that vertex. The last contour is always left at its last vertex.
    const GUI_Polyline line = polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false);
    const GUI_Polyline box = square(50, 0, 10);
    // The order is kept, so only the choice of vertices is under test.
    const Routed routed = route({line, box}, PESDataTypes::StrokeSatin, true);
    ASSERT_EQ(routed.results.size(), 2u);
    EXPECT_EQ(routed.results[0].enterIndex, 0);
    EXPECT_EQ(routed.results[0].exitIndex, 3);
    EXPECT_EQ(routed.results[1].enterIndex, 0);
    EXPECT_EQ(routed.results[1].exitIndex, 3);

    const Routed single = route({box}, PESDataTypes::StrokeSatin, false);
    ASSERT_EQ(single.results.size(), 1u);
    EXPECT_EQ(single.results[0].enterIndex, 0);
    EXPECT_EQ(single.results[0].exitIndex, 3);
}

TEST(ContourRouting, ContoursWithoutVerticesAreDropped) {
    const Routed routed =
        route({point(0, 0), GUI_Polyline(), point(10, 0)}, PESDataTypes::StrokeRunning, false);
    ASSERT_EQ(routed.contours.size(), 2u);
    ASSERT_EQ(routed.results.size(), 2u);
    EXPECT_NE(routed.log.find("num_city=2"), std::string::npos);

    const Routed empty = route({}, PESDataTypes::StrokeRunning, false);
    EXPECT_TRUE(empty.results.empty());
    EXPECT_EQ(empty.log, "tsp: max_city=10 num_city=0\n");
}

TEST(ContourRouting, MatchesAPlainReadingOnRandomContours) {
    // A fixed seed makes every run alike. Counts 1 to 14 cover both the full search and the greedy
    // one.
    std::mt19937 random(20240611);
    for (int round = 0; round < 60; ++round) {
        const int count = 1 + round % 14;
        const std::vector<GUI_Polyline> contours = randomContours(random, count);
        for (PESDataTypes::StrokeType kind : {PESDataTypes::StrokeRunning, PESDataTypes::StrokeSatin}) {
            const Routed actual = route(contours, kind, false);
            const Routed expected = referenceRoute(contours, kind);
            expectSameRouting(actual, expected,
                              "round " + std::to_string(round) + " kind " + std::to_string(kind));
        }
    }
}

TEST(ContourRouting, NormalRoutingKeepsOrderAndEntersAtTheStart) {
    GUI_Polyline octagon;
    for (int i = 0; i < 8; ++i) {
        octagon.add(static_cast<float>(i), static_cast<float>(i * i));
    }
    octagon.close();
    std::vector<GUI_Polyline> contours{square(0, 0, 5), octagon};
    std::vector<NearestBranchingResult> results;
    // Normal routing keeps the given order, enters each contour at 0 and keeps each contour's own
    // index.
    FindNormalEnterAndExit(contours, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].enterIndex, 0);
    EXPECT_EQ(results[0].exitIndex, 4);
    EXPECT_EQ(results[1].enterIndex, 0);
    EXPECT_EQ(results[1].exitIndex, 8);
    EXPECT_EQ(results[1].contourIndex, 1);
}

TEST(ContourRouting, TourSearchEdgeCases) {
    int table[kMaxCities][kMaxCities] = {};
    std::vector<int> order{7};
    // With one city there is nothing to visit: the cost is 0 and the old contents of order are
    // cleared.
    EXPECT_EQ(tsp(table, 1, 0, order), 0);
    EXPECT_TRUE(order.empty());

    // Asymmetric costs: 0 -> 2 -> 1 -> 0 costs 3, the other way 30.
    table[0][1] = 10;
    table[1][2] = 10;
    table[2][0] = 10;
    table[0][2] = 1;
    table[2][1] = 1;
    table[1][0] = 1;
    // The order lists the cities visited after city 0: 2, then 1.
    EXPECT_EQ(tsp(table, 3, 0, order), 3);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    std::vector<bool> visited(3, false);
    visited[0] = true;
    int best = 1000;
    // With only city 0 visited and 1000 as the best so far, the search lowers best to the same
    // cheapest tour of 3.
    tsp2(table, visited, 0, 3, 1, 0, best);
    EXPECT_EQ(best, 3);
}

TEST(ContourRouting, PerimeterDistanceTakesTheShorterWay) {
    GUI_Polyline closed = square(0, 0, 10);
    // From vertex 0 back to vertex 3 is one 10-unit side, against 30 going forward. The negative
    // sign marks the backward way.
    EXPECT_FLOAT_EQ(GetPerimeterDistance(closed, 0, 3), -10);
    EXPECT_FLOAT_EQ(GetPerimeterDistance(closed, 3, 0), 10);
    // Both ways are 20, and the forward one is reported.
    EXPECT_FLOAT_EQ(GetPerimeterDistance(closed, 0, 2), 20);
    GUI_Polyline open = square(0, 0, 10, false);
    // An open polyline has no closing side, so only the forward 30 remains.
    EXPECT_FLOAT_EQ(GetPerimeterDistance(open, 0, 3), 30);
    EXPECT_FLOAT_EQ(GetPerimeterDistance(GUI_Polyline(), 0, 3), 0);
}

TEST(ContourRouting, BiggestContourByAbsoluteArea) {
    // Areas 5, -20 and 20: the first of the two largest.
    const GUI_Polyline small = polyline({{0, 0}, {5, 0}, {5, 1}, {0, 1}}, true);
    const GUI_Polyline ccw = polyline({{0, 0}, {0, 4}, {5, 4}, {5, 0}}, true);
    const GUI_Polyline cw = polyline({{0, 0}, {5, 0}, {5, 4}, {0, 4}}, true);
    // getArea is signed, and this vertex order comes out negative.
    ASSERT_FLOAT_EQ(ccw.getArea(), -20);
    EXPECT_EQ(FindBiggestContourIndex(std::vector<GUI_Polyline>{small, ccw, cw}), 1);
    EXPECT_EQ(FindBiggestContourIndex(std::vector<GUI_Polyline>{}), -1);
    // A single point has no area, so no contour qualifies.
    EXPECT_EQ(FindBiggestContourIndex(std::vector<GUI_Polyline>{point(3, 3)}), -1);

    GUI_Path path;
    path.moveTo(0, 0);
    path.lineTo(5, 0);
    path.lineTo(5, 1);
    path.close(true);
    path.moveTo(0, 0);
    path.lineTo(0, 4);
    path.lineTo(5, 4);
    path.lineTo(5, 0);
    path.close(true);
    // The triangle has area 2.5 and the rectangle 20, so the second subpath wins. A null path
    // gives -1.
    EXPECT_EQ(FindBiggestContourIndex(&path), 1);
    EXPECT_EQ(FindBiggestContourIndex(static_cast<GUI_Path*>(nullptr)), -1);
}
