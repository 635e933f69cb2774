// The top bar's less travelled corners: the About panel, the VudiZuvezu
// collection list opening a project of the resource folder, and background
// picture layers from PNG files and from projects.
#include <SDL_image.h>

#include <boost/filesystem.hpp>

#include "PreviewFixture.h"
#include "app/bars/VudiZuvezuMenu.h"
#include "app/canvas/PictureLayer.h"
#include "app/dialogs/AboutPanel.h"
#include "app/shell/EnableRules.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PictureLimit.h"
#include "engine/design/ProjectFile.h"
#include "engine/net/PESResourcePath.h"
#include "support/ProjectBytes.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_TexturedButton.h"

namespace {

namespace fs = boost::filesystem;
using namespace preview_testing;

// Runs on the main window sized for dialogs; each test reaches the top bar, the layer list and the
// design through the shell's shared globals.
class TopBarExtrasTest : public DialogShellTest {
protected:
    void TearDown() override {
        // The chooser list is kept and shown again by later clicks, so its pointer is reset before
        // the window holding it is torn down.
        vudiZuvezuMenu = nullptr;
        DialogShellTest::TearDown();
    }
    // A w x h PNG of one colour, written to the scratch folder.
    static std::string writePNG(const std::string& name, int w, int h, SDL_Color colour) {
        // scratchFolder empties the folder first, so each call for a name leaves exactly one fresh
        // file there.
        const std::string path = scratchFolder("pictures-" + name) + "/" + name + ".png";
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The mapped colour includes alpha and fills every pixel, so the file decodes to a w by h
        // picture of that one colour.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
        // EXPECT rather than ASSERT, since gtest's ASSERT needs a function returning void and this
        // one returns the path.
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }
    // Only direct children are looked at, in child order; labels nested in a group are not found.
    static std::vector<std::string> labelTitles(GUI_View* panel) {
        std::vector<std::string> titles;
        for (GUI_View* child : panel->children) {
            if (dynamic_cast<GUI_Label*>(child) != nullptr) titles.push_back(child->title);
        }
        return titles;
    }
};

TEST_F(TopBarExtrasTest, AboutShowsTheIconNameAndVersionAndCloses) {
    OpenAbout();
    auto* panel = newestChild<gui::Panel>(topView);
    ASSERT_NE(panel, nullptr);
    // OpenAbout adds the panel at once, so it is modal before any frame is stepped.
    EXPECT_TRUE(GUI_IsModal(panel));
    stepFrame(2);
    saveFrame("about-panel");
    ASSERT_NE(panel->titleLabel, nullptr);
    EXPECT_EQ(panel->titleLabel->title, "About");
    GUI_Image* icon = newestChild<GUI_Image>(panel);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->icon, nullptr) << "the icon drawn at build time";
    // The icon is drawn 64 units wide.
    EXPECT_EQ(icon->iconRect.w, 64);
    const std::vector<std::string> titles = labelTitles(panel);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Vorn Maruvel 4.0"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Version 3.00"), titles.end());

    // Its close glyph ends it and gives the main window its input back.
    PES_EnableInputEvent(false);
    gui::TexturedButton* close = newestChild<gui::TexturedButton>(panel->titleLabel);
    ASSERT_NE(close, nullptr);
    // Calling onClick directly skips mouse routing and hit testing; only the close handler is
    // exercised.
    close->onClick(close);
    stepFrame(2);
    EXPECT_EQ(newestChild<gui::Panel>(topView), nullptr);
    EXPECT_FALSE(GUI_IsModal(panel));
    EXPECT_TRUE(topBar->inputEnabled);

    // So does a click beside it.
    OpenAbout();
    panel = newestChild<gui::Panel>(topView);
    ASSERT_NE(panel, nullptr);
    stepFrame();
    // The point is 2 pixels in from the window's bottom left corner, scaled to physical pixels,
    // well outside the 360-wide panel.
    routeMouse(SDL_MOUSEBUTTONDOWN, 2, GUI_windowHeight * GUI_scale - 2);
    stepFrame(2);
    EXPECT_EQ(newestChild<gui::Panel>(topView), nullptr);
}

TEST_F(TopBarExtrasTest, VudiZuvezuChooserOpensTheCollectionsProject) {
    EXPECT_EQ(PES_VudiZuvezuProjectPath("Fat Cat"), getPESResourcePath() + "_VudiZuvezu/Fat Cat.oxpj");
    // A project of two layers where the collection keeps "Duck".
    pesdataList = {stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())}),
                   stitchDesign({rowsBlock(0, 200, 100, 300, bluestThread())})};
    // Saves a two-layer design under the collection's "Duck" path, creating the resource subfolder
    // the save needs.
    const std::string duck = PES_VudiZuvezuProjectPath("Duck");
    fs::create_directories(getPESResourcePath() + "_VudiZuvezu");
    ASSERT_TRUE(saveOXPJ(duck));
    pesdataList.clear();
    // Both the design and the layer list are emptied, so whatever refills them must come from the
    // load.
    layerList->deleteAll();

    ASSERT_NE(btVudiZuvezu, nullptr);
    ASSERT_TRUE(static_cast<bool>(btVudiZuvezu->onClick));
    btVudiZuvezu->onClick(btVudiZuvezu);
    ASSERT_NE(vudiZuvezuMenu, nullptr);
    GUI_List* list = vudiZuvezuMenu;
    // Cell 0 and cell 15 are the first and last titles checked; the list holds kVudiZuvezuCount
    // entries.
    ASSERT_EQ(list->getSize(), kVudiZuvezuCount);
    EXPECT_EQ(list->cells[0]->title, "Bella Key Cover");
    EXPECT_EQ(list->cells[15]->title, "Whale");
    EXPECT_TRUE(list->isVisible());
    stepFrame();
    saveFrame("vudizuvezu-list");

    // Choosing cell 6 hides the list and loads that project, which also becomes currentOpenFile.
    list->selectChanged(6);
    EXPECT_EQ(list->cells[6]->title, "Duck");
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(layerList->getSize(), 2);
    EXPECT_EQ(currentOpenFile, duck);

    // The next click shows the same list again; a missing project changes nothing.
    btVudiZuvezu->onClick(btVudiZuvezu);
    EXPECT_EQ(vudiZuvezuMenu, list);
    EXPECT_TRUE(list->isVisible());
    // No project was saved for cell 15 here, so the two loaded layers stay as they are.
    list->selectChanged(15);
    EXPECT_EQ(pesdataList.size(), 2u);
    // currentOpenFile is shared state and would otherwise carry this path into later tests.
    currentOpenFile.clear();
}

TEST_F(TopBarExtrasTest, PictureLayersGoInAfterTheSelectedLayer) {
    const std::string path = writePNG("cloth", 40, 30, SDL_Color{30, 160, 60, 255});
    // No layer selected: the picture goes first.
    pesdataList = {stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())})};
    layerList->addCell("layer");
    // Index -1 means no layer is selected, so the picture is inserted at position 0 and then
    // selected.
    layerList->setSelectedIndex(-1);
    ASSERT_TRUE(importPNG(path));
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectPicture);
    EXPECT_EQ(pesdataList[0].parameter.text, "Real Material");
    EXPECT_EQ(layerList->getSize(), 2);
    EXPECT_EQ(layerList->selectedIndex, 0);
    ASSERT_TRUE(pesdataList[0].pictureTexture);
    int w = 0, h = 0;
    SDL_QueryTexture(pesdataList[0].pictureTexture.get(), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // The layer keeps the PNG bytes as read, so their size equals the file's.
    EXPECT_EQ(pesdataList[0].parameter.picture.size(), fs::file_size(path));
    EXPECT_TRUE(layerList->getCellAtIndex(0)->showCheckMark);

    // With the picture selected, the next one goes after it.
    ASSERT_TRUE(importPNG(path));
    EXPECT_EQ(pesdataList[1].parameter.type, PESData::ObjectPicture);
    EXPECT_EQ(pesdataList[2].parameter.type, PESData::ObjectStitch);
    EXPECT_EQ(layerList->selectedIndex, 1);
    stepFrame(2);
    saveFrame("picture-layer");

    // Into an empty design, through the dialog of the picture row.
    pesdataList.clear();
    layerList->deleteAll();
    // The dialog filters for png and disables the top bar's input until it closes.
    PES_RunMenuAction(MenuPictureLayer);
    GUI_FileDialog* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileExt, "png");
    EXPECT_FALSE(topBar->inputEnabled);
    // onFile is called directly with the path, standing in for a choice in the dialog; it adds the
    // one layer.
    EXPECT_TRUE(dialog->onFile(path.c_str()));
    EXPECT_EQ(pesdataList.size(), 1u);
    dialog->close();
    stepFrame(2);
    EXPECT_TRUE(topBar->inputEnabled);
}

TEST_F(TopBarExtrasTest, APictureThatDoesNotDecodeIsRefused) {
    const std::string folder = scratchFolder("bad-pictures");
    // A file that starts like a PNG but whose remaining bytes are plain text, so decoding fails.
    wkBuffer damaged(std::string("\x89PNG\r\n\x1a\n not a picture"));
    ASSERT_TRUE(wkBufferToFile(folder + "/damaged.png", damaged, true));
    pesdataList.clear();
    EXPECT_FALSE(importPNG(folder + "/damaged.png"));
    // A missing file is refused too; each refusal shows one box, two in all.
    EXPECT_FALSE(importPNG(folder + "/missing.png"));
    EXPECT_TRUE(pesdataList.empty());
    EXPECT_EQ(layerList->getSize(), 0);
    EXPECT_EQ(messageBoxes.size(), 2u);
}

// A picture layer is checked from its header before it is decoded: past
// the side a picture may have, or past the room the design's pictures have
// left, it is refused in a box that names the file and the cause.
TEST_F(TopBarExtrasTest, PictureLayersBeyondThePictureLimitsAreRefusedBeforeTheyAreDecoded) {
    // From here the recorder keeps title and message, so the cause can be searched.
    recordMessageBoxes([](const std::string& title, const std::string& message, const std::vector<std::string>&) {
        return title + ": " + message;
    });
    const std::string huge = scratchFolder("huge-pictures") + "/huge.png";
    // Only the header is built, declaring 24000 pixels a side; the refusal comes from that header
    // before any decoding.
    wkBuffer declared(project_bytes::png(24000, 24000, false));
    ASSERT_TRUE(wkBufferToFile(huge, declared, true));
    const std::string small = writePNG("small", 4, 4, SDL_Color{30, 160, 60, 255});
    pesdataList.clear();
    EXPECT_FALSE(importPNG(huge));
    EXPECT_TRUE(pesdataList.empty());
    // Two pictures of the largest side fill the room of a design's pictures.
    PESData full;
    full.parameter.setType(PESData::ObjectPicture);
    // Each object carries a header declaring the largest allowed side; two of them use up the
    // room, so even a 4 by 4 picture is refused.
    full.parameter.picture = wkBuffer(project_bytes::png(kPictureSideLimit, kPictureSideLimit, false));
    pesdataList = {full, full};
    EXPECT_FALSE(importPNG(small));
    EXPECT_EQ(pesdataList.size(), 2u);
    pesdataList.clear();
    ASSERT_EQ(messageBoxes.size(), 2u);
    // The first box names the oversized file, the Import title and the side limit; the second
    // names the small file and the memory cause.
    for (const std::string& word : {huge, std::string("Import: "), std::string("larger than 8192 pixels a side")}) {
        EXPECT_NE(messageBoxes[0].find(word), std::string::npos) << messageBoxes[0];
    }
    for (const std::string& word : {small, std::string("more memory than one design may")}) {
        EXPECT_NE(messageBoxes[1].find(word), std::string::npos) << messageBoxes[1];
    }
}

TEST_F(TopBarExtrasTest, ProjectsBringTheirPicturesBack) {
    const std::string path = writePNG("saved", 24, 16, SDL_Color{200, 40, 40, 255});
    pesdataList.clear();
    // The picture is imported first, so after reload it is layer 0 and the stitch object layer 1.
    ASSERT_TRUE(importPNG(path));
    pesdataList.push_back(stitchDesign({rowsBlock(0, 0, 100, 100, reddestThread())}));
    const std::string project = scratchFolder("picture-project") + "/with-picture.oxpj";
    ASSERT_TRUE(saveOXPJ(project));
    pesdataList.clear();
    layerList->deleteAll();
    ASSERT_TRUE(loadOXPJ(project));
    ASSERT_EQ(pesdataList.size(), 2u);
    ASSERT_TRUE(pesdataList[0].pictureTexture);
    int w = 0, h = 0;
    // The texture is rebuilt from the saved bytes at the picture's own 24 by 16 size.
    SDL_QueryTexture(pesdataList[0].pictureTexture.get(), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
    // Loading set currentOpenFile; it is cleared so later tests start unnamed.
    currentOpenFile.clear();
}

}  // namespace
