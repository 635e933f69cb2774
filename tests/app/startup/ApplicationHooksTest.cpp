// The program as main starts it, in this process, with nothing set by the
// test: every call the engine makes into the editor reaches the main
// window's own behaviour, and what the user does (a rotation with the
// handle, another hoop, a project opened from a file or from the content
// server, a walk over the tool-box tabs) shows on the canvas, in the layer
// list and in the status bar.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <climits>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "AppHooks.h"
#include "DocumentFlows.h"
#include "FileCommands.h"
#include "GUI_Dropdown.h"
#include "GUI_EditText.h"
#include "GUI_Label.h"
#include "GUI_MainLoop.h"
#include "GUI_MessageBox.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"
#include "MainWindow.h"
#include "PES/PESData.h"
#include "PES/PESDocument.h"
#include "PES/PESDocumentHooks.h"
#include "PES/PESWriter.h"
#include "PES/ProjectFile.h"
#include "PESMachineTable.h"
#include "PESResourcePath.h"
#include "PESView.h"
#include "PESViewInput.h"
#include "UIBar/StatusBar.h"
#include "UIBar/ToolBox.h"
#include "UIDialog/PES_ImageTracingDialog.h"
#include "UIDialog/SettingDialog.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "ext/NetworkEndpoints.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "wkBuffer.h"
#include "GUI_ButtonFontAwesome.h"
#include "gui_TexturedButton.h"
#include "wkFile.h"
#include "wkFilePath.h"

namespace {

constexpr char kServedProject[] = "/designs/anna.oxpj";

std::vector<std::string>& recordedBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

int recordBox(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    recordedBoxes().push_back(title + ": " + message);
    return 0;
}

// The stitch warnings among the boxes shown.
std::vector<std::string> stitchWarnings() {
    std::vector<std::string> warnings;
    for (const std::string& box : recordedBoxes()) {
        if (box.rfind("Warning: ", 0) == 0) warnings.push_back(box);
    }
    return warnings;
}

std::string workFolder() {
    const std::string folder = testing_support::temporaryHome() + "/hooks/";
    boost::filesystem::create_directories(folder);
    return folder;
}

// A bar 60 mm long and 4 mm high, in points (the importer's unit).
std::string writeBarDrawing() {
    const std::string path = workFolder() + "bar.svg";
    wkBuffer svg;
    svg.append(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
        "<path d=\"M 10 90 L 180 90 L 180 101.3 L 10 101.3 Z\" fill=\"#202080\"/></svg>");
    EXPECT_TRUE(wkBufferToFile(path, svg, true));
    return path;
}

// A black disc on white, for the tracer.
std::string writeDiscPicture() {
    constexpr int kSide = 160, kRadius = 50;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            row[x] = dx * dx + dy * dy <= kRadius * kRadius ? 0x000000FF : 0xFFFFFFFF;
        }
    }
    const std::string path = workFolder() + "disc.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// The status line the layers call for: their joint box and stitch total.
std::string expectedStatus() {
    if (pesdataList.empty()) return "";
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, stitches = 0;
    for (const PESData& object : pesdataList) {
        left = std::min(left, static_cast<int>(object.left));
        top = std::min(top, static_cast<int>(object.top));
        right = std::max(right, static_cast<int>(object.right));
        bottom = std::max(bottom, static_cast<int>(object.bottom));
        stitches += object.stitchCount;
    }
    return PES_DesignInfoText(right - left, bottom - top, stitches);
}

std::vector<Stitch> allStitches(const PESData& object) {
    std::vector<Stitch> stitches;
    for (const StitchBlock& block : object.blocks) {
        stitches.insert(stitches.end(), block.stitches.begin(), block.stitches.end());
    }
    return stitches;
}

bool sameStitches(const PESData& a, const PESData& b) {
    const std::vector<Stitch> x = allStitches(a), y = allStitches(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].x != y[i].x || x[i].y != y[i].y || x[i].jump != y[i].jump) return false;
    }
    return true;
}

// The user's resource folder holds the fonts, icons and presets that ship
// with the program (the program copies them from beside its own binary,
// which this test program is not).
void installFonts() {
    namespace fs = boost::filesystem;
    InitializePrefPath();
    __pes_resource_path_init();
    const fs::path resources = getPESResourcePath();
    const fs::path content = std::string(MARUVEL_BINARY_DIR) + "/content";
    for (fs::recursive_directory_iterator it(content), end; it != end; ++it) {
        const fs::path target = resources / fs::relative(it->path(), content);
        if (fs::is_directory(it->path())) {
            fs::create_directories(target);
        } else if (!fs::exists(target)) {
            fs::copy_file(it->path(), target);
        }
    }
}

SettingDialog* newestSettingDialog() {
    for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
        if (auto* match = dynamic_cast<SettingDialog*>(*it)) return match;
    }
    return nullptr;
}

class ApplicationStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // See StartUp: keeps the EGL driver's lifetime allocation reachable.
        static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        (void)heldDriver;
        wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
        installFonts();
        GUI_SetMessageBoxHandler(recordBox);
        recordedBoxes().clear();
        savedEndpoints = networkEndpoints;
        // A new process would start with an empty document and history.
        pesdataList.clear();
        undoRedo.clear();
        totalStitchWarning = false;
    }

    void TearDown() override {
        if (running) shutDown();
        GUI_SetMessageBoxHandler(nullptr);
        networkEndpoints = savedEndpoints;
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    // main's start-up, the content server at contentPort (a closed one by
    // default), and the first frames: the resource dialog closes and the
    // batch pass runs on the given input.
    void start(int contentPort = 9, const std::vector<std::string>& files = {}) {
        std::vector<std::string> texts = {"maruvel",      "-content-server", "127.0.0.1",    "-content-port",
                                          std::to_string(contentPort),       "-probe-host",  "127.0.0.1",
                                          "-probe-port",  "9",               "-stick-subnet", "127.0.0.254.",
                                          "-address-probe", "127.0.0.1"};
        texts.insert(texts.end(), files.begin(), files.end());
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
        running = true;
        frames(8);
        ASSERT_EQ(GUI_modalWindow, nullptr) << "the start-up resource dialog is still open";
    }

    void shutDown() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PES_RunMainLoop();
        EXPECT_EQ(PES_Shutdown(), 0);
        running = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) doGuiLoop();
    }

    // A mouse event at a window point, delivered by the next frame.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(GUI_window);
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = mouseHeld ? SDL_BUTTON_LMASK : 0;
        } else {
            event.button.windowID = SDL_GetWindowID(GUI_window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            mouseHeld = type == SDL_MOUSEBUTTONDOWN;
        }
        SDL_PushEvent(&event);
        frames(1);
    }

    void clickAt(GUI_View* view) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        const SDL_Rect a = view->area;  // window pixels
        const int x = (a.x + a.w / 2) / GUI_scale, y = (a.y + a.h / 2) / GUI_scale;
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frames(2);
    }

    // The text typed into the scalable-text tab and added as a layer.
    void addText(const std::string& words) {
        ASSERT_NE(scalableText, nullptr);
        scalableText->setTitle(words, -1);
        PES_AddScalableText();
        frames(2);
    }

    // The frame as the user sees it.
    std::vector<Uint32> frame() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &w, &h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4);
        frameWidth = w;
        return pixels;
    }

    void saveFrame(const std::string& name) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(GUI_renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
        boost::filesystem::create_directories(folder);
        IMG_SavePNG(shot, (folder + "/" + name + ".png").c_str());
        SDL_FreeSurface(shot);
    }

    // Does the point of the frame differ from the same point of `empty`
    // anywhere within 2 pixels?
    bool drawnNear(const std::vector<Uint32>& now, const std::vector<Uint32>& empty, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const size_t i = static_cast<size_t>(y + dy) * frameWidth + (x + dx);
                if (i < now.size() && now[i] != empty[i]) return true;
            }
        }
        return false;
    }

    std::string statusLine() const { return pesInfoLabel != nullptr ? pesInfoLabel->title : "<no status bar>"; }

    bool running = false;
    bool mouseHeld = false;
    int frameWidth = 0;
    NetworkEndpoints savedEndpoints;
};

TEST_F(ApplicationStartUp, EveryHookSlotIsFilledAtStartUpAndEmptiedAtShutdown) {
    start();
    const std::vector<ApplicationHookSlot> slots = applicationHookSlots();
    ASSERT_FALSE(slots.empty());
    for (const ApplicationHookSlot& slot : slots) {
        EXPECT_TRUE(slot.filled) << slot.table << "::" << slot.slot << " is empty after start-up";
    }
    shutDown();
    for (const ApplicationHookSlot& slot : applicationHookSlots()) {
        EXPECT_FALSE(slot.filled) << slot.table << "::" << slot.slot << " still set after shutdown";
    }
}

// A bar turned by 45 degrees with the rotation knob: the canvas draws a
// diagonal (not the old bar stretched over the new box), and the status bar
// gives the new size.
TEST_F(ApplicationStartUp, RotatingWithTheHandleRedrawsCanvasThumbnailAndStatusBar) {
    start();
    const std::vector<Uint32> empty = frame();
    ASSERT_TRUE(importSVG(writeBarDrawing()));
    frames(3);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(statusLine(), expectedStatus());
    const int oldWidth = pesdataList[0].right - pesdataList[0].left;

    // The knob above the frame's middle; dragged to up-right of the centre.
    SDL_Rect r = PES_CanvasObjectRect(pesdataList[0]);
    const int top = pesView->area.y / GUI_scale, leftEdge = pesView->area.x / GUI_scale;
    const int cx = leftEdge + r.x + r.w / 2, cy = top + r.y + r.h / 2;
    mouse(SDL_MOUSEMOTION, cx, top + r.y - 16);
    ASSERT_TRUE(objectRotating);
    mouse(SDL_MOUSEBUTTONDOWN, cx, top + r.y - 16);
    mouse(SDL_MOUSEMOTION, cx + 100, cy - 100);
    mouse(SDL_MOUSEBUTTONUP, cx + 100, cy - 100);
    mouse(SDL_MOUSEMOTION, 5, top + 5);  // off the design
    frames(2);
    saveFrame("hooks-rotated-bar");

    const PESData& bar = pesdataList[0];
    const int width = bar.right - bar.left, height = bar.bottom - bar.top;
    EXPECT_NEAR(width, height, width / 10) << "a 45-degree turn of a bar fills a square";
    EXPECT_LT(width, oldWidth);
    EXPECT_EQ(statusLine(), expectedStatus());

    // The canvas (drawn from the layer's thumbnail): thread along one
    // diagonal of the new box, none at the middle of its left and top edges.
    r = PES_CanvasObjectRect(bar);
    const std::vector<Uint32> now = frame();
    auto at = [&](float fx, float fy) {
        return drawnNear(now, empty, static_cast<int>((leftEdge + r.x + fx * r.w) * GUI_scale),
                         static_cast<int>((top + r.y + fy * r.h) * GUI_scale));
    };
    const bool rising = at(0.2f, 0.8f) && at(0.8f, 0.2f);
    const bool falling = at(0.2f, 0.2f) && at(0.8f, 0.8f);
    EXPECT_TRUE(rising != falling) << "the bar lies along one diagonal";
    EXPECT_FALSE(at(0.2f, 0.5f)) << "thread beside the diagonal: the old picture stretched";
    EXPECT_FALSE(at(0.5f, 0.2f)) << "thread beside the diagonal: the old picture stretched";
}

TEST_F(ApplicationStartUp, AnotherHoopInTheSettingsRefitsTheCanvas) {
    start();
    const std::pair<int, int> hoop = PESData::getHoopSizeInMM();
    const float scaleBefore = pesDrawScale;
    OpenSetting();
    frames(2);
    SettingDialog* dialog = newestSettingDialog();
    ASSERT_NE(dialog, nullptr);
    // The largest hoop of any model that the canvas can show whole (the
    // zoom stops at 0.3), chosen in the model and hoop lists.
    constexpr int kLargestWholeHoopMm = 200;
    int model = 0, largest = 0;
    for (const auto& [m, hoops] : machinesHoop) {
        if (m >= kMachineLabelRows || SettingDialog::ddHoops[m] == nullptr) continue;
        const size_t listed = std::min(hoops.size(), static_cast<size_t>(SettingDialog::ddHoops[m]->numcell));
        for (size_t i = 0; i < listed; ++i) {
            const SDL_Point& best = machinesHoop[model][largest];
            if (hoops[i].x > kLargestWholeHoopMm || hoops[i].y > kLargestWholeHoopMm) continue;
            if (hoops[i].x * hoops[i].y > best.x * best.y) {
                model = m;
                largest = static_cast<int>(i);
            }
        }
    }
    const SDL_Point chosen = machinesHoop[model][largest];
    ASSERT_GT(chosen.x, hoop.first) << "no model offers a larger hoop";
    dialog->ddModel->setSelectIndex(model, true);
    SettingDialog::ddHoops[model]->setSelectIndex(largest, true);
    clickAt(dialog->btConfirm);
    frames(2);
    saveFrame("hooks-large-hoop");
    EXPECT_EQ(PESData::getHoopSizeInMM().first, chosen.x);
    EXPECT_LT(pesDrawScale, scaleBefore) << "a larger hoop needs a smaller zoom";
    const float fitted = pesDrawScale;
    PESViewZoomToFitHoopSize(pesView);
    EXPECT_FLOAT_EQ(pesDrawScale, fitted) << "the canvas was not fitted to the new hoop";
    // The whole hoop lies inside the canvas.
    EXPECT_LE(chosen.x * 10 * pesDrawScale, pesView->area.w);
    EXPECT_LE(chosen.y * 10 * pesDrawScale, pesView->area.h);
}

// A project whose scalable-text layer carries its settings but no stored
// outline: opening it shapes the text again from its font.
TEST_F(ApplicationStartUp, ProjectWithoutTheTextOutlineOpensWithItsStitches) {
    start();
    addText("ANNA");
    ASSERT_EQ(pesdataList.size(), 1u);
    ASSERT_TRUE(pesdataList[0].isOXSF());
    const PESData typed = pesdataList[0];
    ASSERT_GT(typed.stitchCount, 0);
    const std::string saved = workFolder() + "anna.oxpj";
    ASSERT_TRUE(saveOXPJ(saved));

    // The same project with its payloads cut off after the settings.
    const std::string text = testing_support::readWholeFile(saved);
    const size_t marker = text.find("[VORNDATA]");
    ASSERT_NE(marker, std::string::npos);
    wkBuffer settingsOnly;
    settingsOnly.append(text.substr(0, marker));
    const std::string path = workFolder() + "anna-settings.oxpj";
    ASSERT_TRUE(wkBufferToFile(path, settingsOnly, true));

    NewDocument();
    frames(2);
    ASSERT_TRUE(pesdataList.empty());
    ASSERT_TRUE(loadOXPJ(path));
    frames(2);
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData& opened = pesdataList[0];
    EXPECT_EQ(opened.parameter.text, "ANNA");
    EXPECT_FALSE(opened.paths.empty());
    // Shaped again from the font: the same text at the same size.
    EXPECT_NEAR(opened.stitchCount, typed.stitchCount, typed.stitchCount / 50);
    EXPECT_NEAR(opened.right - opened.left, typed.right - typed.left, 5);
    EXPECT_NEAR(opened.bottom - opened.top, typed.bottom - typed.top, 5);
    EXPECT_EQ(statusLine(), expectedStatus());
    saveFrame("hooks-project-without-outline");
}

// A project saved in one run and served by the content server opens in the
// next run from its URL on the command line.
TEST_F(ApplicationStartUp, ProjectAtAContentServerUrlOpensFromTheCommandLine) {
    start();
    addText("ANNA");
    ASSERT_EQ(pesdataList.size(), 1u);
    const PESData typed = pesdataList[0];
    const std::string saved = workFolder() + "served.oxpj";
    ASSERT_TRUE(saveOXPJ(saved));
    shutDown();

    testing_support::LoopbackServer server;
    const std::string project = testing_support::readWholeFile(saved);
    server.setHandler([&project](const testing_support::LoopbackServer::RecordedRequest& request) {
        if (request.path == kServedProject) return testing_support::LoopbackServer::Reply::ok(project);
        return testing_support::LoopbackServer::Reply::ok("", 404, "Not Found");
    });
    start(server.port(), {std::string("http://127.0.0.1") + kServedProject});
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), kServedProject), paths.end()) << "no request for the project";
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(pesdataList[0].parameter.text, "ANNA");
    EXPECT_NEAR(pesdataList[0].stitchCount, typed.stitchCount, typed.stitchCount / 50);
    EXPECT_EQ(statusLine(), expectedStatus());
}

// An imported drawing and a traced picture are vector layers too, but not
// scalable text: no tab switch may shape them into text.
TEST_F(ApplicationStartUp, SwitchingEveryTabLeavesDrawingsAndTracedLayersAsTheyAre) {
    start();
    addText("ANNA");
    ASSERT_TRUE(importSVG(writeBarDrawing()));
    frames(2);
    PES_ImageTracingDialog* tracer = PES_OpenImageTracing(writeDiscPicture());
    ASSERT_NE(tracer, nullptr);
    frames(2);
    saveFrame("hooks-tracer");
    clickAt(tracer->btSimpleOK);
    frames(3);
    ASSERT_EQ(pesdataList.size(), 3u);
    std::vector<PESData> before = pesdataList;
    int drawings = 0;
    for (const PESData& layer : before) {
        if (layer.parameter.type == PESData::ObjectVector && !layer.isOXSF()) ++drawings;
    }
    ASSERT_EQ(drawings, 2) << "the imported bar and the traced disc";

    const std::pair<gui::TexturedButton*, GUI_View*> walk[] = {
        {parameterTab, viewParameterTab}, {CSVTab, viewCSVTab},         {scalableFontTab, viewScalableTab},
        {CSVTab, viewCSVTab},             {parameterTab, viewParameterTab}, {scalableFontTab, viewScalableTab}};
    for (const auto& [tab, page] : walk) {
        clickAt(tab);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible()) << tab->title;
        ASSERT_EQ(pesdataList.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            const PESData& layer = pesdataList[i];
            EXPECT_EQ(layer.parameter.text, before[i].parameter.text) << "layer " << i;
            EXPECT_EQ(layer.isOXSF(), before[i].isOXSF()) << "layer " << i;
            if (layer.isOXSF()) continue;  // the text is shaped again from its font
            EXPECT_EQ(layer.paths.size(), before[i].paths.size()) << "layer " << i;
            EXPECT_EQ(layer.left, before[i].left) << "layer " << i;
            EXPECT_EQ(layer.right, before[i].right) << "layer " << i;
            EXPECT_TRUE(sameStitches(layer, before[i])) << "layer " << i << " changed";
        }
        EXPECT_EQ(statusLine(), expectedStatus());
    }
    saveFrame("hooks-tabs-walked");
}

// A command-line conversion of a design over the machines' limit writes its
// output, and no box waits for a click, then or later in the run: the
// warning is logged once.
TEST_F(ApplicationStartUp, StitchWarningNeverHoldsUpACommandLineConversion) {
    const std::string input = workFolder() + "large.pes", output = workFolder() + "large.dst";
    {
        PESData design;
        StitchBlock block;
        for (int i = 0; i < kStitchWarningThreshold + 10; ++i) {
            block.addStitch(Stitch(i % 2 == 0 ? 0 : 30, (i / 2) % 1000 - 500, false));
        }
        block.setColorFromIndex(1);
        design.addStitchBlock(block);
        design.recalculate();
        wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
        ASSERT_TRUE(wkBufferToFile(input, bytes, true));
    }
    testing_support::LogRecorder log;
    start(9, {input, output});
    EXPECT_TRUE(boost::filesystem::exists(output)) << log.text();
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_GE(totalStitches, kStitchWarningThreshold);
    flagChange();
    frames(3);
    EXPECT_TRUE(stitchWarnings().empty());
    EXPECT_TRUE(log.contains("more than a machine takes"));
}

}  // namespace
