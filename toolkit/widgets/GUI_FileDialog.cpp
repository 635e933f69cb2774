/*
 * A dialog for opening or saving a file: a top bar with a back button and the folder's name, a
 * name field, a row holding a folder list and a file list, and a bottom bar with Delete, Cancel
 * and Save or Open. Navigation, deletion and construction only change the wkDirectory listing and
 * set needRefresh; the next draw rebuilds both lists from that listing. Folder paths are treated
 * as ending in '/', and names are joined onto them directly. Choosing a file fills the name field,
 * and confirm turns that text into a path, checks it and hands it to onFile, closing when the
 * action returns true.
 */
#include "toolkit/widgets/GUI_FileDialog.h"

#include <SDL_messagebox.h>

#include <algorithm>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/SimpleDialog.h"

namespace {

// Logical sizes; only the bars' shown heights are multiplied by GUI_scale here.
constexpr int kWidth = 480, kHeight = 360;  // logical
constexpr unsigned int kBarColour = 0x1E2638BB;
constexpr unsigned int kPressedColour = 0x2D89F9FF;
constexpr int kTopBarHeight = 44, kTopBarShown = 35;        // logical
constexpr int kBottomBarHeight = 44, kBottomBarShown = 40;  // logical
constexpr int kListRowHeight = 240;                         // logical
constexpr int kGap = 5;                                     // logical
// deleteChosenFile maps the message box's answer onto these two ids before deciding.
constexpr int kDeleteChoice = 11;
constexpr int kCancelChoice = 22;
// Names typed with this prefix go to the action unchanged, skipping path joining and every
// existence check in confirm.
constexpr const char* kWebPrefix = "http://";

// Shared styling for the bottom-bar buttons; align 0 keeps a button on the left, GUI_AlignRight
// pushes it right.
GUI_Button* barButton(GUI_View* bar, const char* text, int font, std::function<void(GUI_Button*)> action,
                      int align) {
    auto* button = new GUI_Button(bar, text, 0, 5, 80, 30, cWhite, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical,
                                  font, std::move(action));
    button->setBackgroundColor(cGrey);
    button->cornerRadius = 5;
    button->setMargin(kGap, kGap, kGap, kGap);
    button->setAlignment(align);
    button->highlightColor = sdl_color(kPressedColour);
    return button;
}

}  // namespace

// A null ext becomes an empty filter, and a null name or action leaves defaultName or onFile
// untouched. The listing is made before any widget exists, so the lists are filled only on the
// first draw, which needRefresh at the end asks for.
GUI_FileDialog::GUI_FileDialog(GUI_View* parent, bool saveMode, const char* ext, const char* name,
                               bool (*action)(const char*))
    : GUI_View(parent, "", 0, 0, kWidth, kHeight, cWhite), fileExt(ext != nullptr ? ext : ""), isSaveMode(saveMode) {
    if (name != nullptr) {
        defaultName = name;
    }
    if (action != nullptr) {
        onFile = action;
    }
    setDirectory("");
    setAlignment(GUI_AlignFree);
    setLayout(GUI_LayoutVertical);

    topBar = new GUI_ToolBar(this, GUI_ToolBar::TopBar, nullptr, kTopBarHeight);
    // The bar is built with its full height, then its area is cut to the shown height scaled by
    // GUI_scale.
    topBar->area.h = kTopBarShown * GUI_scale;
    topBar->backgroundColor = sdl_color(kBarColour);
    topBar->titleColor = cWhite;
    btBack = new GUI_Button(topBar, " < ", 0, 5, 32, 25, cWhite, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 1,
                            [this](GUI_Button*) { goBack(); });
    btBack->setBackgroundColor(cGrey);
    btBack->cornerRadius = 5;
    btBack->setMargin(kGap, kGap, kGap, kGap);
    btBack->highlightColor = sdl_color(kPressedColour);
    lbTitle = topBar->addLabel("Test", "", GUI_AlignCenterVertical);
    lbTitle->titleColor = cWhite;
    lbTitle->backgroundColor = cClear;

    etFileName = new GUI_EditText(this, "", 0, 0, -1, 30, cBlack, GUI_AlignCenterVertical, 1);
    if (name != nullptr) {
        etFileName->setTitle(name, -1);
    }
    etFileName->setMargin(kGap, kGap, kGap, kGap);

    GUI_View* row = new GUI_View(this, "", 0, 0, -1, kListRowHeight, cWhite);
    row->setLayout(GUI_LayoutHorizontal);
    row->setBorder(0);
    dirList = new GUI_List(row, nullptr, 0, 0, 0, 225, -1, 0, false,
                           [this](GUI_List* list, const char* text, int index) {
                               // Only a report for the list's selected index with non-null text
                               // enters the folder.
                               if (index == list->selectedIndex && text != nullptr) {
                                   enterFolder(text);
                               }
                           });
    dirList->title = "Dir List Box";
    dirList->setBackgroundColor(cWhite);
    dirList->setMargin(kGap, kGap, kGap, kGap);
    dirList->setAlignment(0);
    fileList = new GUI_List(row, nullptr, 0, 250, 0, 240, -1, 0, false,
                            [this](GUI_List* list, const char* text, int index) {
                                if (index == list->selectedIndex && text != nullptr) {
                                    chooseFile(text);
                                }
                            });
    fileList->title = "File List Box";
    fileList->setBackgroundColor(cWhite);
    fileList->setMargin(kGap, kGap, kGap, kGap);
    fileList->setAlignment(GUI_AlignRight);

    bottomBar = new GUI_ToolBar(this, GUI_ToolBar::BottomBar, nullptr, kBottomBarHeight);
    bottomBar->area.h = kBottomBarShown * GUI_scale;
    bottomBar->backgroundColor = sdl_color(kBarColour);
    bottomBar->titleColor = cWhite;
    bottomBar->setAlignment(GUI_AlignBottom);
    // Delete starts inactive and is switched on only by choosing a readable file.
    btDelete = barButton(bottomBar, LSTR("Delete").c_str(), 1, [this](GUI_Button*) { deleteChosenFile(); }, 0);
    btDelete->setActive(false);
    btCancel = barButton(bottomBar, LSTR("Cancel").c_str(), 0, [this](GUI_Button*) { close(); }, GUI_AlignRight);
    // Both modes confirm through the same method; only the label and the checks inside confirm
    // differ.
    btOK = barButton(bottomBar, LSTR(isSaveMode ? "Save" : "Open").c_str(), 0, [this](GUI_Button*) { confirm(); },
                     GUI_AlignRight);

    // Said over the file list when the folder is not there, so that two
    // empty lists do not look like an empty folder.
    lbMissingFolder = new GUI_Label(fileList, LSTR("Folder not found").c_str(), 0, 0, 0, 0, cDarkGrey,
                                    GUI_AlignCenterVertical, 0);
    // Free alignment lets rebuild place the label at (kGap, kGap) over the cells, and ignoring hit
    // tests lets clicks reach the cells beneath it.
    lbMissingFolder->setAlignment(GUI_AlignFree);
    lbMissingFolder->ignoreHitTest = true;
    lbMissingFolder->setBackgroundColor(cClear);
    lbMissingFolder->setBorder(0);
    lbMissingFolder->hide();

    centerToParent();
    needRefresh = true;
}

GUI_FileDialog::~GUI_FileDialog() {
    // The owner's destroy callback may still read the folder: run it while
    // the listing is intact, before the lists and names go.
    if (destroyCallback) {
        // The member is emptied before the call, so the callback runs at most once and finds no
        // callback stored while it runs.
        DestroyCallback callback = std::move(destroyCallback);
        destroyCallback = nullptr;
        callback(this);
    }
}

void GUI_FileDialog::setDirectory(const std::string& dir) {
    // The filter is set before listing. A project extension also admits "pjob" files, and an empty
    // dir lists the document directory.
    directory.allowExt(fileExt);
    if (fileExt == "oxpj") {
        directory.allowExt("pjob");
    }
    directory.listDir(dir.empty() ? std::string(PES_getDocumentDirectory()) : dir);
}

std::string GUI_FileDialog::getDirectory() const { return directory.getAbsolutePath(); }

void GUI_FileDialog::addAllowFileExt(const char* ext) { directory.allowExt(ext != nullptr ? ext : ""); }

void GUI_FileDialog::clearViewport(SDL_Color color) { GUI_ClearViewport(color); }

std::string GUI_FileDialog::folderPath() const { return directory.path(); }

void GUI_FileDialog::listAgain(const std::string& path) {
    // Unlike enterFolder, no reset comes before the new listing.
    directory.listDir(path);
    directory.sort();
    needRefresh = true;
}

// Entries are split into folders and files, each capped at kMaxEntries. The readability vectors
// grow in step with the name vectors, so index i enables cell i.
void GUI_FileDialog::rebuild() {
    directory.sort();
    dirNames.clear();
    fileNames.clear();
    std::vector<bool> dirReadable;
    std::vector<bool> fileReadable;
    for (const wkFile& entry : directory) {
        if (entry.isDirectory()) {
            if (static_cast<int>(dirNames.size()) < kMaxEntries) {
                dirNames.push_back(entry.getFileName());
                dirReadable.push_back(entry.canRead());
            }
        } else if (static_cast<int>(fileNames.size()) < kMaxEntries) {
            fileNames.push_back(entry.getFileName());
            fileReadable.push_back(entry.canRead());
        }
    }
    // The pointer arrays are null-terminated and point into dirNames and fileNames, so those
    // vectors must stay unchanged while the lists show these cells.
    auto pointersOf = [](const std::vector<std::string>& names, std::vector<const char*>& pointers) {
        pointers.clear();
        for (const std::string& name : names) {
            pointers.push_back(name.c_str());
        }
        pointers.push_back(nullptr);
    };
    pointersOf(dirNames, dirPointers);
    pointersOf(fileNames, filePointers);
    dirList->setCells(dirPointers.data(), static_cast<int>(dirNames.size()));
    fileList->setCells(filePointers.data(), static_cast<int>(fileNames.size()));
    // Enabling runs after setCells because the indexes refer to the new cells.
    for (size_t i = 0; i < dirReadable.size(); ++i) {
        dirList->setEnable(static_cast<int>(i), dirReadable[i]);
    }
    for (size_t i = 0; i < fileReadable.size(); ++i) {
        fileList->setEnable(static_cast<int>(i), fileReadable[i]);
    }
    // The folder's own name: between the last two '/' of its path.
    const std::string path = folderPath();
    // "/" stays as it is. For "/home/user/docs/", end is 15, rfind from 14 finds 10, and
    // substr(11, 4) gives "docs".
    std::string name = "/";
    if (path.size() > 1) {
        const size_t end = path.size() - 1;
        const size_t start = path.rfind('/', end - 1);
        name = path.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    }
    lbTitle->setTitle(name, 0);
    // When the folder is missing, the label is shown, placed and raised above the list's cells.
    if (wkDirectory::doesDirectoryExist(path, false)) {
        lbMissingFolder->hide();
    } else {
        lbMissingFolder->show();
        lbMissingFolder->setPosition(kGap, kGap);
        lbMissingFolder->toTop();
    }
}

void GUI_FileDialog::draw() {
    if (needRefresh) {
        // The flag is cleared before rebuild, and the dialog is disabled while the cells are
        // replaced.
        disable();
        needRefresh = false;
        rebuild();
        enable();
    }
    if (isVisible()) {
        // The whole viewport is dimmed behind the dialog before its views draw; the rebuild above
        // runs even while hidden.
        clearViewport(SDL_Color{0, 0, 0, GUI_DimmingAlpha});
        GUI_View::draw();
    }
}

void GUI_FileDialog::goBack() {
    std::string path = folderPath();
    // Fewer than two '/' means the root "/", which has no parent. For "/home/user/", dropping the
    // last '/' gives "/home/user", and cutting after the '/' at 5 gives "/home/".
    if (std::count(path.begin(), path.end(), '/') < 2) {
        return;
    }
    path.pop_back();
    path = path.substr(0, path.rfind('/') + 1);
    listAgain(path);
}

void GUI_FileDialog::enterFolder(const std::string& name) {
    const std::string path = folderPath() + name;
    // On an unreadable folder the listing stays as it was, but a refresh is still asked for.
    if (wkFile(path, wkFile::PathOnly, true).canRead()) {
        directory.reset();
        directory.listDir(path);
        directory.sort();
        log(GUI_LOGLEVEL_NOTICE, "", "Enter dir: %s", path.c_str());
        btDelete->setActive(false);
    } else {
        log(GUI_LOGLEVEL_NOTICE, "", "Permission denied!");
    }
    needRefresh = true;
}

void GUI_FileDialog::chooseFile(const std::string& name) {
    const std::string path = folderPath() + name;
    if (wkFile(path, wkFile::PathOnly, true).canRead()) {
        // Delete follows whether the most recently chosen file was readable.
        etFileName->setTitle(name, -1);
        btDelete->setActive(true);
    } else {
        log(GUI_LOGLEVEL_NOTICE, "", "Permission denied!");
        btDelete->setActive(false);
    }
    needRefresh = true;
}

void GUI_FileDialog::deleteChosenFile() {
    // The field's text is used, so a typed name can be deleted as well as a chosen one.
    const std::string name = etFileName->title;
    if (name.empty()) {
        return;
    }
    const std::string path = folderPath() + name;
    log(GUI_LOGLEVEL_NOTICE, "", "Delete File: %s", path.c_str());
    log(GUI_LOGLEVEL_NOTICE, "", "Showing MessageBox");
    const int choice = GUI_AskMessage(SDL_MESSAGEBOX_INFORMATION, "Confirm Delete", guiVAArgsToString("File %s", name.c_str()),
                                      {"Delete", "Cancel"});
    // The seam answers the button's position: "Delete" first, "Cancel" second.
    const int id = choice == 0 ? kDeleteChoice : kCancelChoice;
    if (id != kDeleteChoice) {
        return;
    }
    // After removal, Delete is switched off, the field is cleared and the folder is listed again.
    wkFile::removeFile(path, true);
    btDelete->setActive(false);
    etFileName->setText("");
    listAgain(folderPath());
}

void GUI_FileDialog::confirm() {
    const std::string name = etFileName->title;
    if (name.empty()) {
        return;
    }
    if (guiIsStringStartsWith(name, kWebPrefix)) {
        log(GUI_LOGLEVEL_NOTICE, "", "File: %s", name.c_str());
        // The dialog closes only when the action accepts the name.
        if (onFile && onFile(name.c_str())) close();
        return;
    }
    // A whole path typed into the name field is taken as it stands.
    const std::string path = name.front() == '/' ? name : folderPath() + name;
    log(GUI_LOGLEVEL_NOTICE, "", "File: %s", path.c_str());
    // What the action could not get past is said here, where it is plain:
    // a file to open that is not there, a folder to save into that is not.
    const std::string folder = wkFilePath::getEnclosingDirectory(path, false);
    // Open mode refuses a path with no file behind it, before the action is called.
    if (!isSaveMode && !wkFile::doesFileExist(path, false)) {
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Open"), LSTR("Could not find file") + " " + path);
        return;
    }
    // The dialog's own folder is made by the first write into it; a folder
    // the user typed must be there.
    const bool folderTyped = name.find('/') != std::string::npos;
    if (isSaveMode && folderTyped && !wkDirectory::doesDirectoryExist(folder, false)) {
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Save"), LSTR("Folder not found") + ": " + folder);
        return;
    }
    if (onFile && onFile(path.c_str())) {
        close();
    } else if (folder != folderPath() && wkDirectory::doesDirectoryExist(folder, false)) {
        // The dialog stays open in the folder the typed path named.
        etFileName->setTitle(wkFilePath::getFileName(path, false), -1);
        listAgain(folder);
    }
}
