// Edge dictionary: ordered insertion from a nearby entry and search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/tess/dict.h"
#include "engine/tess/sweep.h"
#include "engine/tess/tess.h"

using namespace tess2;

namespace {

// Regions ordered by their winding number, for a dictionary without a sweep.
bool byWinding(TessContext*, Region* a, Region* b) { return a->windingNumber <= b->windingNumber; }

TEST(DictTest, InsertsInOrderAndSearchesTheLowestNotBelow) {
    TessAllocator a{};
    a.allocate = [](void*, unsigned int size) { return std::malloc(size); };
    a.release = [](void*, void* p) { std::free(p); };
    Dict* dict = dictNewDict(&a, nullptr, byWinding);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(a.dictEntriesPerBucket, 16);  // 0 clamped to the minimum

    Region probe{};
    probe.windingNumber = 5;
    EXPECT_EQ(dictSearch(dict, &probe), &dict->head);

    std::vector<Region> regions(6);
    const int values[6] = {30, 10, 50, 20, 40, 0};
    for (int i = 0; i < 6; ++i) {
        regions[i].windingNumber = values[i];
        regions[i].dictEntry = dictInsert(dict, &regions[i]);
        ASSERT_NE(regions[i].dictEntry, nullptr);
    }
    // Insertion below a known entry walks down from there.
    Region r25{};
    r25.windingNumber = 25;
    r25.dictEntry = dictInsertBefore(dict, regions[0].dictEntry, &r25);

    std::vector<int> seen;
    for (DictEntry* e = dictMin(dict); e != &dict->head; e = dictSucc(e))
        seen.push_back(dictKey(e)->windingNumber);
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20, 25, 30, 40, 50}));
    EXPECT_EQ(dictKey(dictMax(dict))->windingNumber, 50);

    probe.windingNumber = 26;
    EXPECT_EQ(dictKey(dictSearch(dict, &probe))->windingNumber, 30);
    probe.windingNumber = 60;
    EXPECT_EQ(dictSearch(dict, &probe), &dict->head);

    dictDelete(dict, r25.dictEntry);
    EXPECT_EQ(dictKey(dictSucc(regions[3].dictEntry))->windingNumber, 30);
    dictDeleteDict(&a, dict);
}

// Thousands of entries inserted near random neighbours and deleted at
// random: the search over the skip levels answers as a walk from the bottom
// would, and the order holds after every change.
TEST(DictTest, SearchAgreesWithAWalkThroughManyEntries) {
    TessAllocator a{};
    a.allocate = [](void*, unsigned int size) { return std::malloc(size); };
    a.release = [](void*, void* p) { std::free(p); };
    Dict* dict = dictNewDict(&a, nullptr, byWinding);
    ASSERT_NE(dict, nullptr);

    std::mt19937 rng(3);
    std::uniform_int_distribution<int> value(0, 5000);
    std::vector<Region> regions(4000);
    std::vector<Region*> live;
    auto walkSearch = [&](Region* key) {
        DictEntry* e = dictMin(dict);
        while (e != &dict->head && !byWinding(nullptr, key, dictKey(e))) e = dictSucc(e);
        return e;
    };
    auto checkAll = [&]() {
        std::vector<int> seen;
        for (DictEntry* e = dictMin(dict); e != &dict->head; e = dictSucc(e))
            seen.push_back(dictKey(e)->windingNumber);
        ASSERT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        ASSERT_EQ(seen.size(), live.size());
        for (int k = 0; k < 200; ++k) {
            Region probe{};
            probe.windingNumber = value(rng);
            ASSERT_EQ(dictSearch(dict, &probe), walkSearch(&probe)) << probe.windingNumber;
        }
    };
    for (size_t i = 0; i < regions.size(); ++i) {
        regions[i].windingNumber = value(rng);
        // From the top, or from just above where the key belongs.
        DictEntry* from = i % 2 ? &dict->head : dictSearch(dict, &regions[i]);
        if (from != &dict->head) from = dictSucc(from);
        regions[i].dictEntry = dictInsertBefore(dict, from, &regions[i]);
        ASSERT_NE(regions[i].dictEntry, nullptr);
        live.push_back(&regions[i]);
        if (i % 500 == 499) checkAll();
    }
    std::shuffle(live.begin(), live.end(), rng);
    while (live.size() > 100) {
        for (int k = 0; k < 700 && live.size() > 100; ++k) {
            dictDelete(dict, live.back()->dictEntry);
            live.pop_back();
        }
        checkAll();
    }
    dictDeleteDict(&a, dict);
}

}  // namespace
