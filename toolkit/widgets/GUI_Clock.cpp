/*
 * Routes the toolkit's time and sleep through optional function pointers set by GUI_SetClock,
 * falling back to SDL_GetTicks and SDL_Delay whenever a pointer is null.
 */
#include "toolkit/widgets/GUI_Clock.h"

#include <SDL_timer.h>

namespace {
GUI_TicksFunction ticksFunction = nullptr;
GUI_DelayFunction delayFunction = nullptr;
}  // namespace

Uint32 GUI_GetTicks() { return ticksFunction != nullptr ? ticksFunction() : SDL_GetTicks(); }

void GUI_Delay(Uint32 milliseconds) {
    if (delayFunction != nullptr) {
        delayFunction(milliseconds);
    } else {
        SDL_Delay(milliseconds);
    }
}

void GUI_SetClock(GUI_TicksFunction ticks, GUI_DelayFunction delay) {
    ticksFunction = ticks;
    delayFunction = delay;
}
