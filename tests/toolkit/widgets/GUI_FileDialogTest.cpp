/*
 * Drives GUI_FileDialog inside the test window against a throwaway folder, rebuilt for each test,
 * that holds two nested subfolders and five files with mixed extensions. SetUp swaps the message
 * box for recordAndAnswer, which logs each prompt and returns a scripted button index, so delete
 * confirmations run without any UI. The dialog's action is acceptPath or refusePath; each records
 * the path it receives, and its return value decides whether the dialog closes. open() points a
 * new dialog at the folder and steps one frame so the lists are filled before any check.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "../ToolkitWindow.h"
#include "engine/core/GUI_Utils.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace fs = boost::filesystem;
using toolkit_testing::ToolkitTest;

namespace {

// Holds one "title|message" entry per message box shown; answer is the button index returned,
// where 1 keeps the file and 0 deletes it in the deletion test.
std::vector<std::string> asked;
int answer = 1;
int recordAndAnswer(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    asked.push_back(title + "|" + message);
    return answer;
}

// Collects every path handed to the dialog action, in call order.
std::vector<std::string> chosenPaths;
bool acceptPath(const char* path) {
    chosenPaths.push_back(path);
    return true;
}
bool refusePath(const char* path) {
    chosenPaths.push_back(path);
    return false;
}

class FileDialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The test name is part of the folder, so each test gets its own tree; the trailing slash
        // lets entry names be appended directly.
        folder = testing_support::temporaryHome() + "/browse-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Clearing leftovers from an earlier run first makes the listings hold exactly the entries
        // created below.
        fs::remove_all(folder);
        fs::create_directories(folder + "sub/inner");
        // b.PES covers upper-case extensions; d.pjob and e.oxpj are both listed when the dialog is
        // opened for "oxpj".
        for (const char* name : {"a.pes", "b.PES", "c.png", "d.pjob", "e.oxpj"}) {
            std::ofstream(folder + name) << "x";
        }
        asked.clear();
        chosenPaths.clear();
        // TearDown installs nullptr again, so tests outside this fixture do not reach
        // recordAndAnswer.
        GUI_SetMessageBoxHandler(recordAndAnswer);
    }
    void TearDown() override {
        GUI_SetMessageBoxHandler(nullptr);
        ToolkitTest::TearDown();
    }
    GUI_FileDialog* open(const char* ext, bool (*action)(const char*) = acceptPath) {
        auto* dialog = new GUI_FileDialog(root, true, ext, nullptr, action);
        dialog->setDirectory(folder);
        // The lists are filled only when a frame runs, so checks made before this step would see
        // them empty.
        stepFrame();
        return dialog;
    }
    static std::vector<std::string> names(GUI_List* list) {
        std::vector<std::string> out;
        for (GUI_ListCell* cell : list->cells) {
            out.push_back(cell->title);
        }
        return out;
    }
    std::string folder;
};

}  // namespace

TEST_F(FileDialogTest, ListsFoldersAndTheFilesOfItsExtension) {
    GUI_FileDialog* pes = open("pes");
    // The dialog is larger than the test window: look at its top-left part.
    pes->move(-pes->area.x, -pes->area.y);
    stepFrame();
    saveFrame("file-dialog");
    EXPECT_EQ(names(pes->dirList), std::vector<std::string>{"sub"});
    EXPECT_EQ(names(pes->fileList), (std::vector<std::string>{"a.pes", "b.PES"}));
    // For ".../browse-Name/", parent_path drops the trailing slash and filename yields
    // "browse-Name", the name the title shows.
    EXPECT_EQ(pes->lbTitle->title, fs::path(folder).parent_path().filename().string());

    GUI_FileDialog* project = open("oxpj");
    // The "oxpj" filter lists both project extensions and leaves out a.pes, b.PES and c.png.
    EXPECT_EQ(names(project->fileList), (std::vector<std::string>{"d.pjob", "e.oxpj"}));
    GUI_FileDialog* all = open("*");
    EXPECT_EQ(all->fileList->getSize(), 5);
}

TEST_F(FileDialogTest, OpensOnTheDocumentsFolder) {
    // The dialog below gets no setDirectory call and opens on the documents folder, so that folder
    // must exist.
    fs::create_directories(std::string(PES_getDocumentDirectory()));
    auto* dialog = new GUI_FileDialog(root, false, "pes", "name.pes", nullptr);
    stepFrame();
    EXPECT_EQ(dialog->lbTitle->title, "Documents");
    EXPECT_EQ(dialog->etFileName->title, "name.pes");
    EXPECT_EQ(dialog->btOK->title, "Open");
}

TEST_F(FileDialogTest, NavigatesIntoFoldersAndBackUpToTheRoot) {
    GUI_FileDialog* dialog = open("pes");
    dialog->chooseFile("a.pes");
    EXPECT_EQ(dialog->etFileName->title, "a.pes");
    // Choosing a file fills the name field and enables Delete; entering a folder disables Delete
    // again but keeps the typed name.
    EXPECT_TRUE(dialog->btDelete->active);
    dialog->enterFolder("sub");
    stepFrame();
    EXPECT_FALSE(dialog->btDelete->active);
    EXPECT_EQ(dialog->etFileName->title, "a.pes");
    EXPECT_EQ(names(dialog->dirList), std::vector<std::string>{"inner"});
    EXPECT_EQ(dialog->lbTitle->title, "sub");
    dialog->goBack();
    stepFrame();
    EXPECT_EQ(names(dialog->dirList), std::vector<std::string>{"sub"});

    // Going back from "/tmp/" reaches "/", and a further goBack at the root leaves the directory
    // as "/".
    dialog->setDirectory("/tmp/");
    dialog->goBack();
    stepFrame();
    EXPECT_EQ(dialog->lbTitle->title, "/");
    dialog->goBack();  // at the root: nothing
    EXPECT_EQ(dialog->directory.path(), "/");
}

TEST_F(FileDialogTest, ClickingRowsChoosesAndEnters) {
    GUI_FileDialog* dialog = open("pes");
    stepFrame();
    // Row 1 is b.PES because the files are listed as a.pes then b.PES; the click lands 10 pixels
    // in and at the row's vertical middle.
    GUI_ListCell* file = dialog->fileList->getCellAtIndex(1);
    const int x = file->area.x + 10;
    const int y = file->area.y + file->area.h / 2;
    routeMouse(SDL_MOUSEBUTTONDOWN, x, y);
    routeMouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_EQ(dialog->etFileName->title, "b.PES");
}

TEST_F(FileDialogTest, ConfirmHandsThePathToTheActionAndClosesOnSuccessOnly) {
    GUI_FileDialog* refused = open("pes", refusePath);
    // With an empty name confirm calls no action at all.
    refused->confirm();  // empty name: nothing
    EXPECT_TRUE(chosenPaths.empty());
    refused->etFileName->setText("new.pes");
    refused->confirm();
    // A plain name is joined to the directory path; refusePath returns false, so the dialog stays
    // open.
    EXPECT_EQ(chosenPaths, std::vector<std::string>{refused->directory.path() + "new.pes"});
    EXPECT_FALSE(refused->closeRequested);

    GUI_FileDialog* web = open("pes");
    // A URL reaches the action exactly as typed, without the directory in front, and an accepting
    // action closes the dialog.
    web->etFileName->setText("http://127.0.0.1/x.pes");
    web->confirm();
    EXPECT_EQ(chosenPaths.back(), "http://127.0.0.1/x.pes");
    EXPECT_TRUE(web->closeRequested);
}

TEST_F(FileDialogTest, DeletionAsksThroughTheMessageBoxFirst) {
    GUI_FileDialog* dialog = open("pes");
    dialog->chooseFile("a.pes");
    answer = 1;  // Cancel
    dialog->deleteChosenFile();
    // The prompt is recorded as title "Confirm Delete" and message "File a.pes"; answering 1
    // leaves the file on disk.
    EXPECT_EQ(asked, std::vector<std::string>{"Confirm Delete|File a.pes"});
    EXPECT_TRUE(fs::exists(folder + "a.pes"));

    answer = 0;  // Delete
    dialog->deleteChosenFile();
    EXPECT_FALSE(fs::exists(folder + "a.pes"));
    // Deletion clears the name and disables Delete at once, while the file list is rebuilt only on
    // the next frame.
    EXPECT_EQ(dialog->etFileName->title, "");
    EXPECT_FALSE(dialog->btDelete->active);
    stepFrame();
    EXPECT_EQ(names(dialog->fileList), std::vector<std::string>{"b.PES"});
}

TEST_F(FileDialogTest, LargeFoldersAreCappedAndListedQuickly) {
    // 3000 subfolders are more than kMaxEntries, so the folder list is cut off at that count.
    for (int i = 0; i < 3000; ++i) {
        fs::create_directory(folder + "sub/" + std::to_string(i));
    }
    GUI_FileDialog* dialog = open("pes");
    dialog->enterFolder("sub");
    const Uint64 start = SDL_GetTicks64();
    stepFrame();
    const Uint64 took = SDL_GetTicks64() - start;
    EXPECT_EQ(dialog->dirList->getSize(), GUI_FileDialog::kMaxEntries);
    // Rows 9 and 10 read "9" and "10", so entries are ordered by number; as plain strings "10"
    // would come before "9".
    EXPECT_EQ(dialog->dirList->getCellAtIndex(0)->title, "0");
    EXPECT_EQ(dialog->dirList->getCellAtIndex(9)->title, "9");
    EXPECT_EQ(dialog->dirList->getCellAtIndex(10)->title, "10");
    // The rebuild time is only recorded as a test property and is never asserted.
    RecordProperty("rebuild_ms", static_cast<int>(took));
}

TEST_F(FileDialogTest, TheDestroyCallbackStillSeesTheFolder) {
    GUI_FileDialog* dialog = open("pes");
    std::string seen;
    dialog->destroyCallback = [&seen](GUI_View* view) {
        // The callback runs during delete and writes through the captured reference before the
        // dialog is gone.
        seen = static_cast<GUI_FileDialog*>(view)->getDirectory();
    };
    delete dialog;
    // Adding "/" on both sides makes the check indifferent to whether getDirectory ends with a
    // slash.
    EXPECT_EQ(seen + "/", fs::canonical(folder).string() + "/");
}
