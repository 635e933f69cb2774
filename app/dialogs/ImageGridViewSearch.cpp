// The gallery search: every folder and file name of the listing that holds
// the text (ASCII letters compared without case), collected in tree order;
// searching the same text again shows the next hit, cycling. Showing a hit
// opens its folders, fills the grid and selects a found file's thumbnail.
#include "app/dialogs/ImageGridViewDialog.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/wkFilePath.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"

namespace {

// Only A to Z change: every other byte, Thai letters included, compares as it is.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The n-th folder among a node's children, or null.
const GalleryNode* folderAtRow(const GalleryNode& node, int row) {
    // Counts folders only, as rows of a folder-only list: among children [file, A, file, B], row 1
    // is B.
    if (row < 0) return nullptr;
    for (const GalleryNode& child : node.children) {
        if (!child.isFolder) continue;
        if (row-- == 0) return &child;
    }
    return nullptr;
}

}  // namespace

// Keeping the text lets search recognise a repeat and cycle; the lowered copy is made once, so
// matches lowers only names.
void ImageGridViewDialog::clearSearchItem(const std::string& text) {
    searchIndex = 0;
    searchText = text;
    searchTextLower = asciiLower(text);
    searchItems.clear();
}

// A substring test; search never calls it with empty text, which would match every name.
bool ImageGridViewDialog::matches(const std::string& name) const {
    return asciiLower(name).find(searchTextLower) != std::string::npos;
}

void ImageGridViewDialog::addSearchItem(const GalleryNode* node, int folderRow, int subFolderRow, int fileIndex,
                                        const std::string& path) {
    searchItems.push_back({node, folderRow, subFolderRow, fileIndex, path});
}

// Empty text or no listing yet does nothing. The box and button stay disabled during the walk,
// which ends by showing the first hit.
void ImageGridViewDialog::search(const std::string& text) {
    if (text.empty() || listing == nullptr) return;
    if (text == searchText) {
        gotoNextSearchItem();
        return;
    }
    tbSearch->disable();
    btSearch->disable();
    clearSearchItem(text);
    GUI_LogNotice("", "Search for \"%s\"", text.c_str());
    const GalleryNode& root = listing->root();
    int folders = 0;
    int files = 0;
    int position = 0;
    for (const GalleryNode& child : root.children) {
        // folderRow counts folders only, as rows of folderList; a top-level folder hit carries no
        // sub-folder or file.
        if (child.isFolder) {
            const int row = folders++;
            if (matches(child.name)) addSearchItem(&root, row, -1, -1, rootPath);
            searchFolder(root, child, row, row, rootPath + "/" + child.name);
        } else {
            const int k = files++;
            // Files match without their extension. A root hit has folderRow -1, so
            // gotoSearchItemAtIndex only logs it; its subFolderRow is the position among all root
            // children.
            if (matches(wkFilePath::removeExt(child.name))) addSearchItem(&root, -1, position, k, rootPath);
        }
        ++position;
    }
    tbSearch->enable();
    btSearch->enable();
    gotoSearchItem();
}

// Depth-first, so hits keep tree order. For root/A/B/x.png the hit gets node A, A's row, B's row
// among A's folders, x's index among B's files, and A's path cut from the last slash.
void ImageGridViewDialog::searchFolder(const GalleryNode& parent, const GalleryNode& folder, int folderRow, int row,
                                       const std::string& path) {
    const GalleryNode& root = listing->root();
    int folders = 0;
    int files = 0;
    for (const GalleryNode& child : folder.children) {
        if (child.isFolder) {
            const int g = folders++;
            if (matches(child.name)) addSearchItem(&folder, folderRow, g, -1, path);
            searchFolder(folder, child, folderRow, g, path + "/" + child.name);
        } else {
            const int k = files++;
            if (!matches(wkFilePath::removeExt(child.name))) continue;
            // A file directly in a top-level folder has no sub-folder row and shows in that
            // folder's own grid.
            if (&parent == &root) {
                addSearchItem(&root, folderRow, -1, k, path);
            } else {
                addSearchItem(&parent, folderRow, row, k, path.substr(0, path.rfind('/')));
            }
        }
    }
}

void ImageGridViewDialog::gotoSearchItem() {
    if (!searchItems.empty()) gotoSearchItemAtIndex(searchIndex);
}

void ImageGridViewDialog::gotoNextSearchItem() {
    if (searchItems.empty()) return;
    // Wraps round: with three hits, index 2 goes to 0.
    if (++searchIndex >= static_cast<int>(searchItems.size())) searchIndex = 0;
    gotoSearchItemAtIndex(searchIndex);
}

const SearchItem* ImageGridViewDialog::getSearchItemIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(searchItems.size())) return nullptr;
    return &searchItems[static_cast<size_t>(i)];
}

void ImageGridViewDialog::gotoSearchItemAtIndex(int i) {
    const SearchItem* found = getSearchItemIndex(i);
    if (found == nullptr) return;
    const SearchItem hit = *found;  // the lists below may change; the hit stays as found
    displaySearchItemAtIndex(i);
    // A file directly in the root has no folder to show.
    if (hit.folderRow == -1) return;

    // A file directly in the top-level folder needs that folder's own grid,
    // also when the grid shows one of its sub-folders now.
    const bool gridShowsOtherFolder =
        hit.subFolderRow == -1 && hit.fileIndex != -1 && hit.folderRow < static_cast<int>(folderRows.size()) &&
        currentPath != folderRows[static_cast<size_t>(hit.folderRow)].path;
    // The top-level folder is re-entered when it is not selected, or when a file directly in it
    // needs its own grid.
    if (hit.folderRow < folderList->getSize() &&
        (folderList->selectedIndex != hit.folderRow || gridShowsOtherFolder)) {
        folderList->setSelectedIndex(hit.folderRow);
        enterFolderList(hit.folderRow);
    }
    if (hit.subFolderRow != -1) {
        bool openRow = true;
        // The second list already shows hit.node: another row clears the grid before opening; the
        // same row is left open.
        if (listing->currentFolder() == hit.node) {
            if (fileFolderList->selectedIndex != hit.subFolderRow) {
                clearThumbnailView();
            } else {
                openRow = false;
            }
        } else {
            // Otherwise the second list is rebuilt from hit.node; the grid gets its own files only
            // for a folder hit, as a file hit's grid comes from the sub-folder opened below.
            clearFileFolderList();
            clearThumbnailView();
            listing->setCurrentFolder(*hit.node, hit.path);
            currentPath = hit.path;
            bool added = false;
            for (const GalleryNode& child : hit.node->children) {
                if (child.isFolder) {
                    addFolderRow(fileFolderList, subFolderRows,
                                 {child.name, child.position, currentPath + "/" + child.name}, cWhite);
                } else if (hit.fileIndex == -1) {
                    createThumbnail(currentPath + "/" + child.name);
                    added = true;
                }
            }
            if (added) downloadThumbnail();
        }
        if (openRow) {
            fileFolderList->setSelectedIndex(hit.subFolderRow);
            const GalleryNode* folder = folderAtRow(*hit.node, hit.subFolderRow);
            // The sub-folder is entered only when contentsFile reports true for it.
            if (folder != nullptr && contentsFile(*folder)) enterFileFolderList(hit.subFolderRow);
        }
    }
    // Clears any earlier selection; a file hit then selects its thumbnail and scrolls it into
    // view, unless its cell does not exist.
    selectThumbnailButton(nullptr);
    if (hit.fileIndex == -1) return;
    const ThumbnailGrid* cell = getThumbnailGridAtIndex(hit.fileIndex);
    if (cell == nullptr) return;
    selectThumbnailButton(getThumbnailButtonAtIndex(hit.fileIndex));
    scrollIntoView(cell->y);
}

void ImageGridViewDialog::displaySearchItemAtIndex(int i) {
    const SearchItem* hit = getSearchItemIndex(i);
    if (hit == nullptr) return;
    // Logs the zero-based index, the total, the three rows and the names of the top-level folder
    // and sub-folder where they exist.
    std::string line = guiVAArgsToString("Search Item %2d/%d: FolderList % 2d", i, static_cast<int>(searchItems.size()),
                                         hit->folderRow);
    if (hit->folderRow != -1) {
        if (GUI_ListCell* row = folderList->getCellAtIndex(hit->folderRow)) line += "(" + row->title + ")";
    }
    line += guiVAArgsToString(", FileFolderList %2d", hit->subFolderRow);
    if (hit->subFolderRow != -1 && hit->node != nullptr) {
        if (const GalleryNode* folder = folderAtRow(*hit->node, hit->subFolderRow)) line += "(" + folder->name + ")";
    }
    line += guiVAArgsToString(", %2d", hit->fileIndex);
    GUI_LogNotice("", "%s", line.c_str());
}
