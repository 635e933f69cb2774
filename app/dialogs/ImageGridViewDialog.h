#pragma once
// The online design gallery: a balloon over the main window with the
// collection's top-level folders, the sub-folders of the open one, a grid
// of thumbnails (four to a row, scrolled by the dialog itself with its own
// scroll bar) and a search over every name of the collection. Cloud
// Download fetches the design behind the chosen thumbnail and imports it
// into the document as a new layer.
//
// The listing and thumbnail downloads belong to the dialog: closing or
// deleting it cancels the unfinished ones, so no answer reaches a dialog
// that is gone. The design download outlives the dialog on purpose.
#include <SDL_pixels.h>

#include <string>
#include <vector>

#include "engine/gallery/GalleryListing.h"
#include "engine/gallery/GalleryThumbnails.h"
#include "toolkit/widgets/BalloonDialog.h"

class GUI_Button;
class GUI_ButtonFontAwesome;
class GUI_EditText;
class GUI_Label;
class GUI_List;
class GUI_ListCell;
struct SDL_Texture;

// Paints one folder row of a gallery list: a band under the selected row,
// then the row's icon and title in their own colours and rectangles.
void _img_view_drawListCell(GUI_ListCell* cell);

// Replaces every occurrence of search in text, left to right, resuming after
// each inserted replacement (so a replacement holding the search text is not
// replaced again); an empty search changes nothing. Logs the three strings.
void doReplaceAll(std::string& text, std::string search, std::string replacement);

// One search hit.
struct SearchItem {
    const GalleryNode* node = nullptr;  // the folder whose sub-folders the second list shows
    int folderRow = -1;                 // row of the hit's top-level folder, -1 for none
    int subFolderRow = -1;              // row to select in the second list, -1 for none
    int fileIndex = -1;                 // grid position of the found file, -1 for a folder hit
    std::string path;                   // server path of `node`
};

class ImageGridViewDialog : public BalloonDialog {
public:
    // Geometry, logical units.
    static constexpr int kMargin = 14;
    static constexpr int kGap = 4;
    static constexpr int kFolderListWidth = 190;
    static constexpr int kSubFolderListWidth = 243;
    static constexpr int kButtonWidth = 40;
    static constexpr int kButtonHeight = 32;
    static constexpr int kPointerSize = 12;
    static constexpr int kWheelStep = 16;  // physical pixels per wheel notch

    // thumbWidth and thumbHeight are accepted for the opener: the cells follow the grid's width.
    ImageGridViewDialog(GUI_View* parent, int x, int y, int w, int h, std::string kind, int thumbWidth,
                        int thumbHeight);
    ~ImageGridViewDialog() override;

    // Cancels the dialog's unfinished downloads before the view is marked.
    GUI_View* close() override;
    // Moves the thumbnails by the animated scroll and draws the scroll bar.
    void postdraw() override;

    void selectThumbnailButton(GUI_Button* button);
    // Cloud Download: fetches the selected design and closes the dialog.
    void downloadDesign();

    // Folder lists.
    void enterFolderList(int row);
    void enterFileFolderList(int row);

    // Thumbnail grid.
    void createThumbnail(const std::string& path);
    void downloadThumbnail();
    void clearThumbnailView();
    const ThumbnailGrid* getThumbnailGridAtIndex(int index) const;
    GUI_Button* getThumbnailButtonAtIndex(int index) const;
    GUI_Label* getThumbnailLabelAtIndex(int index) const;
    std::string getThumbnailPathAtIndex(int index) const;
    size_t thumbnailCount() const { return thumbnails.cellCount(); }
    size_t runningDownloads() const;

    // Scrolling.
    bool isScrollBarVisibled() const;
    void scroll(float amount);
    int clickScrollBar(int x, int y);
    void clearMouseState(int x, int y);
    // Scrolls so that the row of a cell (grid y, logical) is fully visible.
    void scrollIntoView(int y);

    // Search.
    void search(const std::string& text);
    void clearSearchItem(const std::string& text);
    void gotoSearchItem();
    void gotoNextSearchItem();
    const SearchItem* getSearchItemIndex(int i) const;
    void gotoSearchItemAtIndex(int i);
    void displaySearchItemAtIndex(int i);
    size_t searchItemCount() const { return searchItems.size(); }

    bool isDownloading = false;
    GUI_View* gridView = nullptr;
    GUI_List* folderList = nullptr;
    GUI_List* fileFolderList = nullptr;
    GUI_Button* selectedButton = nullptr;
    GUI_ButtonFontAwesome* btCloudDownload = nullptr;
    GUI_ButtonFontAwesome* btSearch = nullptr;
    GUI_ButtonFontAwesome* btClose = nullptr;
    SDL_Texture* folderIcon = nullptr;
    GUI_EditText* tbSearch = nullptr;

    std::string kind;
    std::string rootPath;
    std::string currentPath;
    std::string activePath;

    // Scroll state, physical pixels measured down from the top of the grid's content.
    int trackX = 0, trackY = 0;
    int trackWidth = 0;
    int visibleHeight = 0;
    int thumbX = 0, thumbY = 0;
    int thumbWidth = 0;
    int thumbLength = 0;
    int scrollBarWidth = 0;
    float scrollRatio = 0;
    float scrollPosition = 0;
    float scrollTarget = 0;
    float scrollMax = 0;
    float trackFree = 0;
    int gridTop = 0;
    int contentHeight = 0;
    SDL_Color thumbColor;
    SDL_Color trackColor;
    SDL_Color thumbActiveColor;
    SDL_Color pageColor;
    int lastMouseX = 0, lastMouseY = 0;
    bool isDragging = false;
    int pointerOffsetY = 0;
    int dragPart = 0;  // 0 grid background, 1 thumb, 2 track above it, 3 track below it

    int searchIndex = 0;
    std::string searchText;
    std::string searchTextLower;

private:
    // The views of one grid cell.
    struct CellViews {
        GUI_Button* button = nullptr;
        GUI_Label* label = nullptr;
    };

    void buildWidgets(int w, int h);
    void onListing(GalleryListing* listing);
    // Shows a folder's view: rows for the second list, cells for the grid.
    void showFolderView(const GalleryFolderView& view);
    void addFolderRow(GUI_List* list, std::vector<GalleryFolderRow>& rows, const GalleryFolderRow& row,
                      SDL_Color background);
    void clearFileFolderList();
    bool updateThumbnail(int index, const std::string& localFile);
    int textHeight() const;
    // Places the cells of the rows in view and hides the others.
    void placeThumbnails();
    void placeCell(size_t index);
    void resetScroll();
    void updateScrollMetrics();
    bool handleGridEvent(SDL_Event* event);
    void cancelDownloads();

    void searchFolder(const GalleryNode& parent, const GalleryNode& folder, int folderRow, int row,
                      const std::string& path);
    bool matches(const std::string& name) const;
    void addSearchItem(const GalleryNode* node, int folderRow, int subFolderRow, int fileIndex,
                       const std::string& path);

    GalleryListingLoader listingLoader;
    GalleryListing* listing = nullptr;  // owned by the loader; null until a usable listing arrived
    ThumbnailQueue thumbnails;
    std::vector<CellViews> cellViews;
    std::vector<GalleryFolderRow> folderRows;     // the rows of folderList
    std::vector<GalleryFolderRow> subFolderRows;  // the rows of fileFolderList
    std::vector<SearchItem> searchItems;
    float placedPosition = -1;  // the scroll position the cells were last placed for
};
