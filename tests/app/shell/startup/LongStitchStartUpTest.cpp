// A design of 300,000 stitches between random points of a 90 mm square,
// imported as a user imports it: the frames go on, and the canvas shows the
// thread over the square at the fitted zoom and zoomed all the way in.
#include "UserActions.h"

#include "app/canvas/PESView.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"

namespace {

using namespace startup_testing;

constexpr int kStitches = 300000;
constexpr int kSquare = 900;  // design units: all of it in the fitted window

class LongStitches : public UserSession {};

TEST_F(LongStitches, AnImportedDesignOfLongStitchesShowsAndTheFramesGoOn) {
    ASSERT_TRUE(design_files::writeRandomLongStitches(documents() + "long.pes", kStitches, kSquare));
    start();
    const std::vector<Uint32> empty = frame();
    importFile("long.pes");
    frames(3);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_GE(pesdataList[0].stitchCount, kStitches);  // the reader adds the start

    // Thread over the square's middle and near its corners, none beside it.
    auto drawnAt = [&](float fx, float fy) {
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[0]);
        const int left = pesView->area.x / GUI_scale, top = pesView->area.y / GUI_scale;
        return drawnNear(frame(), empty, static_cast<int>((left + r.x + fx * r.w) * GUI_scale),
                         static_cast<int>((top + r.y + fy * r.h) * GUI_scale));
    };
    saveFrame("long-stitches-fitted");
    for (float f : {0.1f, 0.5f, 0.9f}) EXPECT_TRUE(drawnAt(f, f)) << f;
    EXPECT_FALSE(drawnAt(-0.2f, 0.5f));

    ASSERT_NE(slider, nullptr);
    slider->setValue(1.0f, true);  // the slider's greatest zoom
    frames(2);
    SDL_Delay(300);  // the zoom rests: the window's own picture is drawn
    frames(3);
    saveFrame("long-stitches-zoomed");
    EXPECT_TRUE(drawnAt(0.5f, 0.5f)) << "zoomed all the way in";
}

}  // namespace
