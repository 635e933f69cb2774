// The text effect panel: which panel a layer's effect opens, what its
// controls start at, what a change writes into the layer, and the input
// switch around it.
#include <gtest/gtest.h>

#include "TabsFixture.h"
#include "engine/lettering/OXSF_Effect.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_Group.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

using tabs_test::TabsTest;

namespace {

// The open panel: the last child of the root view.
gui::Panel* openPanel() {
    // Gives nullptr when there is no top view, when it has no children, or when its last child is
    // not a gui::Panel, so a test can expect nullptr after an open that showed nothing.
    if (!GUI_TopView || GUI_TopView->children.empty()) return nullptr;
    return dynamic_cast<gui::Panel*>(GUI_TopView->children.back());
}

// Looks only at the panel's direct children, in child order. A control nested inside another view
// is not found, and tests index the result, such as digits[0] and digits[1], by that order.
template <class T>
std::vector<T*> controls(gui::Panel* panel) {
    std::vector<T*> found;
    for (GUI_View* child : panel->children) {
        if (auto* c = dynamic_cast<T*>(child)) found.push_back(c);
    }
    return found;
}

// Uses the caption label's title when the stepper has one and falls back to the stepper's own
// title, so the names compare as one ordered list per panel.
std::vector<std::string> captions(const std::vector<gui::Digit*>& digits) {
    std::vector<std::string> out;
    for (gui::Digit* d : digits) out.push_back(d->captionLabel ? d->captionLabel->title : d->title);
    return out;
}

}  // namespace

class EffectDialogTest : public TabsTest {
protected:
    // Adds a text with the effect and border and opens its panel.
    PESData& addAndOpen(int effect, bool border) {
        // The border switch is only ever turned on here, never off. A loop over several cases must
        // switch it off itself, as EachEffectGetsItsOwnStepper does, or one case's border carries
        // into the next.
        ddScalableFontEffect->setSelectIndex(effect, true);
        if (border) swScalableFontBorder->setSwitchOn();
        addText("EFFECT");
        // The panel is opened for the layer just added, and the two frames let it lay out before
        // its controls are read.
        PES_OpenEffectDialog(pesdataList.back());
        stepFrame(2);
        return pesdataList.back();
    }

    void closePanel(gui::Panel* panel) {
        // The two frames let the close take effect before bEffectDialogOpen and inputSwitches are
        // checked.
        panel->close();
        stepFrame(2);
    }
};

TEST_F(EffectDialogTest, PlainTextWithoutBorderOpensNothing) {
    // None of these effects has a panel of its own, so without a border nothing opens. The empty
    // inputSwitches shows that the input was never switched off either.
    for (int effect : {kEffectNormal, kEffectCircle, kEffectChevronUp, kEffectTriangleUp, kEffectInflate}) {
        addAndOpen(effect, false);
        EXPECT_FALSE(bEffectDialogOpen) << effect;
        EXPECT_EQ(openPanel(), nullptr) << effect;
    }
    EXPECT_TRUE(inputSwitches.empty());
}

TEST_F(EffectDialogTest, BorderPanelStartsOnTheLayersValues) {
    ddScalableFontEffect->setSelectIndex(kEffectNormal, true);
    swScalableFontBorder->setSwitchOn();
    addText("BORDER");
    // The values are written into the layer before the panel opens, so the stepper values 40 and
    // 20 and colour row 12 can only come from the layer.
    pesdataList[0].parameter.borderColorIndex = 12;
    pesdataList[0].parameter.borderGap = 40;
    pesdataList[0].parameter.borderGapY = 20;
    PES_OpenEffectDialog(pesdataList[0]);
    stepFrame(2);
    gui::Panel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(bEffectDialogOpen);
    // Opening switches the input off once. After the close the record reads {false, true}, and
    // reopening works again.
    EXPECT_EQ(inputSwitches, std::vector<bool>{false});
    EXPECT_EQ(panel->titleLabel->title, "Border");
    const std::vector<GUI_Dropdown*> colours = controls<GUI_Dropdown>(panel);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0]->getSelectedIndex(), 12);
    const std::vector<gui::Digit*> digits = controls<gui::Digit>(panel);
    EXPECT_EQ(captions(digits), (std::vector<std::string>{"Border gap X", "Border gap Y"}));
    EXPECT_FLOAT_EQ(digits[0]->getValue(), 40);
    EXPECT_FLOAT_EQ(digits[1]->getValue(), 20);
    tabs_test::TabsTest::saveFrame("effect-border");

    // A second double click while it is open does nothing.
    const size_t children = GUI_TopView->children.size();
    // The child count of the top view must stay the same: a second open adds no second panel.
    PES_OpenEffectDialog(pesdataList[0]);
    EXPECT_EQ(GUI_TopView->children.size(), children);

    // A border colour row goes into the layer and the border block.
    colours[0]->setSelectIndex(30, true);
    // The layer stores the chosen row, 30, while the border block, the second of its two blocks,
    // gets colour index 31, one more than the row.
    EXPECT_EQ(pesdataList[0].parameter.borderColorIndex, 30);
    ASSERT_EQ(pesdataList[0].blocks.size(), 2u);
    EXPECT_EQ(pesdataList[0].blocks[1].colorIndex, 31);

    closePanel(panel);
    EXPECT_FALSE(bEffectDialogOpen);
    EXPECT_EQ(inputSwitches, (std::vector<bool>{false, true}));
    PES_OpenEffectDialog(pesdataList[0]);
    EXPECT_TRUE(bEffectDialogOpen);
}

TEST_F(EffectDialogTest, FreshArchShowsTheBoundsAndTheFirstChangeStoresBoth) {
    PESData& layer = addAndOpen(kEffectArchTop, false);
    // A fresh arch layer holds -1 as its angle, yet the panel shows the bounds 15 and 100.
    EXPECT_FLOAT_EQ(layer.parameter.angleValue, -1);
    gui::Panel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleLabel->title, "Arch Up");
    const std::vector<gui::Digit*> digits = controls<gui::Digit>(panel);
    ASSERT_EQ(captions(digits), (std::vector<std::string>{"Angle", "Radius"}));
    EXPECT_FLOAT_EQ(digits[0]->getValue(), 15);
    EXPECT_FLOAT_EQ(digits[1]->getValue(), 100);
    EXPECT_TRUE(controls<GUI_Dropdown>(panel).empty());
    tabs_test::TabsTest::saveFrame("effect-arch");

    const float before = static_cast<float>(pesdataList[0].right - pesdataList[0].left);
    click(digits[0]->plusButton);
    // One plus click takes the angle from 15 to 16, and the radius of 100 is written at the same
    // time, although only the angle was changed.
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.angleValue, 16);
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.radiusValue, 100);
    // A tight arch of radius 100 bends the text into a much narrower shape.
    EXPECT_NE(static_cast<float>(pesdataList[0].right - pesdataList[0].left), before);
}

TEST_F(EffectDialogTest, EachEffectGetsItsOwnStepper) {
    // min, max and step are checked only on the first stepper of each case.
    struct Case {
        int effect;
        bool border;
        const char* title;
        std::vector<std::string> steppers;
        size_t dropdowns;
        float min;
        float max;
        float step;
    };
    const std::vector<Case> cases = {
        {kEffectArchBottom, true, "Arch Down", {"Angle", "Radius", "Border gap X", "Border gap Y"}, 1, 15, 90, 1},
        {kEffectSineWave, false, "Wave", {"Magnitude"}, 0, -600, 600, 10},
        {kEffectSineWave, true, "Wave", {"Magnitude"}, 1, -600, 600, 10},
        {kEffectSlantUp, false, "Slant Up", {"Angle"}, 0, 0, 60, 1},
        {kEffectSlantDown, false, "Slant Down", {"Angle"}, 0, 0, 60, 1},
        {kEffectFadeUp, false, "Fade Up", {"Slant(%)"}, 0, 0, 50, 1},
        {kEffectFadeDown, false, "Fade Down", {"Slant(%)"}, 0, 0, 50, 1},
    };
    for (const Case& c : cases) {
        // The switch is set off because addAndOpen can only turn it on. The earlier bordered case
        // would otherwise add a border, with its dropdown and gap steppers, to the next case.
        swScalableFontBorder->setSwitchOff();
        list.selected = -1;
        addAndOpen(c.effect, c.border);
        gui::Panel* panel = openPanel();
        ASSERT_NE(panel, nullptr) << c.title;
        EXPECT_EQ(panel->titleLabel->title, c.title);
        const std::vector<gui::Digit*> digits = controls<gui::Digit>(panel);
        EXPECT_EQ(captions(digits), c.steppers) << c.title;
        EXPECT_EQ(controls<GUI_Dropdown>(panel).size(), c.dropdowns) << c.title;
        EXPECT_FLOAT_EQ(digits[0]->minValue, c.min) << c.title;
        EXPECT_FLOAT_EQ(digits[0]->maxValue, c.max) << c.title;
        EXPECT_FLOAT_EQ(digits[0]->step, c.step) << c.title;
        closePanel(panel);
    }
}

TEST_F(EffectDialogTest, WaveMagnitudeStepsIntoNegativeValues) {
    PESData& layer = addAndOpen(kEffectSineWave, false);
    // The stepper is set to 0 as well as the layer, so one minus click steps by the wave's step of
    // 10 to -10, within the lower bound of -600.
    layer.parameter.waveMagnitude = 0;
    gui::Panel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    gui::Digit* magnitude = controls<gui::Digit>(panel)[0];
    magnitude->setValue(0);
    click(magnitude->minusButton);
    EXPECT_EQ(pesdataList[0].parameter.waveMagnitude, -10);
}

TEST_F(EffectDialogTest, LayersThatAreNotScalableTextOpenNothing) {
    // A shape layer, and a vector layer that carries an arch effect index but no glyph paths, both
    // leave the panel closed.
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    PES_OpenEffectDialog(shape);
    PESData paths;
    paths.parameter.setType(PESData::ObjectVector);  // no glyph paths
    paths.parameter.shapeIndex = kEffectArchTop;
    PES_OpenEffectDialog(paths);
    EXPECT_FALSE(bEffectDialogOpen);
}
