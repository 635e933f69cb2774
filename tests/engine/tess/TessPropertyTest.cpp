// Random self-intersecting polygons under every winding rule: no crash, a
// clean mesh after the sweep and after triangulation, triangles that cover
// exactly what the rule calls inside (by area and point by point), and
// boundary contours enclosing the same area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "TessTestSupport.h"
#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"
#include "engine/tess/sweep.h"
#include "engine/tess/tess.h"
#include "engine/tess/tesscontext.h"
#include "engine/tess/triangulate.h"

using namespace tess2;
using namespace tess_test;

namespace {

struct Box {
    double minX, minY, maxX, maxY;
    double area() const { return (maxX - minX) * (maxY - minY); }
};

Box boundsOf(const std::vector<Contour>& contours) {
    Box b{1e30, 1e30, -1e30, -1e30};
    for (const Contour& c : contours) {
        for (size_t i = 0; i < c.size(); i += 2) {
            b.minX = std::min(b.minX, double(c[i]));
            b.maxX = std::max(b.maxX, double(c[i]));
            b.minY = std::min(b.minY, double(c[i + 1]));
            b.maxY = std::max(b.maxY, double(c[i + 1]));
        }
    }
    return b;
}

struct Segment {
    double x0, y0, x1, y1;
};

std::vector<Segment> segmentsOf(const std::vector<Contour>& contours) {
    std::vector<Segment> segments;
    for (const Contour& c : contours) {
        const size_t n = c.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            const size_t j = (k + 1) % n;
            segments.push_back({c[2 * k], c[2 * k + 1], c[2 * j], c[2 * j + 1]});
        }
    }
    return segments;
}

// One horizontal slab between consecutive y values of vertices and edge
// crossings: inside it every edge crossing the slab keeps its order, so the
// inside length is linear in y and one line through the middle gives the
// slab's area exactly.
struct Slab {
    double height;
    std::vector<std::pair<double, int>> crossings;  // x and direction, sorted by x
};

std::vector<Slab> slabsOf(const std::vector<Segment>& segments) {
    std::vector<double> ys;
    for (const Segment& s : segments) ys.push_back(s.y0);
    for (size_t i = 0; i < segments.size(); ++i) {
        for (size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& a = segments[i];
            const Segment& b = segments[j];
            const double dax = a.x1 - a.x0, day = a.y1 - a.y0;
            const double dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
            const double den = dax * dby - day * dbx;
            if (den == 0) continue;
            const double t = ((b.x0 - a.x0) * dby - (b.y0 - a.y0) * dbx) / den;
            const double u = ((b.x0 - a.x0) * day - (b.y0 - a.y0) * dax) / den;
            if (t > 0 && t < 1 && u > 0 && u < 1) ys.push_back(a.y0 + t * day);
        }
    }
    std::sort(ys.begin(), ys.end());
    std::vector<Slab> slabs;
    for (size_t i = 1; i < ys.size(); ++i) {
        const double h = ys[i] - ys[i - 1];
        if (h <= 0) continue;
        const double y = 0.5 * (ys[i] + ys[i - 1]);
        Slab slab{h, {}};
        for (const Segment& s : segments) {
            // Upward edges count +1 for the points left of them.
            const int direction = (s.y0 <= y && s.y1 > y) ? 1 : (s.y1 <= y && s.y0 > y) ? -1 : 0;
            if (direction != 0)
                slab.crossings.push_back({s.x0 + (y - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0), direction});
        }
        std::sort(slab.crossings.begin(), slab.crossings.end());
        slabs.push_back(std::move(slab));
    }
    return slabs;
}

// Area inside by the rule; winding numbers are multiplied by orientation
// (+1 or -1) as the tessellator's plane does.
double ruleArea(const std::vector<Slab>& slabs, int rule, int orientation) {
    double area = 0;
    for (const Slab& slab : slabs) {
        int w = 0;
        double length = 0;
        for (size_t i = slab.crossings.size(); i-- > 1;) {
            w += slab.crossings[i].second;
            if (insideByRule(rule, orientation * w))
                length += slab.crossings[i].first - slab.crossings[i - 1].first;
        }
        area += slab.height * length;
    }
    return area;
}

double distanceToSegment(const Segment& s, double px, double py) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

bool insideTriangles(const RunResult& r, double px, double py) {
    for (int i = 0; i < r.elementCount; ++i) {
        // Crossings rounded to float output can leave slivers of no area: they cover nothing.
        if (triangleArea(r, i) == 0) continue;
        const int* t = &r.elements[3 * i];
        double d[3];
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            const double ax = r.vertices[2 * a], ay = r.vertices[2 * a + 1];
            const double bx = r.vertices[2 * b], by = r.vertices[2 * b + 1];
            d[k] = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
        }
        if ((d[0] >= 0 && d[1] >= 0 && d[2] >= 0) || (d[0] <= 0 && d[1] <= 0 && d[2] <= 0)) return true;
    }
    return false;
}

// Runs the stages of a polygon run one by one, checks the mesh after the
// sweep and after the triangulation, and collects the interior triangles as
// the output stage would write them. Only trivially destructible locals
// between the recovery point and a jump back to it.
enum StageResult {
    StagesAbandoned,
    StagesClean,
    MeshBrokenAfterSweep,
    MeshBrokenAfterTriangles,
    NonTriangleFace,
    ClockwiseTriangle
};

StageResult runStages(TessContext* tess, std::vector<float>* triangleCorners) {
    if (setjmp(tess->recoveryPoint) != 0) return StagesAbandoned;
    if (!tess->pendingMesh) return StagesClean;
    tessProjectPolygon(tess);
    if (!tessComputeInterior(tess)) return StagesAbandoned;
    Mesh* mesh = tess->pendingMesh;
    if (!tessMeshCheckMesh(mesh)) return MeshBrokenAfterSweep;
    if (!tessMeshTessellateInterior(mesh)) return StagesAbandoned;
    if (!tessMeshCheckMesh(mesh)) return MeshBrokenAfterTriangles;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        if (!f->isInterior) continue;
        if (CountFaceVerts(f) != 3) return NonTriangleFace;
        const MeshVertex* corners[3] = {f->anEdge->Org, f->anEdge->Lnext->Org, f->anEdge->Lnext->Lnext->Org};
        const double twiceArea =
            (double(corners[1]->s) - corners[0]->s) * (double(corners[2]->t) - corners[0]->t) -
            (double(corners[2]->s) - corners[0]->s) * (double(corners[1]->t) - corners[0]->t);
        if (twiceArea < -1e-6) return ClockwiseTriangle;
        for (const MeshVertex* v : corners) {
            triangleCorners->push_back(v->coordinates[0]);
            triangleCorners->push_back(v->coordinates[1]);
        }
    }
    return StagesClean;
}

// Thousands of small runs: blocks are recycled by size here instead of going
// through malloc each time, which under the address sanitizer's quarantine
// would touch fresh pages for every run. Out-of-bounds access to a block is
// still caught; the other kernel tests run on plain malloc.
class RecyclingAllocator {
public:
    RecyclingAllocator() {
        record_.allocate = [](void* self, unsigned int size) {
            return static_cast<RecyclingAllocator*>(self)->take(size);
        };
        record_.reallocate = [](void* self, void* block, unsigned int size) {
            return static_cast<RecyclingAllocator*>(self)->grow(block, size);
        };
        record_.release = [](void* self, void* block) {
            static_cast<RecyclingAllocator*>(self)->give(block);
        };
        record_.userData = this;
        // Small buckets: many buckets per run exercise the pools' growth.
        record_.edgesPerBucket = record_.verticesPerBucket = record_.facesPerBucket = 16;
        record_.dictEntriesPerBucket = record_.regionsPerBucket = 16;
    }
    ~RecyclingAllocator() {
        for (auto& entry : free_)
            for (void* block : entry.second) std::free(static_cast<Header*>(block) - 1);
    }
    const TessAllocator* record() const { return &record_; }

private:
    struct alignas(16) Header {
        unsigned int size;
    };
    void* take(unsigned int size) {
        std::vector<void*>& list = free_[size];
        if (!list.empty()) {
            void* block = list.back();
            list.pop_back();
            return block;
        }
        Header* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        header->size = size;
        return header + 1;
    }
    void give(void* block) { free_[(static_cast<Header*>(block) - 1)->size].push_back(block); }
    void* grow(void* block, unsigned int size) {
        void* bigger = take(size);
        const unsigned int old = (static_cast<Header*>(block) - 1)->size;
        std::memcpy(bigger, block, old < size ? old : size);
        give(block);
        return bigger;
    }

    TessAllocator record_{};
    std::map<unsigned int, std::vector<void*>> free_;
};

RecyclingAllocator& recycling() {
    static RecyclingAllocator allocator;
    return allocator;
}

// The triangles of a polygon run, taken stage by stage; result.ok is false
// when a stage failed its check.
RunResult stagedTriangles(const std::vector<Contour>& contours, int rule, StageResult* stages) {
    TessContext* tess = tessNewTess(recycling().record());
    for (const Contour& c : contours) tessAddContour(tess, 2, c.data(), 8, static_cast<int>(c.size() / 2));
    tess->windingRuleOfRun = rule;
    RunResult result;
    *stages = runStages(tess, &result.vertices);
    tessDeleteTess(tess);  // releases the mesh and any sweep state
    result.ok = *stages == StagesClean;
    result.elementCount = static_cast<int>(result.vertices.size() / 6);
    for (int i = 0; i < 3 * result.elementCount; ++i) result.elements.push_back(i);
    return result;
}

std::vector<Contour> randomContours(std::mt19937& rng, bool onGrid) {
    std::uniform_int_distribution<int> contourCount(1, 3);
    std::uniform_int_distribution<int> vertexCount(3, 10);
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
    std::vector<Contour> contours(static_cast<size_t>(contourCount(rng)));
    for (Contour& c : contours) {
        const int n = vertexCount(rng);
        for (int i = 0; i < n; ++i) {
            // Grid points make shared vertices, overlapping and collinear
            // edges and vertices lying on edges.
            c.push_back(onGrid ? float(grid(rng)) : coordinate(rng));
            c.push_back(onGrid ? float(grid(rng)) : coordinate(rng));
        }
    }
    return contours;
}

// Random contours where about a third of the edges are nearly vertical or
// nearly horizontal: their two ends one float step apart in x (or y), as
// rounding leaves an edge after a 90-degree rotation. Crossing such an edge
// once moved the crossing along it.
std::vector<Contour> nearlyAxisAlignedContours(std::mt19937& rng) {
    std::uniform_int_distribution<int> contourCount(1, 3);
    std::uniform_int_distribution<int> vertexCount(3, 8);
    std::uniform_real_distribution<float> coordinate(-500.0f, 1000.0f);
    std::bernoulli_distribution nearlyAligned(0.5);
    std::bernoulli_distribution vertical(0.7);
    std::bernoulli_distribution upward(0.5);
    std::vector<Contour> contours(static_cast<size_t>(contourCount(rng)));
    for (Contour& c : contours) {
        const int n = vertexCount(rng);
        bool previousWasAligned = false;
        for (int i = 0; i < n; ++i) {
            float x = coordinate(rng);
            float y = coordinate(rng);
            // Never two in a row: a chain of them is a contour a few float
            // steps wide, whose crossings the float output cannot hold.
            previousWasAligned = i > 0 && !previousWasAligned && nearlyAligned(rng);
            if (previousWasAligned) {
                const float step = upward(rng) ? INFINITY : -INFINITY;
                if (vertical(rng))
                    x = std::nextafter(c[c.size() - 2], step);
                else
                    y = std::nextafter(c[c.size() - 1], step);
            }
            c.push_back(x);
            c.push_back(y);
        }
    }
    return contours;
}

std::string describe(const std::vector<Contour>& contours) {
    std::string text;
    for (const Contour& c : contours) {
        text += "{";
        for (size_t i = 0; i < c.size(); ++i) text += (i ? ", " : "") + std::to_string(c[i]);
        text += "} ";
    }
    return text;
}

struct Sample {
    double x, y;
    int winding;
};

// areaSlack: the share of the bounding box by which the triangle area may
// differ from the exact area, on top of 0.5 % of that area. Crossings are
// output in float, and where overlapping edges cross another edge the
// snapped crossing vertices can leave thin slivers.
void checkCase(const std::vector<Contour>& contours, std::mt19937& rng, int caseNumber, double areaSlack) {
    SCOPED_TRACE(describe(contours));
    const Box box = boundsOf(contours);
    if (box.area() <= 0) return;
    double summedArea = 0;
    for (const Contour& c : contours) summedArea += signedArea(c);
    const int orientation = summedArea >= 0 ? 1 : -1;
    // The sign of a nearly zero sum is float noise: skip the rules that see it.
    const bool orientationKnown = std::fabs(summedArea) > 1e-3 * box.area();
    const std::vector<Segment> segments = segmentsOf(contours);
    const std::vector<Slab> slabs = slabsOf(segments);

    // Sample points away from the edges, with their winding numbers.
    const double edgeMargin = 1e-3 * std::sqrt(box.area());
    std::uniform_real_distribution<double> px(box.minX, box.maxX), py(box.minY, box.maxY);
    std::vector<Sample> samples;
    for (int k = 0; k < 48; ++k) {
        const double x = px(rng), y = py(rng);
        bool nearEdge = false;
        for (const Segment& s : segments) nearEdge = nearEdge || distanceToSegment(s, x, y) < edgeMargin;
        if (!nearEdge) samples.push_back({x, y, orientation * windingNumber(contours, x, y)});
    }

    // One context for the contour runs of the case, as a shape reuses its own.
    TessContext* tess = tessNewTess(recycling().record());
    struct Release {
        TessContext* tess;
        ~Release() { tessDeleteTess(tess); }
    } release{tess};

    for (int rule = 0; rule <= 4; ++rule) {
        SCOPED_TRACE(testing::Message() << "case " << caseNumber << " rule " << rule);
        StageResult stages;
        RunResult triangles = stagedTriangles(contours, rule, &stages);
        ASSERT_EQ(stages, StagesClean);
        RunResult boundary = run(tess, contours, rule, ElementBoundaryContours);
        ASSERT_TRUE(boundary.ok);

        const double triangleTotal = totalTriangleArea(triangles);
        double signedTotal = 0;
        for (int i = 0; i < triangles.elementCount; ++i) signedTotal += triangleArea(triangles, i);
        // Triangles all turn like the input's summed area.
        EXPECT_NEAR(std::fabs(signedTotal), triangleTotal, 1e-6 * box.area());

        // The contours enclose the same area, outer loops minus holes.
        double contourTotal = 0;
        for (int i = 0; i < boundary.elementCount; ++i) contourTotal += contourArea(boundary, i);
        EXPECT_NEAR(std::fabs(contourTotal), triangleTotal, 1e-4 * box.area() + 1e-3 * triangleTotal);
        if (orientationKnown && triangleTotal > 1e-3 * box.area()) {
            EXPECT_GT(contourTotal * orientation, 0);
            EXPECT_GT(signedTotal * orientation, 0);
        }

        if (!orientationKnown && (rule == 2 || rule == 3)) continue;

        // Area against the exact area of the rule's region.
        const double expected = ruleArea(slabs, rule, orientation);
        EXPECT_NEAR(triangleTotal, expected, 0.005 * expected + areaSlack * box.area());

        // Point by point: the sampled areas agree because every point does.
        int sampledByRule = 0, sampledByTriangles = 0;
        for (const Sample& p : samples) {
            const bool byRule = insideByRule(rule, p.winding);
            const bool byTriangles = insideTriangles(triangles, p.x, p.y);
            sampledByRule += byRule;
            sampledByTriangles += byTriangles;
            EXPECT_EQ(byRule, byTriangles) << "at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(sampledByRule, sampledByTriangles);
    }
}

TEST(TessPropertyTest, RandomSelfIntersectingPolygonsUnderEveryRule) {
    std::mt19937 rng(20240531);
    for (int i = 0; i < 1250; ++i) {
        checkCase(randomContours(rng, false), rng, i, 1e-4);
        if (HasFatalFailure()) return;
    }
}

TEST(TessPropertyTest, NearlyVerticalOrHorizontalEdgesUnderEveryRule) {
    std::mt19937 rng(90);
    for (int i = 0; i < 1250; ++i) {
        checkCase(nearlyAxisAlignedContours(rng), rng, i, 1e-4);
        if (HasFatalFailure()) return;
    }
}

// Two runs found by a differential test: a crossing with an edge one float
// step from vertical used to be rounded onto the sweep event, losing a
// vertex and filling 164,871 and 167,570.5 instead of the exact areas.
TEST(TessPropertyTest, CrossingsWithNearlyVerticalEdgesStayWhereTheyAre) {
    struct Fixture {
        std::vector<Contour> contours;
        double exactArea;  // under the odd rule
    };
    const Fixture fixtures[] = {
        {{{605, 229, 55, 137, 122.920479f, 194, 122.920486f, -490}}, 155420.0},
        {{{575.5986328125f, -67.318359375f, 401.38946533203125f, 496.1005859375f, 401.3894348144531f,
           -173.0126953125f},
          {299.357421875f, -141.7392578125f, 898.017578125f, 483.3046875f, 1006.498046875f, 112.8896484375f}},
         168517.1},
    };
    std::mt19937 rng(1);
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(describe(f.contours));
        const double exact = ruleArea(slabsOf(segmentsOf(f.contours)), 0, 1);
        EXPECT_NEAR(exact, f.exactArea, 1.0);
        StageResult stages;
        const RunResult triangles = stagedTriangles(f.contours, 0, &stages);
        ASSERT_EQ(stages, StagesClean);
        EXPECT_NEAR(totalTriangleArea(triangles), exact, 0.5);
        checkCase(f.contours, rng, 0, 1e-6);
    }
}

// Two collinear edges that overlap, both crossed by a third edge: the
// crossing computed through each must be one vertex. In double the two
// results differed by a rounding error, and the sweep mis-filled the area
// around them under every rule.
TEST(TessPropertyTest, OverlappingEdgesCrossedByAThirdShareTheCrossing) {
    const std::vector<Contour> contours = {
        {2, 0, 0, 6, 1, 2}, {2, 1, 0, 2, 6, 4, 4, 6, 0, 4}, {2, 0, 1, 3, 3, 1}};
    std::mt19937 rng(4);
    checkCase(contours, rng, 0, 1e-6);
}

TEST(TessPropertyTest, RandomGridPolygonsWithDegeneraciesUnderEveryRule) {
    std::mt19937 rng(77);
    for (int i = 0; i < 1250; ++i) {
        checkCase(randomContours(rng, true), rng, i, 0.0025);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
