#pragma once
// Janome JEF machine files: a binary header with the date, counts, hoop
// code, extents and thread table, then the stitch records.
#include <SDL_pixels.h>

#include "engine/core/wkBuffer.h"

class PESData;
struct PESThread;

constexpr int kJefThreadCount = 79;  // entry 0 repeats entry 1 and is never chosen
extern const PESThread jefThreads[kJefThreadCount];

// The whole file. Centres and recalculates the design.
wkBuffer PES_CreateJEFBuffer(PESData* design);
// The stitch records ending with 80 10; adds to the two counters.
wkBuffer PES_CreateJEFStitchBuffer(PESData* design, int& normalCount, int& specialCount);
// Appends one record: type 4 colour change, 2 trim, 1 jump, 16 end, else a stitch.
void PES_jefEncode(wkBuffer& out, char dx, char dy, int type);
// The nearest thread-table entry (1..78); of equally near entries the later one.
int PES_jefFindNearestColorIndex(SDL_Color colour);
// The hoop code of a design of this size (0.1 mm).
int jefGetHoopSize(int width, int height);
