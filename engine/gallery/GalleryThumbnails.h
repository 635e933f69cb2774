#pragma once
// The data side of the gallery's thumbnail grid: where each cell goes, and
// the queue that brings the pictures one at a time, from the cache when
// they are there, else from the content server (30 s limit, three
// attempts), discarding answers that belong to an earlier filling of the
// grid. Decoding a picture is the toolkit's (SDL2_image): the queue hands
// the local file to `loadPicture`, and a picture counts as loaded only when
// that succeeds. The queue owns its downloads and cancels them when it goes.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

class GUI_Downloader;

constexpr int kThumbnailAttempts = 3;
constexpr int kThumbnailTimeoutSeconds = 30;
constexpr long long kThumbnailMaxBytes = 4ll * 1024 * 1024;

// One cell of the grid, or one picture still to fetch.
struct ThumbnailGrid {
    std::string path;  // server path of the picture
    int index = 0;     // the cell's position in the grid
    int retries = 0;   // further attempts after a failure (queue entries)
    int x = 0, y = 0;  // the cell's top-left corner, logical units, before scrolling
};

// Cell geometry of the grid (logical units).
struct GalleryGridLayout {
    static constexpr int kGridMargin = 1;
    static constexpr int kGridOriginX = 2;
    static constexpr int kGridOriginY = 2;
    static constexpr int kColumns = 4;
    static constexpr int kSpacing = 10;
    static constexpr int kScrollBarWidth = 15;
    static constexpr int kPicturePadding = 4;  // between a picture and its cell's edge

    // The grid of a gallery dialog `dialogWidth` wide.
    static int gridWidthFor(int dialogWidth) { return dialogWidth - 461; }

    int gridWidth = 0;
    int textHeight = 0;  // the label's height under a cell
    int cellSize = 0;
    int rowHeight = 0;
    int thumbnailSize = 0;

    // Places cell n and updates the sizes.
    void place(int n, int& x, int& y);
    // Content height (logical) with n cells.
    int contentHeight(int cells) const;
    // A w × h picture scaled to fit the thumbnail square at `scale` physical pixels per unit.
    void scaledSize(int w, int h, float scale, int& outW, int& outH) const;
};

class ThumbnailQueue {
public:
    using PictureLoader = std::function<bool(int index, const std::string& localFile)>;

    explicit ThumbnailQueue(PictureLoader loadPicture);
    ~ThumbnailQueue();
    ThumbnailQueue(const ThumbnailQueue&) = delete;
    ThumbnailQueue& operator=(const ThumbnailQueue&) = delete;

    // Adds a cell for the picture and queues it; starts nothing.
    const ThumbnailGrid& createThumbnail(const std::string& path);
    // Serves the queue's head from the cache or starts its download.
    void downloadThumbnail();
    // A fresh copy of the picture's cache file ("Thumbnail.<ext>" in the
    // resource folder), or "" without one or for another kind of file.
    std::string checkCacheFile(const std::string& path);
    // Empties the grid records and the queue; running downloads are left
    // to end, and their answers are discarded as stale.
    void clearThumbnailList();
    // Stops every running download; no answer of theirs arrives.
    void cancelDownloads();

    const ThumbnailGrid* getThumbnailGridAtIndex(int index) const;
    std::string getThumbnailPathAtIndex(int index) const;
    size_t cellCount() const { return thumbnailList.size(); }
    size_t queuedCount() const { return downloadQueue.size(); }
    size_t runningDownloads() const { return downloads.size(); }
    // A download could not start: nothing more is fetched until the grid is filled anew.
    bool isStopped() const { return stopped; }

    GalleryGridLayout layout;

private:
    void onComplete(GUI_Downloader* download);
    bool serveFromCache(const ThumbnailGrid& head);

    PictureLoader loadPicture;
    std::vector<ThumbnailGrid> thumbnailList;
    std::deque<ThumbnailGrid> downloadQueue;
    std::set<GUI_Downloader*> downloads;
    bool stopped = false;
};
