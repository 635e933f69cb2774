// The tree is built bottom-up: every pixel is a leaf, and halves of the
// picture are merged as soon as they are built, so equal colours collapse into
// one leaf at once and the tree never holds more leaves than distinct colours.
// Pruning then folds the leaves that stand for the fewest pixels (weighted by
// how coarse their parent is) into their parents until n leaves remain.
#include "engine/trace/OctreeQuantizer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/RgbMap.h"

namespace {

constexpr int kMaxQuantizeColors = kIndexedMapPaletteSize;

struct Ocnode {
    Ocnode* parent = nullptr;
    Ocnode** ref = nullptr;  // the slot holding this node
    Ocnode* child[8] = {};
    int nchild = 0;        // 0: a leaf
    int level = 0;         // low bits dropped from each component
    RGB rgb;               // the prefix shared by every colour below
    uint64_t count = 0;    // pixels below
    uint64_t sum[3] = {};  // channel sums over those pixels
    int nleaf = 0;
    uint64_t mi = 0;  // merge cost; 0 while not known
};

int childIndex(RGB c) { return ((c.r & 1) << 2) | ((c.g & 1) << 1) | (c.b & 1); }

// Nodes from a free list fed by blocks of growing size (64, 64, 128, 128,
// 256, ...); all blocks go when the pool does. A block that cannot be had
// throws std::bad_alloc.
class OcnodePool {
public:
    Ocnode* draw() {
        if (!freeList) addBlock();
        Ocnode* node = freeList;
        freeList = node->parent;
        *node = Ocnode();
        return node;
    }
    void drop(Ocnode* node) {
        node->parent = freeList;
        freeList = node;
    }

private:
    static constexpr size_t kMaxBlocks = 64;
    void addBlock() {
        if (blocks.size() >= kMaxBlocks) throw std::bad_alloc();
        const size_t size = size_t(1) << (6 + blocks.size() / 2);
        blocks.emplace_back(new Ocnode[size]);
        Ocnode* block = blocks.back().get();
        for (size_t i = 0; i < size; ++i) drop(&block[i]);
    }
    std::vector<std::unique_ptr<Ocnode[]>> blocks;
    Ocnode* freeList = nullptr;
};

uint64_t ocnodeMi(const Ocnode* node) { return node->parent ? node->count << (2 * node->parent->level) : 0; }

Ocnode* ocnodeLeaf(OcnodePool& pool, RGB colour) {
    Ocnode* node = pool.draw();
    node->rgb = colour;
    node->sum[0] = colour.r;
    node->sum[1] = colour.g;
    node->sum[2] = colour.b;
    node->count = 1;
    node->nleaf = 1;
    return node;
}

void store(Ocnode* parent, Ocnode** ref, Ocnode* node) {
    *ref = node;
    node->ref = ref;
    node->parent = parent;
}

// Stores the union of two trees in *ref; returns the leaf count stored there.
int octreeMerge(OcnodePool& pool, Ocnode* parent, Ocnode** ref, Ocnode* node1, Ocnode* node2) {
    if (!node1 && !node2) return 0;
    if (parent && !*ref) parent->nchild++;
    if (!node1 || !node2) {
        Ocnode* only = node1 ? node1 : node2;
        store(parent, ref, only);
        return only->nleaf;
    }
    const int d = node1->level - node2->level;
    if (d < 0 && node2->rgb == (node1->rgb >> -d)) std::swap(node1, node2);
    const int depth = node1->level - node2->level;
    if (depth > 0 && node1->rgb == (node2->rgb >> depth)) {
        // node2 belongs below node1.
        store(parent, ref, node1);
        const int i = childIndex(node2->rgb >> (depth - 1));
        for (int c = 0; c < 3; ++c) node1->sum[c] += node2->sum[c];
        node1->count += node2->count;
        node1->mi = 0;
        if (node1->child[i]) node1->nleaf -= node1->child[i]->nleaf;
        node1->nleaf += octreeMerge(pool, node1, &node1->child[i], node1->child[i], node2);
        return node1->nleaf;
    }

    Ocnode* joined = pool.draw();
    for (int c = 0; c < 3; ++c) joined->sum[c] = node1->sum[c] + node2->sum[c];
    joined->count = node1->count + node2->count;
    store(parent, ref, joined);
    if (depth == 0 && node1->rgb == node2->rgb) {
        joined->level = node1->level;
        joined->rgb = node1->rgb;
        if (node1->nchild == 0 && node2->nchild == 0) {
            joined->nleaf = 1;
        } else {
            for (int i = 0; i < 8; ++i)
                if (node1->child[i] || node2->child[i])
                    joined->nleaf +=
                        octreeMerge(pool, joined, &joined->child[i], node1->child[i], node2->child[i]);
        }
        pool.drop(node1);
        pool.drop(node2);
        return joined->nleaf;
    }

    // Siblings under a new node at the first level where their prefixes meet.
    int w = std::max(node1->level, node2->level);
    RGB c1 = node1->rgb >> (w - node1->level);
    RGB c2 = node2->rgb >> (w - node2->level);
    while (c1 != c2) {
        c1 = c1 >> 1;
        c2 = c2 >> 1;
        ++w;
    }
    joined->level = w;
    joined->rgb = c1;
    joined->nchild = 2;
    joined->nleaf = node1->nleaf + node2->nleaf;
    const int i1 = childIndex(node1->rgb >> (w - node1->level - 1));
    const int i2 = childIndex(node2->rgb >> (w - node2->level - 1));
    store(joined, &joined->child[i1], node1);
    store(joined, &joined->child[i2], node2);
    return joined->nleaf;
}

// The tree of the area [x1, x2) x [y1, y2), halved along its longer side.
Ocnode* octreeBuildArea(OcnodePool& pool, const RgbMap& map, int x1, int x2, int y1, int y2) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 1 && dy == 1) return ocnodeLeaf(pool, map.rGetPixel(x1, y1));
    Ocnode* first = nullptr;
    Ocnode* second = nullptr;
    if (dx > dy) {
        const int xm = x1 + dx / 2;
        first = octreeBuildArea(pool, map, x1, xm, y1, y2);
        second = octreeBuildArea(pool, map, xm, x2, y1, y2);
    } else {
        const int ym = y1 + dy / 2;
        first = octreeBuildArea(pool, map, x1, x2, y1, ym);
        second = octreeBuildArea(pool, map, x1, x2, ym, y2);
    }
    Ocnode* root = nullptr;
    octreeMerge(pool, nullptr, &root, first, second);
    return root;
}

// Removes every leaf whose merge cost is at most `limit`, folding its pixels
// into its parent; `count` follows the change in leaves.
void ocnodeStrip(OcnodePool& pool, Ocnode** ref, int* count, uint64_t limit) {
    Ocnode* node = *ref;
    if (!node) return;
    if (node->nchild == 0) {
        if (!node->mi) node->mi = ocnodeMi(node);
        if (node->mi > limit) return;
        pool.drop(node);
        *ref = nullptr;
        --*count;
        return;
    }
    if (node->mi && node->mi > limit) return;
    node->nchild = 0;
    node->nleaf = 0;
    node->mi = 0;
    Ocnode** lonelyChild = nullptr;
    for (int i = 0; i < 8; ++i) {
        if (!node->child[i]) continue;
        ocnodeStrip(pool, &node->child[i], count, limit);
        Ocnode* child = node->child[i];
        if (!child) continue;
        lonelyChild = &node->child[i];
        node->nchild++;
        node->nleaf += child->nleaf;
        if (!node->mi || node->mi > child->mi) node->mi = child->mi;
    }
    if (node->nchild == 0) {
        ++*count;
        node->nleaf = 1;
        node->mi = ocnodeMi(node);
    } else if (node->nchild == 1) {
        Ocnode* child = *lonelyChild;
        if (child->nchild == 0) {
            pool.drop(child);
            *lonelyChild = nullptr;
            node->nchild = 0;
            node->nleaf = 1;
            node->mi = ocnodeMi(node);
        } else {
            store(node->parent, ref, child);
            pool.drop(node);
        }
    }
}

void octreePrune(OcnodePool& pool, Ocnode** ref, int ncolor) {
    int n = (*ref)->nleaf - ncolor;
    while (n > 0) ocnodeStrip(pool, ref, &n, (*ref)->mi);
}

// Mean colour of every leaf, depth first, children in index order.
void octreeIndex(const Ocnode* node, std::vector<RGB>& table) {
    if (!node) return;
    if (node->nchild == 0) {
        table.push_back(RGB{static_cast<unsigned char>(node->sum[0] / node->count),
                            static_cast<unsigned char>(node->sum[1] / node->count),
                            static_cast<unsigned char>(node->sum[2] / node->count)});
        return;
    }
    for (const Ocnode* child : node->child) octreeIndex(child, table);
}

unsigned colourSum(RGB c) { return unsigned(c.r) + c.g + c.b; }

int distRGB(RGB a, RGB b) {
    const int dr = int(a.r) - b.r;
    const int dg = int(a.g) - b.g;
    const int db = int(a.b) - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

int findRGB(const RGB* table, int n, RGB colour) {
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < n; ++i) {
        const int distance = distRGB(table[i], colour);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

IndexedMap* rgbMapQuantize(RgbMap* rgbmap, int ncolor) {
    if (!rgbmap || rgbmap->width <= 0 || rgbmap->height <= 0 || ncolor < 1) return nullptr;
    if (ncolor > kMaxQuantizeColors) {
        GUI_LogError("rgbMapQuantize", "%d colours asked, at most %d", ncolor, kMaxQuantizeColors);
        return nullptr;
    }
    std::vector<RGB> table;
    try {
        OcnodePool pool;
        Ocnode* root = octreeBuildArea(pool, *rgbmap, 0, rgbmap->width, 0, rgbmap->height);
        octreePrune(pool, &root, ncolor);
        octreeIndex(root, table);
    } catch (const std::bad_alloc& e) {
        GUI_LogError("rgbMapQuantize", "%s", e.what());
        return nullptr;
    }
    if (table.size() > size_t(ncolor)) table.resize(size_t(ncolor));
    std::sort(table.begin(), table.end(), [](RGB a, RGB b) { return colourSum(a) < colourSum(b); });

    IndexedMap* map = IndexedMapCreate(rgbmap->width, rgbmap->height);
    if (!map) return nullptr;
    const int count = int(table.size());
    std::copy(table.begin(), table.end(), map->clut);
    map->nrColors = count;
    for (int y = 0; y < rgbmap->height; ++y)
        for (int x = 0; x < rgbmap->width; ++x)
            map->iSetPixel(x, y, uint32_t(findRGB(map->clut, count, rgbmap->rGetPixel(x, y))));
    return map;
}
