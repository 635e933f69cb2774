// Where files go and what they are called: the file dialogs start in
// $HOME's Documents folder, which only a written file creates; once the
// project was saved or opened under a name, the exports suggest that name;
// a saved project joins Open Recent.
#include <boost/filesystem.hpp>

#include "PreviewFixture.h"
#include "app/bars/TopBar.h"
#include "app/commands/DocumentFlows.h"
#include "engine/core/PES_Config.h"
#include "engine/design/ProjectFile.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"

namespace {

namespace fs = boost::filesystem;
using namespace preview_testing;

class SaveLocationsTest : public DialogShellTest {
protected:
    void SetUp() override {
        DialogShellTest::SetUp();
        documents = testing_support::temporaryHome() + "/Documents";
        fs::remove_all(documents);
        currentOpenFile.clear();
        numberOfOpenRecent = 0;
        for (std::string& entry : openRecent) entry.clear();
        pesdataList = {stitchDesign({rowsBlock(-100, -100, 100, 100, reddestThread())})};
    }
    void TearDown() override {
        currentOpenFile.clear();
        fs::remove_all(documents);
        DialogShellTest::TearDown();
    }
    // Runs the menu command and gives the file dialog it opened, laid out.
    GUI_FileDialog* fromMenu(int command) {
        PES_RunMenuAction(command);
        stepFrame(2);
        return openFileDialog();
    }
    // Types the name into the dialog's field and presses its confirm button.
    void saveAs(GUI_FileDialog* dialog, const std::string& name) {
        dialog->etFileName->setText(name);
        click(dialog->btOK);
        stepFrame(2);
    }

    std::string documents;
};

TEST_F(SaveLocationsTest, DialogsStartInTheHomeDocumentsFolderThatOnlyAWriteCreates) {
    for (int command : {MenuOpen, MenuSave, MenuImportCSV, MenuExportDST}) {
        SCOPED_TRACE(command);
        GUI_FileDialog* dialog = fromMenu(command);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory.path(), documents + "/");
        dialog->close();
        stepFrame(2);
        EXPECT_FALSE(fs::exists(documents)) << "opening a dialog made the folder";
    }
    GUI_FileDialog* dialog = fromMenu(MenuSave);
    ASSERT_NE(dialog, nullptr);
    saveAs(dialog, "shirt.oxpj");
    EXPECT_TRUE(fs::exists(documents + "/shirt.oxpj"));
}

TEST_F(SaveLocationsTest, ExportsSuggestTheProjectsNameAndASavedProjectJoinsOpenRecent) {
    const std::pair<int, const char*> unnamed[] = {{MenuExportDST, "VornPES.dst"}, {MenuExportJEF, "VornPES.jef"}};
    for (const auto& [command, name] : unnamed) {
        GUI_FileDialog* dialog = fromMenu(command);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->defaultName, name);
        dialog->close();
        stepFrame(2);
    }

    fs::create_directories(documents);
    GUI_FileDialog* save = fromMenu(MenuSave);
    ASSERT_NE(save, nullptr);
    saveAs(save, "shirt.oxpj");
    const std::string saved = documents + "/shirt.oxpj";
    ASSERT_TRUE(fs::exists(saved));
    ASSERT_GE(numberOfOpenRecent, 1);
    EXPECT_EQ(openRecent[0], saved);

    const std::pair<int, const char*> named[] = {{MenuExportDST, "shirt.dst"}, {MenuExportPES5, "shirt.pes"},
                                                 {MenuExportEXP, "shirt.exp"}, {MenuExportJEF, "shirt.jef"},
                                                 {MenuExportXXX, "shirt.xxx"}, {MenuExportPNG, "shirt.png"}};
    for (const auto& [command, name] : named) {
        SCOPED_TRACE(name);
        GUI_FileDialog* dialog = fromMenu(command);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->defaultName, name);
        dialog->close();
        stepFrame(2);
    }

    // A project opened under another name lends the exports that name.
    fs::copy_file(saved, documents + "/cap.oxpj");
    ASSERT_TRUE(loadOXPJ(documents + "/cap.oxpj"));
    GUI_FileDialog* dialog = fromMenu(MenuExportDST);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultName, "cap.dst");
    EXPECT_EQ(openRecent[0], documents + "/cap.oxpj");
    EXPECT_EQ(openRecent[1], saved);
}

}  // namespace
