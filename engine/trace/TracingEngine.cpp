/*
 * Base trace: ignores the surface and yields no layers.
 */
#include "engine/trace/TracingEngine.h"

std::vector<TracingEngineResult> TracingEngine::trace(SDL_Surface*) { return {}; }
