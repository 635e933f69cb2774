#pragma once
// EMBFillCorners: the corners of a fill's sections still to be sewn, filed
// in a tree of boxes, so that choosing the next section costs about the
// corners near the needle rather than every corner of the region. A walk
// from a point gives the corners nearest first, exactly in the order of a
// list of them all sorted by straight distance (the float distance the
// ordering weighs), then section, then corner as get_corner_points gives
// them.
#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/stitch/EMBFill.h"

class EMBFillCorners {
public:
    struct Corner {
        guiVec2f point;
        uint32_t section;
        uint8_t k;  // 0, 1: the first row's start and end; 2, 3: the last row's
    };

    explicit EMBFillCorners(const EMBFill::Sections& sections);

    // The section is sewn: its corners leave every later walk.
    void remove(size_t section);

    // Corners nearest first from one point; the corners of `skipped` (when
    // given) are left out. The tree must not change while a walk runs.
    class Walk {
    public:
        static constexpr size_t kNone = static_cast<size_t>(-1);
        Walk(const EMBFillCorners& corners, const guiVec2f& from, size_t skipped = kNone);
        // The next corner and its distance (the largest float where it is
        // not finite); false when none is left.
        bool next(const Corner*& corner, float& distance);
        // Boxes and corners taken so far: the work of the walk.
        long long steps() const { return taken; }

    private:
        struct Entry {
            double key;    // a box: the least distance of anything in it
            int node;      // a box, or -1 for a corner
            int corner;
            uint32_t section;
            uint8_t k;
        };
        // Nearest first; at the same distance a box is opened before a
        // corner is given, and corners come by section, then corner.
        struct Later {
            bool operator()(const Entry& l, const Entry& r) const;
        };
        void pushCorner(int index);
        void pushNode(int node);

        const EMBFillCorners& tree;
        guiVec2f from;
        size_t skipped;
        std::priority_queue<Entry, std::vector<Entry>, Later> queue;
        long long taken = 0;
    };

private:
    struct Node {
        float minX, minY, maxX, maxY;
        int left = -1, right = -1;  // children; both -1 at a leaf
        int first = 0, count = 0;   // a leaf's corners in `filed`
        int parent = -1;
        int alive = 0;  // corners below not yet removed
    };
    int build(int first, int count, int parent);

    std::vector<Corner> corners;
    std::vector<char> alive;               // per corner
    std::vector<int> filed;                // finite corners in tree order
    std::vector<int> leafOf;               // per corner, -1 for one off the tree
    std::vector<int> strays;               // corners with a coordinate that is not finite
    std::vector<std::vector<int>> bySection;
    std::vector<Node> nodes;
};
