// The start-up resource update against a content server on loopback, and
// unpacking archives into the resource folder.
#include <chrono>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AppState.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFileReplace.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "engine/net/ResourceUnzip.h"
#include "support/FolderContents.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/ZipTestArchive.h"
#include "support/wkScratchFolder.h"

using testing_support::LoopbackServer;
using testing_support::ZipTestEntry;

namespace {

// Fixture that points the resource code at a scratch preference folder and a loopback content
// server, saving the endpoint, hook, preference-path and unzip-limit globals first so TearDown can
// put them back.
class ResourceFixture : public ::testing::Test {
protected:
    // The resource folder path is worked out from pref_path by __pes_resource_path_init, so that
    // call has to come after pref_path is rewritten.
    void SetUp() override {
        savedEndpoints = networkEndpoints;
        savedHooks = networkHooks;
        // pref_path is a fixed char array, so it is saved byte for byte rather than assigned.
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);
        savedLimits = resourceUnzipLimits;
        // The trailing slash matters: the tests expect the resource folder to be pref_path with
        // "_res/" appended directly.
        const std::string pref = scratch.makeFolder("pref") + "/";
        std::snprintf(pref_path, sizeof pref_path, "%s", pref.c_str());
        networkEndpoints.contentServer = "127.0.0.1";
        networkEndpoints.contentPort = content.port();
        // Probe and content server share one loopback port; the handler answers by path, so a
        // probe connection that sends nothing does not disturb the index request.
        networkEndpoints.probeHost = "127.0.0.1";
        networkEndpoints.probePort = content.port();
        // Kept short so a stalled index request cannot hold up a test for long.
        networkEndpoints.indexRequestSeconds = 2;
        // Each error box is recorded as "title|text" so a test can check both parts with one
        // string comparison.
        networkHooks.showErrorMessage = [this](const std::string& title, const std::string& text) {
            boxes.push_back(title + "|" + text);
        };
        // Results of any earlier PES_ResourceInit are cleared so each test sees only what its own
        // index produced.
        latest_version.clear();
        resourceDownloadList.clear();
        std::memset(oxsf_index, 0, sizeof oxsf_index);
        oxsf_index_num = 0;
        __pes_resource_path_init();
        resources = getPESResourcePath();
    }
    // The resource path is emptied as well as the saved globals restored, so a later test does not
    // inherit this test's folder.
    void TearDown() override {
        networkEndpoints = savedEndpoints;
        networkHooks = savedHooks;
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        resourceUnzipLimits = savedLimits;
        __pes_resource_path[0] = 0;
    }
    // The index is the only thing asked for by path; the probe's own
    // connection sends nothing and takes no reply.
    void serveIndex(const std::string& index, int status = 200) {
        // The lambda captures index and status by value, so the reply stays valid after serveIndex
        // returns.
        content.setHandler([index, status](const LoopbackServer::RecordedRequest& request) {
            if (request.path == "/_res.tazel4pro/resource.ini") {
                // Any status other than 200 goes out with the reason "Not Found".
                return LoopbackServer::Reply::ok(index, status, status == 200 ? "OK" : "Not Found");
            }
            // Every other path gets a 404, so an unexpected archive request fails rather than
            // receiving index text.
            return LoopbackServer::Reply::ok("?", 404, "Not Found");
        });
    }

    wkScratchFolder scratch;
    LoopbackServer content;
    std::string resources;
    std::vector<std::string> boxes;
    NetworkEndpoints savedEndpoints;
    NetworkHooks savedHooks;
    ResourceUnzipLimits savedLimits;
    // Same capacity as pref_path, so the memcpy in SetUp and TearDown covers the whole buffer.
    char savedPrefPath[kPrefPathCapacity];
};

}  // namespace

TEST_F(ResourceFixture, ResourceFolderLiesInThePreferenceFolder) {
    EXPECT_EQ(resources, scratch.path("pref") + "/_res/");
    EXPECT_TRUE(wkScratchFolder::exists(resources));
    // The URL is built from contentServer and contentPort plus the "/_res.tazel4pro/" folder.
    EXPECT_EQ(maruvelResourceURL(),
              "http://127.0.0.1:" + std::to_string(content.port()) + "/_res.tazel4pro/");
    // "/" plus kPrefPathCapacity - 4 letters leaves no room to append "_res/": the result would
    // need kPrefPathCapacity + 3 bytes with its terminator, so the path comes back empty.
    std::snprintf(pref_path, sizeof pref_path, "/%s", std::string(kPrefPathCapacity - 4, 'p').c_str());
    __pes_resource_path_init();
    EXPECT_EQ(getPESResourcePath(), "");
}

TEST_F(ResourceFixture, ResourceFolderThatCannotBeMadeIsReported) {
    // The preference "folder" is a plain file: nothing can be made inside it.
    const std::string blocked = scratch.write("blocked", "not a folder") + "/";
    std::snprintf(pref_path, sizeof pref_path, "%s", blocked.c_str());
    testing_support::LogRecorder log;
    __pes_resource_path_init();
    // The path is still set even though the folder could not be made; only the log reports the
    // failure.
    EXPECT_EQ(getPESResourcePath(), blocked + "_res/");
    EXPECT_FALSE(wkScratchFolder::exists(blocked + "_res/"));
    EXPECT_TRUE(log.contains("cannot create the resource folder " + blocked + "_res/")) << log.text();
}

TEST_F(ResourceFixture, IndexKeysActInFileOrderAndStayInsideTheFolder) {
    // victim sits in the scratch root, which is exactly where "../../victim.txt" from the resource
    // folder would land.
    const std::string victim = scratch.write("victim.txt", "keep me");
    // An empty "a.zip_" stands as the installed marker for a.zip, as the check below shows.
    scratch.write("pref/_res/a.zip_", "");
    scratch.write("pref/_res/old/stale.bin", "x");
    // With files = 3 only file1 to file3 count, and they are taken in file order, so b.zip comes
    // before a.zip; "../a.zip" leaves the folder and is dropped; file4 is past the count; neither
    // the lowercase section nor the later "App" key changes the version.
    serveIndex(
        "[TMB]\nfiles = 3\nfile2 = b.zip\nfile1 = a.zip\nfile3 = ../a.zip\nfile4 = x/y.zip\napp = 4.05.01\n"
        "[tmb]\nfile9 = lower.zip\n[TMB]\nApp = 9.9.9\n"
        "[REMOVE]\nremoves = 4\nremove1 = a.zip_\nremove2 = ../../victim.txt\nremove3 = old/stale.bin\n"
        "remove4 = /tmp/x\n"
        "[FONTID]\nids = 3\nid1 = 5\nid2 = 1\nid65 = 9\nid0 = 9\n");
    EXPECT_TRUE(PES_ResourceInit());
    EXPECT_EQ(resourceDownloadList, (std::vector<std::string>{"b.zip", "a.zip"}));
    EXPECT_EQ(latest_version, "4.05.01");
    // ids = 3 reads id1 to id3: id1 = 5 is stored one lower, as 4 in slot 0, and id2 = 1 as 0 in
    // slot 1; id65 and id0 lie outside the table, and slot 63 stays zero.
    EXPECT_EQ(oxsf_index_num, 3);
    EXPECT_EQ(oxsf_index[0], 4);
    EXPECT_EQ(oxsf_index[1], 0);
    EXPECT_EQ(oxsf_index[63], 0);
    // remove1 and remove3 deleted their files inside the folder, while the escaping remove2 and
    // the absolute remove4 did nothing.
    EXPECT_FALSE(PES_IsResourceInstalled("a.zip"));  // its marker was removed: install again
    EXPECT_FALSE(wkScratchFolder::exists(resources + "old/stale.bin"));
    EXPECT_EQ(wkScratchFolder::read(victim), "keep me");
    // Writing the marker again makes the same name report installed.
    EXPECT_TRUE(PES_MarkResourceInstalled("a.zip"));
    EXPECT_TRUE(PES_IsResourceInstalled("a.zip"));
}

TEST_F(ResourceFixture, FontTableCountIsClamped) {
    serveIndex("[FONTID]\nids = 1000\n");
    EXPECT_TRUE(PES_ResourceInit());
    // A count above the 64-slot table is cut to 64, and a negative count becomes 0.
    EXPECT_EQ(oxsf_index_num, 64);
    serveIndex("[FONTID]\nids = -3\n");
    EXPECT_TRUE(PES_ResourceInit());
    EXPECT_EQ(oxsf_index_num, 0);
}

TEST_F(ResourceFixture, IndexIsReplacedOnlyByACompleteSuccess) {
    scratch.write("pref/_res/resource.ini", "[TMB]\nfile1 = kept.zip\n");
    // A 404 makes init fail, keeping the installed resource.ini and queueing nothing.
    serveIndex("missing", 404);
    EXPECT_FALSE(PES_ResourceInit());
    EXPECT_EQ(wkScratchFolder::read(resources + "resource.ini"), "[TMB]\nfile1 = kept.zip\n");
    EXPECT_TRUE(resourceDownloadList.empty());

    // The reply promises 100 bytes but sends fewer; init still returns true, yet the short body
    // neither replaces the index nor leaves its temporary file behind.
    content.setHandler([](const LoopbackServer::RecordedRequest&) {
        return LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n[TMB]\nfile1 = cut");
    });
    EXPECT_TRUE(PES_ResourceInit());
    EXPECT_EQ(wkScratchFolder::read(resources + "resource.ini"), "[TMB]\nfile1 = kept.zip\n");
    EXPECT_FALSE(wkScratchFolder::exists(wkTemporaryPathFor(resources + "resource.ini")));
    EXPECT_TRUE(resourceDownloadList.empty());
}

TEST_F(ResourceFixture, NoInternetShowsTheNoticeAndDownloadsNothing) {
    // A closed probe port stands for no internet: init still succeeds, shows exactly one box and
    // sends nothing to the content server.
    networkEndpoints.probePort = testing_support::closedLoopbackPort();
    EXPECT_TRUE(PES_ResourceInit());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No INTERNET connection|ไม่สามารถติดต่อ server ได้");
    EXPECT_TRUE(content.requests().empty());
}

TEST_F(ResourceFixture, SilentServerEndsTheIndexStepInTime) {
    networkEndpoints.indexRequestSeconds = 1;
    // The silent reply never answers, so only the one-second request limit can end the index step.
    content.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(PES_ResourceInit());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(resourceDownloadList.empty());
}

TEST_F(ResourceFixture, ArchiveDownloadsByNameOnly) {
    // The reply echoes the request path, so the saved file shows which URL was fetched.
    content.setHandler([](const LoopbackServer::RecordedRequest& request) {
        return LoopbackServer::Reply::ok("zip bytes of " + request.path);
    });
    EXPECT_TRUE(downloadResource("fonts.zip"));
    EXPECT_EQ(wkScratchFolder::read(resources + "fonts.zip"), "zip bytes of /_res.tazel4pro/fonts.zip");
    // Names holding "../" or a slash are refused before any request, which keeps the request count
    // at one.
    EXPECT_FALSE(downloadResource("../fonts.zip"));
    EXPECT_FALSE(downloadResource("a/b.zip"));
    EXPECT_EQ(content.requests().size(), 1u);
}

TEST_F(ResourceFixture, ArchiveUnpacksFoldersAndFilesAndSkipsEmptyEntries) {
    // A folder entry, a 20000-byte file, a zero-length file and a top-level file.
    ASSERT_TRUE(
        testing_support::writeZipArchive(resources + "fonts.zip", {{"fonts/", ""},
                                                                   {"fonts/x.oxsf", std::string(20000, 'x')},
                                                                   {"fonts/empty.bin", ""},
                                                                   {"top.txt", "top"}}));
    EXPECT_TRUE(unzipResource("fonts.zip"));
    EXPECT_EQ(wkScratchFolder::read(resources + "fonts/x.oxsf"), std::string(20000, 'x'));
    EXPECT_EQ(wkScratchFolder::read(resources + "top.txt"), "top");
    // Zero-length entries are not written out.
    EXPECT_FALSE(wkScratchFolder::exists(resources + "fonts/empty.bin"));
    // unzipResource leaves the archive itself in place.
    EXPECT_TRUE(wkScratchFolder::exists(resources + "fonts.zip"));
}

TEST_F(ResourceFixture, MarkerIsWrittenOnlyAfterASuccessfulUnpack) {
    ASSERT_TRUE(testing_support::writeZipArchive(resources + "good.zip", {{"Preset/p.csv", "a,b"}}));
    EXPECT_TRUE(PES_InstallResource("good.zip"));
    EXPECT_TRUE(PES_IsResourceInstalled("good.zip"));
    scratch.write("pref/_res/bad.zip", "not an archive");
    // A failed unpack writes no marker, and the archive is gone afterwards.
    EXPECT_FALSE(PES_InstallResource("bad.zip"));
    EXPECT_FALSE(PES_IsResourceInstalled("bad.zip"));
    EXPECT_FALSE(wkScratchFolder::exists(resources + "bad.zip"));
}

TEST_F(ResourceFixture, UnsafeEntryNamesChangeNothingOutside) {
    // Every name below aims at pref/x, beside the resource folder: by "..", by an absolute path,
    // by going down then up twice, and with a backslash.
    const std::string outside = scratch.path("pref/x");
    for (const std::string& name :
         {std::string("../x"), scratch.path("pref/x"), std::string("a/../../x"), std::string("..\\x")}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(testing_support::writeZipArchive(resources + "evil.zip", {{name, "evil"}}));
        EXPECT_FALSE(unzipResource("evil.zip"));
        EXPECT_FALSE(wkScratchFolder::exists(outside));
    }
    // The archive name is checked for escaping as well as its entries.
    EXPECT_FALSE(unzipResource("../evil.zip"));
}

TEST_F(ResourceFixture, BadCrcLeavesNoFile) {
    ASSERT_TRUE(testing_support::writeZipArchive(
        resources + "bad.zip", {{"good.txt", "fine"}, {"bad.txt", std::string(64, 'A'), true}}));
    std::string bytes = wkScratchFolder::read(resources + "bad.zip");
    // The entry's data must appear unchanged in the archive bytes for this search to work; the
    // ASSERT stops the test if it does not.
    const size_t at = bytes.find(std::string(64, 'A'));
    ASSERT_NE(at, std::string::npos);
    // Changing one byte inside the entry's data leaves its stored CRC wrong.
    bytes[at + 10] = 'B';
    scratch.write("pref/_res/bad.zip", bytes);
    testing_support::LogRecorder recorder;
    EXPECT_FALSE(unzipResource("bad.zip"));
    EXPECT_TRUE(recorder.contains("failed crc check"));
    EXPECT_FALSE(wkScratchFolder::exists(resources + "bad.txt"));
    EXPECT_FALSE(wkScratchFolder::exists(resources + "bad.txt.part"));
    // The archive goes in whole or not at all: the good entry before it is gone too.
    EXPECT_FALSE(wkScratchFolder::exists(resources + "good.txt"));
    // The staging folder "_res.unpacking" beside the resource folder is removed too.
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("pref/_res.unpacking")));
}

TEST_F(ResourceFixture, MissingOrBrokenArchivesFailButOtherFilesStay) {
    EXPECT_FALSE(unzipResource("missing.zip"));
    // Starts like a zip header, but nothing after it is a valid archive.
    scratch.write("pref/_res/broken.zip", "PK\x03\x04 not really");
    EXPECT_FALSE(unzipResource("broken.zip"));
    scratch.write("pref/_res/picture.png", "\x89PNG plain file");
    // A file that is not a zip is accepted and left as it is.
    EXPECT_TRUE(unzipResource("picture.png"));
    EXPECT_EQ(wkScratchFolder::read(resources + "picture.png"), "\x89PNG plain file");
}

// Whatever refuses an archive, nothing of it stays in the resource folder.
TEST_F(ResourceFixture, RefusedArchiveLeavesNothingOfItself) {
    struct Case {
        const char* name;
        std::vector<ZipTestEntry> entries;
        ResourceUnzipLimits limits;
    };
    // Worked numbers: six entries exceed the first field's 5; a 4 MiB entry exceeds the 1 MiB
    // per-entry cap; four entries of 1,000,000 bytes each stay under 1,048,576, but their total of
    // 4,000,000 exceeds 3,145,728.
    const ResourceUnzipLimits small{5, 1024 * 1024, 3 * 1024 * 1024};
    std::vector<ZipTestEntry> parts;
    for (int i = 0; i < 4; ++i) parts.push_back({"Preset/part" + std::to_string(i), std::string(1000 * 1000, 'z')});
    std::vector<ZipTestEntry> many;
    for (int i = 0; i < 6; ++i) many.push_back({"f" + std::to_string(i), "x"});
    const Case cases[] = {
        {"one entry over its cap", {{"first.txt", "x"}, {"zeros.bin", std::string(4 << 20, '\0')}}, small},
        {"entries over the total", parts, small},
        {"more entries than allowed", many, small},
        {"an unsafe name after good ones", {{"first.txt", "x"}, {"fonts/", ""}, {"../x", "evil"}}, {}},
        {"a file where a folder is", {{"first.txt", "x"}, {"OXSF", "not a folder"}}, {}},
        // A parent that is a file is a clash, found before anything moves in:
        // the installed fontid.ini is not replaced by the archive's copy.
        {"a last entry under an installed file",
         {{"fontid.ini", "the archive's copy"}, {"Preset/new.csv", "x"}, {"Preset/old.csv/under", "y"}}, {}},
        {"an entry under a file of the archive", {{"first.txt", "x"}, {"first.txt/under", "y"}}, {}},
        {"a file where the archive puts a folder", {{"made/inside.txt", "x"}, {"made", "a file"}}, {}},
        {"a folder entry where the archive puts a file", {{"same", "a file"}, {"same/", ""}}, {}},
    };
    // Installed content for the clash cases: an archive file named OXSF meets this folder, and
    // "Preset/old.csv/under" needs the installed file as its parent.
    scratch.makeFolder("pref/_res/OXSF");
    scratch.write("pref/_res/fontid.ini", "installed ids");
    scratch.write("pref/_res/Preset/old.csv", "installed preset");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits are set per case; TearDown restores the saved ones.
        resourceUnzipLimits = c.limits;
        const auto before = testing_support::folderContents(resources);
        ASSERT_TRUE(testing_support::writeZipArchive(resources + "refused.zip", c.entries));
        EXPECT_FALSE(PES_InstallResource("refused.zip"));
        EXPECT_EQ(testing_support::folderContents(resources), before);
        for (const ZipTestEntry& entry : c.entries) {
            // These three names either exist beforehand or lie outside the folder, so their
            // presence proves nothing.
            if (entry.name != "../x" && entry.name != "OXSF" && entry.name != "fontid.ini") {
                EXPECT_FALSE(wkScratchFolder::exists(resources + entry.name)) << entry.name;
            }
        }
        EXPECT_TRUE(wkScratchFolder::exists(resources + "OXSF"));
        EXPECT_FALSE(wkScratchFolder::exists(resources + "refused.zip"));
        EXPECT_FALSE(PES_IsResourceInstalled("refused.zip"));
        EXPECT_FALSE(wkScratchFolder::exists(scratch.path("pref/_res.unpacking")));
    }
}

// Five entries of 500 MiB of zeros in 2.5 MB, with the editor's own caps:
// refused before anything is inflated, so it costs no time and no disk.
TEST_F(ResourceFixture, ZipBombIsRefusedBeforeItIsInflated) {
    // The same build at a size within the caps unpacks: the archive is sound.
    ASSERT_TRUE(testing_support::writeZeroBombArchive(resources + "small.zip", 2, 3));
    // Three-MiB entries, as the read below shows, stay within the caps and install normally.
    EXPECT_TRUE(PES_InstallResource("small.zip"));
    EXPECT_EQ(wkScratchFolder::read(resources + "zeros1.bin"), std::string(3 << 20, '\0'));
    // Removed so the bomb case cannot be confused with files from this install.
    wkFile::removeFile(resources + "zeros0.bin", false);
    wkFile::removeFile(resources + "zeros1.bin", false);

    // Five entries of 500 MiB each; the refusal must come within five seconds and leave none of
    // them on disk.
    ASSERT_TRUE(testing_support::writeZeroBombArchive(resources + "bomb.zip", 5, 500));
    testing_support::LogRecorder recorder;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(PES_InstallResource("bomb.zip"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(recorder.contains("is larger than allowed")) << recorder.text();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(wkScratchFolder::exists(resources + "zeros" + std::to_string(i) + ".bin"));
    EXPECT_FALSE(wkScratchFolder::exists(resources + "bomb.zip"));
}

TEST_F(ResourceFixture, ArchiveReplacesInstalledFilesAndClearsAnUnpackCutShort) {
    scratch.write("pref/_res/Preset/p.csv", "old");
    // A staging folder left by a killed run must be cleared without blocking the install.
    scratch.write("pref/_res.unpacking/Preset/p.csv", "left by a run that was killed");
    ASSERT_TRUE(testing_support::writeZipArchive(resources + "presets.zip", {{"Preset/p.csv", "new"}}));
    EXPECT_TRUE(PES_InstallResource("presets.zip"));
    EXPECT_EQ(wkScratchFolder::read(resources + "Preset/p.csv"), "new");
    EXPECT_FALSE(wkScratchFolder::exists(scratch.path("pref/_res.unpacking")));
    EXPECT_TRUE(PES_IsResourceInstalled("presets.zip"));
}

TEST(PESVersionTest, VersionsCompareNumerically) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers: 4.5.0 vs 4.05.01 ties at 4 and 5, then 0 < 01; missing parts count
    // as zero, so 4.5 equals 4.05.00, while a nonzero extra part makes a version larger.
    const Case cases[] = {
        {"4.5.0", "4.05.01", -1}, {"4.05.00", "4.5", 0}, {"4.10.0", "4.9.9", 1},
        {"10.0", "9.99", 1},      {"", "0", 0},          {"4.05.00", "4.05.00.1", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PES_CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must negate the result.
        EXPECT_EQ(PES_CompareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}
