/*
 * Files each section's four corners in a binary tree of bounding boxes built by median splits, and
 * answers nearest-first queries with a best-first walk. The walk keeps a priority queue that mixes
 * boxes, keyed by a lower bound on their distance, with corners, keyed by their exact distance.
 * Corners with a coordinate that is not finite stay off the tree as strays and are queued directly
 * at the largest float distance. remove clears a section's alive flags and decrements the alive
 * counts from each corner's leaf up to the root, so walks prune emptied boxes. The tree's shape
 * never changes after construction. Empty sections contribute no corners.
 */
#include "engine/stitch/EMBFillCorners.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Splitting stops at this size; for example 20 corners split into 10 and 10, and each of those
// into leaves of 5 and 5.
constexpr int kLeafCorners = 8;
// A box's least distance is taken this much short, so that the rounding of
// a corner's float distance never puts it before the box that holds it.
constexpr double kRelativeSlack = 1e-5;
constexpr double kAbsoluteSlack = 1e-6;  // units

float distanceOrLargest(const guiVec2f& corner, const guiVec2f& from) {
    // A distance that is not finite becomes the largest float, so it still sorts last rather than
    // breaking the queue order.
    const float d = corner.distance(from);
    return std::isfinite(d) ? d : std::numeric_limits<float>::max();
}

bool finitePoint(const guiVec2f& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

EMBFillCorners::EMBFillCorners(const EMBFill::Sections& sections) : bySection(sections.size()) {
    for (size_t s = 0; s < sections.size(); ++s) {
        const EMBFill::Section& section = sections[s];
        if (section.empty()) {
            continue;
        }
        const guiVec2f points[4] = {section.front().start, section.front().end, section.back().start,
                                    section.back().end};
        for (uint8_t k = 0; k < 4; ++k) {
            bySection[s].push_back(static_cast<int>(corners.size()));
            corners.push_back({points[k], static_cast<uint32_t>(s), k});
        }
    }
    alive.assign(corners.size(), 1);
    leafOf.assign(corners.size(), -1);
    for (size_t i = 0; i < corners.size(); ++i) {
        if (finitePoint(corners[i].point)) {
            filed.push_back(static_cast<int>(i));
        } else {
            strays.push_back(static_cast<int>(i));
        }
    }
    if (!filed.empty()) {
        nodes.reserve(2 * filed.size() / kLeafCorners + 2);
        build(0, static_cast<int>(filed.size()), -1);
    }
}

int EMBFillCorners::build(int first, int count, int parent) {
    // The slot is reserved before recursing so the parent gets the lower index; the node is filled
    // in a local and stored by index, because the recursive calls grow `nodes` and would
    // invalidate references.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(Node());
    Node node;
    node.parent = parent;
    node.alive = count;
    const guiVec2f& seed = corners[static_cast<size_t>(filed[static_cast<size_t>(first)])].point;
    node.minX = node.maxX = seed.x;
    node.minY = node.maxY = seed.y;
    for (int i = first; i < first + count; ++i) {
        const guiVec2f& p = corners[static_cast<size_t>(filed[static_cast<size_t>(i)])].point;
        node.minX = std::min(node.minX, p.x);
        node.maxX = std::max(node.maxX, p.x);
        node.minY = std::min(node.minY, p.y);
        node.maxY = std::max(node.maxY, p.y);
    }
    if (count <= kLeafCorners) {
        node.first = first;
        node.count = count;
        for (int i = first; i < first + count; ++i) {
            // leafOf lets remove climb from a corner through its parents without searching.
            leafOf[static_cast<size_t>(filed[static_cast<size_t>(i)])] = index;
        }
        nodes[static_cast<size_t>(index)] = node;
        return index;
    }
    // Halved across the wider side of the box.
    const bool byX = node.maxX - node.minX >= node.maxY - node.minY;
    const auto begin = filed.begin() + first;
    // Partitions this node's slice of `filed` so the lower half by the chosen coordinate comes
    // first; ties are broken by corner index, so the same input always builds the same tree.
    std::nth_element(begin, begin + count / 2, begin + count, [this, byX](int l, int r) {
        const guiVec2f& a = corners[static_cast<size_t>(l)].point;
        const guiVec2f& b = corners[static_cast<size_t>(r)].point;
        const float u = byX ? a.x : a.y, v = byX ? b.x : b.y;
        return u < v || (u == v && l < r);
    });
    nodes[static_cast<size_t>(index)] = node;
    const int left = build(first, count / 2, index);
    const int right = build(first + count / 2, count - count / 2, index);
    nodes[static_cast<size_t>(index)].left = left;
    nodes[static_cast<size_t>(index)].right = right;
    return index;
}

void EMBFillCorners::remove(size_t section) {
    if (section >= bySection.size()) {
        return;
    }
    for (int c : bySection[section]) {
        // Already-removed corners are skipped, so removing a section twice does not decrement the
        // counts twice.
        if (alive[static_cast<size_t>(c)] == 0) {
            continue;
        }
        alive[static_cast<size_t>(c)] = 0;
        for (int n = leafOf[static_cast<size_t>(c)]; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
            --nodes[static_cast<size_t>(n)].alive;
        }
    }
}

bool EMBFillCorners::Walk::Later::operator()(const Entry& l, const Entry& r) const {
    // priority_queue puts the greatest element on top, so "later" ordering leaves the smallest key
    // on top.
    if (l.key != r.key) {
        return l.key > r.key;
    }
    const bool lBox = l.node >= 0, rBox = r.node >= 0;
    if (lBox != rBox) {
        // At equal distance the box opens first, so a corner inside it at that same distance is
        // not passed over by an already queued corner.
        return rBox;  // the box first
    }
    if (lBox) {
        return l.node > r.node;
    }
    return l.section != r.section ? l.section > r.section : l.k > r.k;
}

EMBFillCorners::Walk::Walk(const EMBFillCorners& corners, const guiVec2f& point, size_t skippedSection)
    : tree(corners), from(point), skipped(skippedSection) {
    // Strays bypass the tree and are queued at once at the largest distance.
    for (int stray : tree.strays) {
        pushCorner(stray);
    }
    if (!tree.nodes.empty()) {
        pushNode(0);
    }
}

void EMBFillCorners::Walk::pushCorner(int index) {
    const Corner& corner = tree.corners[static_cast<size_t>(index)];
    // Removed corners and the skipped section's corners never enter the queue.
    if (tree.alive[static_cast<size_t>(index)] == 0 || corner.section == skipped) {
        return;
    }
    queue.push({static_cast<double>(distanceOrLargest(corner.point, from)), -1, index, corner.section, corner.k});
}

void EMBFillCorners::Walk::pushNode(int index) {
    const Node& node = tree.nodes[static_cast<size_t>(index)];
    // A box whose corners are all removed is pruned with its whole subtree.
    if (node.alive == 0) {
        return;
    }
    const double x = from.x, y = from.y;
    // Distance from the point to the box, 0 inside it. Example: from (0,0) to the box x in [3,5],
    // y in [4,6] gives dx = 3, dy = 4, and a least distance of just under 5.
    const double dx = std::max({static_cast<double>(node.minX) - x, 0.0, x - static_cast<double>(node.maxX)});
    const double dy = std::max({static_cast<double>(node.minY) - y, 0.0, y - static_cast<double>(node.maxY)});
    const double least = std::sqrt(dx * dx + dy * dy) * (1 - kRelativeSlack) - kAbsoluteSlack;
    // A point that is not finite is as near to every box: the corners then
    // come by section alone, all at the largest distance.
    queue.push({least > 0 ? least : 0.0, index, -1, 0, 0});
}

bool EMBFillCorners::Walk::next(const Corner*& corner, float& distance) {
    while (!queue.empty()) {
        const Entry entry = queue.top();
        queue.pop();
        ++taken;
        if (entry.node < 0) {
            // A corner at the top is final: every box still queued has a key no smaller, so
            // nothing nearer can come out of it.
            corner = &tree.corners[static_cast<size_t>(entry.corner)];
            distance = static_cast<float>(entry.key);
            return true;
        }
        const Node& node = tree.nodes[static_cast<size_t>(entry.node)];
        if (node.left < 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                pushCorner(tree.filed[static_cast<size_t>(i)]);
            }
        } else {
            pushNode(node.left);
            pushNode(node.right);
        }
    }
    return false;
}
