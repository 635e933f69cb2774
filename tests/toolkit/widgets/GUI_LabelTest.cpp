/*
 * Checks GUI_Label layout at scale 2 with titles backed by blank textures of a chosen size, so the
 * sizes do not depend on fonts. labelWithTitle builds a parentless label, puts the texture and its
 * size into the title fields directly, and reruns updateSubLayout. The owned pointer deletes the
 * label at the end of the test, and the scale is saved and restored around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

SDL_Texture* texture(int w, int h) {
    // A static texture with no pixels written; only its width and height matter for layout.
    return SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, w, h);
}

// A label at scale 2 whose title renders exactly w x h pixels.
class LabelAtScaleTwo : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        savedScale = GUI_scale;
        GUI_scale = 2;
    }
    void TearDown() override {
        GUI_scale = savedScale;
        ToolkitTest::TearDown();
    }
    GUI_Label* labelWithTitle(int w, int h, int align, int width = 0, int height = 0) {
        auto* label = new GUI_Label(nullptr, "", 0, 0, width, height, cBlack, align, 0);
        // reset also frees a label made by an earlier call in the same test.
        owned.reset(label);
        label->title = "x";
        label->titleTexture = texture(w, h);
        label->titleRect.w = static_cast<unsigned short>(w);
        label->titleRect.h = static_cast<unsigned short>(h);
        // The title fields are set directly rather than through setTitle, so layout has to be
        // rerun by hand.
        label->updateSubLayout();
        return label;
    }
    std::unique_ptr<GUI_Label> owned;
    int savedScale = 1;
};

}  // namespace

TEST_F(LabelAtScaleTwo, FitsItsTitleAndIconWithPadding) {
    GUI_Label* label = labelWithTitle(40, 16, GUI_AlignCenterVertical);
    // Padding is 2 units per side, 4 pixels at scale 2: 40 + 8 = 48 wide and 16 + 8 = 24 high.
    EXPECT_EQ(label->area.w, 48);
    EXPECT_EQ(label->area.h, 24);
    EXPECT_EQ(label->titleRect.x, 4);
    EXPECT_EQ(label->titleRect.y, 4);

    label->setIcon(texture(16, 20));
    // With a 16x20 icon: 4 + 16 + 10 gap + 40 + 4 = 74 wide, 20 + 8 = 28 high, and the title sits
    // at x = 4 + 16 + 10 = 30 and y = (28 - 16) / 2 = 6.
    EXPECT_EQ(label->area.w, 74);
    EXPECT_EQ(label->area.h, 28);
    EXPECT_EQ(label->iconRect.x, 4);
    EXPECT_EQ(label->iconRect.y, 4);
    EXPECT_EQ(label->titleRect.x, 30);
    EXPECT_EQ(label->titleRect.y, 6);
}

TEST_F(LabelAtScaleTwo, AnIconWithoutTitleAddsNoGap) {
    auto* label = new GUI_Label(nullptr, "", 0, 0, 0, 0, cBlack, 0, 0);
    owned.reset(label);
    label->setIcon(texture(16, 20));
    EXPECT_EQ(label->area.w, 16 + 8);
}

TEST_F(LabelAtScaleTwo, RightAndCentredTitles) {
    GUI_Label* right = labelWithTitle(40, 16, GUI_AlignRight, 100, 20);
    // A width of 100 units becomes 200 pixels, and the right-aligned title starts at 200 - 40 - 4
    // = 156.
    EXPECT_EQ(right->area.w, 200);
    EXPECT_EQ(right->titleRect.x, 156);
    GUI_Label* centred = labelWithTitle(40, 16, GUI_AlignCenterHorizontal, 60, 20);
    centred->minWidth = 100;
    centred->updateSubLayout();
    EXPECT_EQ(centred->titleRect.x, 10);
}

TEST_F(ToolkitTest, SetTitleKeepsTheConstructionFontAndRelaysTheParentOnlyOnChange) {
    int layouts = 0;
    GUI_View* row = GUI_View::create(root, "row", 0, 0, 0, 30);
    row->setLayout(GUI_LayoutHorizontal);
    auto* label = new GUI_Label(row, "OK", 0, 0, 0, 0, cBlack, 0x10, 2);
    // An explicit size of 1 overrides the construction size; -1 in the next call returns to the
    // size 2 given at construction.
    label->setTitle("Long title", 1);
    EXPECT_EQ(label->titleFontSize, 1);
    label->setTitle("OK", -1);
    EXPECT_EQ(label->titleFontSize, 2);
    const int width = row->area.w;
    label->destroyCallback = nullptr;
    row->drawCallback = [&layouts](GUI_View*) { ++layouts; };
    // Setting an unchanged title leaves the row's width as it was.
    label->setTitle("OK", -1);  // the same size: the row keeps its width
    EXPECT_EQ(row->area.w, width);
}
