// The polyline dialog (path list, preview, zoom and pan) and the sewing
// dialog: both modal beside the tool box, and neither changes the design.
#include <gtest/gtest.h>

#include <cmath>

#include "OptionalDialogsFixture.h"
#include "app/dialogs/PES_PolylineDialog.h"
#include "app/dialogs/PES_SewingDialog.h"
#include "engine/design/ProjectTestSupport.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_PopupButton.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_TexturedButtonGroup.h"
#include "toolkit/widgets/gui_ThemedButton.h"

using optional_dialogs_test::descendants;

namespace {

// A vector object of three filled squares: bounds (-200, -100) to (210, 110), centre (5, 5).
PESData threeSquares() {
    // The three paths are centred at (-150, -50), (75, 0) and (180, 80). Offsets passed to
    // previewPixel are measured from the bounds' centre, (5, 5).
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.paths.push_back(project_test::closedPath({{-200, -100}, {-100, -100}, {-100, 0}, {-200, 0}}));
    object.paths.push_back(project_test::closedPath({{50, -25}, {100, -25}, {100, 25}, {50, 25}}));
    object.paths.push_back(project_test::closedPath({{150, 50}, {210, 50}, {210, 110}, {150, 110}}));
    // One solid fill colour, so any drawn point differs from the white preview background.
    for (GUI_Path* path : object.paths) path->setFillHexColor(0x2060C0);
    return object;
}

// The design as bytes, to see that nothing changed it.
std::string designBytes() {
    // Each layer's PES bytes with its path count appended, so adding or removing paths also
    // changes the string.
    std::string all;
    for (PESData& layer : pesdataList) {
        const wkBuffer bytes = layer.toPES(0);
        all.append(reinterpret_cast<const char*>(bytes.getData()), bytes.size());
        all += std::to_string(layer.paths.size());
    }
    return all;
}

// Exact white, taken as the background of an empty preview.
bool isWhite(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255; }

}  // namespace

class PolylineDialogTest : public optional_dialogs_test::OptionalDialogsTest {
protected:
    // Two frames let the dialog build polyList and the preview before the checks.
    PES_PolylineDialog* open(PESData* object) {
        auto* dialog = new PES_PolylineDialog(object);
        stepFrame(2);
        return dialog;
    }

    // Window position of a point of the preview, relative to its centre.
    SDL_Color previewPixel(PES_PolylineDialog* dialog, int dx, int dy) {
        GUI_View* preview = dialog->preview;
        return pixelAt(preview->area.x + preview->area.w / 2 + dx, preview->area.y + preview->area.h / 2 + dy);
    }
};

TEST_F(PolylineDialogTest, ListsThePathsAndDrawsOnlyTheChosenOneAroundTheCentre) {
    pesdataList.push_back(threeSquares());
    const std::string before = designBytes();
    PES_PolylineDialog* dialog = open(&pesdataList[0]);
    std::vector<std::string> rows;
    for (GUI_ListCell* cell : polyList->cells) rows.push_back(cell->title);
    EXPECT_EQ(rows, (std::vector<std::string>{"path[0]", "path[1]", "path[2]"}));
    // No row is selected when the dialog opens, and the preview starts blank.
    EXPECT_EQ(polyList->selectedIndex, -1);
    EXPECT_EQ(dialog->getRect().x + dialog->getViewWidth(),
              optional_dialogs_test::kWindowWidth - optional_dialogs_test::kToolBoxWidth);
    EXPECT_EQ(dialog->getRect().y, optional_dialogs_test::kTopBarHeight);
    EXPECT_TRUE(GUI_IsModal(dialog));
    // Nothing chosen: nothing drawn.
    EXPECT_TRUE(isWhite(previewPixel(dialog, 70, 0)));

    testing_support::LogRecorder recorder;
    click(polyList->getCellAtIndex(1));
    EXPECT_EQ(polyList->selectedIndex, 1);
    // Choosing a row writes a log line naming its index.
    EXPECT_TRUE(recorder.contains("1 tag 1"));
    stepFrame(2);
    saveFrame("polyline-dialog");
    // The square of path 1 has its centre (75, 0) 70 units right of the bounds' centre.
    EXPECT_FALSE(isWhite(previewPixel(dialog, 70, -5)));
    // (-155, -55) is path 0's centre (-150, -50) less the bounds' centre (5, 5).
    EXPECT_TRUE(isWhite(previewPixel(dialog, -155, -55)));  // path 0 is not drawn
    // (175, 75) is path 2's centre (180, 80) less (5, 5).
    EXPECT_TRUE(isWhite(previewPixel(dialog, 175, 75)));    // nor path 2
    EXPECT_EQ(designBytes(), before);

    // The document may change under the open dialog: it draws its own copies.
    pesdataList.clear();
    stepFrame(2);
    EXPECT_FALSE(isWhite(previewPixel(dialog, 70, -5)));
}

TEST_F(PolylineDialogTest, ZoomButtonsStepByATenthAndNeverReachZero) {
    pesdataList.push_back(threeSquares());
    PES_PolylineDialog* dialog = open(&pesdataList[0]);
    // The first group holds the seven edit buttons and the second holds zoom in and zoom out.
    const std::vector<gui::TexturedButtonGroup*> groups = descendants<gui::TexturedButtonGroup>(dialog);
    ASSERT_EQ(groups.size(), 2u);
    gui::TexturedButtonGroup* zoom = groups[1];
    ASSERT_EQ(zoom->buttons.size(), 2u);
    click(zoom->buttons[0]);
    click(zoom->buttons[0]);
    // Each zoom-in click adds a tenth: 1.0 goes to 1.1, then to 1.2.
    EXPECT_NEAR(zoomScale, 1.2f, 1e-5);
    click(polyList->getCellAtIndex(1));
    stepFrame(2);
    saveFrame("polyline-dialog-zoomed");
    // Offsets W / 1.2 - W + d: the square's centre x lands at 1.2 * (75 + W / 1.2 - W + d.x).
    const float w = static_cast<float>(dialog->preview->getViewWidth());
    // d.x = w/2 - 5 puts the bounds' centre in the preview's middle. For a 400-wide preview, 1.2 *
    // (75 + 333.3 - 400 + 195) ≈ 244, which is 44 pixels right of centre.
    const float centreX = 1.2f * (75 + w / 1.2f - w + (w / 2 - 5));
    const float h = static_cast<float>(dialog->preview->getViewHeight());
    const float centreY = 1.2f * (0 + h / 1.2f - h + (h / 2 - 5));
    const int x = static_cast<int>(std::lround(centreX - w / 2));
    const int y = static_cast<int>(std::lround(centreY - h / 2));
    EXPECT_FALSE(isWhite(previewPixel(dialog, x, y)));
    EXPECT_TRUE(isWhite(previewPixel(dialog, x + 40, y)));  // 30 units right of the square's centre, zoomed

    // Thirty steps down from 1.2 would pass zero; the zoom stops at kMinimumZoom instead.
    for (int i = 0; i < 30; ++i) click(zoom->buttons[1]);
    EXPECT_NEAR(zoomScale, PES_PolylineDialog::kMinimumZoom, 1e-5);
    stepFrame(2);
    // A new dialog starts at 1 again.
    dialog->close();
    stepFrame(2);
    // zoomScale is shared, and a new dialog resets it to 1.
    open(&pesdataList[0]);
    EXPECT_FLOAT_EQ(zoomScale, 1.0f);
}

TEST_F(PolylineDialogTest, DraggingInsideThePreviewPans) {
    pesdataList.push_back(threeSquares());
    PES_PolylineDialog* dialog = open(&pesdataList[0]);
    GUI_View* preview = dialog->preview;
    const int x = preview->area.x + 100;
    const int y = preview->area.y + 100;
    // Pressing inside the preview starts the drag; moving 30 pixels right pans by 30.
    route(SDL_MOUSEBUTTONDOWN, x, y);
    route(SDL_MOUSEMOTION, x + 30, y);
    EXPECT_EQ(dialog->panX, 30);
    EXPECT_EQ(dialog->panY, 0);
    // Outside the preview the picture stays; back inside it moves on from the last seen point.
    const int outsideY = preview->area.y + preview->area.h + 40;
    route(SDL_MOUSEMOTION, x + 30, outsideY);
    EXPECT_EQ(dialog->panX, 30);
    EXPECT_EQ(dialog->panY, 0);
    // The step is measured from the last point seen outside, so panY becomes y - outsideY, a
    // negative value.
    route(SDL_MOUSEMOTION, x + 40, y);
    EXPECT_EQ(dialog->panX, 40);
    EXPECT_EQ(dialog->panY, y - outsideY);
    route(SDL_MOUSEBUTTONUP, x + 40, y);
    // Releasing the button frees the mouse capture, so later motion does not pan.
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
    route(SDL_MOUSEMOTION, x + 90, y);
    EXPECT_EQ(dialog->panX, 40);

    // Panned by 40 across: path 1 moves with it.
    dialog->panY = 0;
    click(polyList->getCellAtIndex(1));
    stepFrame(2);
    EXPECT_FALSE(isWhite(previewPixel(dialog, 70 + 40, -5)));
    EXPECT_TRUE(isWhite(previewPixel(dialog, 70 - 30, -5)));
}

TEST_F(PolylineDialogTest, EditButtonsAndOutsideClicksDoNothingAndOKCloses) {
    pesdataList.push_back(threeSquares());
    const std::string before = designBytes();
    PES_PolylineDialog* dialog = open(&pesdataList[0]);
    click(polyList->getCellAtIndex(0));
    gui::TexturedButtonGroup* edits = descendants<gui::TexturedButtonGroup>(dialog)[0];
    // Seven edit buttons; none changes the design, the list or the zoom.
    ASSERT_EQ(edits->buttons.size(), 7u);
    for (gui::TexturedButton* button : edits->buttons) click(button);
    stepFrame(2);
    EXPECT_EQ(designBytes(), before);
    EXPECT_EQ(polyList->getSize(), 3);
    EXPECT_FLOAT_EQ(zoomScale, 1.0f);

    // A click on the canvas is swallowed and leaves the dialog open.
    click(canvas->area.x + 20, canvas->area.y + 400);
    stepFrame(2);
    EXPECT_EQ(canvasClicks, 0);
    EXPECT_EQ(newest<PES_PolylineDialog>(), dialog);

    // The OK button is found by its padded title.
    gui::Button* ok = nullptr;
    for (gui::Button* b : descendants<gui::Button>(dialog)) {
        if (b->title == "  OK  ") ok = b;
    }
    ASSERT_NE(ok, nullptr);
    click(ok);
    stepFrame(2);
    EXPECT_EQ(newest<PES_PolylineDialog>(), nullptr);
    EXPECT_FALSE(GUI_IsModal(dialog));
    // Closing the dialog clears the global list pointer and ends the modal state, so the canvas
    // takes clicks again.
    EXPECT_EQ(polyList, nullptr);
    EXPECT_EQ(designBytes(), before);
    click(canvas->area.x + 20, canvas->area.y + 400);
    EXPECT_EQ(canvasClicks, 1);
}

TEST_F(PolylineDialogTest, AnObjectWithoutPathsListsNothing) {
    // A vector object with no paths gives no rows and a white preview.
    PESData empty;
    empty.parameter.setType(PESData::ObjectVector);
    pesdataList.push_back(empty);
    PES_PolylineDialog* dialog = open(&pesdataList[0]);
    EXPECT_EQ(polyList->getSize(), 0);
    stepFrame(2);
    EXPECT_TRUE(isWhite(previewPixel(dialog, 0, 0)));
    dialog->close();
    stepFrame(2);
}

class SewingDialogTest : public optional_dialogs_test::OptionalDialogsTest {};

// The sewing dialog is 320 by 320, placed like the others beside the tool box and under the top
// bar.
TEST_F(SewingDialogTest, ModalDraggableAndItsButtonChangesNothing) {
    pesdataList.push_back(project_test::stitchLayer());
    const std::string before = designBytes();
    auto* dialog = new PES_SewingDialog();
    stepFrame(2);
    EXPECT_EQ(dialog->getViewWidth(), 320);
    EXPECT_EQ(dialog->getViewHeight(), 320);
    EXPECT_EQ(dialog->getRect().x + 320, optional_dialogs_test::kWindowWidth - optional_dialogs_test::kToolBoxWidth);
    EXPECT_EQ(dialog->getRect().y, optional_dialogs_test::kTopBarHeight);
    EXPECT_EQ(dialog->titleLabel->title, "Under construction");
    ASSERT_NE(dialog->strokeButton, nullptr);
    EXPECT_EQ(dialog->strokeButton->title, "None");
    EXPECT_TRUE(GUI_IsModal(dialog));
    saveFrame("sewing-dialog");

    // The stroke button neither changes the design nor closes the dialog.
    click(dialog->strokeButton);
    stepFrame(2);
    EXPECT_EQ(designBytes(), before);
    EXPECT_EQ(newest<PES_SewingDialog>(), dialog);

    // Outside: swallowed, the dialog stays.
    click(canvas->area.x + 20, canvas->area.y + 400);
    EXPECT_EQ(canvasClicks, 0);
    EXPECT_EQ(newest<PES_SewingDialog>(), dialog);

    // Dragged by a free spot of its body.
    const GUI_Rect start = dialog->getRect();
    const int x = dialog->area.x + 20;
    const int y = dialog->area.y + dialog->area.h - 20;
    route(SDL_MOUSEBUTTONDOWN, x, y);
    route(SDL_MOUSEMOTION, x - 100, y + 50);
    route(SDL_MOUSEBUTTONUP, x - 100, y + 50);
    EXPECT_EQ(dialog->getRect().x, start.x - 100);
    EXPECT_EQ(dialog->getRect().y, start.y + 50);
    stepFrame(2);
    saveFrame("sewing-dialog-dragged");

    // Its title bar's close button closes it.
    gui::TexturedButton* close = descendants<gui::TexturedButton>(dialog->titleLabel).front();
    click(close);
    stepFrame(2);
    EXPECT_EQ(newest<PES_SewingDialog>(), nullptr);
    EXPECT_EQ(designBytes(), before);
}
