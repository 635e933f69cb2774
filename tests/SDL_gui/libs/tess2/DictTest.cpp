// Edge dictionary: ordered insertion from a nearby entry and search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "libs/tess2/dict.h"
#include "libs/tess2/sweep.h"
#include "libs/tess2/tess.h"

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

}  // namespace
