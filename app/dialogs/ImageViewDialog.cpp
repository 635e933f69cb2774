/*
 * Shows the gallery as a balloon with three columns: the listing's top-level folders, the entries
 * of the chosen folder, and a preview with a Download button. The listing is parsed into jsonFile
 * at namespace scope, so a later dialog of the same kind reuses it without a request. A first-list
 * row fills the second list; a folder row there is entered in place, and a file row fetches its
 * picture, whose arrival shows Download. Downloads from startDownload are kept in a set and
 * cancelled on close and destruction; the design download is not kept and passes its bytes to
 * doImportBuffer.
 */
#include "app/dialogs/ImageViewDialog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/core/GUI_Utils.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "engine/gallery/GalleryListing.h"
#include "app/dialogs/ImageGridViewDialog.h"
#include "engine/design/ImportBuffer.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/UrlEncode.h"
#include "engine/core/wkBuffer.h"

// Point at the newest dialog's second list, picture label and Download button; the destructor
// clears each one only while it still points at that dialog's own widget.
GUI_List* filefolderlist = nullptr;
GUI_Label* _thumbnail_view = nullptr;
GUI_Button* btDownload = nullptr;

namespace {

// Module name passed with this file's error logs.
constexpr char kModule[] = "ImageViewDialog";

// Layout, logical units.
constexpr int kMargin = 14;
constexpr int kGap = 4;
constexpr int kFolderListWidth = 200;
constexpr int kFileListWidth = 250;
constexpr int kPointerSize = 12;
constexpr int kCloseWidth = 40;
constexpr int kCloseHeight = 23;
constexpr int kFolderRowHeight = 40;
constexpr int kFileRowHeight = 36;
constexpr int kPictureY = 120;
constexpr int kPictureFrame = 20;  // around the picture, both ways
constexpr int kPicturePadding = 10;
constexpr int kDownloadY = 200;
constexpr int kCornerRadius = 3;
constexpr int kRowIconInset = 8;
constexpr int kRowTitleGap = 5;

constexpr int kMicroFont = 2;
constexpr int kTitleFont = 1;
constexpr int kIconSize = 1;
constexpr int kCentred = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;

constexpr unsigned short kGlyphFolder = 0xF07B;
constexpr unsigned short kGlyphPictureFile = 0xF1C5;
constexpr unsigned short kGlyphClose = 0xF00D;

constexpr Uint32 kDialogBackground = 0xdbdbdbff;
constexpr Uint32 kFolderListBackground = 0xeef0f4ff;
constexpr Uint32 kListBorder = 0x909090ff;
constexpr Uint32 kRowTitle = 0x2e3133ff;
constexpr Uint32 kFolderTint = 0x58c4f7ff;
constexpr Uint32 kPressed = 0x2d89f9ff;

// The downloader keeps the text after "http://" in a buffer of this size.
constexpr size_t kUrlBufferBytes = 1024;

// The listing, shared by every dialog and kept after the last one is gone.
GalleryListing jsonFile;
const GalleryNode* jsonCurrentDir = nullptr;  // the folder the second list shows
// Server path of the row last opened, shared by every dialog; the constructor resets it to "/kind"
// and downloadDesign reads it.
std::string currentPath;
std::string activePath;
// Thumbnail width copied when a picture download starts; onPicture scales the picture with it.
int _tmbw = 0;

// Null until a listing has been parsed.
const GalleryNode* jsonRoot() { return jsonFile.isLoaded() ? &jsonFile.root() : nullptr; }

// Builds a bordered list whose rows _img_view_drawListCell paints; hovering selects no row and the
// list cannot be dragged.
GUI_List* makeList(GUI_View* parent, int x, int y, int w, int h, int rowHeight, SDL_Color background) {
    auto* list = new GUI_List(parent, nullptr, 0, x, y, w, h, rowHeight, false, nullptr, _img_view_drawListCell,
                              kMicroFont);
    list->setBackgroundColor(background);
    list->setBorder(1);
    list->borderColor = sdl_color(kListBorder);
    list->noHoverSelect = true;
    list->draggable = false;
    return list;
}

}  // namespace

ImageViewDialog::ImageViewDialog(GUI_View* parent, int x, int y, int w, int h, std::string kindName,
                                 int thumbnailWidth, int thumbnailHeight)
    : BalloonDialog(parent, "", x, y, w, h, kPointerSize, BalloonDialog::Left),
      kind(std::move(kindName)),
      thumbWidth(thumbnailWidth) {
    folderIcon = GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphFolder, nullptr, nullptr, cWhite, kIconSize);
    fileIcon = GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphPictureFile, nullptr, nullptr, cWhite, kIconSize);
    draggable = false;
    cornerRadius = kCornerRadius;
    setBackgroundColor(sdl_color(kDialogBackground));
    setLayout(GUI_LayoutAbsolute);

    new GUI_ButtonFontAwesome(this, kGlyphClose, "", w - kMargin - kCloseWidth, kMargin + kGap, kCloseWidth,
                              kCloseHeight, sdl_color(kRowTitle), kCentred, kMicroFont,
                              [this](GUI_ButtonFontAwesome*) { close(); });

    // Both lists start under the close button: 14 + 23 + 8 = 45, so a dialog 500 high gets lists
    // 441 high with a 14 margin below.
    const int listTop = kMargin + kCloseHeight + 2 * kGap;
    const int listHeight = h - listTop - kMargin;
    folderList = makeList(this, kMargin, listTop, kFolderListWidth, listHeight, kFolderRowHeight,
                          sdl_color(kFolderListBackground));
    folderList->onSelect = [this](GUI_List*, const char*, int row) { openFolderListRow(row); };

    // Only logged; the request itself goes to GalleryListingRequestPath(kind) in requestListing.
    const std::string url = "http://" + networkEndpoints.contentServer + "/" + kind + ".json";
    GUI_Log("%s\n", url.c_str());
    currentPath = "/" + kind;

    filefolderlist = makeList(this, kMargin + kFolderListWidth, listTop, kFileListWidth, listHeight, kFileRowHeight,
                              cWhite);
    filefolderlist->onSelect = [this](GUI_List*, const char*, int row) { openFileFolderListRow(row); };
    // fileList and filefolderlist name the same list.
    fileList = filefolderlist;

    const int previewX = kMargin + kFolderListWidth + kFileListWidth;
    // The preview takes the width left after both lists, ending one margin from the right edge.
    auto* preview = new GUI_View(this, "", previewX, listTop, w - 2 * kMargin - kFolderListWidth - kFileListWidth,
                                 listHeight, cWhite);
    preview->setLayout(GUI_LayoutVertical);
    preview->setBorder(1);
    preview->borderColor = sdl_color(kListBorder);
    preview->draggable = false;

    // The picture label is the thumbnail size plus kPictureFrame both ways.
    _thumbnail_view = new GUI_Label(preview, "", 0, kPictureY, thumbnailWidth + kPictureFrame,
                                    thumbnailHeight + kPictureFrame, cBlack, GUI_AlignCenterHorizontal, kTitleFont);
    _thumbnail_view->setPadding(kPicturePadding, 0, kPicturePadding, 0);
    _thumbnail_view->setAlignment(GUI_AlignCenterHorizontal);
    picture = _thumbnail_view;

    btDownload = new GUI_Button(preview, "  Download  ", 0, kDownloadY, 0, 0, cBlack, kCentred, kTitleFont);
    btDownload->setAlignment(GUI_AlignCenterHorizontal);
    btDownload->setBackgroundColor(cWhite);
    btDownload->cornerRadius = kCornerRadius;
    btDownload->setBorder(1);
    btDownload->borderColor = sdl_color(kListBorder);
    btDownload->highlightColor = sdl_color(kPressed);
    // Hidden until onPicture has run for a downloaded picture.
    btDownload->hide();
    btDownload->onClick = [this](GUI_Button*) { downloadDesign(); };
    downloadButton = btDownload;

    isDownloading = false;

    // A listing kept from an earlier dialog of the same kind is used as it is.
    const GalleryNode* root = jsonRoot();
    if (root != nullptr && root->name == kind) {
        showTopFolders();
    } else {
        requestListing();
    }
}

// Cancels first so no completion runs on a half-destroyed dialog, then frees the two icon textures
// the constructor created.
ImageViewDialog::~ImageViewDialog() {
    cancelDownloads();
    if (filefolderlist == fileList) filefolderlist = nullptr;
    if (_thumbnail_view == picture) _thumbnail_view = nullptr;
    if (btDownload == downloadButton) btDownload = nullptr;
    if (folderIcon != nullptr) SDL_DestroyTexture(folderIcon);
    if (fileIcon != nullptr) SDL_DestroyTexture(fileIcon);
}

// The tracked downloads are cancelled before the base class closes the view.
GUI_View* ImageViewDialog::close() {
    cancelDownloads();
    return BalloonDialog::close();
}

void ImageViewDialog::cancelDownloads() {
    // Taken out first: deleting a download runs no completion, but keep the set consistent anyway.
    std::set<GUI_Downloader*> running;
    running.swap(downloads);
    for (GUI_Downloader* download : running) GUI_CancelDownload(download);
}

// The download joins the set before it starts, so cancelDownloads can reach it; the completion
// leaves the set and then calls the member completion on this dialog, which is why the dialog
// cancels the set before it goes away.
GUI_Downloader* ImageViewDialog::startDownload(const std::string& path,
                                               void (ImageViewDialog::*completion)(GUI_Downloader*)) {
    auto* download = new GUI_Downloader();
    downloads.insert(download);
    download->downloadFile(networkEndpoints.contentServer.c_str(), networkEndpoints.contentPort, path.c_str(),
                           [this, completion](GUI_Downloader* done) {
                               downloads.erase(done);
                               (this->*completion)(done);
                           });
    return download;
}

void ImageViewDialog::requestListing() { startDownload(GalleryListingRequestPath(kind), &ImageViewDialog::onListing); }

// On an error or an empty answer the existing listing and lists stay as they are.
void ImageViewDialog::onListing(GUI_Downloader* download) {
    if (download->error || download->count == 0) {
        GUI_LogError(kModule, "no listing for %s", kind.c_str());
        return;
    }
    // The second list's folder lives in the tree about to be replaced.
    jsonCurrentDir = nullptr;
    if (!jsonFile.parse(reinterpret_cast<const char*>(download->buffer), static_cast<size_t>(download->count),
                        kind)) {
        // jsonCurrentDir is already null here, so a failed parse leaves no folder pointer into the
        // old tree.
        return;
    }
    showTopFolders();
}

// Lists only folders. Each row's path is "/kind/name", and folderRowNodes keeps the node's
// position for that row so openFolderListRow can find it again with GalleryChildAt. The name is
// logged as a JSON string.
void ImageViewDialog::showTopFolders() {
    folderList->deleteAll();
    folderRowNodes.clear();
    for (const GalleryNode& node : jsonFile.root().children) {
        if (!node.isFolder) continue;
        GUI_LogNotice("") << nlohmann::json(node.name).dump();
        addRow(folderList, node.name, "/" + kind + "/" + node.name, true);
        folderRowNodes.push_back(node.position);
    }
}

GUI_ListCell* ImageViewDialog::addRow(GUI_List* list, const std::string& name, const std::string& path,
                                      bool isFolder) {
    GUI_ListCell* cell = list->addCell(name.c_str());
    if (cell == nullptr) return nullptr;
    const int s = GUI_scale;
    cell->titleAlign = GUI_AlignFree;
    cell->titleColor = sdl_color(kRowTitle);
    cell->setBackgroundColor(list == folderList ? sdl_color(kFolderListBackground) : cWhite);
    cell->setBorder(0);
    cell->setIcon(isFolder ? folderIcon : fileIcon, true);
    cell->iconColor = isFolder ? sdl_color(kFolderTint) : sdl_color(kRowTitle);
    cell->iconRect.x = kRowIconInset * s;
    // Icon and title are centred vertically: a 40-pixel row with a 16-pixel icon puts the icon at
    // y 12.
    cell->iconRect.y = (cell->area.h - cell->iconRect.h) / 2;
    cell->titleRect.x = cell->iconRect.x + cell->iconRect.w + kRowTitleGap * s;
    cell->titleRect.y = (cell->area.h - cell->titleRect.h) / 2;
    // openFolderListRow and openFileFolderListRow read the row's server path back from here.
    cell->userData = path;
    return cell;
}

// Adds folders and files alike; their paths build on currentPath, so it must already hold this
// folder's path.
void ImageViewDialog::showFolderEntries(const GalleryNode& folder) {
    for (const GalleryNode& node : folder.children) {
        addRow(fileList, node.name, currentPath + "/" + node.name, node.isFolder);
        fileRowNodes.push_back(node.position);
    }
}

void ImageViewDialog::openFolderListRow(int row) {
    GUI_ListCell* cell = folderList->getCellAtIndex(row);
    if (cell == nullptr || row >= static_cast<int>(folderRowNodes.size())) return;
    fileList->deleteAll();
    fileRowNodes.clear();
    // currentPath is set before the entries are listed, because showFolderEntries builds their
    // paths from it.
    currentPath = cell->userData;
    const GalleryNode* root = jsonRoot();
    jsonCurrentDir = root != nullptr ? GalleryChildAt(*root, folderRowNodes[static_cast<size_t>(row)]) : nullptr;
    // An unknown position or a non-folder leaves the second list empty and no current folder.
    if (jsonCurrentDir == nullptr || !jsonCurrentDir->isFolder) {
        jsonCurrentDir = nullptr;
        return;
    }
    showFolderEntries(*jsonCurrentDir);
}

void ImageViewDialog::openFileFolderListRow(int row) {
    GUI_ListCell* cell = fileList->getCellAtIndex(row);
    if (cell == nullptr || row >= static_cast<int>(fileRowNodes.size())) return;
    // Set for file rows too: it is the path downloadDesign later requests.
    currentPath = cell->userData;
    GUI_Log("Path: %s\n", currentPath.c_str());
    const GalleryNode* node =
        jsonCurrentDir != nullptr ? GalleryChildAt(*jsonCurrentDir, fileRowNodes[static_cast<size_t>(row)]) : nullptr;
    if (node == nullptr) return;
    if (node->isFolder) {
        // Entered in place: the way back up is a row of the first list.
        jsonCurrentDir = node;
        fileList->deleteAll();
        fileRowNodes.clear();
        showFolderEntries(*node);
        return;
    }
    GUI_LogNotice("Loading Image") << currentPath;
    GUI_Log("Download File: %s\n", currentPath.c_str());
    _tmbw = thumbWidth;
    startDownload(currentPath, &ImageViewDialog::onPicture);
}

void ImageViewDialog::onPicture(GUI_Downloader* download) {
    const int received = download->error ? 0 : download->count;
    GUI_Log("in callback (%i)\n", received);
    if (received == 0) return;

    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface =
            GUI_DecodePicture(reinterpret_cast<const unsigned char*>(download->buffer), static_cast<size_t>(received))) {
        texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) GUI_LogError(kModule, "Load Image (EMB) fail");

    // A picture that fails to decode leaves the label empty, yet the Download button is still
    // shown below.
    picture->setIcon(nullptr);
    if (texture != nullptr) {
        picture->setIcon(texture, false);
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // The longer side becomes the thumbnail width, up or down.
        const float factor = static_cast<float>(_tmbw * GUI_scale) / static_cast<float>(std::max(width, height));
        picture->iconRect.w = static_cast<unsigned short>(static_cast<int>(static_cast<float>(width) * factor));
        picture->iconRect.h = static_cast<unsigned short>(static_cast<int>(static_cast<float>(height) * factor));
        picture->iconRect.x = static_cast<short>((picture->area.w - picture->iconRect.w) / 2);
        picture->iconRect.y = static_cast<short>((picture->area.h - picture->iconRect.h) / 2);
    }
    downloadButton->show();
}

// isDownloading stops a second request; the dialog closes first, cancelling its own tracked
// downloads, before this one starts.
void ImageViewDialog::downloadDesign() {
    if (isDownloading) return;
    isDownloading = true;
    close();

    activePath = currentPath;
    const std::string host = networkEndpoints.contentServer;
    const std::string path = GalleryDesignPath(kind, activePath);
    GUI_Log("Download: %s\n", ("http://" + host + path).c_str());
    const std::string requestPath = url_encode(path);
    // Host and encoded path together must stay under kUrlBufferBytes: a 20-byte host with a
    // 1004-byte path is refused and only logged.
    if (host.size() + requestPath.size() >= kUrlBufferBytes) {
        GUI_LogError(kModule, "design URL longer than %d bytes: not requested", static_cast<int>(kUrlBufferBytes - 1));
        return;
    }
    // Not the dialog's: it runs to its end after the dialog is gone.
    auto* download = new GUI_Downloader();
    // The completion captures nothing, so it touches nothing of the closed dialog.
    download->downloadFile(host.c_str(), networkEndpoints.contentPort, requestPath.c_str(), [](GUI_Downloader* done) {
        GUI_Log("in callback (%i)\n", done->count);
        // A download cut short holds part of a design: nothing of it is imported.
        if (done->error || done->count == 0) return;
        wkBuffer buffer(reinterpret_cast<const char*>(done->buffer), static_cast<size_t>(done->count));
        if (buffer.size() > 0) doImportBuffer(buffer);
    });
}
