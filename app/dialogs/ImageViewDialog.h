#pragma once
// The list-style gallery: the folders and files of one content kind as two
// lists and one preview picture. Picking a file fetches its picture;
// "  Download  " fetches the design behind it and imports it. Nothing in the
// main window opens it; a window may, as it opens the grid gallery.
//
// The listing stays in this file's statics after the dialog is gone, so a
// dialog opened again for the same kind starts from it without a request.
// The listing and picture downloads belong to the dialog and are cancelled
// when it closes; the design download runs to its end on its own.
#include <set>
#include <string>
#include <vector>

#include "toolkit/widgets/BalloonDialog.h"

class GUI_Button;
class GUI_Downloader;
class GUI_Label;
class GUI_List;
class GUI_ListCell;
struct GalleryNode;
struct SDL_Texture;

// The widgets of the newest dialog (null before the first one).
extern GUI_List* filefolderlist;    // sub-folders and files of the open folder
extern GUI_Label* _thumbnail_view;  // the preview picture
extern GUI_Button* btDownload;      // "  Download  ", shown once a picture was asked for

class ImageViewDialog : public BalloonDialog {
public:
    bool isDownloading = false;
    GUI_List* folderList = nullptr;
    SDL_Texture* folderIcon = nullptr;  // owned; shared by the folder rows
    SDL_Texture* fileIcon = nullptr;    // owned; shared by the file rows

    ImageViewDialog(GUI_View* parent, int x, int y, int w, int h, std::string kind, int thumbWidth,
                    int thumbHeight);
    ~ImageViewDialog() override;
    // Cancels the dialog's listing and picture downloads before it goes.
    GUI_View* close() override;

    // Listing and picture downloads still running.
    size_t runningDownloads() const { return downloads.size(); }

private:
    void requestListing();
    void onListing(GUI_Downloader* download);
    void showTopFolders();
    void openFolderListRow(int row);
    void openFileFolderListRow(int row);
    void showFolderEntries(const GalleryNode& folder);
    void requestPicture(const std::string& path);
    void onPicture(GUI_Downloader* download);
    void downloadDesign();
    GUI_Downloader* startDownload(const std::string& path, void (ImageViewDialog::*completion)(GUI_Downloader*));
    void cancelDownloads();
    GUI_ListCell* addRow(GUI_List* list, const std::string& name, const std::string& path, bool isFolder);

    std::string kind;
    int thumbWidth;
    // This dialog's own widgets (the globals name those of the newest dialog).
    GUI_List* fileList = nullptr;
    GUI_Label* picture = nullptr;
    GUI_Button* downloadButton = nullptr;
    std::set<GUI_Downloader*> downloads;
    // The node position in the parent's "contents" of each row, by row index:
    // the toolkit keeps a row's tag equal to its index.
    std::vector<int> folderRowNodes;
    std::vector<int> fileRowNodes;
};
