#pragma once
// The folder tree of an online gallery: one JSON listing per content kind
// ("/" + kind + ".json" on the content server), its checked tree, and the
// data side of the gallery's two folder lists.
//
// Every name is checked before it becomes part of a path or URL: 1 to 255
// bytes of UTF-8 without '/', '\', NUL or control bytes, not "." or "..".
// A bad node is skipped (and logged); the tree is cut at 32 levels and
// 100,000 nodes.
#include <functional>
#include <string>
#include <vector>

class GUI_Downloader;

constexpr int kGalleryMaxDepth = 32;
constexpr int kGalleryMaxNodes = 100000;

struct GalleryNode {
    std::string name;  // the root's as the listing gives it, unchecked (used in no path)
    bool isFolder = false;
    int position = 0;  // place in the parent's "contents": the row tag
    std::vector<GalleryNode> children;
};

// One row of a folder list: the folder's name, tag and server path.
struct GalleryFolderRow {
    std::string name;
    int tag = 0;
    std::string path;
};

// What opening a folder shows.
struct GalleryFolderView {
    std::vector<GalleryFolderRow> folders;  // rows of the second list when it is replaced
    bool replacesFolderList = false;        // the second list shows `folders` now
    std::vector<std::string> files;         // server paths of the pictures, in order
};

bool GalleryIsListingName(const std::string& name);
// The request path of a kind's listing, percent-encoded.
std::string GalleryListingRequestPath(const std::string& kind);

class GalleryListing {
public:
    GalleryListing() = default;
    // The current folder points into the tree: no copies.
    GalleryListing(const GalleryListing&) = delete;
    GalleryListing& operator=(const GalleryListing&) = delete;

    // Parses a listing (up to its first NUL byte); false means "no listing".
    bool parse(const char* text, size_t length, const std::string& kind);

    const GalleryNode& root() const { return rootNode; }
    const std::string& rootPath() const { return kindPath; }
    bool isLoaded() const { return loaded; }
    int nodeCount() const { return nodes; }

    // Rows of the first list: the root's folders (files there are not shown).
    std::vector<GalleryFolderRow> topFolders() const;

    // Opens a row of the first list: its sub-folders replace the second list.
    bool enterFolderList(const GalleryFolderRow& row, GalleryFolderView& view);
    // Opens a row of the second list: a folder with sub-folders becomes the current one.
    bool enterFileFolderList(const GalleryFolderRow& row, GalleryFolderView& view);

    const std::string& currentPath() const { return current; }
    // The folder whose sub-folders the second list shows.
    const GalleryNode* currentFolder() const { return currentDir; }
    // Makes a folder of this listing the one the second list shows (a search hit).
    void setCurrentFolder(const GalleryNode& folder, const std::string& path);

private:
    bool readNode(const void* json, int depth, GalleryNode& node);
    static void showFolder(const GalleryNode& folder, const std::string& path, GalleryFolderView& view,
                           bool folderRowsReplaceList);

    GalleryNode rootNode;
    std::string kindPath;
    std::string current;
    const GalleryNode* currentDir = nullptr;
    int nodes = 0;
    bool loaded = false;
};

// The child at a position of the parent's "contents" (a row's node), or null.
const GalleryNode* GalleryChildAt(const GalleryNode& parent, int position);

// True when the node holds at least one file.
bool contentsFile(const GalleryNode& node);

// Where the designs behind a kind's thumbnails lie on the content server,
// and the ending that takes the place of ".jpg" in their names.
struct GalleryDesignFolder {
    const char* folder;
    const char* ending;
};
GalleryDesignFolder GalleryDesignFolderOf(const std::string& kind);
// The server path of the design behind a thumbnail of `kind` (not encoded):
// the thumbnail's path below the kind's root, moved below the design folder,
// every ".jpg" replaced by the kind's ending.
std::string GalleryDesignPath(const std::string& kind, const std::string& thumbnailPath);

// Fetches a kind's listing from the content server. `done` runs once with
// the listing, or with none (error reply, cut, not JSON, no root folder,
// or a request that could not start); the dialog then enables Close.
// Destroying the loader cancels the download without a callback.
class GalleryListingLoader {
public:
    GalleryListingLoader() = default;
    ~GalleryListingLoader();
    GalleryListingLoader(const GalleryListingLoader&) = delete;
    GalleryListingLoader& operator=(const GalleryListingLoader&) = delete;

    void request(const std::string& kind, std::function<void(GalleryListing* listing)> done);
    // Stops a running request; its callback never runs.
    void cancel();
    bool isRunning() const { return download != nullptr; }

private:
    GUI_Downloader* download = nullptr;
    GalleryListing listing;
};
