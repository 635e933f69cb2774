/*
 * Exercises wkDirectory: listing with extension and hidden filters, the log lines that listing
 * errors and verbose mode produce, access to entries by index, natural sorting, and creating,
 * removing and moving folders, including links and paths relative to the data folder. The fixture
 * owns a wkScratchFolder that tests fill with files; relative paths passed to wkDirectory resolve
 * inside the test data folder. Log output is captured with LogRecorder, and the verbose test
 * restores the log levels it raises. Natural order is checked against a pairwise rule defined
 * here, only on random subsets where that rule is a consistent order. Three small list helpers are
 * checked at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "../../support/wkScratchFolder.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFilePath.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = boost::filesystem;

// Reads names by index from the last listing; filter tests sort them to ignore listing order, sort
// tests pass false to see wkDirectory's own order.
std::vector<std::string> namesOf(wkDirectory& dir, bool sorted) {
    std::vector<std::string> names;
    for (size_t i = 0; i < dir.size(); ++i) {
        names.push_back(dir.getName(i));
    }
    if (sorted) {
        std::sort(names.begin(), names.end());
    }
    return names;
}

using Names = std::vector<std::string>;

class wkDirectoryTest : public ::testing::Test {
protected:
    // .hidden, a.PNG, b.png, c.txt, d and the folder sub.
    std::string makeListingFolder() {
        // d has no extension and .hidden starts with a dot; each file holds "x".
        for (const char* name : {"list/.hidden", "list/a.PNG", "list/b.png", "list/c.txt", "list/d"}) {
            scratch.write(name, "x");
        }
        scratch.makeFolder("list/sub");
        return scratch.path("list");
    }

    wkScratchFolder scratch;
};

TEST_F(wkDirectoryTest, ExtensionAndHiddenFilters) {
    const std::string folder = makeListingFolder();
    struct Case {
        std::vector<std::string> allowed;
        bool showHidden;
        Names expected;
    };
    // The folder sub passes every filter; extensions match without regard to case; "*" allows all;
    // a filter with a leading dot matches nothing; "" matches only the file with no extension;
    // with hidden shown, .hidden counts as having extension "hidden".
    const std::vector<Case> cases = {
        {{}, false, {"a.PNG", "b.png", "c.txt", "d", "sub"}},
        {{}, true, {".hidden", "a.PNG", "b.png", "c.txt", "d", "sub"}},
        {{"png"}, false, {"a.PNG", "b.png", "sub"}},
        {{"png"}, true, {"a.PNG", "b.png", "sub"}},
        {{"png", "*"}, false, {"a.PNG", "b.png", "c.txt", "d", "sub"}},
        {{"PNG"}, false, {"a.PNG", "b.png", "sub"}},
        {{".png"}, false, {"sub"}},
        {{""}, false, {"d", "sub"}},
        {{"txt", "hidden"}, true, {".hidden", "c.txt", "sub"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.allowed) + (c.showHidden ? " hidden" : ""));
        // A fresh object per case, so extensions allowed by an earlier case do not carry over.
        wkDirectory dir(folder);
        for (const std::string& extension : c.allowed) {
            dir.allowExt(extension);
        }
        dir.setShowHidden(c.showHidden);
        EXPECT_EQ(dir.getShowHidden(), c.showHidden);
        // listDir returns how many entries it kept, which must match the expected names.
        EXPECT_EQ(dir.listDir(), c.expected.size());
        EXPECT_EQ(namesOf(dir, true), c.expected);
    }
}

TEST_F(wkDirectoryTest, ListingErrorsAreLoggedByteExact) {
    const std::string file = scratch.write("plain.txt", "x");
    wkDirectory dir;
    testing_support::LogRecorder recorder;
    // Three failures in turn: no path at all, a missing folder, and a plain file; the expected
    // text shows the missing folder's path with a slash appended and the file's as dir.path()
    // gives it.
    EXPECT_EQ(dir.listDir(), 0u);
    EXPECT_EQ(dir.listDir(scratch.path("missing")), 0u);
    EXPECT_EQ(dir.listDir(file), 0u);
    const std::string err = recorder.text();
    EXPECT_EQ(err,
              "ofDirectory: listDir(): directory path is empty\n"
              "ofDirectory: listDir:() source directory does not exist: \"" +
                  scratch.path("missing") +
                  "/\"\n"
                  "ofDirectory: listDir:() source directory does not exist: \"" +
                  dir.path() + "\"\n");
}

TEST_F(wkDirectoryTest, VerboseListingLines) {
    scratch.write("one/only.txt", "x");
    // Both the global level and the level for "" are raised, and both are put back right after
    // capture so later tests run at notice.
    GUI_SetLogLevel(GUI_LOGLEVEL_VERBOSE);
    GUI_SetLogLevel("", GUI_LOGLEVEL_VERBOSE);
    testing_support::LogRecorder recorder;
    wkDirectory dir(scratch.path("one"));
    dir.listDir();
    const std::string out = recorder.text();
    GUI_SetLogLevel("", GUI_LOGLEVEL_NOTICE);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
    // One tab-indented line per entry, then a count line naming the folder with a trailing slash.
    EXPECT_EQ(out, "\tonly.txt\nlisted 1 files in \"" + scratch.path("one") + "/\"\n");

    recorder.clear();
    // At notice level the same listing logs nothing.
    dir.listDir();
    EXPECT_EQ(recorder.text(), "");
}

TEST_F(wkDirectoryTest, EntriesPathsAndLifecycle) {
    // Made directly in the data folder, so the relative path below resolves to it.
    fs::create_directories(testing_support::temporaryDataFolder() + "wkDirectoryTest/life/sub");
    std::ofstream(testing_support::temporaryDataFolder() + "wkDirectoryTest/life/f.txt") << "content";

    wkDirectory dir("wkDirectoryTest/life");
    // The relative form keeps a slash appended, path() is its data-folder resolution, and the
    // absolute path has no trailing slash.
    EXPECT_EQ(dir.getOriginalDirectory(), "wkDirectoryTest/life/");
    EXPECT_EQ(dir.path(), wkToDataPath("wkDirectoryTest/life/", false));
    EXPECT_EQ(dir.getAbsolutePath(), testing_support::temporaryDataFolder() + "wkDirectoryTest/life");
    EXPECT_TRUE(dir.exists());
    EXPECT_TRUE(dir.isDirectory());
    EXPECT_FALSE(dir.isHidden());
    EXPECT_TRUE(dir.canRead());

    // begin() lists an unlisted folder, so it is taken before end().
    EXPECT_EQ(dir.size(), 0u);
    const auto first = dir.begin();
    // Two entries: the file f.txt and the folder sub.
    EXPECT_EQ(std::distance(first, dir.end()), 2);
    dir.sort();
    EXPECT_EQ(namesOf(dir, false), (Names{"f.txt", "sub"}));
    // Paths built from an entry use the relative form the object was made with.
    EXPECT_EQ(dir.getPath(0), "wkDirectoryTest/life/f.txt");

    // Opening the file for reading gives its content; index 1 is the folder sub, which cannot be
    // opened that way.
    wkFile reader = dir.getFile(0, wkFile::ForReading, true);
    EXPECT_EQ(reader.readToBuffer().getText(), "content");
    EXPECT_FALSE(dir.getFile(1, wkFile::ForReading, true).good());
    // Indexing gives a file object for the entry's path without opening it.
    wkFile pathOnly = dir[0];
    EXPECT_FALSE(pathOnly.is_open());
    EXPECT_EQ(pathOnly.path(), dir.getFiles()[0].path());

    dir.close();
    EXPECT_EQ(dir.path(), "");
    EXPECT_EQ(dir.size(), 2u);  // the last listing stays
    {
        // Listing with no path logs an error; the recorder only keeps it out of the output.
        testing_support::LogRecorder quiet;
        EXPECT_EQ(dir.listDir(), 0u);
    }
    // The failed listing clears the kept entries.
    EXPECT_EQ(dir.size(), 0u);
    EXPECT_EQ(dir.getFiles().size(), 0u);
}

TEST_F(wkDirectoryTest, AFolderReachedThroughALinkListsLikeTheFolder) {
    const std::string folder = makeListingFolder();
    // A link to the listing folder lists the same count and names, and the two objects compare
    // equal.
    fs::create_directory_symlink(folder, scratch.path("link"));
    wkDirectory viaLink(scratch.path("link"));
    wkDirectory direct(folder);
    EXPECT_EQ(viaLink.listDir(), direct.listDir());
    EXPECT_EQ(namesOf(viaLink, true), namesOf(direct, true));
    EXPECT_TRUE(viaLink == direct);
}

TEST_F(wkDirectoryTest, NaturalOrderExamples) {
    struct Case {
        Names files;
        Names sorted;
    };
    // Integer names go by value, so 2 < 9 < 10 < 100; 007 is not an integer name, so "007" and "5"
    // compare as text and '0' < '5'; in "img1.png" against "img10.png" the '.' sorts before '0'.
    const std::vector<Case> cases = {
        {{"10.png", "9.png", "100.png", "2.png"}, {"2.png", "9.png", "10.png", "100.png"}},
        {{"1", "-1", "0"}, {"-1", "0", "1"}},
        {{"5.png", "007.png"}, {"007.png", "5.png"}},
        {{"img10.png", "img1.png"}, {"img1.png", "img10.png"}},
        // Integer names among others where the pairwise answers agree.
        {{"abc.png", "10.png", "2.png"}, {"2.png", "10.png", "abc.png"}},
        {{"2.png", "1a.png"}, {"1a.png", "2.png"}},
        // 2147483648 does not fit in 32 bits: ordered as text.
        {{"5.png", "2147483648.png"}, {"2147483648.png", "5.png"}},
        {{"5.png", "2147483647.png"}, {"5.png", "2147483647.png"}},
    };
    int folderNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.files));
        // A new folder per case keeps earlier files out of the listing.
        const std::string folder = "natural" + std::to_string(folderNumber++);
        for (const std::string& name : c.files) {
            scratch.write(folder + "/" + name, "");
        }
        wkDirectory dir(scratch.path(folder));
        dir.sort();
        EXPECT_EQ(namesOf(dir, false), c.sorted);
        // getSorted on a fresh, unlisted object must give the same order as sorting in place.
        wkDirectory sorted = wkDirectory(scratch.path(folder)).getSorted();
        EXPECT_EQ(namesOf(sorted, false), c.sorted);
    }
}

// The rule for one pair: integer names by value, everything else by absolute path.
bool pairwiseNatural(const std::string& folder, const std::string& a, const std::string& b) {
    // A name counts as an integer only if its stem, printed back from its value, is unchanged and
    // fits in 32 bits: "007" reads as 7 but prints "7", so it does not count, nor do "+5", "05" or
    // "1a".
    auto integerValue = [](const std::string& name, long& value) {
        const std::string base = fs::path(name).stem().string();
        value = std::atol(base.c_str());
        return value >= INT32_MIN && value <= INT32_MAX && std::to_string(value) == base;
    };
    long va = 0;
    long vb = 0;
    if (integerValue(a, va) && integerValue(b, vb)) {
        return va < vb;
    }
    // Both names share the folder prefix, so this orders them as text by name.
    return folder + "/" + a < folder + "/" + b;
}

TEST_F(wkDirectoryTest, NaturalOrderAgreesWithEveryConsistentPairwiseAnswer) {
    // Mixes integers, leading zeros, signs, digits before letters and plain letters; "7.a" and
    // "7.b" share value 7, so the rule cannot order them.
    const Names pool = {"1.a",   "2.a", "10.a", "-3.a", "007.a", "1a.a", "a.a", "b10.a",
                        "20x.a", "5.b", "05.a", "+5.a", "7.a",   "7.b",  "z.a", "3.c"};
    // A fixed seed gives the same subsets on every run.
    std::mt19937 random(12345);
    int consistentSubsets = 0;
    for (int round = 0; round < 60; ++round) {
        Names subset = pool;
        std::shuffle(subset.begin(), subset.end(), random);
        // Subsets of 3 to 7 names.
        subset.resize(3 + round % 5);
        const std::string folder = scratch.makeFolder("round" + std::to_string(round));
        for (const std::string& name : subset) {
            scratch.write("round" + std::to_string(round) + "/" + name, "");
        }
        auto before = [&](const std::string& a, const std::string& b) {
            return pairwiseNatural(folder, a, b);
        };
        bool consistent = true;
        for (const auto& a : subset) {
            for (const auto& b : subset) {
                for (const auto& c : subset) {
                    // The rule is usable only where "before" and "neither before the other" are
                    // both transitive; 10, 1a and 2 fail, since 2 < 10 by value, "10" < "1a" and
                    // "1a" < "2" as text.
                    const bool incomparableAB = !before(a, b) && !before(b, a);
                    const bool incomparableBC = !before(b, c) && !before(c, b);
                    const bool incomparableAC = !before(a, c) && !before(c, a);
                    if ((before(a, b) && before(b, c) && !before(a, c)) ||
                        (incomparableAB && incomparableBC && !incomparableAC)) {
                        consistent = false;
                    }
                }
            }
        }
        wkDirectory dir(folder);
        dir.sort();
        const Names sorted = namesOf(dir, false);
        // The sort must keep every entry even when the subset is inconsistent.
        ASSERT_EQ(sorted.size(), subset.size());
        if (!consistent) {
            continue;
        }
        ++consistentSubsets;
        for (size_t i = 0; i < sorted.size(); ++i) {
            for (size_t j = i + 1; j < sorted.size(); ++j) {
                // No later name may come strictly before an earlier one under the pairwise rule.
                EXPECT_FALSE(before(sorted[j], sorted[i])) << ::testing::PrintToString(sorted);
            }
        }
    }
    // Makes sure enough random subsets were consistent for the check to mean something.
    EXPECT_GT(consistentSubsets, 10);
}

TEST_F(wkDirectoryTest, AnInconsistentMixStillSortsToOneFixedOrder) {
    for (const char* name : {"10.png", "1a.png", "2.png", "b.png", "-4.png"}) {
        scratch.write(std::string("mix/") + name, "");
    }
    wkDirectory dir(scratch.path("mix"));
    dir.sort();
    const Names first = namesOf(dir, false);
    // Integer names by value among themselves, the others by path among themselves.
    EXPECT_EQ(first, (Names{"-4.png", "2.png", "1a.png", "10.png", "b.png"}));
    // Sorting the sorted list again leaves it unchanged.
    dir.sort();
    EXPECT_EQ(namesOf(dir, false), first);
}

TEST_F(wkDirectoryTest, CreatingFolders) {
    wkDirectory nested(scratch.path("p/q"));
    // Without permission to make parents, a missing parent fails and nothing is made; with it both
    // levels appear; an existing folder succeeds, as does an object with no path.
    EXPECT_FALSE(nested.create(false));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("p")));
    EXPECT_TRUE(nested.create(true));
    EXPECT_TRUE(fs::is_directory(scratch.path("p/q")));
    EXPECT_TRUE(nested.create(false));
    EXPECT_TRUE(wkDirectory().create(false));

    // The same rule for the static call: the third argument decides whether missing parents may be
    // made.
    EXPECT_FALSE(wkDirectory::createDirectory(scratch.path("a/b/c"), false, false));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("a")));
    EXPECT_TRUE(wkDirectory::createDirectory(scratch.path("a/b/c"), false, true));
    EXPECT_TRUE(fs::is_directory(scratch.path("a/b/c")));
    EXPECT_TRUE(wkDirectory::createDirectory(scratch.path("a/b/c"), false, false));
    // A path naming an existing file fails even with parents allowed.
    EXPECT_FALSE(wkDirectory::createDirectory(scratch.write("file", ""), false, true));

    // Relative paths are made inside the data folder.
    EXPECT_TRUE(wkFilePath::createEnclosingDirectory("wkDirectoryTest/x/y/file.png", true, true));
    EXPECT_TRUE(fs::is_directory(testing_support::temporaryDataFolder() + "wkDirectoryTest/x/y"));
    // Only the enclosing folders are made, never the file itself.
    EXPECT_FALSE(
        wkScratchFolder::exists(testing_support::temporaryDataFolder() + "wkDirectoryTest/x/y/file.png"));
}

TEST_F(wkDirectoryTest, FolderQueries) {
    const std::string file = scratch.write("q/file", "x");
    scratch.makeFolder("q/empty");
    fs::create_directory_symlink(scratch.path("q/empty"), scratch.path("q/link"));
    EXPECT_TRUE(wkDirectory::doesDirectoryExist(scratch.path("q/empty"), false));
    // A link to a folder counts as a folder.
    EXPECT_TRUE(wkDirectory::doesDirectoryExist(scratch.path("q/link"), false));
    EXPECT_FALSE(wkDirectory::doesDirectoryExist(file, false));
    EXPECT_FALSE(wkDirectory::doesDirectoryExist(scratch.path("q/missing"), false));
    EXPECT_TRUE(wkDirectory::doesDirectoryExist("", true));  // the data folder

    EXPECT_TRUE(wkDirectory::isDirectoryEmpty(scratch.path("q/empty"), false));
    EXPECT_FALSE(wkDirectory::isDirectoryEmpty(scratch.path("q"), false));
    // An empty path with the second argument false is not an empty folder, nor is a file or a
    // missing path.
    EXPECT_FALSE(wkDirectory::isDirectoryEmpty("", false));
    EXPECT_FALSE(wkDirectory::isDirectoryEmpty(file, false));
    EXPECT_FALSE(wkDirectory::isDirectoryEmpty(scratch.path("q/missing"), false));

    // A folder whose name starts with a dot is hidden.
    EXPECT_TRUE(wkDirectory(scratch.makeFolder("q/.secret")).isHidden());
}

TEST_F(wkDirectoryTest, RemovingFolders) {
    const std::string inside = scratch.write("r/tree/f.txt", "x");
    wkDirectory tree(scratch.path("r/tree"));
    // Without the recursive flag a non-empty folder is not removed and its file stays.
    EXPECT_FALSE(tree.remove(false));
    EXPECT_TRUE(wkScratchFolder::exists(inside));
    EXPECT_TRUE(tree.remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("r/tree")));
    // Removing a folder that is already gone fails.
    EXPECT_FALSE(tree.remove(true));

    scratch.makeFolder("r/empty");
    EXPECT_TRUE(wkDirectory::removeDirectory(scratch.path("r/empty"), false, false));
    // An empty path with the second argument true names the data folder, which is never removed,
    // as the next line confirms.
    EXPECT_FALSE(wkDirectory::removeDirectory("", true, false));
    EXPECT_FALSE(wkDirectory::removeDirectory("", true, true));
    EXPECT_TRUE(fs::is_directory(testing_support::temporaryDataFolder()));

    // Opened through a link, the folder goes as a link; what it points to stays.
    const std::string kept = scratch.write("r/target/keep.txt", "precious");
    fs::create_directory_symlink(scratch.path("r/target"), scratch.path("r/link"));
    EXPECT_TRUE(wkDirectory(scratch.path("r/link")).remove(true));
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("r/link")));
    EXPECT_EQ(wkScratchFolder::read(kept), "precious");
}

// A path relative to the data folder names a place in it, whatever form the
// resolved path takes (seen from the working folder it is "../.../data/...").
TEST_F(wkDirectoryTest, DataRelativeFoldersAreRemovedAndMoved) {
    const std::string data = testing_support::temporaryDataFolder();
    fs::create_directories(data + "wkDirectoryTest/cache/x");
    // A relative path removes the folder inside the data folder, through both the member and the
    // static call.
    EXPECT_TRUE(wkDirectory("wkDirectoryTest/cache").remove(true));
    EXPECT_FALSE(fs::exists(data + "wkDirectoryTest/cache"));
    fs::create_directories(data + "wkDirectoryTest/cache/x");
    EXPECT_TRUE(wkDirectory::removeDirectory("wkDirectoryTest/cache", true, true));
    EXPECT_FALSE(fs::exists(data + "wkDirectoryTest/cache"));
    EXPECT_TRUE(fs::is_directory(data));
    {
        testing_support::LogRecorder recorder;
        // Each of these resolves to a folder holding the data folder, so removal is refused with a
        // logged reason.
        for (const char* holder : {"", ".", "wkDirectoryTest/.."}) {
            EXPECT_FALSE(wkDirectory(holder).remove(true)) << holder;
        }
        EXPECT_TRUE(recorder.contains("which holds the data folder"));
    }
    EXPECT_TRUE(fs::is_directory(data));

    fs::create_directories(data + "wkDirectoryTest/from/sub");
    std::ofstream(data + "wkDirectoryTest/from/sub/f.txt") << "moved";
    wkDirectory from("wkDirectoryTest/from");
    // The whole tree moves: the source is gone and the nested file keeps its content.
    EXPECT_TRUE(from.moveTo("wkDirectoryTest/to", true, false));
    EXPECT_FALSE(fs::exists(data + "wkDirectoryTest/from"));
    EXPECT_EQ(wkScratchFolder::read(data + "wkDirectoryTest/to/sub/f.txt"), "moved");
    fs::remove_all(data + "wkDirectoryTest");
}

// An entry that cannot be copied (a pipe) fails the move part-way: the
// source stays whole, no half copy is left, and a retry meets no leftover.
TEST_F(wkDirectoryTest, FailedMoveLeavesTheSourceWholeAndNoHalfCopy) {
    const std::string file = scratch.write("m/from/a.txt", "a");
    scratch.write("m/from/sub/b.txt", "b");
    // A named pipe with owner read and write, which the move cannot copy.
    ASSERT_EQ(mkfifo(scratch.path("m/from/sub/pipe").c_str(), 0600), 0);
    wkDirectory from(scratch.path("m/from"));
    EXPECT_FALSE(from.moveTo(scratch.path("m/to"), false, false));
    EXPECT_EQ(wkScratchFolder::read(file), "a");
    EXPECT_EQ(wkScratchFolder::read(scratch.path("m/from/sub/b.txt")), "b");
    EXPECT_FALSE(fs::exists(scratch.path("m/to")));

    // With the pipe gone the retry succeeds, since the failed move left no "m/to" behind.
    fs::remove(scratch.path("m/from/sub/pipe"));
    EXPECT_TRUE(from.moveTo(scratch.path("m/to"), false, false));
    EXPECT_EQ(wkScratchFolder::read(scratch.path("m/to/sub/b.txt")), "b");
    EXPECT_FALSE(fs::exists(scratch.path("m/from")));
}

TEST(wkListHelpersTest, FindContainsRemoveSort) {
    std::vector<std::string> list = {"b", "a", "c", "a"};
    // wkFind gives the index of the first match, or the list's size, here 4, when there is none.
    EXPECT_EQ(wkFind(list, std::string("a")), 1u);
    EXPECT_EQ(wkFind(list, std::string("z")), 4u);
    EXPECT_TRUE(wkContains(list, std::string("c")));
    EXPECT_FALSE(wkContains(list, std::string("z")));
    // wkRemove drops every element the predicate accepts, both "a" entries here.
    wkRemove(list, [](const std::string& s) { return s == "a"; });
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c"}));
    // wkSort orders by the given comparator, here descending.
    wkSort(list, [](const std::string& x, const std::string& y) { return x > y; });
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b"}));
}

}  // namespace
