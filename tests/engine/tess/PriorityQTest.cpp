// Event queue: sorted part plus heap, handles, ties and growth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/tess/geom.h"
#include "engine/tess/priorityq.h"
#include "engine/tess/tess.h"

using namespace tess2;

namespace {

TessAllocator mallocAllocator() {
    TessAllocator a{};
    a.allocate = [](void*, unsigned int size) { return std::malloc(size); };
    a.reallocate = [](void*, void* p, unsigned int size) { return std::realloc(p, size); };
    a.release = [](void*, void* p) { std::free(p); };
    return a;
}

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
    const int initial = static_cast<int>(keys.size() * 2 / 3);
    EventQueue* q = pqNewPriorityQ(&a, initial + 8, tesvertLeq);
    EXPECT_NE(q, nullptr);
    for (int i = 0; i < initial; ++i) EXPECT_LT(pqInsert(&a, q, &keys[i]), 0);
    EXPECT_TRUE(pqInit(&a, q));
    std::vector<const MeshVertex*> order;
    size_t next = static_cast<size_t>(initial);
    while (MeshVertex* v = pqExtractMin(q)) {
        order.push_back(v);
        // Later keys never lie left of the current one, as in the sweep.
        for (int k = 0; k < 2 && next < keys.size(); ++k, ++next) {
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
    std::vector<MeshVertex> copy = keys;

    std::vector<const MeshVertex*> order = extractAll(keys);
    ASSERT_EQ(order.size(), keys.size());
    for (size_t i = 1; i < order.size(); ++i) ASSERT_TRUE(VertLeq(order[i - 1], order[i])) << i;

    // The same input gives the same sequence, tie order included.
    std::vector<const MeshVertex*> again = extractAll(copy);
    ASSERT_EQ(again.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(again[i] - copy.data(), order[i] - keys.data()) << i;
}

TEST(PriorityQTest, HeapWinsTiesAndDeletedKeysAreSkipped) {
    TessAllocator a = mallocAllocator();
    std::vector<MeshVertex> v = {at(1, 1), at(2, 2), at(3, 3), at(4, 4), at(1, 1)};
    EventQueue* q = pqNewPriorityQ(&a, 16, tesvertLeq);
    int handles[4];
    for (int i = 0; i < 4; ++i) handles[i] = pqInsert(&a, q, &v[i]);
    ASSERT_TRUE(pqInit(&a, q));

    const int heapHandle = pqInsert(&a, q, &v[4]);  // same position as v[0]
    EXPECT_GT(heapHandle, 0);
    EXPECT_EQ(pqMinimum(q), &v[4]);
    EXPECT_EQ(pqExtractMin(q), &v[4]);

    // Deleting the current minimum and a middle entry.
    pqDelete(q, handles[0]);
    pqDelete(q, handles[2]);
    EXPECT_EQ(pqExtractMin(q), &v[1]);
    EXPECT_EQ(pqExtractMin(q), &v[3]);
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
    for (int i = 0; i < 40; ++i) v.push_back(at(float((i * 17) % 40), 0));
    std::vector<int> handles;
    for (auto& key : v) handles.push_back(pqHeapInsert(&a, heap, &key));
    EXPECT_GE(heap->max, 80);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(heap->handles[handles[i]].key, &v[i]);

    // Delete the odd values by handle; the rest come out in order.
    for (size_t i = 0; i < v.size(); ++i)
        if (int(v[i].s) % 2 == 1) pqHeapDelete(heap, handles[i]);
    float last = -1;
    int count = 0;
    while (MeshVertex* key = pqHeapExtractMin(heap)) {
        EXPECT_GT(key->s, last);
        EXPECT_EQ(int(key->s) % 2, 0);
        last = key->s;
        ++count;
    }
    EXPECT_EQ(count, 20);
    pqHeapDeletePriorityQ(&a, heap);
}

TEST(PriorityQTest, FailedGrowthGivesInvalidHandleAndLeavesTheQueueUsable) {
    TessAllocator a = mallocAllocator();
    a.reallocate = nullptr;  // arrays cannot grow
    EventQueue* q = pqNewPriorityQ(&a, 2, tesvertLeq);
    MeshVertex v0 = at(0, 0), v1 = at(1, 0);
    EXPECT_EQ(pqInsert(&a, q, &v0), -1);
    EXPECT_EQ(pqInsert(&a, q, &v1), INV_HANDLE);
    ASSERT_TRUE(pqInit(&a, q));
    EXPECT_EQ(pqExtractMin(q), &v0);
    EXPECT_EQ(pqExtractMin(q), nullptr);
    pqDeletePriorityQ(&a, q);
}

TEST(PriorityQTest, EmptyQueue) {
    TessAllocator a = mallocAllocator();
    EventQueue* q = pqNewPriorityQ(&a, 8, tesvertLeq);
    ASSERT_TRUE(pqInit(&a, q));
    EXPECT_TRUE(pqIsEmpty(q));
    EXPECT_EQ(pqMinimum(q), nullptr);
    EXPECT_EQ(pqExtractMin(q), nullptr);
    pqDeletePriorityQ(&a, q);
}

}  // namespace
