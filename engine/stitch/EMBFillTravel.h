#pragma once
// EMBFillTravel: the ways a fill may travel from the end of one section to
// the corner of the next without a jump. Travel runs along a boundary loop
// of the region (the outline or a hole's edge), measured from the points'
// projections, never along an edge that sewn rows end on; or straight under
// rows not sewn yet, crossing every row inside a run still to be sewn, so
// the fill covers it. Where neither way exists the fill jumps and trims.
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBBoxGrid.h"
#include "engine/stitch/EMBFill.h"

// A point's exact bits as one key, for caches of per-point answers: two
// points share a key only when both coordinates are the same floats.
inline uint64_t EMBPointKey(float x, float y) {
    uint32_t xBits = 0;
    uint32_t yBits = 0;
    std::memcpy(&xBits, &x, sizeof xBits);
    std::memcpy(&yBits, &y, sizeof yBits);
    return (static_cast<uint64_t>(xBits) << 32) | yBits;
}

class EMBFillTravel {
public:
    // loops: the region's closed contours; sections: every section of the
    // fill, indexed as markSewn names them; rows at rowAngle degrees,
    // rowSpacing units apart.
    EMBFillTravel(const std::vector<GUI_Polyline>& loops, const EMBFill::Sections& sections, float rowAngle,
                  float rowSpacing);

    // The section with this index was sewn as `oriented`: its rows and the
    // edges its rows end on are closed to travel.
    void markSewn(size_t index, const EMBFill::Section& oriented);
    // A trial: marks the section sewn and returns what undoTrial needs to
    // take the mark back.
    size_t markTrial(size_t index, const EMBFill::Section& oriented);
    void undoTrial(size_t index, size_t mark);

    // The shortest way from a to b; its needle points (one per 1 mm along
    // the boundary, per 3 mm under rows, neither end) go to `points` when
    // given. Negative when there is none.
    float way(const guiVec2f& a, const guiVec2f& b, std::vector<guiVec2f>* points);

private:
    struct Loop {
        std::vector<guiVec2f> vertices;
        std::vector<float> lengths;  // arc length at every vertex, closing vertex included
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        // Bounds of every kBlockEdges consecutive edges, so the nearest-edge
        // search skips the parts of a long outline far from the point.
        struct Block {
            float minX, minY, maxX, maxY;
        };
        std::vector<Block> blocks;
        std::vector<Block> groups;  // bounds of every kBlocksPerGroup consecutive blocks
        float total() const { return lengths.back(); }
        guiVec2f pointAt(float position) const;
    };
    struct Place {
        int loop = -1;
        float position = 0;
        float distance = 0;
    };
    struct Arc {
        int loop;
        float start;
        float length;
    };
    struct Run {
        float from;  // along the row
        float to;
        size_t section;
    };
    struct RunSpan {
        const Run* first;
        const Run* last;
        const Run* begin() const { return first; }
        const Run* end() const { return last; }
    };
    struct Row {
        float offset;  // across the rows
        std::vector<Run> runs;  // by their start along the row
        float longest = 0;      // the longest run
        // Every run that may reach within the tolerance of x, and a few more.
        RunSpan runsNear(float x, float tolerance) const;
    };

    const Place& place(const guiVec2f& p);
    // Signed shorter way along the loop from position p to q.
    float loopDistance(int loop, float p, float q) const;
    bool arcFree(const Arc& arc) const;
    // The arc from `from` to `to` on one loop, the way that passes `via`
    // when given (a sewn section's middle row), else the shorter way.
    bool sideArc(const guiVec2f& from, const guiVec2f& to, const guiVec2f* via, Arc& arc);
    bool underUnsewnRows(const guiVec2f& a, const guiVec2f& b) const;
    // A straight piece of a way between a loop crossing and an end: one that
    // runs along a row must lie on one of its runs, sewn or not (a piece
    // across a row's gap leaves the region). Pieces across rows are judged
    // with the whole line.
    bool rowPieceInside(const guiVec2f& a, const guiVec2f& b) const;
    struct Crossing {
        int loop;
        float position;   // on the loop
        float fromStart;  // along the line
        guiVec2f point;
    };
    // Where the line a-b crosses a loop away from its ends, nearest a first.
    void loopCrossings(const guiVec2f& a, const guiVec2f& b, std::vector<Crossing>& out) const;
    // Length of the way along the loop between two positions (the shorter
    // way when free, else the other way up to a limit), signed in `signedLength`;
    // negative when neither is free.
    float loopWay(int loop, float from, float to, float& signedLength) const;
    // Needle points along a loop or a line, the far end included.
    void appendLoop(int loop, float from, float signedLength, std::vector<guiVec2f>& points) const;
    static void appendStraight(const guiVec2f& a, const guiVec2f& b, std::vector<guiVec2f>& points);
    const Row* rowAt(long key) const;
    // The nearest loop point as the search over every loop finds it, looked
    // for among the loops whose bounds meet the box of this reach round p.
    bool placeNear(const guiVec2f& p, float reach, Place& best) const;
    void searchLoops(const guiVec2f& p, const std::vector<size_t>& order, Place& best) const;

    std::vector<Loop> loops;
    std::vector<size_t> smallestFirst;  // loop indices by the area of their bounds
    std::vector<size_t> rankOf;         // per loop, its place in smallestFirst
    EMBBoxGrid grid;  // the loops' bounds, numbered as the loops
    // The loops a search looks at (a place or a crossing; neither calls the other).
    mutable std::vector<size_t> nearLoops;
    std::unordered_map<uint64_t, Place> places;
    std::vector<Arc> sewnArcs;
    std::unordered_map<long, Row> rows;
    std::vector<bool> sewn;
    guiVec2f along;
    guiVec2f across;
    float spacing = 1;
};
