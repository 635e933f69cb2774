// The scalable-text dialog: what it opens with, the layer ADD appends, the
// switches each effect honours, and font folders with odd entries.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdio>

#include "OptionalDialogsFixture.h"
#include "app/dialogs/PES_OXSFTextDialog.h"
#include "engine/design/ProjectTestSupport.h"
#include "engine/lettering/LetteringFixtures.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

namespace fs = boost::filesystem;

namespace {

// Every test reads and rewrites this folder. The dialog builds its font rows from it: emptying it
// leaves the list empty, and rewriting it changes the rows.
std::string fontFolder() { return getPESResourcePath() + "OXSF/"; }

// The folder is created first so the copy also works on a fresh resource path. Overwriting lets
// each SetUp copy over the previous test's files without the copy throwing.
void installFont(const std::string& source, const std::string& name) {
    fs::create_directories(fontFolder());
    fs::copy_file(source, fontFolder() + name, fs::copy_option::overwrite_if_exists);
}

// Path of a font file shipped in the build tree's content folder, taken by its bare name without
// the ".oxsf" ending.
std::string shippedFont(const std::string& name) {
    return optional_dialogs_test::buildFolder() + "/content/OXSF/" + name + ".oxsf";
}

// Cell titles in list order, so a whole font list can be compared with one expected vector.
std::vector<std::string> titles(GUI_List* list) {
    std::vector<std::string> out;
    for (GUI_ListCell* cell : list->cells) out.push_back(cell->title);
    return out;
}

// Horizontal extent of a layer as a float, so widths can be compared with EXPECT_FLOAT_EQ and
// EXPECT_GT. A border or an italic lean shows up as a larger value.
float width(const PESData& layer) { return static_cast<float>(layer.right - layer.left); }

}  // namespace

class OXSFTextDialogTest : public optional_dialogs_test::OptionalDialogsTest {
protected:
    // Every test starts with exactly these two fonts, listed in this order. Tests that need other
    // folder contents call remove_all first.
    void SetUp() override {
        OptionalDialogsTest::SetUp();
        installFont(shippedFont("MaruvelSans"), "MaruvelSans.oxsf");
        installFont(shippedFont("MaruvelScript"), "MaruvelScript.oxsf");
    }

    // Two frames let the new dialog lay itself out and set btAddOXSF before any check reads them.
    PES_OXSFTextDialog* open() {
        auto* dialog = new PES_OXSFTextDialog();
        stepFrame(2);
        return dialog;
    }

    // Opens a dialog, sets it up and presses ADD; the new layer or null.
    template <class Setup>
    PESData* addWith(const std::string& text, Setup setup) {
        PES_OXSFTextDialog* dialog = open();
        dialog->textField->setText(text);
        setup(*dialog);
        // The size before the click tells whether ADD appended anything; a failed add returns null
        // instead of a stale layer.
        const size_t before = pesdataList.size();
        click(btAddOXSF);
        stepFrame(2);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // pointer.
        EXPECT_EQ(newest<PES_OXSFTextDialog>(), nullptr) << "ADD closes the dialog";
        // The pointer is into the live list. Tests that keep a layer across later adds therefore
        // copy it, as in "const PESData x = *addWith(...)".
        return pesdataList.size() > before ? &pesdataList.back() : nullptr;
    }
};

TEST_F(OXSFTextDialogTest, OpensBesideTheToolBoxWithItsDefaultsAndHoldsTheWindow) {
    PES_OXSFTextDialog* dialog = open();
    // While the dialog is open, the main window takes no input.
    EXPECT_FALSE(mainWindowInput());
    // The dialog's right edge meets the tool box's left edge.
    EXPECT_EQ(dialog->getRect().x + dialog->getViewWidth(),
              optional_dialogs_test::kWindowWidth - optional_dialogs_test::kToolBoxWidth);
    EXPECT_EQ(dialog->getRect().y, optional_dialogs_test::kTopBarHeight);
    EXPECT_EQ(dialog->getViewWidth(), 500);
    EXPECT_EQ(dialog->titleLabel->title, "OXSF (VORN Scalable Font)");
    EXPECT_EQ(dialog->textField->title, "Vornจักรปัก สวัสดีค่ะ");
    EXPECT_EQ(titles(dialog->fontList), (std::vector<std::string>{"MaruvelSans", "MaruvelScript"}));
    EXPECT_EQ(dialog->fontList->selectedIndex, 0);
    EXPECT_EQ(dialog->effectMenu->getSelectedIndex(), 0);
    EXPECT_NE(dialog->effectMenu->icon, nullptr);
    EXPECT_FALSE(dialog->italicSwitch->hidden);
    EXPECT_FALSE(dialog->borderSwitch->hidden);
    EXPECT_FALSE(dialog->italicSwitch->isSwitchOn());
    EXPECT_FLOAT_EQ(dialog->densityStepper->getValue(), 2.5f);
    // The default text is not blank, so ADD starts active.
    EXPECT_TRUE(btAddOXSF->isActive());
    saveFrame("oxsf-dialog");

    dialog->close();
    stepFrame(2);
    EXPECT_TRUE(mainWindowInput());
    // Closing the dialog clears the global button pointer and adds no layer.
    EXPECT_EQ(btAddOXSF, nullptr);
    EXPECT_TRUE(pesdataList.empty());
}

TEST_F(OXSFTextDialogTest, AddAppendsACentredScalableTextLayerAndSelectsIt) {
    // Two layers, the first selected: the text still goes last.
    for (const char* name : {"one", "two"}) {
        PESData layer = project_test::stitchLayer();
        layer.parameter.text = name;
        appendLayer(layer);
    }
    // Selecting the first layer shows that ADD appends at the end, not after the selection.
    selected = 0;
    // The leading and trailing spaces are trimmed; the stored text is "ANNA".
    PESData* layer = addWith("  ANNA ", [](PES_OXSFTextDialog& d) {
        d.densityStepper->setValue(4.0f);
        // The second font row is chosen, yet the layer's fontIndex below still equals the default.
        d.fontList->selectChanged(1);
    });
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(layers, (std::vector<std::string>{"one", "two", "ANNA"}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(rendered.back(), 2);
    const PESData::Parameter& p = layer->parameter;
    EXPECT_EQ(p.type, PESData::ObjectVector);
    EXPECT_TRUE(p.isOXSFPath);
    EXPECT_EQ(p.text, "ANNA");
    EXPECT_FLOAT_EQ(p.fill.density, 4.0f);
    // The layer keeps no font, size or effect of its own.
    const PESData::Parameter defaults = [] {
        PESData::Parameter d;
        d.setType(PESData::ObjectVector);
        return d;
    }();
    EXPECT_EQ(p.fontIndex, defaults.fontIndex);
    EXPECT_EQ(p.shapeIndex, defaults.shapeIndex);
    EXPECT_EQ(p.fontSizeIndex, defaults.fontSizeIndex);
    // The text is centred on x = 0, within one unit.
    EXPECT_NEAR(layer->centerX, 0, 1);
    EXPECT_GT(layer->stitchCount, 100);
    EXPECT_EQ(undoRedo.undoCount(), 1u);  // the new layer is one undoable "Add Text"
    EXPECT_TRUE(mainWindowInput());
    EXPECT_TRUE(lettering_test::saveStitchesPNG(*layer, "optional-dialogs-frames/oxsf-anna.png", 600, 240));

    // Thai text in the default font, then with a border around it. The layer
    // records no border, so the border is sewn in the text's block.
    const PESData thai = *addWith("สวัสดีค่ะ", [](PES_OXSFTextDialog&) {});
    PESData* framed = addWith("สวัสดีค่ะ", [](PES_OXSFTextDialog& d) { d.borderSwitch->setSwitchOn(); });
    ASSERT_NE(framed, nullptr);
    // Five layers now, so the newest one sits at index 4.
    EXPECT_EQ(selected, 4);
    EXPECT_FALSE(framed->parameter.border);
    // The border shows only in the geometry: a wider box and more stitches.
    EXPECT_GT(width(*framed), width(thai));
    EXPECT_GT(framed->stitchCount, thai.stitchCount);
    EXPECT_TRUE(lettering_test::saveStitchesPNG(*framed, "optional-dialogs-frames/oxsf-thai-border.png", 600, 240));
}

TEST_F(OXSFTextDialogTest, EffectsHonourOnlyTheSwitchesTheyShow) {
    // The effect-menu row, and whether each switch should be visible for that effect.
    struct Case {
        int row;
        bool italicShown;
        bool borderShown;
    };
    PES_OXSFTextDialog* dialog = open();
    for (const Case& c : {Case{0, true, true}, Case{4, true, true}, Case{6, false, true}, Case{7, false, true},
                          Case{9, false, false}, Case{17, false, false}}) {
        dialog->effectMenu->setSelectIndex(c.row, true);
        EXPECT_EQ(!dialog->italicSwitch->hidden, c.italicShown) << c.row;
        EXPECT_EQ(!dialog->borderSwitch->hidden, c.borderShown) << c.row;
    }
    // Choosing an effect also sets an icon on the menu.
    dialog->effectMenu->setSelectIndex(kEffectSineWave, true);
    EXPECT_NE(dialog->effectMenu->icon, nullptr);
    stepFrame(2);
    saveFrame("oxsf-dialog-wave");
    dialog->close();
    stepFrame(2);

    // Slant Up with both switches on adds what it adds with both off.
    auto slant = [](bool on) {
        return [on](PES_OXSFTextDialog& d) {
            if (on) {
                d.italicSwitch->setSwitchOn();
                d.borderSwitch->setSwitchOn();
            }
            d.effectMenu->setSelectIndex(kEffectSlantUp, true);
        };
    };
    const PESData plain = *addWith("SLANT", slant(false));
    const PESData switched = *addWith("SLANT", slant(true));
    // With the border switch on, the layer still has a single block, so no border block was added.
    EXPECT_EQ(switched.blocks.size(), 1u);
    EXPECT_FLOAT_EQ(width(switched), width(plain));
    EXPECT_EQ(switched.stitchCount, plain.stitchCount);

    // Chevron Down keeps the border and ignores the hidden italic switch.
    auto chevron = [](bool italic) {
        return [italic](PES_OXSFTextDialog& d) {
            d.borderSwitch->setSwitchOn();
            if (italic) d.italicSwitch->setSwitchOn();
            d.effectMenu->setSelectIndex(kEffectChevronDown, true);
        };
    };
    const PESData bordered = *addWith("CHEVRON", chevron(false));
    const PESData italicToo = *addWith("CHEVRON", chevron(true));
    const PESData bare = *addWith("CHEVRON", [](PES_OXSFTextDialog& d) {
        d.effectMenu->setSelectIndex(kEffectChevronDown, true);
    });
    // Only the border widens the chevron; italic adds nothing to it.
    EXPECT_GT(width(bordered), width(bare));
    EXPECT_FLOAT_EQ(width(italicToo), width(bordered));
    PESData shown = bordered;
    EXPECT_TRUE(lettering_test::saveStitchesPNG(shown, "optional-dialogs-frames/oxsf-chevron.png", 600, 300));

    // Plain text honours italic: it leans.
    const PESData upright = *addWith("ITALIC", [](PES_OXSFTextDialog&) {});
    const PESData leaning = *addWith("ITALIC", [](PES_OXSFTextDialog& d) { d.italicSwitch->setSwitchOn(); });
    // Without an effect, italic leans the text and widens its box.
    EXPECT_GT(width(leaning), width(upright));
}

TEST_F(OXSFTextDialogTest, BlankTextKeepsAddInactiveAndAddsNothing) {
    PES_OXSFTextDialog* dialog = open();
    // Tabs and newlines count as blank, just like spaces.
    for (const char* blank : {"", "   ", "\t \n"}) {
        dialog->textField->setText(blank);
        EXPECT_FALSE(btAddOXSF->isActive()) << '"' << blank << '"';
        // add() is called directly, past the inactive button. The dialog still ignores it and
        // stays open.
        dialog->add();
        stepFrame();
        EXPECT_EQ(newest<PES_OXSFTextDialog>(), dialog);
    }
    stepFrame();
    saveFrame("oxsf-dialog-blank");
    dialog->textField->setText(" A ");
    EXPECT_TRUE(btAddOXSF->isActive());
    EXPECT_TRUE(pesdataList.empty());
}

TEST_F(OXSFTextDialogTest, FontRowsSkipSubFoldersAndUnreadableFontsAddNothing) {
    // The folder starts empty, so the rows come only from the entries made below.
    fs::remove_all(fontFolder());
    // A sub-folder sorts between A_ and C_ but gets no row.
    fs::create_directories(fontFolder() + "B_folder");
    {
        // A file with the right ending but bad content still gets a row; it fails only when its
        // text is added.
        FILE* junk = std::fopen((fontFolder() + "A_damaged.oxsf").c_str(), "wb");
        std::fputs("not a font database", junk);
        std::fclose(junk);
    }
    // A 40-character name; the row shows only its first 31 characters.
    const std::string longName(40, 'L');
    installFont(shippedFont("MaruvelSans"), "C_sans.oxsf");
    installFont(lettering_test::defaultFont(), longName + ".oxsf");
    // A valid font under another ending gets no row.
    installFont(shippedFont("MaruvelSans"), "readme.txt");

    PES_OXSFTextDialog* dialog = open();
    EXPECT_EQ(titles(dialog->fontList), (std::vector<std::string>{"A_damaged", "C_sans", std::string(31, 'L')}));
    // The slot index counts the skipped folder: A_damaged is 0, B_folder is 1, C_sans is 2, while
    // C_sans's row is 1.
    EXPECT_STREQ(oxsf[2], "C_sans");  // the slot of its listing position, past the folder
    dialog->close();
    stepFrame(2);

    // The row after the folder opens its own font.
    PESData* sans = addWith("OK", [](PES_OXSFTextDialog& d) { d.fontList->selectChanged(1); });
    ASSERT_NE(sans, nullptr);

    // A damaged font and a text the font has no glyph for add nothing; the dialog closes all the same.
    testing_support::LogRecorder recorder;
    // The damaged font adds no layer and leaves a log line naming the file.
    EXPECT_EQ(addWith("OK", [](PES_OXSFTextDialog& d) { d.fontList->selectChanged(0); }), nullptr);
    EXPECT_TRUE(recorder.contains("A_damaged"));
    // Nor does a name with one such letter (it would be sewn without it); a
    // box names the letter and is dismissed.
    for (const char* name : {"XXX", "AXB"}) {
        EXPECT_EQ(addWith(name, [](PES_OXSFTextDialog& d) { d.fontList->selectChanged(2); }), nullptr);
        // The refusal is shown as the modal window, and the test reads its lines.
        auto* box = dynamic_cast<GUI_MessageDialog*>(GUI_modalWindow);
        ASSERT_NE(box, nullptr) << name;
        std::string message;
        for (GUI_View* line : box->lineViews) message += line->title + "\n";
        EXPECT_NE(message.find(": X\n"), std::string::npos) << message;
        // Dismissing the box returns control, so the next add can open a new dialog.
        box->choose(0);
        stepFrame(2);
    }
    // Only the C_sans layer was added.
    EXPECT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(mainWindowInput());
}

TEST_F(OXSFTextDialogTest, WithoutFontsAddDoesNothing) {
    fs::remove_all(fontFolder());
    PES_OXSFTextDialog* dialog = open();
    // With no font files, the list has no rows, and add() keeps the dialog open without adding
    // anything.
    EXPECT_EQ(dialog->fontList->getSize(), 0);
    dialog->add();
    stepFrame();
    EXPECT_EQ(newest<PES_OXSFTextDialog>(), dialog);
    EXPECT_TRUE(pesdataList.empty());
}
