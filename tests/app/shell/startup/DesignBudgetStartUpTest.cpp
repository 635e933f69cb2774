// The design budget in the started program: a photo traced in the tracer's
// most colours with its fill is made, saved and opened again with the same
// stitches, and so is one stretched on the canvas to fill the largest hoop;
// a drawing whose outline takes more than one design may is refused at
// import with a message, the design as it was; a design of millions of
// stitches is moved, deleted and put back whole; designs made near the
// limits on the largest hoop are refused at the edit or open and convert
// as they were made.
#include "TracingActions.h"
#include "UserActions.h"
#include "../batch/ChildProgram.h"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "app/bars/ToolBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/canvas/gfxDrawUtils.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/lettering/OXSF_Effect.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/stitch/EMBFillCache.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/gui_Digit.h"

namespace {

using namespace startup_testing;

// How far inside the largest hoop's edge a layer stretched to fill it is
// kept (design units, 2 mm).
constexpr int kHoopMarginUnits = 20;

struct Box {
    std::string title;
    std::string message;
};
std::vector<Box> boxes;

int recordBox(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    boxes.push_back({title, message});
    return 0;
}

// A photo-like picture in the user's Documents: soft gradients under
// blurred blobs of colour, with pixel noise, so that every colour of the
// trace has ragged regions with many holes.
void writePhotoPicture(const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0, static_cast<float>(width)), size(15, 70), level(0, 255);
    struct Blob {
        float x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 30; ++i) {
        blobs.push_back({across(random), across(random) * height / width, size(random), level(random), level(random),
                         level(random)});
    }
    std::uniform_int_distribution<int> noise(-25, 25);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            float r = 128 + 100 * std::sin(x * 0.03f), g = 128 + 100 * std::cos(y * 0.025f),
                  b = 128 + 80 * std::sin((x + y) * 0.015f);
            for (const Blob& blob : blobs) {
                const float dx = x - blob.x, dy = y - blob.y;
                const float w = std::exp(-(dx * dx + dy * dy) / (2 * blob.radius * blob.radius));
                r += (blob.r - r) * w;
                g += (blob.g - g) * w;
                b += (blob.b - b) * w;
            }
            const auto channel = [&](float v) {
                return static_cast<Uint8>(std::min(255.0f, std::max(0.0f, v + static_cast<float>(noise(random)))));
            };
            row[x] = SDL_MapRGBA(surface->format, channel(r), channel(g), channel(b), 255);
        }
    }
    EXPECT_EQ(IMG_SavePNG(surface, (documents() + name).c_str()), 0);
    SDL_FreeSurface(surface);
}

// Where two layers' colour blocks first differ in any field a stitch or a
// block carries; empty when they are the same.
std::string blocksDiffer(const PESData& a, const PESData& b) {
    if (a.blocks.size() != b.blocks.size()) return "the number of colour blocks";
    for (size_t k = 0; k < a.blocks.size(); ++k) {
        const StitchBlock &x = a.blocks[k], &y = b.blocks[k];
        if (x.colorIndex != y.colorIndex) return "the thread of block " + std::to_string(k);
        if (x.stitches.size() != y.stitches.size()) return "the length of block " + std::to_string(k);
        for (size_t i = 0; i < x.stitches.size(); ++i) {
            const Stitch &s = x.stitches[i], &t = y.stitches[i];
            if (s.x != t.x || s.y != t.y || s.jump != t.jump || s.type != t.type || s.flagsX != t.flagsX ||
                s.flagsY != t.flagsY || s.color != t.color) {
                return "stitch " + std::to_string(i) + " of block " + std::to_string(k);
            }
        }
    }
    return "";
}

// The longest needle step that is no jump (design units).
double longestSewnStitch(const PESData& layer) {
    double longest = 0;
    for (const StitchBlock& block : layer.blocks) {
        for (size_t i = 1; i < block.stitches.size(); ++i) {
            const Stitch& from = block.stitches[i - 1];
            const Stitch& to = block.stitches[i];
            if (!to.jump) longest = std::max(longest, std::hypot(to.x - from.x, to.y - from.y));
        }
    }
    return longest;
}

// Where two layers' stitches first part, and how many colour blocks differ.
std::string firstDifference(const PESData& a, const PESData& b) {
    if (a.blocks.size() != b.blocks.size()) {
        return std::to_string(b.blocks.size()) + " colour blocks, expected " +
               std::to_string(a.blocks.size());
    }
    const auto same = [](const Stitch& s, const Stitch& t) {
        return s.x == t.x && s.y == t.y && s.jump == t.jump;
    };
    std::string first;
    size_t differing = 0;
    for (size_t k = 0; k < a.blocks.size(); ++k) {
        const std::vector<Stitch>& x = a.blocks[k].stitches;
        const std::vector<Stitch>& y = b.blocks[k].stitches;
        size_t i = 0;
        while (i < x.size() && i < y.size() && same(x[i], y[i])) ++i;
        if (i == x.size() && i == y.size()) continue;
        ++differing;
        if (!first.empty()) continue;
        first = "block " + std::to_string(k) + " of " + std::to_string(x.size()) + " stitches (now " +
                std::to_string(y.size()) + ") parts at stitch " + std::to_string(i);
        if (i < x.size() && i < y.size()) {
            first += ": " + std::to_string(y[i].x) + ", " + std::to_string(y[i].y) + ", made at " +
                     std::to_string(x[i].x) + ", " + std::to_string(x[i].y);
        }
    }
    return first + "; " + std::to_string(differing) + " of " + std::to_string(a.blocks.size()) +
           " blocks differ";
}

class DesignBudgetStartUp : public TracingSession {
protected:
    void SetUp() override {
        TracingSession::SetUp();
        boxes.clear();
        GUI_SetMessageBoxHandler(recordBox);
    }
    void TearDown() override {
        GUI_SetMessageBoxHandler(nullptr);
        TracingSession::TearDown();
    }

public:
    // The text tab's size list dragged up until its last row, the largest
    // size, shows, and that row clicked.
    void chooseLargestSize() {
        clickAt(scalableFontTab);
        GUI_ListCell* largest = listScalableFontSize->cells.back();
        const SDL_Rect list = listScalableFontSize->area;
        for (int drag = 0; drag < 10 && largest->area.y + largest->area.h > list.y + list.h; ++drag) {
            const int x = (list.x + list.w / 2) / GUI_scale;
            dragPointer({x, (list.y + list.h - 5) / GUI_scale}, {x, (list.y + 5) / GUI_scale});
        }
        clickAt(largest);
        ASSERT_EQ(listScalableFontSize->selectedIndex, static_cast<int>(listScalableFontSize->cells.size()) - 1)
            << "cell " << largest->area.x << "," << largest->area.y << " " << largest->area.w << "x"
            << largest->area.h << " list " << list.x << "," << list.y << " " << list.w << "x" << list.h
            << " visible " << largest->isVisible();
    }

    // The text tab with the effect, its border on and the largest size.
    void chooseBorderedEffectInTheLargestSize(int effect) {
        clickAt(scalableFontTab);
        chooseEffect(effect);
        if (HasFatalFailure()) return;
        if (!swScalableFontBorder->isSwitchOn()) clickAt(swScalableFontBorder->switchButton);
        ASSERT_TRUE(swScalableFontBorder->isSwitchOn());
        chooseLargestSize();
    }

    // The density stepper of the settings tab clicked, a step of a quarter
    // line per mm a click, to the lines per mm.
    void setDensity(float linesPerMm) {
        clickAt(parameterTab);
        ASSERT_NE(dgScalableFontDensity, nullptr);
        for (int click = 0; click < 40 && dgScalableFontDensity->getValue() != linesPerMm; ++click) {
            clickAt(dgScalableFontDensity->getValue() < linesPerMm ? dgScalableFontDensity->plusButton
                                                                    : dgScalableFontDensity->minusButton);
        }
        ASSERT_EQ(dgScalableFontDensity->getValue(), linesPerMm);
    }

    // Export of the machine format with the name typed; the bytes written.
    std::string exportAs(int exportRow, const std::string& name) {
        menu(MenuExport, exportRow);
        typeFileName(name);
        return wkBufferFromFile(documents() + name, true).getText();
    }

protected:
    // Where the canvas draws a design point, in the canvas's own frame (as
    // PES_CanvasObjectRect): measured from the selected layer's frame.
    SDL_Point drawnAt(int x, int y) const {
        const PESData& layer = pesdataList[PES_HookSelectedLayer()];
        const SDL_Rect r = PES_CanvasObjectRect(layer);
        return {r.x + guiRoundToInt((x - layer.left) * pesDrawScale),
                r.y + guiRoundToInt((y - layer.top) * pesDrawScale)};
    }

    // Does the pointer at this canvas point reach the canvas, with no bar,
    // slider or button over it?
    bool onCanvas(SDL_Point p) const {
        const SDL_Point w = canvasPoint(p.x, p.y);
        return topView->hitTest(w.x * GUI_scale, w.y * GUI_scale, true) == pesView;
    }

    // The selected layer's corner handle dragged to the canvas point `to`.
    // Only the pointer's way across sets the size: the layer keeps its
    // proportions and its top-left corner.
    void stretchCornerTo(SDL_Point to) {
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[PES_HookSelectedLayer()]);
        const SDL_Rect handle = scaleHandleRect(r, 1, kScaleHandleCorner);
        const SDL_Point corner = {handle.x + handle.w / 2, handle.y + handle.h / 2};
        ASSERT_TRUE(onCanvas(corner))
            << "the corner handle at " << corner.x << ", " << corner.y << " is out of reach";
        ASSERT_TRUE(onCanvas(to)) << "the pointer cannot go to " << to.x << ", " << to.y;
        const int row = PES_HookSelectedLayer();
        scaleWithCorner(to.x - corner.x, to.y - corner.y);
        // A release off the stretched frame deselects it: its row clicked picks it again.
        if (PES_HookSelectedLayer() != row) selectLayer(row);
    }

    // The selected layer dragged by the canvas point `grab` of it until its
    // top-left corner lies at the design point (left, top).
    void moveLayerTo(SDL_Point grab, int left, int top) {
        const PESData& layer = pesdataList[PES_HookSelectedLayer()];
        const SDL_Rect r = PES_CanvasObjectRect(layer);
        ASSERT_TRUE(SDL_PointInRect(&grab, &r)) << "the layer is not at " << grab.x << ", " << grab.y;
        const SDL_Point to = {grab.x + guiRoundToInt((left - layer.left) * pesDrawScale),
                              grab.y + guiRoundToInt((top - layer.top) * pesDrawScale)};
        ASSERT_TRUE(onCanvas(grab)) << "the pointer cannot press at " << grab.x << ", " << grab.y;
        ASSERT_TRUE(onCanvas(to)) << "the pointer cannot go to " << to.x << ", " << to.y;
        dragPointer(canvasPoint(grab.x, grab.y), canvasPoint(to.x, to.y));
    }

    // The pointer brought to one point, then Ctrl held while it crosses the
    // canvas to another (canvas frame): the canvas pans with it.
    void panWithCtrl(SDL_Point from, SDL_Point to) {
        const SDL_Point start = canvasPoint(from.x, from.y);
        mouse(SDL_MOUSEMOTION, start.x, start.y);
        SDL_Event ctrl{};
        ctrl.type = SDL_KEYDOWN;
        ctrl.key.windowID = SDL_GetWindowID(GUI_window);
        ctrl.key.state = SDL_PRESSED;
        ctrl.key.keysym.sym = SDLK_LCTRL;
        ctrl.key.keysym.scancode = SDL_SCANCODE_LCTRL;
        SDL_PushEvent(&ctrl);
        constexpr int kSteps = 10;
        for (int step = 0; step <= kSteps; ++step) {
            const SDL_Point p = canvasPoint(from.x + (to.x - from.x) * step / kSteps,
                                            from.y + (to.y - from.y) * step / kSteps);
            mouse(SDL_MOUSEMOTION, p.x, p.y);
        }
        ctrl.type = SDL_KEYUP;
        ctrl.key.state = SDL_RELEASED;
        SDL_PushEvent(&ctrl);
        frames(2);
    }
};

TEST_F(DesignBudgetStartUp, APhotoTracedInTheMostColoursWithItsFillOpensAgainAsItWasMade) {
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    // 400 x 400 pixels: 40 x 40 mm of hundreds of ragged regions at the
    // tracer's 0.1 mm a pixel; their fill rows once walked every outline
    // point for every crossing and spent the budget.
    writePhotoPicture("photo.png", 400, 400);
    traceInMostColours("photo.png");
    ASSERT_EQ(pesdataList.size(), 1u);
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    const PESData made = pesdataList[0];
    ASSERT_GE(made.paths.size(), 10u);
    ASSERT_GT(allStitches(made).size(), 5000u);

    saveAs("photo.oxpj");
    // Opened as a new process opens it: no fill remembered from the making.
    EMBGetFillCache().clear();
    open("photo.oxpj");
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(made, pesdataList[0]));
}

TEST_F(DesignBudgetStartUp, APhotoStretchedToFillTheLargestHoopIsSewnAtThatSizeAndOpensAgainAsItWasMade) {
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    chooseLargestHoop();
    ASSERT_TRUE(boxes.empty());
    // 300 x 300 pixels: 30 x 30 mm at the tracer's 0.1 mm a pixel.
    writePhotoPicture("photo.png", 300, 300);
    traceInMostColours("photo.png");
    ASSERT_EQ(pesdataList.size(), 1u);
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    const PESData traced = pesdataList[0];

    // At its least zoom the canvas shows about 260 mm of the hoop, and the
    // tool box covers its right part: the layer is stretched as far as the
    // pointer goes left of the tool box, moved up to the hoop's top and so
    // far left that a second stretch to the same place gives it the hoop's
    // width, stretched again, and moved right into the hoop. The zoom
    // slider stands over the canvas's right part: the pointer passes below it.
    testing_support::LogRecorder log;  // a refusal's line names the budget spent
    ASSERT_EQ(PES_HookSelectedLayer(), 0);
    const int reach = toolBox->area.x - pesView->area.x - 10;
    const int belowSlider = slider->area.y + slider->area.h - pesView->area.y + 40;
    const int half = kLargestHoopMm * static_cast<int>(kUnitsPerMm) / 2;
    const int edge = half - kHoopMarginUnits;
    stretchCornerTo({reach, belowSlider});
    ASSERT_FALSE(HasFatalFailure());
    {
        const PESData& layer = pesdataList[0];
        const int leftForFullWidth =
            layer.left + guiRoundToInt((reach - drawnAt(layer.left, layer.top).x) / pesDrawScale) - 2 * edge;
        // Grabbed where it comes to rest near the canvas's top-left corner.
        const SDL_Point rest = {60, 120};
        const SDL_Point grab = {rest.x + guiRoundToInt((layer.left - leftForFullWidth) * pesDrawScale),
                                rest.y + guiRoundToInt((layer.top + edge) * pesDrawScale)};
        moveLayerTo(grab, leftForFullWidth, -edge);
        ASSERT_FALSE(HasFatalFailure());
    }
    stretchCornerTo({drawnAt(pesdataList[0].left + 2 * edge, 0).x, belowSlider});
    ASSERT_FALSE(HasFatalFailure());
    moveLayerTo({pesView->area.w / 4, belowSlider}, -edge, pesdataList[0].top);
    ASSERT_FALSE(HasFatalFailure());
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    for (const testing_support::LogLine& line : log.lines()) {
        if (line.module == "GenerationBudget") ADD_FAILURE() << line.text();
    }
    ASSERT_TRUE(boxes.empty());

    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData made = pesdataList[0];
    const int width = made.right - made.left, height = made.bottom - made.top;
    EXPECT_GE(std::max(width, height), 320 * static_cast<int>(kUnitsPerMm))
        << "stretched to " << width << " x " << height;
    const std::vector<Stitch> stitches = allStitches(made);
    size_t outside = 0;
    for (const Stitch& stitch : stitches) {
        if (std::abs(stitch.x) > half || std::abs(stitch.y) > half) {
            if (outside++ == 0) {
                ADD_FAILURE() << "a stitch outside the hoop at " << stitch.x << ", " << stitch.y;
            }
        }
    }
    EXPECT_EQ(outside, 0u) << "stitches outside the hoop, of " << stitches.size();
    // Sewn again at its new size, not its stitches spread: they are as long
    // as the traced layer's, and more of them by at least the stretch (a
    // fill's rows grow with its height, the stitches along them with its
    // width).
    const double stretch = static_cast<double>(width) / (traced.right - traced.left);
    EXPECT_LE(longestSewnStitch(made), longestSewnStitch(traced) + kUnitsPerMm);
    EXPECT_GT(made.stitchCount, traced.stitchCount * stretch)
        << traced.stitchCount << " stitches traced, " << made.stitchCount << " stretched " << stretch
        << " times";

    // Panned with Ctrl as far as it goes each way (back across the canvas
    // twice, the way back being the longer), the hoop's corners come into
    // sight with the layer's corners just inside them; the top-left one
    // beside the rulers.
    const int band = PESData::isShowRulers() ? kRulerBandWidth * GUI_scale : 0;
    const SDL_Point nearTopLeft = {100, 40}, nearBottomRight = {600, 690};
    panWithCtrl(nearTopLeft, nearBottomRight);
    saveFrame("design-budget-largest-hoop-top-left");
    const SDL_Rect topLeft = PES_CanvasObjectRect(made);
    EXPECT_NEAR(topLeft.x - band, (made.left + half) * pesDrawScale, 2);
    EXPECT_NEAR(topLeft.y - band, (made.top + half) * pesDrawScale, 2);
    for (int across = 0; across < 2; ++across) panWithCtrl(nearBottomRight, nearTopLeft);
    saveFrame("design-budget-largest-hoop-bottom-right");
    const SDL_Rect bottomRight = PES_CanvasObjectRect(made);
    EXPECT_NEAR(toolBox->area.x - pesView->area.x - (bottomRight.x + bottomRight.w),
                (half - made.right) * pesDrawScale, 2);
    EXPECT_NEAR(pesView->area.h - (bottomRight.y + bottomRight.h), (half - made.bottom) * pesDrawScale, 2);

    saveAs("hoop.oxpj");
    // Opened as a new process opens it: no fill remembered from the making.
    EMBGetFillCache().clear();
    open("hoop.oxpj");
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(made, pesdataList[0])) << firstDifference(made, pesdataList[0]);
}

// A PES file of `threads` colour blocks of `each` stitches in rows across
// a square of `side` design units about the centre, in the threads from
// `firstThread` on.
void writeRowsDesign(const std::string& path, int threads, int each, int side, int firstThread = 2) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    const int across = side / 20;  // 2 mm stitches
    for (int thread = 0; thread < threads; ++thread) {
        StitchBlock block;
        block.stitches.reserve(each);
        for (int i = 0; i < each; ++i) {
            const int row = i / across, column = i % across;
            block.stitches.push_back(Stitch(-side / 2 + 20 * (row % 2 ? across - 1 - column : column) + thread,
                                            -side / 2 + (row * 7) % side, false));
        }
        block.setColorFromIndex(firstThread + thread);
        design.blocks.push_back(std::move(block));
    }
    design.recalculate();
    wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    ASSERT_TRUE(wkBufferToFile(path, bytes, true));
}

// Five threads of 900,000 stitches each: more than four million in one
// design, each block within what one block keeps. Moving and deleting a
// layer sews nothing, so none of it is weighed against what sewing may cost.
TEST_F(DesignBudgetStartUp, ADesignOfMillionsOfStitchesIsMovedDeletedAndPutBackWhole) {
    constexpr int kThreads = 5, kStitchesEach = 900000;
    writeRowsDesign(documents() + "large.pes", kThreads, kStitchesEach, 600);
    ASSERT_FALSE(HasFatalFailure());
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    // A small design beside it: the last layer of a design is never deleted.
    ASSERT_TRUE(writeZigzag(documents() + "zigzag.pes"));
    importFile("zigzag.pes");
    importFile("large.pes");
    frames(2);
    ASSERT_EQ(pesdataList.size(), 2u);
    const int large = pesdataList[0].stitchCount > pesdataList[1].stitchCount ? 0 : 1;
    ASSERT_GT(pesdataList[large].stitchCount, kThreads * kStitchesEach);
    EXPECT_EQ(statusLine(), expectedStatus());
    const PESData imported = pesdataList[large];
    // The import warns once that so many stitches are slow to sew; nothing
    // after it may show a box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].message.find("more than 200,000 stitches"), std::string::npos) << boxes[0].message;
    boxes.clear();

    selectLayer(large);
    ASSERT_FALSE(HasFatalFailure());
    menu(MenuEditLayer, MenuDelete);
    frames(2);
    ASSERT_EQ(pesdataList.size(), 1u) << "the layer was not deleted";
    EXPECT_EQ(statusLine(), expectedStatus());
    menu(MenuUndo);
    frames(2);
    ASSERT_EQ(pesdataList.size(), 2u) << "Undo did not put the layer back";
    EXPECT_EQ(blocksDiffer(imported, pesdataList[large]), "") << "after the delete was undone";

    selectLayer(large);
    ASSERT_FALSE(HasFatalFailure());
    key(SDLK_RIGHT);
    frames(2);
    EXPECT_EQ(pesdataList[large].centerX, imported.centerX + 1) << "the key did not move the layer";
    menu(MenuUndo);
    frames(2);
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(blocksDiffer(imported, pesdataList[large]), "") << "after the move was undone";
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
}

// The project converted by the command line into each output, side by
// side, one process each as the user would start it, in a folder of their own (a machine file holds
// its own name, and a PES is written with a project beside it); the bytes
// of each (empty where none was written).
std::vector<std::string> convertedByCommandLine(const std::string& project, const std::vector<std::string>& outputs) {
    const std::string folder = documents() + "batch/";
    boost::filesystem::create_directories(folder);
    std::vector<child_program::Child> children;
    for (const std::string& output : outputs) {
        children.push_back(child_program::start(
            "maruvel", {documents() + project, folder + output},
            // The user's own home: the settings (the hoop a PES names) are the window's.
            child_program::Launch(testing_support::temporaryHome())));
    }
    std::vector<std::string> written;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string path = folder + outputs[i];
        // The window stays open with the result once it is written: quit
        // then, as a harness does. A refusal ends the program by itself.
        const bool done = child_program::waitUntil(
            children[i], [&] { return boost::filesystem::exists(path) && boost::filesystem::file_size(path) > 0; },
            child_program::Clock::now() + std::chrono::minutes(5), std::chrono::milliseconds(100));
        if (done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(child_program::quit(children[i], std::chrono::seconds(60)));
        }
        child_program::reap(children[i]);
        EXPECT_TRUE(done) << "the command line wrote no " << outputs[i] << " from " << project;
        EXPECT_EQ(child_program::exitStatus(children[i]), 0) << "the command line refused " << project;
        written.push_back(done ? wkBufferFromFile(path, true).getText() : std::string());
    }
    return written;
}

// Where two files' bytes first differ, for a failure's message.
std::string firstByteDifference(const std::string& made, const std::string& converted) {
    size_t i = 0;
    while (i < made.size() && i < converted.size() && made[i] == converted[i]) ++i;
    return "byte " + std::to_string(i) + " of " + std::to_string(converted.size()) + " (the window's " +
           std::to_string(made.size()) + ")";
}

std::string projectRecord() {
    wkBuffer bytes;
    EXPECT_TRUE(PES_CreateOXPJBuffer(bytes));
    return std::string(bytes.getData(), bytes.size());
}

// A design the window builds near one of the limits, on the largest hoop,
// and what must come of it: refused at the edit, or sewn, saved, opened
// again and converted as made.
enum class Outcome { RefusedAtTheEdit, SewnAndConverted };

struct NearLimit {
    const char* name;
    std::function<void(DesignBudgetStartUp&)> prepare;  // what the user does first
    std::function<void(DesignBudgetStartUp&)> make;     // the step that sews
    Outcome outcome;
};

const NearLimit kNearLimits[] = {
    // 44 letters in the largest size about a circle, with its border: more
    // than a metre across, far past any hoop, yet sewn in about a second
    // now that where a column leaves for the next is searched near it; the
    // layer once added here made a project Open and the batch pass refused.
    {"the longest name in the largest size about a circle with its border",
     [](DesignBudgetStartUp& t) { t.chooseBorderedEffectInTheLargestSize(kEffectCircle); },
     [](DesignBudgetStartUp& t) { t.addName("MAXIMILIANWOLFGANGBARTHOLOMEWMAXIMILIANWOLFGA"); },
     Outcome::SewnAndConverted},
    // Two designs of 900,000 stitches each in threads of their own, one
    // over the other: the most one colour block keeps is a million.
    {"two large stitch designs",
     [](DesignBudgetStartUp&) {
         writeRowsDesign(documents() + "first.pes", 1, 900000, 3000);
         writeRowsDesign(documents() + "second.pes", 1, 900000, 2000, 7);
     },
     [](DesignBudgetStartUp& t) {
         t.importFile("first.pes");
         t.importFile("second.pes");
     },
     Outcome::SewnAndConverted},
    // Two thousand letters in the largest size in one line: their
    // columns' stitches overfill the one colour block a machine file keeps.
    {"a line of two thousand letters in the largest size",
     [](DesignBudgetStartUp& t) {
         t.chooseBorderedEffectInTheLargestSize(kEffectNormal);
         t.addName("AB");
     },
     [](DesignBudgetStartUp& t) { t.addName(std::string(2000, 'W')); }, Outcome::RefusedAtTheEdit},
};

TEST_F(DesignBudgetStartUp, DesignsBuiltNearTheLimitsAreEachRefusedAtTheEditOrSewnAndConvertedAsMade) {
    int index = 0;
    for (const NearLimit& c : kNearLimits) {
        SCOPED_TRACE(c.name);
        const std::string project = "near-limit-" + std::to_string(index++) + ".oxpj";
        // A new process starts with an empty design and history.
        pesdataList.clear();
        undoRedo.clear();
        start();
        boxes.clear();  // offline: the start-up's notice of no connection
        // The settings keep the hoop chosen for the first case.
        chooseLargestHoop();
        if (HasFatalFailure()) return;
        c.prepare(*this);
        if (HasFatalFailure()) return;
        frames(2);
        boxes.clear();  // a warning that a design of many stitches is slow to sew
        const std::string before = projectRecord();
        const size_t undoSteps = undoRedo.undoCount();
        c.make(*this);
        if (HasFatalFailure()) return;
        frames(2);
        if (c.outcome == Outcome::RefusedAtTheEdit) {
            ASSERT_EQ(boxes.size(), 1u) << "the step was not refused";
            EXPECT_EQ(boxes[0].title, "Cannot Sew") << boxes[0].message;
            EXPECT_TRUE(projectRecord() == before) << "the design's record changed";
            EXPECT_EQ(undoRedo.undoCount(), undoSteps);
            shutDown();
            continue;
        }
        // A design of many stitches is only warned of.
        for (const Box& box : boxes) {
            if (box.message.find("more than 200,000 stitches") == std::string::npos) {
                ADD_FAILURE() << box.title << ": " << box.message;
            }
        }
        boxes.clear();
        ASSERT_GT(undoRedo.undoCount(), undoSteps) << "the step made no layer";
        const std::vector<PESData> made = pesdataList;
        saveAs(project);
        // The DST the window's export writes of the design as saved.
        const wkBuffer dst = PES_exportMachineBuffer(PES_mergeDesign(pesdataList), MachineFormat::DST);
        const std::string madeDst(dst.getData(), dst.size());
        EMBGetFillCache().clear();
        open(project);
        for (const Box& box : boxes) ADD_FAILURE() << project << " at Open: " << box.title << ": " << box.message;
        ASSERT_EQ(pesdataList.size(), made.size());
        for (size_t layer = 0; layer < made.size(); ++layer) {
            EXPECT_TRUE(sameStitches(made[layer], pesdataList[layer])) << "layer " << layer;
        }
        shutDown();
        const std::vector<std::string> converted = convertedByCommandLine(project, {project + ".dst"});
        EXPECT_TRUE(converted[0] == madeDst)
            << "the command line's DST is not the window's: " << firstByteDifference(madeDst, converted[0]);
    }
}

// The longest name the largest hoop holds about a circle with its border,
// in the largest size (about 355 mm across), added at the text tab's least
// density, at 4 lines per mm, and at 4 brought to the most, 5, by the
// update button: each is sewn with no box; saved, opened again, and
// converted by the command line, each machine file the window's own.
TEST_F(DesignBudgetStartUp, TheCircledNameFillingTheLargestHoopIsSewnAtEveryDensity) {
    const std::string name = "MAXIMILIANWOLFGANGB";
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    chooseLargestHoop();
    chooseBorderedEffectInTheLargestSize(kEffectCircle);
    ASSERT_FALSE(HasFatalFailure());
    const float densities[] = {1, 4, 5};
    setDensity(densities[0]);
    addName(name);
    setDensity(densities[1]);
    addName(name);
    addName(name);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(PES_HookSelectedLayer(), 2) << "the name added last is not selected";
    setDensity(densities[2]);
    clickAt(btnUpdateScalableFont2);
    ASSERT_FALSE(HasFatalFailure());
    for (const Box& box : boxes) ADD_FAILURE() << box.title << ": " << box.message;
    ASSERT_EQ(pesdataList.size(), 3u);
    for (size_t layer = 0; layer < 3; ++layer) {
        const PESData& sewn = pesdataList[layer];
        SCOPED_TRACE("layer " + std::to_string(layer));
        EXPECT_EQ(sewn.parameter.text, name);
        EXPECT_EQ(sewn.parameter.fill.density, densities[layer]);
        EXPECT_LE(sewn.right - sewn.left, kLargestHoopMm * kUnitsPerMm);
        EXPECT_LE(sewn.bottom - sewn.top, kLargestHoopMm * kUnitsPerMm);
        EXPECT_GT(sewn.right - sewn.left, (kLargestHoopMm - 20) * kUnitsPerMm) << "the name is not that long";
        ASSERT_EQ(sewn.blocks.size(), 2u) << "the name and its border";
    }
    EXPECT_GT(pesdataList[2].stitchCount, pesdataList[0].stitchCount * 3);

    const std::vector<PESData> made = pesdataList;
    saveAs("circled.oxpj");
    // Exported once saved: a PES holds the name of the design's file.
    const std::string dst = exportAs(MenuExportDST, "circled.dst");
    const std::string pes = exportAs(MenuExportPES5, "circled.pes");
    open("circled.oxpj");
    for (const Box& box : boxes) ADD_FAILURE() << "at Open: " << box.title << ": " << box.message;
    ASSERT_EQ(pesdataList.size(), made.size());
    for (size_t layer = 0; layer < made.size(); ++layer) {
        EXPECT_EQ(blocksDiffer(made[layer], pesdataList[layer]), "") << "layer " << layer << " opened again";
    }
    shutDown();
    const std::vector<std::string> converted = convertedByCommandLine("circled.oxpj", {"circled.dst", "circled.pes"});
    EXPECT_TRUE(converted[0] == dst) << "the command line's DST is not the window's: "
                                     << firstByteDifference(dst, converted[0]);
    EXPECT_TRUE(converted[1] == pes) << "the command line's PES is not the window's: "
                                     << firstByteDifference(pes, converted[1]);
}

TEST_F(DesignBudgetStartUp, ADrawingPastTheBudgetIsRefusedAtImportAndTheDesignKept) {
    start();
    boxes.clear();  // offline: the start-up's notice of no connection
    boost::filesystem::copy_file(writeBarDrawing(), documents() + "bar.svg",
                                 boost::filesystem::copy_option::overwrite_if_exists);
    importFile("bar.svg");
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData kept = pesdataList[0];
    const size_t undoSteps = undoRedo.undoCount();
    ASSERT_TRUE(boxes.empty());

    writeStarDrawing("star.svg", 2000);
    importFile("star.svg");
    frames(2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].message.find("star.svg was not imported: its stitches cannot be built. The outline is too "
                                    "intricate: simplify the picture."),
              std::string::npos)
        << boxes[0].message;
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_TRUE(sameStitches(kept, pesdataList[0]));
    EXPECT_EQ(undoRedo.undoCount(), undoSteps);
}

}  // namespace
