/*
 * Walks every block's stitches in order and refuses the design at the first needle position
 * outside the hoop range, logging only that stitch.
 */
#include "engine/design/HoopRange.h"

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"

bool PES_checkHoopRange(const PESData& design, const char* module) {
    for (const StitchBlock& block : design.blocks)
        for (const Stitch& s : block.stitches) {
            // Colour changes and ends are markers, not needle positions, so their coordinates go
            // unchecked.
            if (s.type == StitchColorChange || s.type == StitchEnd) continue;
            if (!isWithinHoopRange(s.x, s.y)) {
                GUI_LogError(module, "the stitch at (%i, %i) lies beyond %i units from the origin", int(s.x),
                             int(s.y), kHoopCoordinateLimit);
                return false;
            }
        }
    return true;
}
