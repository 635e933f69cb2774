/*
 * Checks how fill engines are cached. EMBMakeFillKey turns a region plus its fill parameters into
 * a key; the cache matches keys by full value, so a shared hash alone never reuses an engine. A
 * repeat insert keeps the entry already stored. Entries leave in least-recently-used order once
 * either the entry limit or the byte budget would be exceeded.
 */
#include <gtest/gtest.h>

#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillCache.h"

namespace {

// A 100×100 outer contour with a 20×20 hole spanning holeX to holeX + 20 and y 20 to 40. Shifting
// holeX changes only the second contour.
GUI_Path squareWithHole(float holeX) {
    GUI_Path path;
    path.moveTo(0, 0);
    path.lineTo(100, 0);
    path.lineTo(100, 100);
    path.lineTo(0, 100);
    path.close(true);
    path.moveTo(holeX, 20);
    path.lineTo(holeX, 40);
    path.lineTo(holeX + 20, 40);
    path.lineTo(holeX + 20, 20);
    path.close(true);
    return path;
}

// Sections are built with the same 2.5 and 0 that the keys in these tests use.
EMBFill engineFor(const GUI_Path& region) {
    EMBFill engine(region);
    engine.createSections(2.5f, 0);
    return engine;
}

}  // namespace

// An angle of -0.0 yields the same key as 0. Moving only the hole changes the key, so every
// contour feeds it, and changing any one parameter does as well.
TEST(FillCache, KeyCoversEveryContourAndTheRowSettings) {
    const GUI_Path ring = squareWithHole(20);
    const EMBFillKey key = EMBMakeFillKey(ring, 1, 2.5f, 0);
    EXPECT_EQ(EMBMakeFillKey(squareWithHole(20), 1, 2.5f, 0), key);
    EXPECT_EQ(EMBMakeFillKey(ring, 1, 2.5f, -0.0f), key);
    // Only the hole moved: the first contour and the count are the same.
    EXPECT_FALSE(EMBMakeFillKey(squareWithHole(21), 1, 2.5f, 0) == key);
    EXPECT_FALSE(EMBMakeFillKey(ring, 2, 2.5f, 0) == key);
    EXPECT_FALSE(EMBMakeFillKey(ring, 1, 2.0f, 0) == key);
    EXPECT_FALSE(EMBMakeFillKey(ring, 1, 2.5f, 90) == key);
}

// The hash is forced equal. find(b) must still miss, and both engines then coexist as separate
// entries.
TEST(FillCache, EqualHashesWithDifferentValuesDoNotShareAnEngine) {
    EMBFillCache cache;
    EMBFillKey a = EMBMakeFillKey(squareWithHole(20), 1, 2.5f, 0);
    EMBFillKey b = EMBMakeFillKey(squareWithHole(30), 1, 2.5f, 0);
    b.hash = a.hash;  // a collision
    cache.insert(a, engineFor(squareWithHole(20)));
    EXPECT_EQ(cache.find(b), nullptr);
    cache.insert(b, engineFor(squareWithHole(30)));
    EXPECT_EQ(cache.size(), 2u);
    ASSERT_NE(cache.find(a), nullptr);
    ASSERT_NE(cache.find(b), nullptr);
    EXPECT_NE(cache.find(a), cache.find(b));
}

// The second insert of an existing key is ignored, so the built engine's section count survives.
TEST(FillCache, InsertKeepsAnExistingEntry) {
    EMBFillCache cache;
    const EMBFillKey key = EMBMakeFillKey(squareWithHole(20), 1, 2.5f, 0);
    cache.insert(key, engineFor(squareWithHole(20)));
    const size_t sections = cache.find(key)->getSections().size();
    cache.insert(key, EMBFill());
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find(key)->getSections().size(), sections);
}

// Capacity 2. The find at k1 makes it most recent, so inserting k3 evicts k2. Finds at k1, k1 and
// k3 make 3 hits and the one at k2 makes 1 miss; inserts are not counted.
TEST(FillCache, LeastRecentlyUsedEnginesGoFirst) {
    EMBFillCache cache(2);
    const EMBFillKey k1 = EMBMakeFillKey(squareWithHole(10), 1, 2.5f, 0);
    const EMBFillKey k2 = EMBMakeFillKey(squareWithHole(20), 1, 2.5f, 0);
    const EMBFillKey k3 = EMBMakeFillKey(squareWithHole(30), 1, 2.5f, 0);
    cache.insert(k1, engineFor(squareWithHole(10)));
    cache.insert(k2, engineFor(squareWithHole(20)));
    ASSERT_NE(cache.find(k1), nullptr);  // k1 is now the most recent
    cache.insert(k3, engineFor(squareWithHole(30)));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.find(k1), nullptr);
    EXPECT_EQ(cache.find(k2), nullptr);
    EXPECT_NE(cache.find(k3), nullptr);
    EXPECT_EQ(cache.hits(), 3u);
    EXPECT_EQ(cache.misses(), 1u);
}

// With a budget of 2.5 engines' bytes, only 2 of the 5 inserts remain and the total stays under
// budget after each one. With half an engine's bytes, nothing is stored at all.
TEST(FillCache, BoundedByMemoryToo) {
    EMBFillCache roomy;
    roomy.insert(EMBMakeFillKey(squareWithHole(10), 1, 2.5f, 0), engineFor(squareWithHole(10)));
    const size_t one = roomy.bytes();
    ASSERT_GT(one, 0u);

    EMBFillCache tight(100, one * 2 + one / 2);
    for (int i = 0; i < 5; ++i) {
        const GUI_Path region = squareWithHole(10.0f + i);
        tight.insert(EMBMakeFillKey(region, 1, 2.5f, 0), engineFor(region));
        EXPECT_LE(tight.bytes(), one * 2 + one / 2);
    }
    EXPECT_EQ(tight.size(), 2u);

    EMBFillCache tiny(100, one / 2);  // no engine fits
    tiny.insert(EMBMakeFillKey(squareWithHole(10), 1, 2.5f, 0), engineFor(squareWithHole(10)));
    EXPECT_EQ(tiny.size(), 0u);
}
