// The gallery dialog's widgets, folder lists, thumbnail cells and the
// design download. Scrolling and search live in their own files.
#include "app/dialogs/ImageGridViewDialog.h"

#include <SDL_image.h>
#include <SDL_render.h>
#include <SDL_ttf.h>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/ImportBuffer.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/UrlEncode.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Tag passed with every GUI_LogNotice message written from this file.
constexpr char kModule[] = "ImageGridViewDialog";

constexpr unsigned kDialogBackground = 0xDBDBDBFF;
constexpr int kDialogCornerRadius = 3;  // logical
constexpr unsigned kButtonGlyphColour = 0x2E3133FF;
constexpr int kButtonAlignment = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
constexpr int kButtonFontSize = 2;
constexpr int kSearchGap = 8;  // logical, between Cloud Download and the search box
constexpr unsigned kSearchBorder = 0xA0A0A0FF;
constexpr int kSearchCornerRadius = 5;  // logical
constexpr unsigned kListBorder = 0x909090FF;
constexpr unsigned kFolderListBackground = 0xEEF0F4FF;
constexpr int kFolderRowHeight = 40;     // logical
constexpr int kSubFolderRowHeight = 36;  // logical
constexpr unsigned kRowTitleColour = 0x2E3133FF;
constexpr unsigned kFolderIconTint = 0x58C4F7FF;
constexpr int kRowIconX = 8;       // logical, from the row's left edge
constexpr int kRowTitleGap = 5;    // logical, between icon and title
constexpr unsigned kSelectedBand = 0xD5DAE3FF;
// Example: a selected cell 80 high at scale 2 gets a band 16 below its top and 48 high.
constexpr int kSelectedBandInset = 8;  // logical, above and below the band
constexpr unsigned kCellBorder = 0x909090FF;
constexpr int kCellCornerRadius = 7;  // logical
constexpr unsigned kCellHighlight = 0x2D89F9FF;

constexpr unsigned short kGlyphFolder = 0xF07B;
constexpr unsigned short kGlyphCloudDownload = 0xF0ED;
constexpr unsigned short kGlyphSearch = 0xF002;
constexpr unsigned short kGlyphClose = 0xF00D;

// The design download belongs to no dialog: it imports after the dialog is gone.
void designCompletion(GUI_Downloader* download) {
    GUI_LogNotice(kModule, "http_count %i", download->count);
    // Only a complete reply is a design: an error page or a cut-off body
    // would import as garbage or not at all.
    if (download->count != 0 && !download->error) {
        // The reply bytes are wrapped with their byte count. A buffer that still comes out empty
        // counts as a failure and falls through to the log line below.
        wkBuffer buffer(reinterpret_cast<const char*>(download->buffer), static_cast<size_t>(download->count));
        if (buffer.size() != 0) {
            doImportBuffer(buffer);
            return;
        }
    }
    // Failures are only logged; nothing is shown on screen, and the dialog is already closed by
    // now.
    GUI_LogNotice(kModule, "Failed!");
}

// The toolbar buttons all share size, glyph colour, alignment and font. Each starts disabled, so
// none can be pressed before onListing, a selection or clearThumbnailView decides.
GUI_ButtonFontAwesome* iconButton(GUI_View* parent, unsigned short glyph, int x, int y, const char* tip) {
    auto* button = new GUI_ButtonFontAwesome(parent, glyph, "", x, y, ImageGridViewDialog::kButtonWidth,
                                             ImageGridViewDialog::kButtonHeight, sdl_color(kButtonGlyphColour),
                                             kButtonAlignment, kButtonFontSize);
    button->disable();
    button->setToolTip(tip);
    return button;
}

}  // namespace

// Logs its inputs, then replaces each occurrence left to right. The next search starts past the
// inserted replacement, so the replacement itself is never searched again: "aa" with "a" to "aa"
// goes 0 to "aaa", then from 2 to "aaaa", then from 4 finds nothing. An empty search returns at
// once, because it would match at every position.
void doReplaceAll(std::string& text, std::string search, std::string replacement) {
    GUI_Log("String: %s\n", text.c_str());
    GUI_Log("search: >%s<\n", search.c_str());
    GUI_Log("replace: >%s<\n", replacement.c_str());
    if (search.empty()) return;
    for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
}

// The draw callback for both folder lists. The cell sits on the list's pad, so the list is two
// parents up. Only the row whose index equals selectedIndex gets the band. Icon and title are then
// drawn with their colours applied as a colour mod.
void _img_view_drawListCell(GUI_ListCell* cell) {
    const int s = GUI_scale;
    // Rows live on the list's scrolling pad.
    auto* list = cell->parent != nullptr ? dynamic_cast<GUI_List*>(cell->parent->parent) : nullptr;
    if (list != nullptr && list->selectedIndex >= 0 && list->getCellIndex(cell) == list->selectedIndex) {
        GUI_FillRect(0, kSelectedBandInset * s, cell->area.w, cell->area.h - 2 * kSelectedBandInset * s,
                     sdl_color(kSelectedBand));
    }
    if (cell->icon != nullptr) {
        SDL_SetTextureColorMod(cell->icon, cell->iconColor.r, cell->iconColor.g, cell->iconColor.b);
        SDL_RenderCopy(GUI_renderer, cell->icon, nullptr, &cell->iconRect);
    }
    if (cell->titleTexture != nullptr) {
        SDL_SetTextureColorMod(cell->titleTexture, cell->titleColor.r, cell->titleColor.g, cell->titleColor.b);
        SDL_RenderCopy(GUI_renderer, cell->titleTexture, nullptr, &cell->titleRect);
    }
}

// The two unnamed ints are ignored. The root path is the kind with a leading slash, so "flowers"
// gives "/flowers", and browsing starts there. The thumbnail grid reports each finished thumbnail
// file to updateThumbnail by its cell index.
ImageGridViewDialog::ImageGridViewDialog(GUI_View* parent, int x, int y, int w, int h, std::string kindName, int,
                                         int)
    : BalloonDialog(parent, "", x, y, w, h, kPointerSize, BalloonDialog::Left),
      kind(std::move(kindName)),
      rootPath("/" + kind),
      currentPath(rootPath),
      thumbnails([this](int index, const std::string& localFile) { return updateThumbnail(index, localFile); }) {
    // One folder texture is shared by every folder row in both lists, and the destructor destroys
    // it.
    folderIcon = GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphFolder, nullptr, nullptr, cWhite, 1);
    draggable = false;
    cornerRadius = kDialogCornerRadius;
    setBackgroundColor(sdl_color(kDialogBackground));
    setLayout(GUI_LayoutAbsolute);
    clearSearchItem("");
    buildWidgets(w, h);
    // Requested last: onListing enables btClose and fills folderList, so every widget must exist
    // before a reply can arrive.
    listingLoader.request(kind, [this](GalleryListing* arrived) { onListing(arrived); });
}

void ImageGridViewDialog::buildWidgets(int w, int h) {
    const int s = GUI_scale;
    const int m = kMargin;
    const int gridWidth = GalleryGridLayout::gridWidthFor(w);
    thumbnails.layout.gridWidth = gridWidth;
    thumbnails.layout.textHeight = textHeight();

    // The toolbar starts one unit right of the grid's left edge, past both folder lists.
    const int buttonsX = m + kFolderListWidth + kSubFolderListWidth + 1;
    const int buttonsY = m + kGap;
    btCloudDownload = iconButton(this, kGlyphCloudDownload, buttonsX, buttonsY, "Cloud Download");
    btCloudDownload->onClick = [this](GUI_ButtonFontAwesome*) { downloadDesign(); };

    const int searchX = buttonsX + kButtonWidth + kSearchGap;
    // The search box fills the space left in the grid's width after the gaps, the Cloud Download
    // button and four button widths. With gridWidth 600 and buttons 30 wide it is 600 - 8 - 30 -
    // 120 - 8 = 434.
    const int searchWidth = gridWidth - kSearchGap - kButtonWidth - 4 * kButtonWidth - kSearchGap;
    tbSearch = new GUI_EditText(this, LSTR("Enter text to search").c_str(), searchX, buttonsY, searchWidth,
                                kButtonHeight, cBlack, GUI_AlignCenterVertical, 0);
    tbSearch->cornerRadius = kSearchCornerRadius;
    tbSearch->setBorder(1);
    tbSearch->borderColor = sdl_color(kSearchBorder);
    tbSearch->disable();
    tbSearch->onReturn = [this](GUI_EditText* box) {
        box->killFocus();
        search(box->title);
    };

    btSearch = iconButton(this, kGlyphSearch, searchX + searchWidth, buttonsY, "Search");
    btSearch->onClick = [this](GUI_ButtonFontAwesome*) { search(tbSearch->title); };

    btClose = iconButton(this, kGlyphClose, w - kButtonWidth - m, buttonsY, "Close");
    // The cells are removed first. close then cancels the listing and thumbnail downloads.
    btClose->onClick = [this](GUI_ButtonFontAwesome*) {
        clearThumbnailView();
        close();
    };

    // The lists and grid start below the button row, with one gap above and one below it, and run
    // down to the bottom margin.
    const int listTop = m + kButtonHeight + 2 * kGap;
    const int listHeight = h - listTop - m;
    // Both folder lists are built alike. A row choice calls the given member with the row index,
    // which indexes the rows vector filled next to that list.
    auto makeList = [&](int listX, int width, int rowHeight, SDL_Color background, void (ImageGridViewDialog::*open)(int)) {
        auto* list = new GUI_List(this, nullptr, 0, listX, listTop, width, listHeight, rowHeight, false,
                                  [this, open](GUI_List*, const char*, int row) { (this->*open)(row); },
                                  _img_view_drawListCell, 2);
        list->setBackgroundColor(background);
        list->borderColor = sdl_color(kListBorder);
        list->noHoverSelect = true;  // a press holds the pointer; the chosen row stays marked
        list->draggable = false;
        return list;
    };
    folderList = makeList(m, kFolderListWidth, kFolderRowHeight, sdl_color(kFolderListBackground),
                          &ImageGridViewDialog::enterFolderList);
    fileFolderList = makeList(m + kFolderListWidth, kSubFolderListWidth, kSubFolderRowHeight, cWhite,
                              &ImageGridViewDialog::enterFileFolderList);

    // The grid sits right of both lists with the same top and height. Its events go to
    // handleGridEvent.
    gridView = new GUI_View(this, "Thumbnails", m + kFolderListWidth + kSubFolderListWidth, listTop, gridWidth,
                            listHeight, cWhite);
    gridView->setLayout(GUI_LayoutAbsolute);
    gridView->draggable = false;
    gridView->setBorder(1);
    gridView->borderColor = sdl_color(kListBorder);
    gridView->setEventHandler([this](GUI_View*, SDL_Event* event) { return handleGridEvent(event); });

    // The scroll figures are physical pixels (times GUI_scale), while cell positions stay logical.
    // visibleHeight leaves out the grid's one-unit border at top and bottom, so a 400 list at
    // scale 2 gives 796.
    trackWidth = GalleryGridLayout::kScrollBarWidth * s;
    scrollBarWidth = GalleryGridLayout::kScrollBarWidth * s;
    thumbWidth = trackWidth - 2 * s;
    visibleHeight = (listHeight - 2) * s;
    gridTop = listTop * s;
    thumbColor = sdl_color(0xC0C0C0FF);
    trackColor = sdl_color(0xF0F0F0FF);
    thumbActiveColor = sdl_color(0xA0A0A0FF);
    pageColor = sdl_color(0xE0E0E0FF);
    resetScroll();
}

ImageGridViewDialog::~ImageGridViewDialog() {
    // Downloads are cancelled before the cells go, so no finished thumbnail reaches a cell being
    // destroyed.
    cancelDownloads();
    clearThumbnailView();
    searchItems.clear();
    if (folderIcon != nullptr) SDL_DestroyTexture(folderIcon);
    folderIcon = nullptr;
    // A capture still held by the grid is dropped, so the global does not keep pointing at a
    // destroyed view.
    if (GUI_mouseCapturedWindow == gridView) GUI_mouseCapturedWindow = nullptr;
}

GUI_View* ImageGridViewDialog::close() {
    // Only the listing and thumbnail downloads are cancelled. The design download is a separate
    // downloader started after close.
    cancelDownloads();
    return BalloonDialog::close();
}

void ImageGridViewDialog::cancelDownloads() {
    listingLoader.cancel();
    thumbnails.cancelDownloads();
}

size_t ImageGridViewDialog::runningDownloads() const {
    // Counts the running thumbnail downloads, plus one while the listing is still loading.
    return thumbnails.runningDownloads() + (listingLoader.isRunning() ? 1 : 0);
}

// Measures "Text" in font 2, converts it to logical units and adds a quarter for spacing. A font
// 32 physical pixels high at scale 2 gives 16 + 4 = 20.
int ImageGridViewDialog::textHeight() const {
    int w = 0;
    int h = 0;
    if (GUI_fonts[2] != nullptr) TTF_SizeUTF8(GUI_fonts[2], "Text", &w, &h);
    h /= GUI_scale;  // the font opens at the physical size
    return h + static_cast<int>(h * 0.25);
}

// Listing and folder lists.

void ImageGridViewDialog::onListing(GalleryListing* arrived) {
    // Close must work whatever came back: the main window's input is held
    // while the dialog is open.
    btClose->enable();
    // With no listing, only Close works; search stays disabled and no folders appear.
    if (arrived == nullptr) return;
    listing = arrived;
    for (const GalleryFolderRow& row : listing->topFolders()) {
        addFolderRow(folderList, folderRows, row, sdl_color(kFolderListBackground));
    }
    // Search is offered only when at least one top folder came back.
    if (!folderRows.empty()) {
        tbSearch->enable();
        btSearch->enable();
        tbSearch->setText("");
    }
}

// A row is recorded only when the list made a cell for it, so rows[i] always belongs to the list's
// cell i. The icon sits kRowIconX from the left, and the title follows after kRowTitleGap, both
// centred vertically in the row.
void ImageGridViewDialog::addFolderRow(GUI_List* list, std::vector<GalleryFolderRow>& rows,
                                       const GalleryFolderRow& row, SDL_Color background) {
    GUI_ListCell* cell = list->addCell(row.name.c_str());
    if (cell == nullptr) return;
    const int s = GUI_scale;
    rows.push_back(row);
    cell->titleAlign = GUI_AlignFree;
    cell->titleColor = sdl_color(kRowTitleColour);
    cell->setBackgroundColor(background);
    cell->setBorder(0);
    cell->setIcon(folderIcon, true);
    cell->iconColor = sdl_color(kFolderIconTint);
    cell->iconRect.x = kRowIconX * s;
    cell->iconRect.y = (cell->area.h - cell->iconRect.h) / 2;
    cell->titleRect.x = cell->iconRect.x + cell->iconRect.w + kRowTitleGap * s;
    cell->titleRect.y = (cell->area.h - cell->titleRect.h) / 2;
    // The list's row index stays the cell's tag: the list chooses rows by it.
    cell->userData = row.path;
}

// The cells and the parallel subFolderRows are cleared together, which keeps row indices matched
// to cells.
void ImageGridViewDialog::clearFileFolderList() {
    fileFolderList->deleteAll();
    fileFolderList->updateLayout();
    subFolderRows.clear();
}

// The sub-folder list is rebuilt only when the view asks for it. The view's files are appended as
// cells, and one downloadThumbnail call follows once they all exist.
void ImageGridViewDialog::showFolderView(const GalleryFolderView& view) {
    if (view.replacesFolderList) {
        clearFileFolderList();
        for (const GalleryFolderRow& row : view.folders) addFolderRow(fileFolderList, subFolderRows, row, cWhite);
    }
    for (const std::string& file : view.files) createThumbnail(file);
    if (!view.files.empty()) downloadThumbnail();
}

void ImageGridViewDialog::enterFolderList(int row) {
    // An out-of-range row or a refused entry leaves lists, grid and path untouched.
    if (listing == nullptr || row < 0 || row >= static_cast<int>(folderRows.size())) return;
    GalleryFolderView view;
    if (!listing->enterFolderList(folderRows[static_cast<size_t>(row)], view)) return;
    currentPath = listing->currentPath();
    // A new top folder clears both the sub-folder list and the grid before its view is shown.
    clearFileFolderList();
    clearThumbnailView();
    showFolderView(view);
}

void ImageGridViewDialog::enterFileFolderList(int row) {
    if (listing == nullptr || row < 0 || row >= static_cast<int>(subFolderRows.size())) return;
    GalleryFolderView view;
    // Copied: showing the view may replace the rows.
    const GalleryFolderRow chosen = subFolderRows[static_cast<size_t>(row)];
    if (!listing->enterFileFolderList(chosen, view)) return;
    currentPath = listing->currentPath();
    // The sub-folder list is kept here unless the view replaces it; only the grid is cleared.
    clearThumbnailView();
    showFolderView(view);
}

// Thumbnail cells.

void ImageGridViewDialog::createThumbnail(const std::string& path) {
    const ThumbnailGrid& cell = thumbnails.createThumbnail(path);
    const GalleryGridLayout& layout = thumbnails.layout;
    const int s = GUI_scale;
    // Content height grows to the bottom of the newest cell's row, in physical pixels. A cell at y
    // 300 with rows 150 high at scale 2 gives 900.
    contentHeight = (cell.y + layout.rowHeight) * s;
    updateScrollMetrics();

    // Made apart and adopted at the top: placeThumbnails puts the rows in view
    // where they belong, so no view ever holds a position far below the grid.
    CellViews views;
    views.button = new GUI_Button(nullptr, "", cell.x, 0, layout.cellSize, layout.cellSize, cBlack,
                                  kButtonAlignment, 1);
    views.button->setBackgroundColor(cWhite);
    views.button->setBorder(1);
    views.button->borderColor = sdl_color(kCellBorder);
    views.button->cornerRadius = kCellCornerRadius;
    views.button->highlightColor = sdl_color(kCellHighlight);
    // The tag is the cell index, which downloadDesign and updateThumbnail rely on.
    views.button->tag = cell.index;
    views.button->onClick = [this](GUI_Button* button) { selectThumbnailButton(button); };
    gridView->adoptChild(views.button);

    // The label shows the file name with its extension removed.
    const std::string name = wkFilePath::removeExt(wkFilePath::getFileName(path, false));
    views.label = new GUI_Label(nullptr, name.c_str(), cell.x, layout.cellSize, layout.cellSize,
                                layout.textHeight, cBlack, GUI_AlignCenterHorizontal, 2);
    gridView->adoptChild(views.label);
    // Both start hidden; placeCell shows them only if their row is in view.
    views.button->hidden = true;
    views.label->hidden = true;
    cellViews.push_back(views);
    placeCell(cellViews.size() - 1);
}

void ImageGridViewDialog::downloadThumbnail() { thumbnails.downloadThumbnail(); }

// Returns false when the file cannot be decoded or rendered. When the cell is gone, the picture is
// dropped and true is returned. Otherwise the picture is redrawn at its scaled size into a texture
// the button keeps, and the decoded texture is always destroyed.
bool ImageGridViewDialog::updateThumbnail(int index, const std::string& localFile) {
    // The thumbnail came from the content server: its header is checked
    // before it is decoded.
    const wkBuffer bytes = wkBufferFromFile(localFile, true);
    SDL_Surface* surface = GUI_DecodePicture(reinterpret_cast<const unsigned char*>(bytes.getData()), bytes.size());
    SDL_Texture* loaded = surface != nullptr ? SDL_CreateTextureFromSurface(GUI_renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (loaded == nullptr) return false;
    GUI_Button* button = getThumbnailButtonAtIndex(index);
    if (button == nullptr) {
        SDL_DestroyTexture(loaded);
        return true;
    }
    int w = 0;
    int h = 0;
    SDL_QueryTexture(loaded, nullptr, nullptr, &w, &h);
    int scaledW = 0;
    int scaledH = 0;
    thumbnails.layout.scaledSize(w, h, static_cast<float>(GUI_scale), scaledW, scaledH);
    SDL_Texture* picture = nullptr;
    if (scaledW > 0 && scaledH > 0) {
        picture = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, scaledW,
                                    scaledH);
    }
    if (picture != nullptr) {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Texture* previous = SDL_GetRenderTarget(GUI_renderer);
        SDL_SetRenderTarget(GUI_renderer, picture);
        // The target starts fully transparent, so the picture's own transparent pixels stay
        // transparent under blending.
        SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
        SDL_RenderClear(GUI_renderer);
        SDL_RenderCopy(GUI_renderer, loaded, nullptr, nullptr);
        // The caller's render target is restored before anything else is drawn.
        SDL_SetRenderTarget(GUI_renderer, previous);
    }
    SDL_DestroyTexture(loaded);
    if (picture == nullptr) return false;
    button->setIcon(picture, false);
    button->iconColor = cClear;  // drawn in its own colours
    // The icon is centred in the button: a 100 button with a 60 wide picture puts it 20 from the
    // left.
    button->iconRect = GUI_Rect(static_cast<short>((button->area.w - scaledW) / 2),
                                static_cast<short>((button->area.h - scaledH) / 2),
                                static_cast<unsigned short>(scaledW), static_cast<unsigned short>(scaledH));
    button->tag = index;
    return true;
}

// Drops the selection and disables the download button. If a grid child holds the pointer capture,
// it is released before that child is removed. placedPosition -1 makes the next placeThumbnails
// place every cell again.
void ImageGridViewDialog::clearThumbnailView() {
    resetScroll();
    selectedButton = nullptr;
    if (btCloudDownload != nullptr) btCloudDownload->disable();
    if (gridView != nullptr) {
        if (GUI_mouseCapturedWindow != nullptr && GUI_mouseCapturedWindow->parent == gridView) {
            GUI_mouseCapturedWindow = nullptr;
        }
        gridView->remove_all_children();
        gridView->updateLayout();
    }
    cellViews.clear();
    thumbnails.clearThumbnailList();
    placedPosition = -1;
}

const ThumbnailGrid* ImageGridViewDialog::getThumbnailGridAtIndex(int index) const {
    return thumbnails.getThumbnailGridAtIndex(index);
}

// Returns null for any index outside the cell list.
GUI_Button* ImageGridViewDialog::getThumbnailButtonAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cellViews.size())) return nullptr;
    return cellViews[static_cast<size_t>(index)].button;
}

GUI_Label* ImageGridViewDialog::getThumbnailLabelAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cellViews.size())) return nullptr;
    return cellViews[static_cast<size_t>(index)].label;
}

std::string ImageGridViewDialog::getThumbnailPathAtIndex(int index) const {
    return thumbnails.getThumbnailPathAtIndex(index);
}

void ImageGridViewDialog::placeThumbnails() {
    // Skips the work when the scroll position has not changed since the last placement.
    if (placedPosition == scrollPosition) return;
    placedPosition = scrollPosition;
    for (size_t i = 0; i < cellViews.size(); ++i) placeCell(i);
}

void ImageGridViewDialog::placeCell(size_t i) {
    const ThumbnailGrid* cell = thumbnails.getThumbnailGridAtIndex(static_cast<int>(i));
    if (cell == nullptr || i >= cellViews.size()) return;
    const int s = GUI_scale;
    const CellViews& views = cellViews[i];
    // cell->y is logical and scrollPosition is physical, so the scroll is divided by the scale. A
    // cell at 300 with scroll 400 at scale 2 lands at 100.
    const int y = static_cast<int>(cell->y - scrollPosition / s);
    // A cell counts as in view if any part of its row overlaps the grid's logical height. Show and
    // hide are called only when the state actually changes.
    const bool inView = y < gridView->area.h / s && y + thumbnails.layout.rowHeight > 0;
    if (inView) {
        views.button->setPosition(cell->x, y);
        views.label->setPosition(cell->x, y + thumbnails.layout.cellSize);
        if (views.button->hidden) views.button->show();
        if (views.label->hidden) views.label->show();
    } else {
        if (!views.button->hidden) views.button->hide();
        if (!views.label->hidden) views.label->hide();
    }
}

// Selection and the design download.

void ImageGridViewDialog::selectThumbnailButton(GUI_Button* button) {
    // Only one cell is highlighted at a time, and Cloud Download is enabled exactly while a cell
    // is selected.
    if (selectedButton != nullptr) selectedButton->highlighted = false;
    selectedButton = button;
    if (button != nullptr) {
        button->highlighted = true;
        btCloudDownload->enable();
    } else {
        btCloudDownload->disable();
    }
}

void ImageGridViewDialog::downloadDesign() {
    const int count = static_cast<int>(thumbnails.cellCount());
    // Does nothing with no cells, no selection, or a download already started.
    if (count == 0 || selectedButton == nullptr || isDownloading) return;
    const int index = selectedButton->tag;
    if (index < 0 || index >= count) return;
    isDownloading = true;
    const std::string thumbnail = getThumbnailPathAtIndex(index);
    // The design path is the current folder plus the thumbnail's file name, or the folder alone
    // when the cell has no path.
    activePath = thumbnail.empty() ? currentPath
                                   : currentPath + "/" + wkFilePath::getFileName(thumbnail, false);
    const std::string path = GalleryDesignPath(kind, activePath);
    const std::string& host = networkEndpoints.contentServer;
    GUI_LogNotice(kModule, "Downloading http://%s%s", host.c_str(), path.c_str());
    // The dialog is cleared and closed before the request goes out. The reply is handled by
    // designCompletion, which does not touch the dialog.
    clearThumbnailView();
    close();
    auto* download = new GUI_Downloader();
    // The path is URL-encoded for the request. The downloader is created here and handed to
    // designCompletion when it finishes.
    download->downloadFile(host.c_str(), networkEndpoints.contentPort, url_encode(path).c_str(), designCompletion);
}
