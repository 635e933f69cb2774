// Event queue: sorted part plus heap, handles, ties and growth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/tess/geom.h"
#include "engine/tess/priorityq.h"
#include "engine/tess/tess.h"

using namespace tess2;

namespace {

// Allocator record whose three hooks forward to the C heap and ignore userData; every other field
// stays zero from value-initialization.
TessAllocator mallocAllocator() {
    TessAllocator a{};
    a.allocate = [](void*, unsigned int size) { return std::malloc(size); };
    a.reallocate = [](void*, void* p, unsigned int size) { return std::realloc(p, size); };
    a.release = [](void*, void* p) { std::free(p); };
    return a;
}

// Only s and t are set; the rest of the vertex is zeroed.
MeshVertex at(float s, float t) {
    MeshVertex v{};
    v.s = s;
    v.t = t;
    return v;
}

// Extracts 10,000 keys (coarse values, so many ties) with a third of them
// inserted into the heap during extraction; returns the extraction order.
std::vector<const MeshVertex*> extractAll(std::vector<MeshVertex>& keys) {
    TessAllocator a = mallocAllocator();
    // Two thirds of the keys go in before pqInit; for 10,000 keys that is 6,666, and the other
    // 3,334 are inserted two at a time after each extraction.
    const int initial = static_cast<int>(keys.size() * 2 / 3);
    EventQueue* q = pqNewPriorityQ(&a, initial + 8, tesvertLeq);
    EXPECT_NE(q, nullptr);
    // Before pqInit an insert is expected to return a negative handle, and after it a positive
    // one, as at the insert further down.
    for (int i = 0; i < initial; ++i) EXPECT_LT(pqInsert(&a, q, &keys[i]), 0);
    EXPECT_TRUE(pqInit(&a, q));
    std::vector<const MeshVertex*> order;
    size_t next = static_cast<size_t>(initial);
    // The loop ends when pqExtractMin returns null, that is, once every key has come out.
    while (MeshVertex* v = pqExtractMin(q)) {
        order.push_back(v);
        // Later keys never lie left of the current one, as in the sweep.
        for (int k = 0; k < 2 && next < keys.size(); ++k, ++next) {
            // Moves a pending key that sorts at or before the key just extracted to one past its
            // s, so every later key comes after everything already extracted, and the ascending
            // check in the test holds across the whole run; for example, with (5, 3) just
            // extracted, a pending (2, 8) becomes (6, 8).
            if (VertLeq(&keys[next], v)) keys[next].s = v->s + 1;
            EXPECT_GT(pqInsert(&a, q, &keys[next]), 0);
        }
    }
    EXPECT_TRUE(pqIsEmpty(q));
    pqDeletePriorityQ(&a, q);
    return order;
}

TEST(PriorityQTest, TenThousandRandomKeysComeOutInSweepOrderDeterministically) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coarse(0, 99);
    std::vector<MeshVertex> keys;
    for (int i = 0; i < 10000; ++i) keys.push_back(at(float(coarse(rng)), float(coarse(rng))));
    // The copy is taken before extractAll rewrites any s, so both runs start from identical keys.
    std::vector<MeshVertex> copy = keys;

    std::vector<const MeshVertex*> order = extractAll(keys);
    ASSERT_EQ(order.size(), keys.size());
    for (size_t i = 1; i < order.size(); ++i) ASSERT_TRUE(VertLeq(order[i - 1], order[i])) << i;

    // The same input gives the same sequence, tie order included.
    std::vector<const MeshVertex*> again = extractAll(copy);
    ASSERT_EQ(again.size(), order.size());
    // Compares positions relative to each vector's own base, since the two runs extract from
    // different arrays.
    for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(again[i] - copy.data(), order[i] - keys.data()) << i;
}

// The sort as the queue first ran it, through pointers to the key slots:
// the reference for the order of tied keys, which decides where the sweep
// puts coinciding vertices. Returns the key indices, greatest first.
std::vector<int> referenceDescendingOrder(std::vector<MeshVertex*>& keys) {
    // Iterative quicksort on pointers to the slots of keys, sorting descending: a pivot drawn from
    // a fixed pseudo-random sequence, partitioning for ranges longer than 11, and insertion sort
    // for the rest.
    const int size = static_cast<int>(keys.size());
    std::vector<MeshVertex**> order(keys.size());
    for (int i = 0; i < size; ++i) order[i] = &keys[i];
    // Both predicates are strict, built from VertLeq, so equal keys are neither greater nor less
    // than the pivot.
    auto greater = [](MeshVertex* x, MeshVertex* y) { return !VertLeq(x, y); };
    auto less = [](MeshVertex* x, MeshVertex* y) { return !VertLeq(y, x); };
    struct Range {
        int p, r;
    };
    // An explicit stack of inclusive index ranges takes the place of recursion.
    std::vector<Range> stack{{0, size - 1}};
    // The fixed seed and the wrapping multiply-add of uint32_t give the same pivots on every run,
    // and so the same tie order.
    uint32_t seed = 2016473283u;
    while (!stack.empty()) {
        int p = stack.back().p, r = stack.back().r;
        stack.pop_back();
        // A range of 11 or fewer elements (r <= p + 10) is left for the insertion sort below.
        while (r > p + 10) {
            seed = seed * 1539415821u + 1u;
            int i = p + static_cast<int>(seed % static_cast<uint32_t>(r - p + 1));
            // The pivot is swapped to the front of the range before partitioning.
            MeshVertex** pivot = order[i];
            order[i] = order[p];
            order[p] = pivot;
            i = p - 1;
            int j = r + 1;
            // i skips elements greater than the pivot and j skips elements less than it; each pass
            // swaps the pair they stop on, and the swap after the loop undoes the last one, made
            // once i and j have crossed.
            do {
                do ++i;
                while (greater(*order[i], *pivot));
                do --j;
                while (less(*order[j], *pivot));
                std::swap(order[i], order[j]);
            } while (i < j);
            std::swap(order[i], order[j]);
            // The larger side is pushed and the loop continues on the smaller one, which keeps the
            // stack shallow.
            if (i - p < r - j) {
                stack.push_back({j + 1, r});
                r = i - 1;
            } else {
                stack.push_back({p, i - 1});
                p = j + 1;
            }
        }
        // Shifts only while the predecessor is strictly less, so equal keys keep their relative
        // order within the range.
        for (int i = p + 1; i <= r; ++i) {
            MeshVertex** pivot = order[i];
            int j = i;
            for (; j > p && less(*order[j - 1], *pivot); --j) order[j] = order[j - 1];
            order[j] = pivot;
        }
    }
    std::vector<int> indices;
    // Subtracting the base of keys turns each slot pointer back into a key index.
    for (MeshVertex** slot : order) indices.push_back(static_cast<int>(slot - keys.data()));
    return indices;
}

TEST(PriorityQTest, SortedPartKeepsTheTieOrderOfTheReferenceSort) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coarse(0, 3);
    std::uniform_real_distribution<double> fine(-1, 1);
    struct Case {
        const char* name;
        std::vector<MeshVertex> keys;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one", {at(1, 1)}});
    // 11, 12 and 13 keys straddle the cutoff between insertion sort and partitioning; 200 keys
    // force several partition levels.
    for (int n : {11, 12, 13, 200}) {
        Case same{"all equal", {}};
        Case column{"one s, t ties", {}};
        Case rising{"ascending with duplicates", {}};
        Case falling{"descending with duplicates", {}};
        for (int i = 0; i < n; ++i) {
            same.keys.push_back(at(2, 2));
            column.keys.push_back(at(5, float(coarse(rng))));
            rising.keys.push_back(at(float(i / 2), float(i % 3)));
            falling.keys.push_back(at(float((n - i) / 2), 0));
        }
        for (Case* c : {&same, &column, &rising, &falling}) cases.push_back(*c);
    }
    Case grid{"coarse grid", {}};
    for (int i = 0; i < 3000; ++i) grid.keys.push_back(at(float(coarse(rng)), float(coarse(rng))));
    cases.push_back(grid);
    Case signedZeros{"zeros of both signs", {}};
    // -0.0 and 0.0 compare equal, so these 60 keys are all ties by value although their bit
    // patterns differ.
    for (int i = 0; i < 60; ++i) signedZeros.keys.push_back(at(i % 2 ? -0.0f : 0.0f, i % 3 ? 0.0f : -0.0f));
    cases.push_back(signedZeros);
    // A ring with a hole whose closing points repeat their first points.
    Case rings{"ring and hole with repeated points", {}};
    for (int loop = 0; loop < 2; ++loop) {
        const double radius = loop == 0 ? 10 : 4;
        // i runs to 300 inclusive, and i % 300 makes point 300 repeat point 0 in each loop.
        for (int i = 0; i <= 300; ++i) {
            const double angle = (i % 300) * 2 * M_PI / 300;
            MeshVertex v{};
            v.s = radius * std::cos(angle);
            v.t = radius * std::sin(angle);
            rings.keys.push_back(v);
        }
    }
    cases.push_back(rings);
    Case scattered{"scattered doubles", {}};
    for (int i = 0; i < 1000; ++i) {
        MeshVertex v{};
        v.s = fine(rng);
        v.t = fine(rng);
        scattered.keys.push_back(v);
        // Every seventh point is pushed twice, so exact duplicates are scattered through the
        // input.
        if (i % 7 == 0) scattered.keys.push_back(v);
    }
    cases.push_back(scattered);
    // Without ties every correct sort gives the one order: the runs of a
    // contour, reversed runs and many short runs.
    Case ring{"wobbly ring and hole, no point repeated", {}};
    for (int loop = 0; loop < 2; ++loop) {
        for (int i = 0; i < 600; ++i) {
            const double angle = (loop ? -1 : 1) * i * 2 * M_PI / 600;
            const double radius = (loop ? 4 : 10) * (1 + 0.25 * std::sin(i * 0.3));
            MeshVertex v{};
            v.s = radius * std::cos(angle) + loop * 1e-7;
            v.t = radius * std::sin(angle);
            ring.keys.push_back(v);
        }
    }
    cases.push_back(ring);
    Case distinct{"distinct scattered doubles", {}};
    for (int i = 0; i < 5000; ++i) {
        MeshVertex v{};
        v.s = fine(rng);
        v.t = fine(rng);
        distinct.keys.push_back(v);
    }
    cases.push_back(distinct);
    Case saw{"sawtooth with equal s", {}};
    for (int i = 0; i < 777; ++i) saw.keys.push_back(at(float(i % 13), float(i)));
    cases.push_back(saw);
    Case magnitudes{"mixed signs and magnitudes", {}};
    const double values[] = {-1e18, -3.5, -1e-300, -0.0, 0.0, 4.9e-324, 1e-3, 2.0, 1e18};
    for (int i = 0; i < 400; ++i) {
        MeshVertex v{};
        // The two index patterns pair the nine values in many combinations of signs and
        // magnitudes.
        v.s = values[(i * 7) % 9];
        v.t = values[(i * 5 + i / 9) % 9];
        magnitudes.keys.push_back(v);
    }
    cases.push_back(magnitudes);

    TessAllocator a = mallocAllocator();
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.keys.size() << " keys");
        std::vector<MeshVertex*> pointers;
        for (MeshVertex& v : c.keys) pointers.push_back(&v);
        const std::vector<int> expected = referenceDescendingOrder(pointers);

        EventQueue* q = pqNewPriorityQ(&a, static_cast<int>(c.keys.size()) + 8, tesvertLeq);
        ASSERT_NE(q, nullptr);
        // Every insert before pqInit goes to the sorted part, so each handle must be negative.
        for (MeshVertex& v : c.keys) ASSERT_LT(pqInsert(&a, q, &v), 0);
        ASSERT_TRUE(pqInit(&a, q));
        std::vector<int> actual;
        for (int i = 0; i < static_cast<int>(c.keys.size()); ++i) {
            // Reads the sorted part right after pqInit; each order entry points at a slot that
            // holds a key pointer.
            actual.push_back(static_cast<int>(*q->order[i] - c.keys.data()));
        }
        EXPECT_EQ(actual, expected);
        pqDeletePriorityQ(&a, q);
    }
}

TEST(PriorityQTest, HeapWinsTiesAndDeletedKeysAreSkipped) {
    TessAllocator a = mallocAllocator();
    std::vector<MeshVertex> v = {at(1, 1), at(2, 2), at(3, 3), at(4, 4), at(1, 1)};
    EventQueue* q = pqNewPriorityQ(&a, 16, tesvertLeq);
    int handles[4];
    for (int i = 0; i < 4; ++i) handles[i] = pqInsert(&a, q, &v[i]);
    ASSERT_TRUE(pqInit(&a, q));

    // Inserted after pqInit, this key goes to the heap, and it ties with v[0] in the sorted part.
    const int heapHandle = pqInsert(&a, q, &v[4]);  // same position as v[0]
    EXPECT_GT(heapHandle, 0);
    // On a tie the queue is expected to return the heap key first.
    EXPECT_EQ(pqMinimum(q), &v[4]);
    EXPECT_EQ(pqExtractMin(q), &v[4]);

    // Deleting the current minimum and a middle entry.
    pqDelete(q, handles[0]);
    pqDelete(q, handles[2]);
    EXPECT_EQ(pqExtractMin(q), &v[1]);
    EXPECT_EQ(pqExtractMin(q), &v[3]);
    // Once every key is extracted or deleted, both extraction and the minimum give null.
    EXPECT_EQ(pqExtractMin(q), nullptr);
    EXPECT_EQ(pqMinimum(q), nullptr);
    pqDeletePriorityQ(&a, q);
}

TEST(PriorityQTest, HeapGrowsAndKeepsHandlesValid) {
    TessAllocator a = mallocAllocator();
    EventHeap* heap = pqHeapNewPriorityQ(&a, 4, tesvertLeq);
    pqHeapInit(heap);
    EXPECT_EQ(pqHeapMinimum(heap), nullptr);
    std::vector<MeshVertex> v;
    // 17 and 40 are coprime, so (i * 17) % 40 gives each of 0 to 39 once, in scrambled order.
    for (int i = 0; i < 40; ++i) v.push_back(at(float((i * 17) % 40), 0));
    std::vector<int> handles;
    for (auto& key : v) handles.push_back(pqHeapInsert(&a, heap, &key));
    // Starting from a capacity of 4, the test requires the arrays to have grown to at least 80
    // entries after 40 inserts.
    EXPECT_GE(heap->max, 80);
    // Each handle must still reach its key after the arrays grow.
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(heap->handles[handles[i]].key, &v[i]);

    // Delete the odd values by handle; the rest come out in order.
    for (size_t i = 0; i < v.size(); ++i)
        if (int(v[i].s) % 2 == 1) pqHeapDelete(heap, handles[i]);
    // Strictly increasing output also shows that no deleted or duplicate key comes out.
    float last = -1;
    int count = 0;
    while (MeshVertex* key = pqHeapExtractMin(heap)) {
        EXPECT_GT(key->s, last);
        EXPECT_EQ(int(key->s) % 2, 0);
        last = key->s;
        ++count;
    }
    // Twenty of the forty values are even.
    EXPECT_EQ(count, 20);
    pqHeapDeletePriorityQ(&a, heap);
}

TEST(PriorityQTest, FailedGrowthGivesInvalidHandleAndLeavesTheQueueUsable) {
    TessAllocator a = mallocAllocator();
    // With no reallocate hook, any insert that needs more room fails.
    a.reallocate = nullptr;  // arrays cannot grow
    EventQueue* q = pqNewPriorityQ(&a, 2, tesvertLeq);
    MeshVertex v0 = at(0, 0), v1 = at(1, 0);
    EXPECT_EQ(pqInsert(&a, q, &v0), -1);
    // The second insert is expected to fail, and the queue then holds v0 alone.
    EXPECT_EQ(pqInsert(&a, q, &v1), INV_HANDLE);
    ASSERT_TRUE(pqInit(&a, q));
    EXPECT_EQ(pqExtractMin(q), &v0);
    EXPECT_EQ(pqExtractMin(q), nullptr);
    pqDeletePriorityQ(&a, q);
}

TEST(PriorityQTest, EmptyQueue) {
    TessAllocator a = mallocAllocator();
    EventQueue* q = pqNewPriorityQ(&a, 8, tesvertLeq);
    // pqInit is expected to succeed on a queue with no keys.
    ASSERT_TRUE(pqInit(&a, q));
    EXPECT_TRUE(pqIsEmpty(q));
    EXPECT_EQ(pqMinimum(q), nullptr);
    EXPECT_EQ(pqExtractMin(q), nullptr);
    pqDeletePriorityQ(&a, q);
}

}  // namespace
