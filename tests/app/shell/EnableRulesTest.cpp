// Which layer-toolbar buttons are usable for the document and selection,
// and the gallery button at the layer limit.
#include "ShellWindow.h"

#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"

namespace {

using shell_testing::ShellTest;

// Expected active state of each layer button for a document of `layers` layers with layer
// `selected` chosen, locked or not.
struct ToolbarCase {
    const char* name;
    int layers;
    int selected;
    bool locked;
    bool back, front, merge, duplicate, remove, addText;
};

// A worked reading: the first layer cannot go back and the last cannot go front or merge; a single
// layer cannot be deleted; a locked layer turns off every layer button but add text; at sixteen
// layers delete and add text are off.
const ToolbarCase kToolbarCases[] = {
    {"one layer selected", 1, 0, false, false, false, false, true, false, true},
    {"middle of three", 3, 1, false, true, true, true, true, true, true},
    {"last of three", 3, 2, false, true, false, false, true, true, true},
    {"first of three", 3, 0, false, false, true, true, true, true, true},
    {"locked middle of three", 3, 1, true, false, false, false, false, false, true},
    {"sixteen layers", 16, 3, false, true, true, true, false, true, false},
};

TEST_F(ShellTest, EmptyDocumentLeavesOnlyAddTextActive) {
    // Zero layers with selection index -1, so no layer is chosen.
    makeLayers(0, -1);
    updateGUIEnableState();
    EXPECT_FALSE(btLayerBack->active);
    EXPECT_FALSE(btLayerFront->active);
    EXPECT_FALSE(btLayerMerge->active);
    EXPECT_FALSE(btDuplicateLayer->active);
    EXPECT_FALSE(btDelLayer->active);
    EXPECT_TRUE(btlayerTextButton->active);
    EXPECT_TRUE(btgift->isActive());
    EXPECT_TRUE(btgift->isEnable());
}

TEST_F(ShellTest, LayerToolbarFollowsTheSelection) {
    for (const ToolbarCase& c : kToolbarCases) {
        SCOPED_TRACE(c.name);
        makeLayers(c.layers, c.selected);
        // The lock is set after makeLayers so it lands on the layer the case selects.
        pesdataList[c.selected].parameter.locked = c.locked;
        updateGUIEnableState();
        EXPECT_EQ(btLayerBack->active, c.back);
        EXPECT_EQ(btLayerFront->active, c.front);
        EXPECT_EQ(btLayerMerge->active, c.merge);
        EXPECT_EQ(btDuplicateLayer->active, c.duplicate);
        EXPECT_EQ(btDelLayer->active, c.remove);
        EXPECT_EQ(btlayerTextButton->active, c.addText);
        // The same state on a second pass.
        updateGUIEnableState();
        EXPECT_EQ(btLayerBack->active, c.back);
    }
}

// Sixteen layers is the limit: at sixteen the gallery button is inactive, at fifteen it is active
// again.
TEST_F(ShellTest, GalleryButtonRefusesAtTheLayerLimit) {
    makeLayers(16, 0);
    updateGUIEnableState();
    EXPECT_FALSE(btgift->isActive());
    makeLayers(15, 0);
    updateGUIEnableState();
    EXPECT_TRUE(btgift->isActive());
}

TEST_F(ShellTest, InputSwitchReachesTheMainParts) {
    // One switch turns input off and back on for both the top bar and the tool box.
    PES_EnableInputEvent(false);
    EXPECT_FALSE(topBar->inputEnabled);
    EXPECT_FALSE(toolBox->inputEnabled);
    PES_EnableInputEvent(true);
    EXPECT_TRUE(topBar->inputEnabled);
    EXPECT_TRUE(toolBox->inputEnabled);
}

}  // namespace
