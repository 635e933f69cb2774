/*
 * Lays out the thumbnail grid and fetches its pictures one at a time. createThumbnail records a
 * cell and queues a fetch. downloadThumbnail serves every cached picture at the head of the queue,
 * then starts a download for the first miss straight into that picture's cache file. onComplete
 * checks that the answer still matches the head, records the file in the cache, loads it, then
 * calls downloadThumbnail again, so the queue drains as a chain of single downloads. Running
 * downloads are kept in a set so that cancelDownloads and the destructor can stop them.
 */
#include "engine/gallery/GalleryThumbnails.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/gallery/ThumbnailCache.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "engine/net/UrlEncode.h"

namespace {

constexpr char kModule[] = "ImageGridViewDialog";

// Only picture files are copied out of the cache for loading.
bool isPictureExtension(std::string extension) {
    // The comparison ignores case, so "JPG" and "Jpeg" both pass.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "jpg" || extension == "jpeg" || extension == "png" || extension == "bmp" ||
           extension == "gif";
}

}  // namespace

void GalleryGridLayout::place(int n, int& x, int& y) {
    // The sizes are recomputed on every call, and contentHeight and scaledSize use the values from
    // the last place. With gridWidth 600: (600-1-30-1-15-1)/4 = 138 per cell.
    cellSize =
        (gridWidth - kGridMargin - kSpacing * (kColumns - 1) - kGridMargin - kScrollBarWidth - 1) / kColumns;
    // With cellSize 138 and textHeight 16, rows are 138+16+7+10 = 171 apart and thumbnails are
    // 138-8 = 130 wide.
    rowHeight = cellSize + textHeight + 7 + kSpacing;
    thumbnailSize = cellSize - 2 * kPicturePadding;
    // In four columns, cell 5 sits in column 1 of row 1: x = 2+148 = 150 and y = 2+171 = 173.
    x = kGridOriginX + (n % kColumns) * (cellSize + kSpacing);
    y = kGridOriginY + (n / kColumns) * rowHeight;
}

int GalleryGridLayout::contentHeight(int cells) const {
    if (cells <= 0) return 0;
    // The row count is rounded up: 5 cells make 2 rows, giving 2+2*171 = 344 with the sizes above.
    return kGridOriginY + ((cells - 1) / kColumns + 1) * rowHeight;
}

void GalleryGridLayout::scaledSize(int w, int h, float scale, int& outW, int& outH) const {
    const int longest = std::max(w, h);
    if (longest <= 0) {
        outW = outH = 0;
        return;
    }
    // The longer side becomes thumbnailSize*scale: a 400x200 picture at scale 2 with size 130
    // gives 260x130, truncated toward zero.
    const double k = static_cast<double>(thumbnailSize) * scale / longest;
    outW = static_cast<int>(w * k);
    outH = static_cast<int>(h * k);
}

ThumbnailQueue::ThumbnailQueue(PictureLoader loadPicture) : loadPicture(std::move(loadPicture)) {}

ThumbnailQueue::~ThumbnailQueue() { cancelDownloads(); }

void ThumbnailQueue::cancelDownloads() {
    for (GUI_Downloader* download : downloads) GUI_CancelDownload(download);
    downloads.clear();
}

const ThumbnailGrid& ThumbnailQueue::createThumbnail(const std::string& path) {
    ThumbnailGrid cell;
    cell.path = path;
    cell.index = static_cast<int>(thumbnailList.size());
    layout.place(cell.index, cell.x, cell.y);
    thumbnailList.push_back(cell);
    ThumbnailGrid entry;
    entry.path = path;
    entry.index = cell.index;
    // retries counts the attempts after the first, so three attempts start at 2.
    entry.retries = kThumbnailAttempts - 1;
    downloadQueue.push_back(entry);
    // The reference points into the vector and is valid only until the next createThumbnail or
    // clear.
    return thumbnailList.back();
}

void ThumbnailQueue::clearThumbnailList() {
    thumbnailList.clear();
    downloadQueue.clear();
    // Emptying the queue is what makes late answers stale, and it also lifts a stop.
    stopped = false;
}

const ThumbnailGrid* ThumbnailQueue::getThumbnailGridAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(thumbnailList.size())) return nullptr;
    return &thumbnailList[static_cast<size_t>(index)];
}

std::string ThumbnailQueue::getThumbnailPathAtIndex(int index) const {
    const ThumbnailGrid* cell = getThumbnailGridAtIndex(index);
    return cell ? cell->path : std::string();
}

std::string ThumbnailQueue::checkCacheFile(const std::string& path) {
    std::string cacheFile;
    if (!ThumbnailCache::shared().fileFor(path, cacheFile) || !wkFile::doesFileExist(cacheFile, false))
        return "";
    const std::string extension = wkFilePath::getFileExt(cacheFile);
    if (!isPictureExtension(extension)) {
        GUI_LogWarning(kModule, "not a picture: %s", path.c_str());
        return "";
    }
    // Every call copies to the same name for a given extension, so the loader must use the file
    // before the next call overwrites it.
    const std::string copy = getPESResourcePath() + "Thumbnail." + extension;
    if (!wkFile::copyFromTo(cacheFile, copy, false, true)) return "";
    // Marks the cache file as just used, so eviction keeps it longer.
    ThumbnailCache::shared().touch(cacheFile);
    return copy;
}

bool ThumbnailQueue::serveFromCache(const ThumbnailGrid& head) {
    const std::string local = checkCacheFile(head.path);
    return !local.empty() && loadPicture && loadPicture(head.index, local);
}

void ThumbnailQueue::downloadThumbnail() {
    // Cached pictures are all shown within this one call.
    while (!downloadQueue.empty() && serveFromCache(downloadQueue.front())) {
        downloadQueue.pop_front();
    }
    // A stop blocks only new downloads; the cached pictures above are still shown.
    if (downloadQueue.empty() || stopped) return;
    const ThumbnailGrid& head = downloadQueue.front();
    std::string cacheFile;
    // A path the cache cannot place under its folder is dropped, and the next queue entry is
    // tried.
    if (!ThumbnailCache::shared().fileFor(head.path, cacheFile)) {
        GUI_LogError(kModule, "refused picture path %s", head.path.c_str());
        downloadQueue.pop_front();
        downloadThumbnail();
        return;
    }
    GUI_LogNotice(kModule, "Downloading %s", head.path.c_str());
    auto* download = new GUI_Downloader();
    download->timeout = kThumbnailTimeoutSeconds;
    download->tag = head.index;
    // The reply is written straight into the cache file that later reads use.
    download->savePath = cacheFile;
    download->maxBytes = kThumbnailMaxBytes;
    downloads.insert(download);
    download->downloadFile(networkEndpoints.contentServer.c_str(), networkEndpoints.contentPort,
                           url_encode(head.path).c_str(), [this](GUI_Downloader* done) { onComplete(done); });
}

void ThumbnailQueue::onComplete(GUI_Downloader* download) {
    downloads.erase(download);
    GUI_LogNotice(kModule, "http_count %i", download->count);
    if (downloadQueue.empty()) {
        GUI_LogNotice(kModule, "Canceled!");
        return;
    }
    ThumbnailGrid& head = downloadQueue.front();
    // The answer is used only if both the cell at its tag and the queue head hold the path it
    // fetched; after a clear and refill, the same index can hold another picture.
    const std::string requested = getThumbnailPathAtIndex(download->tag);
    if (requested.empty() || url_encode(requested) != download->path ||
        url_encode(head.path) != download->path || head.index != download->tag) {
        GUI_LogNotice(kModule, "Canceled!");
        return;
    }
    // A download that never started halts the chain, and its entry stays queued.
    if (download->startFailed) {
        GUI_LogError(kModule, "stopped: %s", download->errorText.c_str());
        stopped = true;
        return;
    }
    bool loaded = false;
    if (!download->error && download->count > 0) {
        ThumbnailCache::shared().added(download->savePath);
        loaded = serveFromCache(head);
    }
    // Starting from retries 2, a failure leaves 1, a second leaves 0, and the third failure sees 0
    // and pops the entry.
    const int left = head.retries;
    if (!loaded) {
        GUI_LogNotice(kModule, "Failed! Retry left %i", left);
        if (left > 0) head.retries = left - 1;
    }
    if (loaded || left == 0) downloadQueue.pop_front();
    // Continues the chain, either with the same head for a retry or with the next entry.
    downloadThumbnail();
}
