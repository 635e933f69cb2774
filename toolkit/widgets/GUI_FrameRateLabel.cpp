/*
 * Keeps one parentless frame-rate label in a global. It is created once and repainted on every
 * update call by sending it a synthetic paint event. Its title changes only every kFramesPerUpdate
 * frames. Deleting it clears the pointer, so it can be created again.
 */
#include "toolkit/widgets/GUI_FrameRateLabel.h"

#include "engine/core/GUI_Utils.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"

GUI_Label* GUI_LabelFPS = nullptr;

namespace {
constexpr Uint32 kFramesPerUpdate = 10;
// Black at alpha 0x4F behind white text.
constexpr unsigned int kLabelBackground = 0x0000004F;
constexpr int kLabelFont = 1;  // title font
}  // namespace

void GUI_CreateFrameRateLabel() {
    // A repeated call keeps the existing label, so calling GUI_Init more than once still makes
    // only one.
    if (GUI_LabelFPS != nullptr) {
        return;
    }
    GUI_LabelFPS = new GUI_Label(nullptr, "", 0, 0, 0, 0, cBlack, 0, kLabelFont);
    GUI_LabelFPS->titleColor = cWhite;
    GUI_LabelFPS->setBackgroundColor(sdl_color(kLabelBackground));
}

void GUI_UpdateFrameRateLabel(Uint32 frameCount, Uint32 elapsedMs) {
    if (GUI_LabelFPS == nullptr) {
        return;
    }
    // Both arguments are running totals. For example, 120 frames in 2000 ms gives 120 / 2000 ·
    // 1000 = 60.00. The elapsedMs check avoids dividing by zero on the first frames.
    if (frameCount % kFramesPerUpdate == 0 && elapsedMs > 0) {
        const double rate = static_cast<double>(frameCount) / elapsedMs * 1000.0;
        GUI_LabelFPS->setTitle(guiVAArgsToString("FPS: %0.2f", rate), -1);
    }
    SDL_Event paint;
    SDL_zero(paint);
    paint.type = GUI_EventPaint;
    GUI_LabelFPS->handleEvents(&paint);
}

void GUI_DeleteFrameRateLabel() {
    delete GUI_LabelFPS;
    GUI_LabelFPS = nullptr;
}
