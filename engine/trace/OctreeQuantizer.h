#pragma once
// Octree colour quantisation: an RGB map reduced to at most n colours, as an
// indexed map whose palette runs from dark to light (ascending r + g + b).
#include "engine/trace/TraceRGB.h"

class RgbMap;
class IndexedMap;

// Null for a null or empty map, fewer than 1 or more than 256 colours (the
// palette's size), or exhausted memory. Colours whose merge costs tie are
// merged together, so the palette may hold fewer than `ncolor` colours.
IndexedMap* rgbMapQuantize(RgbMap* rgbmap, int ncolor);

// The index of the table colour nearest to `colour` (squared distance); the
// lower index on ties; -1 for an empty table.
int findRGB(const RGB* table, int n, RGB colour);
