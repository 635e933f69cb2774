#include "app/bars/StatusBar.h"

#include <algorithm>
#include <SDL_messagebox.h>

#include <climits>
#include <cstdio>

#include "app/shell/AppGlobals.h"
#include "app/shell/BatchPass.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

GUI_Label* pesInfoLabel = nullptr;
GUI_Label* labelVersion = nullptr;
bool totalStitchWarning = false;

namespace {

constexpr unsigned kStatusBarBackground = 0xE3E3E3FF;
constexpr unsigned kStatusBarBorder = 0xA0A0A0FF;
constexpr unsigned kStatusBarText = 0x787878FF;
constexpr int kMicroFont = 2;

constexpr int kVersionGap = 10;  // logical units between the design line and the version

// The bar's labels are one line of the micro font: no higher than the bar.
void fitLabelToBar(GUI_Label* label) {
    label->requestedHeight = kStatusBarHeight - 2;
    label->resize(label->getViewWidth(), kStatusBarHeight - 2);
    label->updateSubLayout();
}

// The design line reaches to the version at the right edge, not under it.
void fitInfoLabelToWindow() {
    if (pesInfoLabel == nullptr) return;
    const int versionWidth = labelVersion != nullptr ? labelVersion->getViewWidth() + kVersionGap : 0;
    const int left = pesInfoLabel->getAbsoluteArea().x / GUI_scale;
    pesInfoLabel->resize(std::max(0, GUI_windowWidth - left - versionWidth), kStatusBarHeight - 2);
}

}  // namespace

GUI_ToolBar* PES_CreateStatusBar() {
    auto* bar = new GUI_ToolBar(topView, GUI_ToolBar::BottomBar, nullptr, kStatusBarHeight);
    bar->setBackgroundColor(sdl_color(kStatusBarBackground));
    bar->borderColor = sdl_color(kStatusBarBorder);
    pesInfoLabel = bar->addLabel("", "", 0);
    pesInfoLabel->titleColor = sdl_color(kStatusBarText);
    fitInfoLabelToWindow();
    bottomBar = bar;
    updatePESInfo();
    labelVersion = bar->addLabel("", "", 4);
    labelVersion->setTitle("Version: " + PES_AppVersion, kMicroFont);
    labelVersion->titleColor = sdl_color(kStatusBarText);
    fitLabelToBar(labelVersion);
    fitLabelToBar(pesInfoLabel);
    bar->updateLayout();
    fitInfoLabelToWindow();
    return bar;
}

std::string PES_DesignInfoText(int width, int height, int stitches) {
    std::string format = LSTR("Size: %.1f x %.1f mm.  Total stitches: %i");
    char text[256];
    std::snprintf(text, sizeof(text), format.c_str(), width / 10.0f, height / 10.0f, stitches);
    return text;
}

void updatePESInfo() {
    if (pesdataList.empty()) {
        totalStitches = 0;
        if (pesInfoLabel != nullptr) pesInfoLabel->setTitle("", kMicroFont);
        return;
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    totalStitches = 0;
    for (const PESData& object : pesdataList) {
        left = std::min(left, static_cast<int>(object.left));
        top = std::min(top, static_cast<int>(object.top));
        right = std::max(right, static_cast<int>(object.right));
        bottom = std::max(bottom, static_cast<int>(object.bottom));
        totalStitches += object.stitchCount;
    }
    if (pesInfoLabel != nullptr) {
        pesInfoLabel->setTitle(PES_DesignInfoText(right - left, bottom - top, totalStitches), kMicroFont);
        fitInfoLabelToWindow();
    }
    PES_StitchCountWarning(totalStitches);
}

void PES_StitchCountWarning(int stitches) {
    if (totalStitchWarning || stitches < kStitchWarningThreshold) return;
    // Stitches sewn past what the budget allows are about to be taken back
    // with the edit that made them: the refusal's box says why, not this.
    if (PES_GenerationBudgetSpent()) return;
    totalStitchWarning = true;
    if (PES_BatchPassRunning() || !currentOutputPath.empty()) {
        // A script converting a design (an output on the command line) must
        // never wait for a click: the warning is only logged.
        GUI_LogWarning("StatusBar") << "the design holds " << stitches << " stitches, more than a machine takes";
        return;
    }
    GUI_ShowMessage(SDL_MESSAGEBOX_WARNING, LSTR("Warning"), LSTR("STITCH_WARNING_MSG"));
}
