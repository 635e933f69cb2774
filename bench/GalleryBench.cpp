// The gallery's data side: parsing a listing of 10,000 nodes, and serving
// 500 pictures of a folder from the thumbnail cache.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AppState.h"
#include "engine/gallery/GalleryListing.h"
#include "engine/gallery/GalleryThumbnails.h"
#include "engine/gallery/ThumbnailCache.h"
#include "engine/net/PESResource.h"

namespace {

using json = nlohmann::json;

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 99;  // with the folders: 10,000 nodes
constexpr int kCachedPictures = 500;

// Builds the listing once as one JSON array holding a root directory whose contents are kFolders
// folders of kFilesPerFolder file entries each, so only parsing is timed.
std::string listingText() {
    json root = {{"type", "directory"}, {"name", "root"}, {"contents", json::array()}};
    for (int f = 0; f < kFolders; ++f) {
        json folder = {
            {"type", "directory"}, {"name", "Folder " + std::to_string(f)}, {"contents", json::array()}};
        for (int i = 0; i < kFilesPerFolder; ++i) {
            folder["contents"].push_back(
                {{"type", "file"}, {"name", "design " + std::to_string(i) + ".jpg"}});
        }
        root["contents"].push_back(folder);
    }
    return json::array({root}).dump();
}

void BM_GalleryListingParse(benchmark::State& state) {
    const std::string text = listingText();
    for (auto _ : state) {
        GalleryListing listing;
        // DoNotOptimize keeps the parse result and the folder count from being discarded, so the
        // whole parse stays in the timed loop.
        benchmark::DoNotOptimize(listing.parse(text.c_str(), text.size(), "_pro"));
        benchmark::DoNotOptimize(listing.topFolders().size());
    }
    // Each folder counts once with its files, 100 × (99 + 1) = 10,000; the root is not counted.
    state.counters["nodes"] = kFolders * (kFilesPerFolder + 1);
}
BENCHMARK(BM_GalleryListingParse)->Unit(benchmark::kMillisecond);

void BM_GalleryCachedPictures(benchmark::State& state) {
    namespace fs = boost::filesystem;
    // unique_path fills each % with a random hex digit, so separate runs get separate folders.
    const fs::path home = fs::temp_directory_path() / fs::unique_path("maruvel-gallery-bench-%%%%");
    fs::create_directories(home / "_res/cache/_pro/Flowers");
    // Writes 500 files of 8 KiB each into the cache folder before any picture is asked for.
    for (int i = 0; i < kCachedPictures; ++i) {
        std::ofstream((home / "_res/cache/_pro/Flowers" / ("p" + std::to_string(i) + ".jpg")).string(),
                      std::ios::binary)
            << std::string(8 * 1024, 'j');
    }
    // The current pref_path is saved here and copied back after the loop.
    char saved[kPrefPathCapacity];
    std::memcpy(saved, pref_path, sizeof saved);
    // pref_path gets the temporary home with a trailing slash, before the resource path is
    // initialised and the shared cache reset.
    std::snprintf(pref_path, sizeof pref_path, "%s/", home.string().c_str());
    __pes_resource_path_init();
    ThumbnailCache::shared().reset();
    int served = 0;
    for (auto _ : state) {
        // served adds up over every iteration, so SetItemsProcessed reports the total.
        ThumbnailQueue queue([&served](int, const std::string&) {
            ++served;
            return true;
        });
        queue.layout.gridWidth = 563;
        for (int i = 0; i < kCachedPictures; ++i)
            queue.createThumbnail("/_pro/Flowers/p" + std::to_string(i) + ".jpg");
        queue.downloadThumbnail();
        // Any picture still queued after downloadThumbnail was not served from the cache.
        if (queue.queuedCount() != 0) state.SkipWithError("a picture was not served from the cache");
    }
    // Restores pref_path, empties the resource path and resets the cache before the folder is
    // removed.
    std::memcpy(pref_path, saved, sizeof saved);
    __pes_resource_path[0] = 0;
    ThumbnailCache::shared().reset();
    fs::remove_all(home);
    state.counters["pictures"] = kCachedPictures;
    state.SetItemsProcessed(served);
}
BENCHMARK(BM_GalleryCachedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
