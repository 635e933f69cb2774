// The image tracing panel on pictures the tests draw: the Simple and
// Advance traces and what their OK buttons put into the document, the
// threshold controls, cancelling, pictures that cannot be used, and the
// file import that opens the panel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../HeadlessDialogWindow.h"
#include "app/commands/FileCommands.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/shell/AppGlobals.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/trace/GrayMap.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "toolkit/drawing/GUI_Image.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"

using dialog_test::DialogWindowTest;

namespace {

// Pictures are this many pixels square with the disc centred at 200 / 2 = 100, so pixel (100, 100)
// is inside the disc and pixel (5, 5), about 134 pixels from the centre, is outside it.
constexpr int kPictureSide = 200;  // pixels
// The traced outline is checked directly against this pixel radius in design units, so a disc of
// radius 60 must come out 120 units across.
constexpr int kDiscRadius = 60;    // pixels
// Opaque white in the 0xRRGGBBAA order the RGBA8888 surfaces below use.
constexpr Uint32 kWhite = 0xFFFFFFFF;

// Called on every write; create_directories does nothing when the folder already exists.
std::string pictureFolder() {
    const std::string folder = testing_support::temporaryHome() + "/pictures/";
    boost::filesystem::create_directories(folder);
    return folder;
}

// A square picture of `background` with a hard-edged disc of `disc` in its
// middle (colours 0xRRGGBBAA), saved as PNG; returns the path.
std::string writeDiscPicture(const std::string& name, Uint32 disc, Uint32 background) {
    // RGBA8888 makes each Uint32 pixel read as 0xRRGGBBAA, so the colour arguments can be stored
    // without mapping.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureSide, kPictureSide, 32, SDL_PIXELFORMAT_RGBA8888);
    const int c = kPictureSide / 2;
    for (int y = 0; y < kPictureSide; ++y) {
        // Rows are reached through pitch, which can be wider than 200 × 4 bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kPictureSide; ++x) {
            // Sampling the pixel centre (x + 0.5) keeps the disc symmetric: pixels 99 and 100 both
            // lie 0.5 from the centre line at 100.
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            // The squared distance is compared with 60 × 60 = 3600, so no square root is taken;
            // there is no anti-aliasing, only disc or background.
            row[x] = dx * dx + dy * dy <= kDiscRadius * kDiscRadius ? disc : background;
        }
    }
    const std::string path = pictureFolder() + name;
    // EXPECT rather than ASSERT, so the surface is still freed and the path returned when saving
    // fails.
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// A plain picture of one colour.
std::string writePlainPicture(const std::string& name, int width, int height, Uint32 colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    // A null rectangle fills the whole surface; the colour is already a pixel value in the
    // surface's RGBA8888 format.
    SDL_FillRect(surface, nullptr, colour);
    const std::string path = pictureFolder() + name;
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// The name is fixed, so each call overwrites the same file with the same picture.
std::string blackDisc() { return writeDiscPicture("disc.png", 0x000000FF, kWhite); }
// A strongly red disc; the Colors test relies on its red channel being well above green and blue.
std::string redDisc() { return writeDiscPicture("red-disc.png", 0xD02020FF, kWhite); }

// Every outline vertex of the object's paths, design units.
std::vector<guiVec2f> outlineVertices(const PESData& object) {
    // Vertices are collected path by path, polyline by polyline, in their stored order.
    std::vector<guiVec2f> points;
    for (GUI_Path* path : object.paths) {
        for (const GUI_Polyline& line : path->getOutline()) {
            for (const guiVec2f& p : line.getVertices()) points.push_back(p);
        }
    }
    return points;
}

// The traced outline lies on the disc's edge, centred on the origin.
void expectDiscOutline(const PESData& object) {
    const std::vector<guiVec2f> points = outlineVertices(object);
    // Fatal, so the loop below never runs on an outline too coarse to describe a circle.
    ASSERT_GT(points.size(), 8u);
    for (const guiVec2f& p : points) {
        // Every vertex must lie between 57 and 63 units from the origin, which only holds if the
        // trace is centred there.
        EXPECT_NEAR(std::hypot(p.x, p.y), kDiscRadius, 3.0) << p.x << "," << p.y;
    }
    // The bounding box must be 120 units wide and high, give or take 4.
    EXPECT_NEAR(object.right - object.left, 2 * kDiscRadius, 4);
    EXPECT_NEAR(object.bottom - object.top, 2 * kDiscRadius, 4);
    EXPECT_NEAR(object.centerX, 0, 1);
    EXPECT_NEAR(object.centerY, 0, 1);
}

// Returns the first button whose title matches exactly, or null, which pressMethod asserts
// against.
gui::Button* buttonTitled(gui::ButtonGroup* group, const std::string& title) {
    for (gui::Button* b : group->buttons)
        if (b->title == title) return b;
    return nullptr;
}

// A stand-in layer that is not a traced one.
PESData plainLayer(const std::string& text) {
    // The text doubles as the layer's row title, which the tests use to see where the traced layer
    // was inserted.
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    object.parameter.text = text;
    return object;
}

}  // namespace

// Builds on the base fixture's headless window, click, stepFrame, onScreen, pesdataList, layers
// and undoRedo.
class ImageTracingDialogTest : public DialogWindowTest {
protected:
    PES_ImageTracingDialog* open(const std::string& path) {
        PES_ImageTracingDialog* panel = PES_OpenImageTracing(path);
        // Two frames let the panel lay itself out, or close itself when the picture cannot be
        // read, before any check.
        stepFrame(2);
        return panel;
    }

    // Two layers in the document with the first one selected.
    void twoLayersFirstSelected() {
        for (const char* text : {"first", "second"}) {
            // The document and the layer titles grow together, so row i keeps describing layer i.
            pesdataList.push_back(plainLayer(text));
            layers.titles.push_back(text);
        }
        layers.selected = 0;
    }

    void pressMethod(PES_ImageTracingDialog* panel, const std::string& method) {
        // An ASSERT inside a helper only leaves the helper, so the caller keeps running after a
        // missing method.
        gui::Button* button = buttonTitled(panel->methods, method);
        ASSERT_NE(button, nullptr) << method;
        click(button);
    }
};

TEST_F(ImageTracingDialogTest, SimpleTraceInsertsOneVectorLayerAfterTheSelectedOne) {
    // With "first" selected, the trace is expected at index 1, between the two.
    twoLayersFirstSelected();
    PES_ImageTracingDialog* panel = open(blackDisc());
    // Fatal, because the checks that follow read the panel's widgets.
    ASSERT_TRUE(onScreen(panel));
    EXPECT_TRUE(GUI_IsModal(panel));
    EXPECT_EQ(panel->titleLabel->title, "Image Tracing...");
    // The Simple page: the picture beside its threshold preview.
    EXPECT_TRUE(panel->simpleRow->isVisible());
    EXPECT_FALSE(panel->advancePage->isVisible());
    EXPECT_TRUE(panel->btSimple->getToggleState());
    // The slider starts at 0.45; the preview checks in the next test are built on this cutoff.
    EXPECT_FLOAT_EQ(panel->slThreshold->getValue(), 0.45f);
    EXPECT_EQ(panel->getViewWidth(), 640);
    saveFrame("trace-simple");

    // Created before the click, so it catches the line the trace writes while OK is handled.
    testing_support::LogRecorder log;
    click(panel->btSimpleOK);
    stepFrame(2);
    EXPECT_FALSE(onScreen(panel));
    // Three layers: the traced one is inserted after the selected index 0, not appended.
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& traced = pesdataList[1];
    EXPECT_EQ(traced.parameter.type, PESData::ObjectVector);
    EXPECT_EQ(traced.parameter.text, "Text");
    ASSERT_EQ(traced.paths.size(), 1u);
    expectDiscOutline(traced);
    EXPECT_EQ(pesdataList[0].parameter.text, "first");
    EXPECT_EQ(pesdataList[2].parameter.text, "second");
    EXPECT_EQ(layers.titles, (std::vector<std::string>{"first", "Text", "second"}));
    EXPECT_EQ(layers.selected, 1);
    // Only the new row is drawn: the rows after it moved with their pictures.
    EXPECT_EQ(layers.rendered, (std::vector<int>{1}));
    // The insertion is an import the user can undo.
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    // The Simple trace logs its settings: one path, with simplification on at an amplitude of
    // 0.20.
    EXPECT_TRUE(log.contains("NumPath=1 Simplify=1 SimplifyAmp=0.20"));
    EXPECT_EQ(GUI_modalWindow, nullptr);
}

TEST_F(ImageTracingDialogTest, WithoutSelectionTheTracedLayerGoesLast) {
    twoLayersFirstSelected();
    // With no row selected, the traced layer is appended and then selected: index 2 of 3.
    layers.selected = -1;
    PES_ImageTracingDialog* panel = open(blackDisc());
    click(panel->btSimpleOK);
    stepFrame(2);
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_EQ(pesdataList[2].parameter.type, PESData::ObjectVector);
    EXPECT_EQ(layers.selected, 2);
}

TEST_F(ImageTracingDialogTest, ReleasedSliderRemakesThePreviewAndTheSteppersOnlyMoveIt) {
    PES_ImageTracingDialog* panel = open(blackDisc());
    // Kept as a pointer so a later check can tell whether the preview was rebuilt.
    const GrayMap* first = panel->currentThresholdMap();
    ASSERT_NE(first, nullptr);
    // Black below 0.45 x 768, white from there: the disc is black, the rest white.
    EXPECT_EQ(first->gGetPixel(100, 100), 0u);
    EXPECT_EQ(first->gGetPixel(5, 5), 765u);

    // The cutoff stepper (on the Advance page) moves the slider, not the preview.
    click(panel->btAdvance);
    stepFrame(1);
    // One step takes the cutoff from 0.45 to 0.5 and moves the slider with it.
    click(panel->dgBrightnessCutoff->plusButton);
    EXPECT_FLOAT_EQ(panel->dgBrightnessCutoff->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(panel->slThreshold->getValue(), 0.5f);
    EXPECT_DOUBLE_EQ(panel->tracingEngine().getBrightnessThreshold(), 0.5);
    // The engine already uses 0.5, but the map pointer is unchanged: the preview is only remade
    // when the slider is released.
    EXPECT_EQ(panel->currentThresholdMap(), first);

    // Releasing the slider at 1.0 sets the stepper and makes every pixel black
    // (white is 762, below 768).
    click(panel->btSimple);
    stepFrame(1);
    // The value is set with the second argument false, then onEndDrag is called directly, as a
    // release would.
    panel->slThreshold->setValue(1.0f, false);
    panel->slThreshold->onEndDrag(panel->slThreshold, 1.0f);
    EXPECT_FLOAT_EQ(panel->dgBrightnessCutoff->getValue(), 1.0f);
    // A new map is built at the cutoff of 1.0, where the corner pixel also turns black.
    const GrayMap* second = panel->currentThresholdMap();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gGetPixel(5, 5), 0u);
    stepFrame(1);
    saveFrame("trace-simple-all-black");
    panel->close();
    stepFrame(2);
}

TEST_F(ImageTracingDialogTest, AdvanceBrightnessTracesAndOnlyTheLastApplyCounts) {
    twoLayersFirstSelected();
    PES_ImageTracingDialog* panel = open(blackDisc());
    click(panel->btAdvance);
    stepFrame(1);
    EXPECT_TRUE(panel->advancePage->isVisible());
    EXPECT_FALSE(panel->simpleRow->isVisible());
    // Advance OK stays inactive until an Apply has produced traced layers.
    EXPECT_FALSE(panel->btAdvanceOK->isActive());
    EXPECT_TRUE(panel->swRemoveBackground->isSwitchOn());
    EXPECT_FALSE(panel->swSmooth->isSwitchOn());
    EXPECT_FALSE(panel->swStack->isSwitchOn());
    EXPECT_FALSE(panel->swAutoEmbroidery->isSwitchOn());
    // An inactive OK ignores clicks.
    click(panel->btAdvanceOK);
    stepFrame(1);
    EXPECT_TRUE(onScreen(panel));

    pressMethod(panel, "Brightness");
    // Pressing the titled method button switches the engine's trace type at once.
    EXPECT_EQ(panel->tracingEngine().getTraceType(), TraceBrightnessMulti);
    click(panel->btApply);
    ASSERT_EQ(panel->tracedLayers().size(), 1u);  // only the 0.2 scan holds the disc
    const GUI_Path* firstRun = panel->tracedLayers()[0];
    // A second Apply replaces the traced layers rather than adding to them: still one layer, at a
    // new address.
    click(panel->btApply);
    ASSERT_EQ(panel->tracedLayers().size(), 1u);
    EXPECT_NE(panel->tracedLayers()[0], firstRun);
    EXPECT_TRUE(panel->btAdvanceOK->isActive());
    stepFrame(1);
    saveFrame("trace-advance-brightness");

    // OK inserts the result of the last Apply after the selected "first" layer.
    click(panel->btAdvanceOK);
    stepFrame(2);
    EXPECT_FALSE(onScreen(panel));
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& traced = pesdataList[1];
    EXPECT_EQ(traced.parameter.type, PESData::ObjectVector);
    ASSERT_EQ(traced.paths.size(), 1u);
    expectDiscOutline(traced);
    EXPECT_TRUE(traced.blocks.empty());  // no "Auto EMBROIDERY": outlines only
    EXPECT_EQ(layers.selected, 1);
}

TEST_F(ImageTracingDialogTest, ColorsWithAutoEmbroideryFillsTheDiscInItsNearestThread) {
    PES_ImageTracingDialog* panel = open(redDisc());
    click(panel->btAdvance);
    stepFrame(1);
    pressMethod(panel, "Colors");
    EXPECT_EQ(panel->tracingEngine().getTraceType(), TraceQuantColor);
    // The toggle is driven through its inner switchButton.
    click(panel->swAutoEmbroidery->switchButton);
    EXPECT_TRUE(panel->swAutoEmbroidery->isSwitchOn());
    click(panel->btApply);
    // Red and white; the white background is dropped.
    ASSERT_EQ(panel->tracedLayers().size(), 1u);
    // The traced layer keeps the disc's colour: a high red channel and a low green one.
    const ofColor_<unsigned char> fill = panel->tracedLayers()[0]->getFillColor();
    EXPECT_GT(fill.r, 150);
    EXPECT_LT(fill.g, 80);
    stepFrame(1);
    saveFrame("trace-advance-colors");

    click(panel->btAdvanceOK);
    stepFrame(2);
    // The document started empty, so the traced layer is the only one.
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData& traced = pesdataList[0];
    // Auto-embroidery turns the outline into a step fill with these fill settings.
    EXPECT_EQ(traced.parameter.fillType, PESData::FillStep);
    EXPECT_EQ(traced.parameter.fillTypeIndex, 2);
    EXPECT_EQ(traced.parameter.fillColorIndex, 61);
    ASSERT_FALSE(traced.blocks.empty());
    // More than 100 stitches show that the disc was filled, not just outlined.
    EXPECT_GT(traced.stitchCount, 100);
    const SDL_Color thread = traced.blocks[0].color;
    // The thread picked for the fill is still clearly red: its red channel beats green and blue by
    // over 60.
    EXPECT_GT(thread.r, thread.g + 60) << int(thread.r) << "," << int(thread.g) << "," << int(thread.b);
    EXPECT_GT(thread.r, thread.b + 60);
    // The stitches stay inside the disc.
    EXPECT_LE(traced.right - traced.left, 2 * kDiscRadius + 4);
}

TEST_F(ImageTracingDialogTest, ClosingWithTheTitleButtonAddsNothing) {
    twoLayersFirstSelected();
    PES_ImageTracingDialog* panel = open(blackDisc());
    click(panel->btAdvance);
    stepFrame(1);
    pressMethod(panel, "Grays");
    click(panel->btApply);
    ASSERT_FALSE(panel->tracedLayers().empty());
    // The close button is the textured button among the title label's children; when there are
    // several, the last one is kept.
    gui::TexturedButton* closeButton = nullptr;
    for (GUI_View* child : panel->titleLabel->children)
        if (auto* b = dynamic_cast<gui::TexturedButton*>(child)) closeButton = b;
    ASSERT_NE(closeButton, nullptr);
    click(closeButton);
    stepFrame(2);
    EXPECT_FALSE(onScreen(panel));
    // Traced layers from Apply are dropped: the document and its rows keep their two layers and
    // the old selection.
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(layers.titles.size(), 2u);
    EXPECT_EQ(layers.selected, 0);
    EXPECT_EQ(GUI_modalWindow, nullptr);
}

TEST_F(ImageTracingDialogTest, PicturesThatCannotBeReadCloseThePanel) {
    const std::string garbage = pictureFolder() + "garbage.png";
    // The temporary stream writes its text and closes at the end of the statement.
    std::ofstream(garbage) << "this is not a picture";
    const std::string empty = pictureFolder() + "empty.jpg";
    // A file of zero bytes.
    std::ofstream(empty).close();
    // Three ways to fail: content that is not a picture, an empty file, and a file that does not
    // exist.
    for (const std::string& path : {garbage, empty, pictureFolder() + "missing.png"}) {
        PES_ImageTracingDialog* panel = open(path);
        // The panel shuts itself within the two frames that open runs, adding nothing and leaving
        // no modal window.
        EXPECT_FALSE(onScreen(panel)) << path;
        EXPECT_TRUE(pesdataList.empty()) << path;
        EXPECT_EQ(GUI_modalWindow, nullptr) << path;
    }
}

TEST_F(ImageTracingDialogTest, FileImportOpensThePanelForPictureEndingsOnly) {
    // Only all-lowercase or all-uppercase png, bmp, jpg and jpeg endings count, so "a.Png" is
    // refused; the bare name "png" is accepted, so the ending is matched without needing a dot.
    const std::vector<std::pair<std::string, bool>> endings = {
        {"a.png", true},  {"a.PNG", true},  {"a.bmp", true},  {"a.BMP", true},  {"a.jpg", true},
        {"a.JPG", true},  {"a.jpeg", true}, {"a.JPEG", true}, {"a.Png", false}, {"a.gif", false},
        {"a.tif", false}, {"png", true},
    };
    for (const auto& [name, traceable] : endings) EXPECT_EQ(PES_IsTraceablePicture(name), traceable) << name;

    // Makes root the top view, so the dialogs opened by the import are found among root's
    // children; it is reset at the end.
    topView = root;
    ImportFile("png");
    stepFrame(1);
    GUI_FileDialog* dialog = nullptr;
    for (GUI_View* child : root->children)
        if (auto* d = dynamic_cast<GUI_FileDialog*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    const std::string picture = blackDisc();
    // A GIF is refused and opens nothing.
    EXPECT_FALSE(dialog->onFile((pictureFolder() + "a.gif").c_str()));
    // A PNG is accepted and opens the tracing panel as another child of root.
    EXPECT_TRUE(dialog->onFile(picture.c_str()));
    PES_ImageTracingDialog* panel = nullptr;
    for (GUI_View* child : root->children)
        if (auto* p = dynamic_cast<PES_ImageTracingDialog*>(child)) panel = p;
    ASSERT_NE(panel, nullptr);
    // The file dialog is closed by hand; three frames let the panel settle in its final place.
    dialog->close();
    stepFrame(3);
    // Centred in its parent.
    EXPECT_NEAR(panel->area.x + panel->area.w / 2, root->area.w / 2, 2);
    EXPECT_NEAR(panel->area.y + panel->area.h / 2, root->area.h / 2, 2);
    saveFrame("trace-from-import");
    panel->close();
    stepFrame(2);
    topView = nullptr;
}

TEST_F(ImageTracingDialogTest, LargePicturesArePreviewedAtMostThreeHundredUnits) {
    PES_ImageTracingDialog* panel = open(writePlainPicture("wide.png", 800, 400, kWhite));
    ASSERT_TRUE(onScreen(panel));
    // The width in units, 800 / GUI_scale, is shrunk to at most 300: at a scale of 1, 800 × min(1,
    // 300 / 800) = 300, and at a scale of 2, 400 × 0.75 = 300.
    const int expectedWidth = static_cast<int>(std::ceil(800.0 / GUI_scale * std::min(1.0, 300.0 / (800.0 / GUI_scale))));
    EXPECT_EQ(panel->thresholdPreview->getViewWidth(), expectedWidth);
    // The 2:1 picture keeps its shape, with the height rounded up: (300 + 1) / 2 = 150.
    EXPECT_EQ(panel->thresholdPreview->getViewHeight(), (expectedWidth + 1) / 2);
    EXPECT_EQ(panel->colorPreview->getViewWidth(), expectedWidth);
    panel->close();
    stepFrame(2);
}

TEST_F(ImageTracingDialogTest, BlankPictureStillGivesOneEmptyVectorLayer) {
    PES_ImageTracingDialog* panel = open(writePlainPicture("blank.png", 120, 80, kWhite));
    // Without a method, Apply traces the single threshold: one layer.
    click(panel->btAdvance);
    stepFrame(1);
    // Without a chosen method, Apply traces the one threshold and gives one layer, which activates
    // OK.
    click(panel->btApply);
    EXPECT_EQ(panel->tracedLayers().size(), 1u);
    EXPECT_TRUE(panel->btAdvanceOK->isActive());
    // Back on the Simple page, its own OK is used to insert the result.
    click(panel->btSimple);
    stepFrame(1);
    click(panel->btSimpleOK);
    stepFrame(2);
    EXPECT_FALSE(onScreen(panel));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.type, PESData::ObjectVector);
    ASSERT_EQ(pesdataList[0].paths.size(), 1u);
    // A plain white picture leaves nothing to trace, yet the layer still gets one path, with no
    // commands.
    EXPECT_TRUE(pesdataList[0].paths[0]->getCommands().empty());
    EXPECT_EQ(layers.selected, 0);
}
