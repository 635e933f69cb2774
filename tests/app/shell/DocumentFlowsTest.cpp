// The document flows: title and current file, new document, the machine
// export dialog writing its file and keeping its folder, and bulk export.
#include "ShellWindow.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>

#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/PES_Config.h"
#include "engine/core/wkFile.h"
#include "engine/design/CSVImport.h"
#include "engine/design/MachineExport.h"
#include "engine/design/ProjectFile.h"
#include "toolkit/widgets/GUI_FileDialog.h"

namespace {

namespace fs = boost::filesystem;
using shell_testing::ShellTest;

// Returns the topmost file dialog: the top view's children are walked from the back, so the most
// recently added dialog wins over an older one still attached, and nullptr means no dialog is
// open.
GUI_FileDialog* openFileDialog() {
    for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
        if (auto* dialog = dynamic_cast<GUI_FileDialog*>(*it)) return dialog;
    }
    return nullptr;
}

// Reads the file as raw bytes; a missing file gives an empty string, so the size comparisons below
// fail rather than the test crashing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Removing the folder before creating it clears files from an earlier run, so the existence and
// content checks see only what this run wrote.
std::string scratchFolder(const std::string& name) {
    std::string folder = testing_support::temporaryHome() + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Setting the current file splits the path: the folder goes to currentOpenPath and the name is
// shown before the program name in the title; a new document drops the name from the title and
// clears currentOpenFile.
TEST_F(ShellTest, TitleFollowsTheCurrentFile) {
    setCurrentOpenFile("/x/y/Shirt.oxpj");
    EXPECT_STREQ(SDL_GetWindowTitle(GUI_window), "Shirt.oxpj - Vorn Maruvel 4.0");
    EXPECT_EQ(currentOpenPath, "/x/y");
    NewDocument();
    EXPECT_STREQ(SDL_GetWindowTitle(GUI_window), "Vorn Maruvel 4.0");
    EXPECT_EQ(currentOpenFile, "");
}

// Both PES versions map to one extension, so the default name follows the file type, not the
// version.
TEST_F(ShellTest, ExportNamesFollowTheFormat) {
    EXPECT_EQ(PES_DefaultExportName(kFormatDST), "VornPES.dst");
    EXPECT_EQ(PES_DefaultExportName(kFormatPES1), "VornPES.pes");
    EXPECT_EQ(PES_DefaultExportName(kFormatPES5), "VornPES.pes");
    EXPECT_EQ(PES_DefaultExportName(kFormatEXP), "VornPES.exp");
    EXPECT_EQ(PES_DefaultExportName(kFormatJEF), "VornPES.jef");
    EXPECT_EQ(PES_DefaultExportName(kFormatXXX), "VornPES.xxx");
}

// With the fixture's document holding no layers, the export must stop before any dialog is added
// to the top view.
TEST_F(ShellTest, ExportWithoutLayersOpensNoDialog) {
    ExportDSTFile(0);
    EXPECT_EQ(openFileDialog(), nullptr);
}

// One row per export command: the command that opens the dialog, the pesVersion it must set, the
// format used to build the expected bytes, the name typed into the dialog and the name that must
// then exist on disk.
struct ExportCase {
    void (*open)(int);
    int version;
    MachineFormat format;
    const char* typedName;
    const char* writtenName;
};

TEST_F(ShellTest, MachineExportWritesTheRoutinesBytesAndKeepsTheFolder) {
    // A typed name without an extension gains the format's lowercase one, as "shirt" becomes
    // "shirt.dst"; one typed with an extension, even in capitals as "shirt.EXP", is kept as typed.
    const ExportCase cases[] = {
        {ExportDSTFile, kFormatDST, MachineFormat::DST, "shirt", "shirt.dst"},
        {ExportEXPFile, kFormatEXP, MachineFormat::EXP, "shirt.EXP", "shirt.EXP"},
        {ExportJEFFile, kFormatJEF, MachineFormat::JEF, "shirt.jef", "shirt.jef"},
        {ExportXXXFile, kFormatXXX, MachineFormat::XXX, "shirt", "shirt.xxx"},
    };
    pesdataList = {stitchObject(-300, -200, 300, 200, 40), stitchObject(0, 0, 100, 500, 20)};
    pesdataList[1].parameter.visible = false;  // hidden layers are sewn too
    std::string folder = scratchFolder("exports");
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.writtenName);
        c.open(0);
        GUI_FileDialog* dialog = openFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(pesVersion, c.version);
        dialog->setDirectory(folder);
        EXPECT_TRUE(dialog->onFile((folder + "/" + c.typedName).c_str()));
        dialog->close();
        // Running two frames lets the closed dialog be handled before the folder and the written
        // file are checked.
        stepFrame(2);
        EXPECT_EQ(PES_ExportDirectory, folder);
        // The expected bytes come from the same merge and export routine, so equal bytes show the
        // dialog passed the whole design, hidden layer included, in the chosen format.
        wkBuffer expected = PES_exportMachineBuffer(PES_mergeDesign(pesdataList), c.format);
        std::string written = readFile(folder + "/" + c.writtenName);
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(expected.getData()), expected.size()));
    }
    // The chosen export folder must also be saved into config.ini in the preference folder.
    EXPECT_NE(readFile(APP_PreferenceFolder() + "config.ini").find(folder), std::string::npos);
}

// The documents folder comes from the user record, not HOME: tests point
// bulk export into their own home instead.
std::string testDocuments() {
    // Sets the global bulk export folder; each bulk test clears it at its end so later tests get
    // the default back.
    bulkExportFolder = testing_support::temporaryHome() + "/Documents";
    return bulkExportFolder;
}

// The documents folder is removed first, so ExportBulk must create it; three merge rows give files
// 001 to 003, each over 100 bytes, and no 004.
TEST_F(ShellTest, BulkExportWritesOneFilePerRowIntoANewDocumentsFolder) {
    std::string documents = testDocuments();
    fs::remove_all(documents);
    pesdataList = {stitchObject(-300, -200, 300, 200, 40)};
    mergeData = {{{"Name", "A"}}, {{"Name", "B"}}, {{"Name", "C"}}};
    EXPECT_TRUE(ExportBulk(0));
    for (const char* name : {"/001.pes", "/002.pes", "/003.pes"}) {
        EXPECT_GT(fs::file_size(documents + name), 100u) << name;
    }
    EXPECT_FALSE(fs::exists(documents + "/004.pes"));
    stepFrame();
    saveFrame("shell-bulk-export-notice");
    mergeData.clear();
    bulkExportFolder.clear();
}

TEST_F(ShellTest, BulkExportReportsAFolderItCannotWrite) {
    std::string documents = testDocuments();
    fs::remove_all(documents);
    // A plain file where the folder should be makes creating the folder fail, so ExportBulk must
    // return false; the file is removed afterwards so later tests start clean.
    std::ofstream(documents) << "a file where the folder should be";
    pesdataList = {stitchObject(-300, -200, 300, 200, 40)};
    mergeData = {{{"Name", "A"}}};
    EXPECT_FALSE(ExportBulk(0));
    fs::remove(documents);
    mergeData.clear();
    bulkExportFolder.clear();
}

TEST_F(ShellTest, SaveWritesTheProjectAndItsPESCopy) {
    pesdataList = {stitchObject(-300, -200, 300, 200, 40)};
    std::string folder = scratchFolder("projects");
    SaveFile();
    GUI_FileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultName, "Untitled.oxpj");
    // A name typed without an extension is saved as "Shirt.oxpj" with "Shirt.pes" beside it, and
    // the title follows the new file.
    EXPECT_TRUE(dialog->onFile((folder + "/Shirt").c_str()));
    EXPECT_TRUE(fs::exists(folder + "/Shirt.oxpj"));
    EXPECT_TRUE(fs::exists(folder + "/Shirt.pes"));
    EXPECT_EQ(pesVersion, kFormatPES5);
    EXPECT_STREQ(SDL_GetWindowTitle(GUI_window), "Shirt.oxpj - Vorn Maruvel 4.0");
    dialog->close();
    stepFrame(2);

    // Open reads it back.
    pesdataList.clear();
    OpenFile();
    dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->onFile((folder + "/Shirt.oxpj").c_str()));
    EXPECT_EQ(pesdataList.size(), 1u);
    dialog->close();
    stepFrame(2);
}

}  // namespace
