// Gallery listing, folder tree and thumbnail queue against a content server
// on loopback with a fixture tree.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AppState.h"
#include "engine/gallery/GalleryListing.h"
#include "engine/gallery/GalleryThumbnails.h"
#include "engine/gallery/ThumbnailCache.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/wkScratchFolder.h"

using testing_support::LoopbackServer;
using json = nlohmann::json;

namespace {

// Builds a directory node in the listing's JSON shape: a type, a name, and the child array under
// "contents".
json folder(const std::string& name, json contents) {
    return {{"type", "directory"}, {"name", name}, {"contents", std::move(contents)}};
}
json file(const std::string& name) { return {{"type", "file"}, {"name", name}}; }

// Three good top-level folders (tags 0, 2, 7) among files and bad names.
json fixtureListing() {
    // Tags are positions among the root's children, counting files and rejected names too. Flowers
    // is 0, top.jpg 1, Animals 2, "../x" 3, "a/b" 4, "." 5, top2.jpg 6 and Cars 7, so the good
    // folders get 0, 2 and 7. The trailing summary object follows the root.
    return json::array(
        {folder("root",
                json::array({folder("Flowers",
                                    json::array({file("x.jpg"), folder("Sub", json::array({file("s.png")})),
                                                 file("y.jpg")})),
                             file("top.jpg"), folder("Animals", json::array()), folder("../x", json::array()),
                             folder("a/b", json::array()), folder(".", json::array()), file("top2.jpg"),
                             folder("Cars", json::array({folder("Old", json::array({file("t.gif")}))}))})),
         {{"summary", 12}}});
}

class GalleryFixture : public ::testing::Test {
protected:
    // Every global the tests change (endpoints, hooks, pref path, cache limits) is saved here and
    // restored in TearDown.
    void SetUp() override {
        savedEndpoints = networkEndpoints;
        savedHooks = networkHooks;
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);
        // pref_path is set, with its trailing slash, before the resource path is initialised. The
        // cache then lives inside the scratch folder, which is where cacheFile and scratch.write
        // look.
        std::snprintf(pref_path, sizeof pref_path, "%s/", scratch.makeFolder("pref").c_str());
        __pes_resource_path_init();
        // The cache is reset before its limits are saved, so the saved limits are the ones a fresh
        // cache starts with.
        ThumbnailCache::shared().reset();
        savedLimits = ThumbnailCache::shared().limits;
        networkEndpoints.contentServer = "127.0.0.1";
        networkEndpoints.contentPort = content.port();
        // Downloaders register and unregister through these hooks, so `list` always holds exactly
        // the live downloaders. Tests check that it empties.
        networkHooks.addDownloader = [this](GUI_Downloader* d) { list.push_back(d); };
        networkHooks.removeDownloader = [this](GUI_Downloader* d) {
            list.erase(std::remove(list.begin(), list.end(), d), list.end());
        };
        // Error messages are dropped so that no dialog is needed during tests.
        networkHooks.showErrorMessage = [](const std::string&, const std::string&) {};
    }
    void TearDown() override {
        // Downloaders still registered at the end are deleted here. The resource path is then
        // cleared so the next SetUp initialises it again.
        for (GUI_Downloader* d : list) delete d;
        list.clear();
        networkEndpoints = savedEndpoints;
        networkHooks = savedHooks;
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        __pes_resource_path[0] = 0;
        ThumbnailCache::shared().limits = savedLimits;
        ThumbnailCache::shared().reset();
    }
    // Pumps until every downloader has gone or the frame limit is reached, sleeping 1 ms per frame
    // so the loopback server can answer.
    void runFrames(int limit = 20000) {
        for (int frame = 0; frame < limit && !list.empty(); ++frame) {
            GUI_PumpDownloaderList(list);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The paths come back in the order the server received them, so tests can check both order and
    // retries.
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : content.requests()) paths.push_back(request.path);
        return paths;
    }
    // Serves "picture of <path>" for every picture path, 404 for names with "bad".
    void servePictures() {
        content.setHandler([](const LoopbackServer::RecordedRequest& request) {
            if (request.path.find("bad") != std::string::npos)
                return LoopbackServer::Reply::ok("no", 404, "Not Found");
            return LoopbackServer::Reply::ok("picture of " + request.path);
        });
    }
    // The server path begins with "/" and is mirrored under the resource path's "cache" folder.
    std::string cacheFile(const std::string& serverPath) {
        return getPESResourcePath() + "cache" + serverPath;
    }

    wkScratchFolder scratch;
    LoopbackServer content;
    std::vector<GUI_Downloader*> list;
    NetworkEndpoints savedEndpoints;
    NetworkHooks savedHooks;
    ThumbnailCacheLimits savedLimits;
    char savedPrefPath[kPrefPathCapacity];
};

// Records what the toolkit would decode; `decodes` says whether it can.
struct Pictures {
    // Each entry holds the index the queue passed in and the bytes of the local file at load time.
    std::vector<std::pair<int, std::string>> loaded;  // index, content of the local copy
    bool decodes = true;
    ThumbnailQueue::PictureLoader loader() {
        return [this](int index, const std::string& local) {
            // Returning false tells the queue the picture could not be used. The
            // undecodable-picture test shows this is handled like a failed download.
            if (!decodes) return false;
            loaded.emplace_back(index, wkScratchFolder::read(local));
            return true;
        };
    }
};

}  // namespace

TEST(GalleryListingTest, TopLevelShowsOnlyGoodFolders) {
    // The recorder captures the log line for each skipped bad name, which quotes the name.
    testing_support::LogRecorder recorder;
    GalleryListing listing;
    const std::string text = fixtureListing().dump();
    ASSERT_TRUE(listing.parse(text.c_str(), text.size(), "_pro"));
    const auto rows = listing.topFolders();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Flowers");
    EXPECT_EQ(rows[0].tag, 0);
    EXPECT_EQ(rows[0].path, "/_pro/Flowers");
    EXPECT_EQ(rows[1].tag, 2);
    EXPECT_EQ(rows[2].name, "Cars");
    EXPECT_EQ(rows[2].tag, 7);
    EXPECT_TRUE(recorder.contains("skipped a node with a bad name"));
    EXPECT_TRUE(recorder.contains("\"Flowers\""));
}

TEST(GalleryListingTest, NoListingCases) {
    // Each of these must be refused: text that is not JSON, an object, an empty array, an array
    // without a directory first, and a node whose type is not "directory".
    const std::vector<std::string> texts = {
        "not json",
        "{}",
        "[]",
        "[1]",
        json::array({file("a.jpg")}).dump(),
        json::array({{{"type", "other"}, {"contents", json::array()}}}).dump()};
    for (const std::string& text : texts) {
        GalleryListing listing;
        EXPECT_FALSE(listing.parse(text.c_str(), text.size(), "_pro")) << text;
    }
    GalleryListing filesOnly;
    const std::string text = json::array({folder("r", json::array({file("a.jpg"), file("b.jpg")}))}).dump();
    ASSERT_TRUE(filesOnly.parse(text.c_str(), text.size(), "_pro"));
    // A folder that holds only files parses, but it offers no top-level rows.
    EXPECT_TRUE(filesOnly.topFolders().empty());
    // Text after a NUL byte is not part of the listing.
    const std::string cut = text + std::string(1, '\0') + "garbage";
    GalleryListing withNul;
    // The size passed includes the NUL and the garbage after it. Parsing still succeeds because it
    // stops at the NUL.
    EXPECT_TRUE(withNul.parse(cut.c_str(), cut.size(), "_pro"));
}

TEST(GalleryListingTest, FoldersOpenByTheirTag) {
    GalleryListing listing;
    const std::string text = fixtureListing().dump();
    ASSERT_TRUE(listing.parse(text.c_str(), text.size(), "_pro"));
    const auto rows = listing.topFolders();
    GalleryFolderView view;
    ASSERT_TRUE(listing.enterFolderList(rows[0], view));
    EXPECT_TRUE(view.replacesFolderList);
    ASSERT_EQ(view.folders.size(), 1u);
    // Sub gets tag 1 because x.jpg sits before it at index 0.
    EXPECT_EQ(view.folders[0].tag, 1);  // the file before it keeps its place
    EXPECT_EQ(view.folders[0].path, "/_pro/Flowers/Sub");
    EXPECT_EQ(view.files, (std::vector<std::string>{"/_pro/Flowers/x.jpg", "/_pro/Flowers/y.jpg"}));
    // The first child of the root holds files directly, as Flowers does.
    EXPECT_TRUE(contentsFile(listing.root().children[0]));

    // A sub-folder without sub-folders keeps the second list.
    GalleryFolderView sub;
    // Sub has no sub-folders, so the file list changes while the folder list stays, yet the
    // current path still moves to Sub.
    ASSERT_TRUE(listing.enterFileFolderList(view.folders[0], sub));
    EXPECT_FALSE(sub.replacesFolderList);
    EXPECT_EQ(sub.files, (std::vector<std::string>{"/_pro/Flowers/Sub/s.png"}));
    EXPECT_EQ(listing.currentPath(), "/_pro/Flowers/Sub");

    // One with sub-folders replaces it and becomes the current folder.
    GalleryFolderView cars, old;
    ASSERT_TRUE(listing.enterFolderList(rows[2], cars));
    // Cars holds only the folder Old, so it lists no files.
    EXPECT_TRUE(cars.files.empty());
    ASSERT_TRUE(listing.enterFileFolderList(cars.folders[0], old));
    EXPECT_FALSE(old.replacesFolderList);
    EXPECT_EQ(old.files, (std::vector<std::string>{"/_pro/Cars/Old/t.gif"}));
    // A tag and path that match no node in the listing make entering fail.
    GalleryFolderRow missing{"Nope", 99, "/_pro/Nope"};
    EXPECT_FALSE(listing.enterFolderList(missing, view));
}

TEST(GalleryListingTest, NamesAndTreeAreBounded) {
    // Rejected names are: empty, ".", "..", names with either slash or a newline, 256 characters,
    // and a lone UTF-8 lead byte. An accented name with a space is accepted.
    for (const std::string& bad :
         {std::string(""), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
          std::string("a\nb"), std::string(256, 'n'), std::string("\xC3")}) {
        EXPECT_FALSE(GalleryIsListingName(bad)) << bad;
    }
    EXPECT_TRUE(GalleryIsListingName("Rosé 1.jpg"));
    // The space is percent-encoded and ".json" is appended to form the request path.
    EXPECT_EQ(GalleryListingRequestPath("_pro x"), "/_pro%20x.json");

    json deep = json::array();
    json* level = nullptr;
    json root = folder("root", json::array());
    level = &root;
    // Builds a chain of 40 nested folders, deeper than the parser keeps. The node count stops at
    // kGalleryMaxDepth.
    for (int depth = 0; depth < 40; ++depth) {
        (*level)["contents"].push_back(folder("d" + std::to_string(depth), json::array()));
        level = &(*level)["contents"][0];
    }
    deep.push_back(root);
    GalleryListing listing;
    const std::string text = deep.dump();
    ASSERT_TRUE(listing.parse(text.c_str(), text.size(), "_pro"));
    EXPECT_EQ(listing.nodeCount(), kGalleryMaxDepth);

    json wide = folder("root", json::array());
    // Ten files more than the node limit: parsing still succeeds but keeps only kGalleryMaxNodes
    // nodes.
    for (int i = 0; i < kGalleryMaxNodes + 10; ++i) wide["contents"].push_back(file("f.jpg"));
    const std::string wideText = json::array({wide}).dump();
    GalleryListing cut;
    ASSERT_TRUE(cut.parse(wideText.c_str(), wideText.size(), "_pro"));
    EXPECT_EQ(cut.nodeCount(), kGalleryMaxNodes);
}

TEST_F(GalleryFixture, ListingComesOnlyFromACompleteSuccess) {
    // Every other path gets the same valid listing body, but with a 404. A listing must therefore
    // come only from a successful reply, not merely from parseable text.
    content.setHandler([](const LoopbackServer::RecordedRequest& request) {
        if (request.path == "/_pro.json") return LoopbackServer::Reply::ok(fixtureListing().dump());
        return LoopbackServer::Reply::ok(fixtureListing().dump(), 404, "Not Found");
    });
    GalleryListingLoader loader;
    int calls = 0;
    size_t rows = 0;
    loader.request("_pro", [&](GalleryListing* listing) {
        ++calls;
        rows = listing ? listing->topFolders().size() : 0;
    });
    runFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rows, 3u);
    // A non-null sentinel makes it visible that the callback ran with nullptr.
    GalleryListing* missing = reinterpret_cast<GalleryListing*>(1);
    loader.request("_gone", [&](GalleryListing* listing) { missing = listing; });
    runFrames();
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/_pro.json", "/_gone.json"}));
}

TEST_F(GalleryFixture, DestroyedLoaderRunsNoCallback) {
    // A silent reply never answers, so the request stays pending until something cancels it.
    content.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    bool called = false;
    {
        GalleryListingLoader loader;
        loader.request("_pro", [&](GalleryListing*) { called = true; });
        // One pump starts the download. Leaving the block destroys the loader, which must
        // unregister its downloader and skip the callback.
        GUI_PumpDownloaderList(list);
    }
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(called);
}

TEST(GalleryGridLayoutTest, CellsFollowTheGridWidth) {
    GalleryGridLayout layout;
    // For a 1024-wide window the grid is 563 wide, giving 128-pixel cells and 120-pixel thumbnails
    // with a 2-pixel margin.
    layout.gridWidth = GalleryGridLayout::gridWidthFor(1024);
    layout.textHeight = 20;
    EXPECT_EQ(layout.gridWidth, 563);
    int x = 0, y = 0;
    layout.place(0, x, y);
    EXPECT_EQ(layout.cellSize, 128);
    EXPECT_EQ(layout.thumbnailSize, 120);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    // Index 8 starts the third row at x = 2, so a row holds 4 cells. Index 5 is then column 1, at
    // 2 + 138, so columns are 138 apart. Nine items fill 3 rows.
    layout.place(8, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2 + 2 * layout.rowHeight);
    layout.place(5, x, y);
    EXPECT_EQ(x, 2 + 138);
    EXPECT_EQ(layout.contentHeight(9), 2 + 3 * layout.rowHeight);
    int w = 0, h = 0;
    // The longer side is fitted to 120 times the scale, keeping the ratio. At scale 1, 300×200
    // becomes 120×80. At scale 2 the limit is 240, so 200×300 becomes 160×240.
    layout.scaledSize(300, 200, 1.0f, w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 80);
    layout.scaledSize(200, 300, 2.0f, w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 240);
}

TEST_F(GalleryFixture, PicturesArriveOneByOneAndFromTheCacheNextTime) {
    servePictures();
    Pictures pictures;
    {
        ThumbnailQueue queue(pictures.loader());
        queue.layout.gridWidth = 563;
        for (const char* name : {"x.jpg", "y.jpg", "z.png"})
            queue.createThumbnail(std::string("/_pro/Flowers/") + name);
        // Only one download runs at a time. Each finished picture starts the next.
        queue.downloadThumbnail();
        EXPECT_EQ(queue.runningDownloads(), 1u);
        runFrames();
        EXPECT_EQ(queue.queuedCount(), 0u);
    }
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/_pro/Flowers/x.jpg", "/_pro/Flowers/y.jpg",
                                                          "/_pro/Flowers/z.png"}));
    ASSERT_EQ(pictures.loaded.size(), 3u);
    // Indices follow the order of createThumbnail calls, starting at 0.
    EXPECT_EQ(pictures.loaded[0], std::make_pair(0, std::string("picture of /_pro/Flowers/x.jpg")));
    EXPECT_EQ(wkScratchFolder::read(cacheFile("/_pro/Flowers/z.png")), "picture of /_pro/Flowers/z.png");

    Pictures again;
    ThumbnailQueue second(again.loader());
    for (const char* name : {"x.jpg", "y.jpg", "z.png"})
        second.createThumbnail(std::string("/_pro/Flowers/") + name);
    // Every picture is now in the cache, so downloadThumbnail loads all three at once. It starts
    // no downloader and sends no new request.
    second.downloadThumbnail();
    EXPECT_EQ(again.loaded.size(), 3u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(content.requests().size(), 3u);
}

TEST_F(GalleryFixture, FailingPictureIsTriedThreeTimesThenTheNextFollows) {
    servePictures();
    testing_support::LogRecorder recorder;
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    // Any path containing "bad" gets a 404 from servePictures.
    queue.createThumbnail("/_pro/F/bad.jpg");
    queue.createThumbnail("/_pro/F/good.jpg");
    queue.downloadThumbnail();
    runFrames();
    std::vector<std::string> failures;
    for (const auto& line : recorder.lines()) {
        if (line.message.rfind("Failed! Retry left", 0) == 0) failures.push_back(line.message);
    }
    // The first attempt plus two retries make three requests. Only then does the queue move on to
    // good.jpg.
    EXPECT_EQ(failures, (std::vector<std::string>{"Failed! Retry left 2", "Failed! Retry left 1",
                                                  "Failed! Retry left 0"}));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/_pro/F/bad.jpg", "/_pro/F/bad.jpg",
                                                          "/_pro/F/bad.jpg", "/_pro/F/good.jpg"}));
    ASSERT_EQ(pictures.loaded.size(), 1u);
    // good.jpg keeps index 1 even though bad.jpg loaded nothing.
    EXPECT_EQ(pictures.loaded[0].first, 1);
    // A failed download leaves no file in the cache.
    EXPECT_FALSE(wkScratchFolder::exists(cacheFile("/_pro/F/bad.jpg")));
}

TEST_F(GalleryFixture, UndecodablePictureCountsAsAFailure) {
    servePictures();
    Pictures pictures;
    pictures.decodes = false;
    ThumbnailQueue queue(pictures.loader());
    queue.createThumbnail("/_pro/F/broken.jpg");
    queue.downloadThumbnail();
    runFrames();
    // A picture that cannot be decoded is requested three times, like a 404, and then dropped from
    // the queue.
    EXPECT_EQ(content.requests().size(), 3u);
    EXPECT_EQ(queue.queuedCount(), 0u);
}

TEST_F(GalleryFixture, RefillDiscardsTheLateAnswer) {
    content.setHandler([](const LoopbackServer::RecordedRequest& request) {
        if (request.path == "/_pro/A/slow.jpg") {
            // Headers and "sl" arrive first. The rest of the promised four bytes follows after a
            // delay, so the download is still running when the list is refilled.
            return LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nsl")
                .then("ow", 300);
        }
        return LoopbackServer::Reply::ok("fast");
    });
    testing_support::LogRecorder recorder;
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    queue.createThumbnail("/_pro/A/slow.jpg");
    queue.downloadThumbnail();
    GUI_PumpDownloaderList(list);
    // Clearing the list cancels the running download. Its late answer must not reach the loader
    // under the new list.
    queue.clearThumbnailList();
    queue.createThumbnail("/_pro/B/new.jpg");
    queue.downloadThumbnail();
    runFrames();
    EXPECT_TRUE(recorder.contains("Canceled!"));
    ASSERT_EQ(pictures.loaded.size(), 1u);
    EXPECT_EQ(pictures.loaded[0].second, "fast");
}

TEST_F(GalleryFixture, OldestCachedPicturesAreEvicted) {
    servePictures();
    // With at most three cached files, one more file must push out the least recently used one.
    ThumbnailCache::shared().limits.maxFiles = 3;
    // Three cached pictures, used long ago in this order.
    for (int i = 0; i < 3; ++i) {
        const std::string path =
            scratch.write("pref/_res/cache/_pro/Old/o" + std::to_string(i) + ".jpg", "old");
        // Access and modification times of 1000, 1001 and 1002 seconds make o0 the oldest. reset()
        // below makes the cache read these files again.
        const timespec times[2] = {{1000 + i, 0}, {1000 + i, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    ThumbnailCache::shared().reset();
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    // Loading o1 from the cache makes it the newest of the old ones, so o0, not o1, is evicted
    // when n.jpg is added.
    queue.createThumbnail("/_pro/Old/o1.jpg");  // served from the cache: now the newest of the old ones
    queue.createThumbnail("/_pro/New/n.jpg");
    queue.downloadThumbnail();
    runFrames();
    EXPECT_FALSE(wkScratchFolder::exists(cacheFile("/_pro/Old/o0.jpg")));
    EXPECT_TRUE(wkScratchFolder::exists(cacheFile("/_pro/Old/o2.jpg")));
    EXPECT_TRUE(wkScratchFolder::exists(cacheFile("/_pro/Old/o1.jpg")));
    EXPECT_TRUE(wkScratchFolder::exists(cacheFile("/_pro/New/n.jpg")));
    EXPECT_EQ(ThumbnailCache::shared().fileCount(), 3u);
}

TEST_F(GalleryFixture, OversizedThumbnailIsAnError) {
    content.setHandler([](const LoopbackServer::RecordedRequest&) {
        // One byte over the limit: the picture must be neither loaded nor cached.
        return LoopbackServer::Reply::ok(std::string(kThumbnailMaxBytes + 1, 'p'));
    });
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    queue.createThumbnail("/_pro/F/huge.jpg");
    queue.downloadThumbnail();
    runFrames();
    EXPECT_TRUE(pictures.loaded.empty());
    EXPECT_FALSE(wkScratchFolder::exists(cacheFile("/_pro/F/huge.jpg")));
}

TEST_F(GalleryFixture, StartFailureStopsTheQueue) {
    // Nothing listens on this port, so starting a download fails. The queue stops and keeps both
    // items queued instead of retrying.
    networkEndpoints.contentPort = testing_support::closedLoopbackPort();
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    queue.createThumbnail("/_pro/F/a.jpg");
    queue.createThumbnail("/_pro/F/b.jpg");
    queue.downloadThumbnail();
    runFrames();
    EXPECT_TRUE(queue.isStopped());
    EXPECT_EQ(queue.queuedCount(), 2u);
    EXPECT_TRUE(list.empty());
}

TEST_F(GalleryFixture, DestroyedQueueCancelsItsDownload) {
    content.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    Pictures pictures;
    {
        ThumbnailQueue queue(pictures.loader());
        queue.createThumbnail("/_pro/F/a.jpg");
        queue.downloadThumbnail();
        // One pump starts the download. Destroying the queue must unregister it and load nothing.
        GUI_PumpDownloaderList(list);
        ASSERT_EQ(list.size(), 1u);
    }
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(pictures.loaded.empty());
}

TEST_F(GalleryFixture, CacheCopiesOnlyPicturesAndStaysInsideTheCache) {
    scratch.write("pref/_res/cache/_pro/F/tool.exe", "MZ");
    scratch.write("pref/_res/cache/_pro/F/p.PNG", "png");
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    // A cached file with a non-picture extension is not handed out.
    EXPECT_EQ(queue.checkCacheFile("/_pro/F/tool.exe"), "");
    // A cached picture is copied to the resource folder as "Thumbnail" with its own extension
    // kept.
    EXPECT_EQ(queue.checkCacheFile("/_pro/F/p.PNG"), getPESResourcePath() + "Thumbnail.PNG");
    // Paths with ".." are refused by both the queue and the cache lookup.
    EXPECT_EQ(queue.checkCacheFile("/_pro/../../x.jpg"), "");
    std::string cached;
    EXPECT_FALSE(ThumbnailCache::shared().fileFor("/../x.jpg", cached));
}

TEST(GalleryDesignPathTest, ThumbnailPathsBecomeDesignPathsByKind) {
    struct Case {
        const char* kind;
        const char* thumbnail;
        const char* design;
    };
    // The kind chooses the design folder and extension. Unknown kinds fall back to /_vorn and
    // .vorn, while _pro0 keeps /_vorn but takes .oxpj.
    const Case cases[] = {
        {"_tazel4pro_tmb", "/_tazel4pro_tmb/Animals/Cat.jpg", "/_vorn/Animals/Cat.vorn"},
        {"_tazel4pro_tpl_pro", "/_tazel4pro_tpl_pro/Flowers/Rose.jpg", "/_tazel4pro_tpl_oxpj/Flowers/Rose.oxpj"},
        {"_mv4plus_tpl_pro", "/_mv4plus_tpl_pro/Cards/Heart.jpg", "/_mv4plus_tpl_oxpj/Cards/Heart.oxpj"},
        {"_mv4plus_tmb", "/_mv4plus_tmb/Cars/Old.jpg", "/_vorn/Cars/Old.vorn"},
        {"_pro", "/_pro/Flowers/Rose.jpg", "/_oxpj/Flowers/Rose.oxpj"},
        {"_pro0", "/_pro0/A/b.jpg", "/_vorn/A/b.oxpj"},
        // Every ".jpg" goes, also one in a folder name.
        {"_svg_tmb", "/_svg_tmb/x.jpg.d/Star.jpg", "/_svg/x.svg.d/Star.svg"},
        {"_other", "/_other/F/a.jpg", "/_vorn/F/a.vorn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GalleryDesignPath(c.kind, c.thumbnail), c.design) << c.kind;
    }
}

TEST_F(GalleryFixture, CancelledDownloadsRunNoCompletion) {
    content.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    bool listed = false;
    GalleryListingLoader loader;
    loader.request("_pro", [&](GalleryListing*) { listed = true; });
    Pictures pictures;
    ThumbnailQueue queue(pictures.loader());
    queue.createThumbnail("/_pro/F/a.jpg");
    queue.downloadThumbnail();
    GUI_PumpDownloaderList(list);
    // One listing request and one picture download are both pending on the silent server.
    ASSERT_EQ(list.size(), 2u);
    // Cancelling both must unregister both downloaders and run neither completion.
    loader.cancel();
    queue.cancelDownloads();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(loader.isRunning());
    EXPECT_EQ(queue.runningDownloads(), 0u);
    EXPECT_FALSE(listed);
    EXPECT_TRUE(pictures.loaded.empty());
}
