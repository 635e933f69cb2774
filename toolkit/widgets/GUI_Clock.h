#pragma once
// The toolkit's clock: milliseconds since start and a sleep. Tests replace
// both to step time without waiting.
#include <SDL_stdinc.h>

using GUI_TicksFunction = Uint32 (*)();
using GUI_DelayFunction = void (*)(Uint32 milliseconds);

Uint32 GUI_GetTicks();
void GUI_Delay(Uint32 milliseconds);
// Null restores SDL's clock.
void GUI_SetClock(GUI_TicksFunction ticks, GUI_DelayFunction delay);
