// The program as main starts it, in this process, with nothing set by the
// test: every call the engine makes into the editor reaches the main
// window's own behaviour, and what the user does (a rotation with the
// handle, another hoop, a project opened from a file or from the content
// server, a walk over the tool-box tabs) shows on the canvas, in the layer
// list and in the status bar.
#include "StartedProgram.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <climits>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/AppHooks.h"
#include "app/commands/DocumentFlows.h"
#include "app/commands/FileCommands.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "app/shell/MainWindow.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/PESMachineTable.h"
#include "engine/net/PESResourcePath.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewInput.h"
#include "app/bars/StatusBar.h"
#include "app/bars/ToolBox.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/dialogs/SettingDialog.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/lettering/OXSF_Effect.h"
#include "toolkit/widgets/gui_ToggleSwitch.h"
#include "engine/net/NetworkEndpoints.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkBuffer.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"

namespace {

using namespace startup_testing;

constexpr char kServedProject[] = "/designs/anna.oxpj";

// The stitch warnings among the boxes shown.
std::vector<std::string> stitchWarnings() {
    std::vector<std::string> warnings;
    for (const std::string& box : recordedBoxes()) {
        if (box.rfind("Warning: ", 0) == 0) warnings.push_back(box);
    }
    return warnings;
}

SettingDialog* newestSettingDialog() {
    for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
        if (auto* match = dynamic_cast<SettingDialog*>(*it)) return match;
    }
    return nullptr;
}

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

// A drawing of many shapes, imported: the canvas shows them in their own
// colours at the fitted zoom and zoomed all the way in (the layer's
// pictures are drawn into pixels; zoomed in, a window of the layer).
TEST_F(ApplicationStartUp, AnImportedDrawingOfManyShapesShowsInItsColoursAtEveryZoom) {
    start();
    // 21 x 21 squares of 8 points, 10 points apart; the middle one red.
    constexpr int kSide = 21;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210\" height=\"210\">";
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const bool middle = row == kSide / 2 && column == kSide / 2;
            svg += "<rect x=\"" + std::to_string(10 * column + 1) + "\" y=\"" + std::to_string(10 * row + 1) +
                   "\" width=\"8\" height=\"8\" fill=\"" + (middle ? "#c00000" : "#2020a0") + "\"/>";
        }
    }
    svg += "</svg>";
    wkBuffer bytes;
    bytes.append(svg);
    const std::string path = workFolder() + "squares.svg";
    ASSERT_TRUE(wkBufferToFile(path, bytes, true));
    ASSERT_TRUE(importSVG(path));
    frames(3);
    ASSERT_EQ(pesdataList.size(), 1u);
    ASSERT_EQ(pesdataList[0].paths.size(), size_t(kSide * kSide));

    auto middleColour = [&] {
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[0]);
        const std::vector<Uint32> now = frame();
        const int x = static_cast<int>((pesView->area.x / GUI_scale + r.x + r.w / 2) * GUI_scale);
        const int y = static_cast<int>((pesView->area.y / GUI_scale + r.y + r.h / 2) * GUI_scale);
        return now[static_cast<size_t>(y) * frameWidth + x];
    };
    EXPECT_EQ(middleColour(), 0xc00000ffu) << "at the fitted zoom";
    ASSERT_NE(slider, nullptr);
    slider->setValue(1.0f, true);  // the slider's greatest zoom
    frames(2);
    SDL_Delay(300);  // the zoom rests: the window's own picture is drawn
    frames(3);
    saveFrame("hooks-squares-zoomed");
    EXPECT_EQ(middleColour(), 0xc00000ffu) << "zoomed all the way in";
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

// A project whose scalable-text layers carry their settings but no stored
// outline: opening it shapes each text again from its font, exactly as the
// text tab built it and where it stood; saved and opened again, that design
// comes back stitch for stitch.
TEST_F(ApplicationStartUp, ProjectWithoutTheTextOutlineOpensWithItsStitches) {
    start();
    struct Typed {
        const char* text;
        int effect;
        bool border;
    };
    const Typed typedTexts[] = {{"ANNA", kEffectNormal, false},
                                {"ANNABELLE", kEffectArchTop, true},
                                {"\u0E2A\u0E21\u0E0A\u0E32\u0E22", kEffectArchBottom, false}};
    for (const Typed& typed : typedTexts) {
        ddScalableFontEffect->setSelectIndex(typed.effect, true);
        if (typed.border) swScalableFontBorder->setSwitchOn();
        else swScalableFontBorder->setSwitchOff();
        addText(typed.text);
    }
    ASSERT_EQ(pesdataList.size(), 3u);
    // The second moved off the hoop centre: the rebuild keeps it there.
    pesdataList[1].translate(0, 250);
    pesdataList[1].recalculate();
    const std::vector<PESData> typed = pesdataList;
    const std::string saved = workFolder() + "anna.oxpj";
    ASSERT_TRUE(saveOXPJ(saved));

    // The same project with its settings only: no length lines and no
    // payloads, its data line and end mark kept (a whole file).
    const std::string text = testing_support::readWholeFile(saved);
    const size_t marker = text.find("[VORNDATA]");
    ASSERT_NE(marker, std::string::npos);
    std::string settings = text.substr(0, marker);
    for (size_t line = settings.find("byteLength="); line != std::string::npos; line = settings.find("byteLength=")) {
        settings.erase(line, settings.find('\n', line) + 1 - line);
    }
    wkBuffer settingsOnly;
    settingsOnly.append(settings + "[VORNDATA]\n\xFF\xFF\xFF\xFF");
    const std::string path = workFolder() + "anna-settings.oxpj";
    ASSERT_TRUE(wkBufferToFile(path, settingsOnly, true));

    NewDocument();
    frames(2);
    ASSERT_TRUE(pesdataList.empty());
    ASSERT_TRUE(loadOXPJ(path));
    frames(2);
    ASSERT_EQ(pesdataList.size(), typed.size());
    for (size_t k = 0; k < typed.size(); ++k) {
        const PESData& opened = pesdataList[k];
        SCOPED_TRACE(typed[k].parameter.text);
        EXPECT_EQ(opened.parameter.text, typed[k].parameter.text);
        EXPECT_FALSE(opened.paths.empty());
        EXPECT_EQ(opened.centerX, typed[k].centerX);
        EXPECT_EQ(opened.centerY, typed[k].centerY);
        EXPECT_EQ(opened.stitchCount, typed[k].stitchCount);
        EXPECT_TRUE(sameStitches(opened, typed[k])) << "shaped otherwise than the text tab shapes it";
        ASSERT_EQ(opened.blocks.size(), typed[k].blocks.size());
        for (size_t b = 0; b < opened.blocks.size(); ++b) {
            EXPECT_EQ(opened.blocks[b].colorIndex, typed[k].blocks[b].colorIndex) << "block " << b;
        }
    }
    EXPECT_EQ(statusLine(), expectedStatus());
    saveFrame("hooks-project-without-outline");

    // The rebuilt design saved (now with its outlines), the program started
    // again, the project opened: the same machine files.
    const std::string dst = dstBytes(), pes = pesBytes();
    const std::string resaved = workFolder() + "anna-resaved.oxpj";
    ASSERT_TRUE(saveOXPJ(resaved));
    shutDown();
    start();
    ASSERT_TRUE(loadOXPJ(resaved));
    frames(2);
    ASSERT_EQ(pesdataList.size(), typed.size());
    EXPECT_TRUE(dstBytes() == dst) << "the DST file changed";
    EXPECT_TRUE(pesBytes() == pes) << "the PES file changed";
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
