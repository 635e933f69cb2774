#pragma once
// The in-window file chooser: a folder list, a file list filtered by
// extension, a file-name field and "Delete", "Cancel" and "Save"/"Open".
// It reads and writes no file itself: the confirm button hands the chosen
// path to the caller's file action and the dialog closes when that succeeds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/wkDirectory.h"
#include "toolkit/widgets/GUI_View.h"

class GUI_Button;
class GUI_EditText;
class GUI_Label;
class GUI_List;
class GUI_ToolBar;

class GUI_FileDialog : public GUI_View {
public:
    // At most this many folders and this many files are listed.
    static constexpr int kMaxEntries = 2047;

    std::string fileExt;
    std::string defaultName;
    bool needRefresh = false;
    std::vector<std::string> dirNames;
    std::vector<std::string> fileNames;
    GUI_Button* btBack = nullptr;
    GUI_Label* lbTitle = nullptr;
    GUI_Label* lbMissingFolder = nullptr;  // over the empty lists when the folder is not there
    GUI_List* dirList = nullptr;
    GUI_List* fileList = nullptr;
    GUI_EditText* etFileName = nullptr;
    GUI_Button* btOK = nullptr;
    GUI_Button* btCancel = nullptr;
    GUI_Button* btDelete = nullptr;
    GUI_ToolBar* topBar = nullptr;
    GUI_ToolBar* bottomBar = nullptr;
    std::function<bool(const char*)> onFile;
    bool isSaveMode;
    wkDirectory directory;

    GUI_FileDialog(GUI_View* parent, bool saveMode, const char* ext, const char* defaultName,
                   bool (*onFile)(const char*) = nullptr);
    ~GUI_FileDialog() override;

    // Lists `dir`, or the user's Documents folder when it is empty.
    void setDirectory(const std::string& dir);
    std::string getDirectory() const;
    void addAllowFileExt(const char* ext);
    void clearViewport(SDL_Color color);
    void draw() override;

    // The actions behind the buttons and the lists.
    void goBack();
    void enterFolder(const std::string& name);
    void chooseFile(const std::string& name);
    void deleteChosenFile();
    void confirm();

private:
    std::vector<const char*> dirPointers;
    std::vector<const char*> filePointers;
    void rebuild();
    std::string folderPath() const;
    void listAgain(const std::string& path);
};
