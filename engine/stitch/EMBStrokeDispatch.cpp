// PESData::applyStroke: the outline stitches of a vector design object,
// chosen by its stroke type: running stitch in one to three passes or as
// bean stitch, satin centred on, outside or inside the outline, or a motif
// repeated along it.
//
// Block layout with N paths: path i's stroke goes to block N + i (the fill
// blocks 0 .. N-1 belong to PESData::applyFill). Consecutive outlined paths
// whose strokes map to the same thread colour are sewn together, as one
// routed group, into the stroke block of the group's first path. Without
// per-path colours the object has one stroke block (block 1) and every
// path's stroke goes there, as one group.
#include <vector>

#include "engine/design/DesignBudget.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/stitch/SatinOutline.h"
#include "engine/stitch/EMBMotif.h"
#include "engine/stitch/EMBRouting.h"
#include "engine/stitch/EMBStrokeLimits.h"
#include "engine/stitch/LocalSewing.h"
#include "engine/design/DesignUnits.h"

namespace {

constexpr const char* kModule = "applyStroke";

struct StrokeLayout {
    int pathCount;
    int firstStrokeBlock;  // S
    bool perPathColors;

    int blockOf(int path) const { return perPathColors ? firstStrokeBlock + path : 1; }
};

// Sews one group of outline contours into a block.
using GroupSewer = void (*)(PESData& object, const std::vector<GUI_Polyline>& group, int block);

void sewRunningGroup(PESData& object, const std::vector<GUI_Polyline>& group, int block) {
    const PESDataTypes::StrokeType type = object.parameter.strokeType;
    const int passes = type == PESDataTypes::StrokeRunningDouble   ? 2
                       : type == PESDataTypes::StrokeRunningTriple ? 3
                                                                   : 1;
    object.doStrokeRunning(group, kUnitsPerMm * object.parameter.strokeRunPitch, block, passes,
                           type == PESDataTypes::StrokeRunningBean);
}

float satinWidth(const PESData& object) {
    return EMBClampSatinWidthUnits(kUnitsPerMm * object.parameter.strokeWidth);
}

float satinSpacing(const PESData& object) {
    return kUnitsPerMm / EMBClampStrokeDensity(object.parameter.strokeDensity);
}

// Half the width outward for a satin outside the outline, inward inside.
float satinOffset(const PESData& object) {
    switch (object.parameter.strokeType) {
        case PESDataTypes::StrokeSatinOuter:
            return 0.5f * satinWidth(object);
        case PESDataTypes::StrokeSatinInner:
            return -0.5f * satinWidth(object);
        default:
            return 0;
    }
}

void sewSatinGroup(PESData& object, const std::vector<GUI_Polyline>& group, int block) {
    object.doStrokeSatin(group, satinWidth(object), satinOffset(object), satinSpacing(object), block);
}

// Consecutive outlined paths of one stroke colour form a group, sewn into
// the block of its first path; paths without an outline neither take part
// nor end a group.
void sewGroups(PESData& object, const StrokeLayout& layout, GroupSewer sew) {
    std::vector<GUI_Polyline> group;
    int groupBlock = layout.blockOf(0);
    uint8_t groupColour = object.blocks[groupBlock].colorIndex;
    for (int i = 0; i < layout.pathCount; ++i) {
        const GUI_Path& path = *object.paths[i];
        if (!path.isStroke()) {
            continue;
        }
        const int block = layout.blockOf(i);
        if (object.blocks[block].colorIndex != groupColour) {
            if (!group.empty()) {
                sew(object, group, groupBlock);
            }
            group.clear();
            groupColour = object.blocks[block].colorIndex;
            groupBlock = block;
        }
        const std::vector<GUI_Polyline>& outline = path.getOutline();
        group.insert(group.end(), outline.begin(), outline.end());
    }
    if (!group.empty()) {
        sew(object, group, groupBlock);
    }
}

// Satin outside or inside the outline, path by path, without routing: every
// contour starts with a jump at its first satin point. The shift follows
// the direction of the path's largest contour, so "outside" is outside
// whichever way the shape was drawn.
void sewShiftedSatinPaths(PESData& object, const StrokeLayout& layout) {
    const float width = satinWidth(object);
    const float spacing = satinSpacing(object);
    const float offset = satinOffset(object);
    for (int i = 0; i < layout.pathCount; ++i) {
        GUI_Path& path = *object.paths[i];
        if (!path.isStroke()) {
            continue;
        }
        const std::vector<GUI_Polyline>& outline = path.getOutline();
        const int biggest = FindBiggestContourIndex(&path);
        const float shift = (biggest != -1 && outline[biggest].isCounterClockWise()) ? -offset : offset;
        StitchBlock& block = object.blocks[layout.blockOf(i)];
        for (const GUI_Polyline& contour : outline) {
            if (!EMBStrokeContourFits(contour, spacing, kModule)) {
                continue;
            }
            GUI_Polyline copy = contour;
            const std::vector<guiVec2f> points = satinStrokeStitches(copy, width, shift, spacing);
            for (size_t k = 0; k < points.size(); ++k) {
                if (k == 0) {
                    block.addJump(points[k], true);
                } else {
                    block.addStitch(points[k]);
                }
            }
        }
    }
}

void sewMotifPaths(PESData& object, const StrokeLayout& layout) {
    const PESDataTypes::MotifParameter& settings = object.parameter.motif;
    const GUI_Path motif = EMBLoadMotif(settings.patternName, settings.size);
    for (int i = 0; i < layout.pathCount; ++i) {
        EMBMotifStroke(*object.paths[i], motif, settings, object.blocks[layout.blockOf(i)]);
    }
}

// Block count, cleared stroke blocks and their colours.
void prepareStrokeBlocks(PESData& object, const StrokeLayout& layout) {
    const int n = layout.pathCount;
    const size_t count = layout.perPathColors ? static_cast<size_t>(2 * n) : 2;
    if (object.blocks.size() != count) {
        object.blocks.resize(count);
    }
    if (!layout.perPathColors) {
        object.blocks[1].stitches.clear();
        object.blocks[1].setColorFromIndex(object.parameter.colorIndex + 1);
        return;
    }
    for (int i = 0; i < n; ++i) {
        StitchBlock& block = object.blocks[layout.blockOf(i)];
        block.stitches.clear();
        block.setNearestColor(toSDL(object.paths[i]->getStrokeColor()));
    }
}

}  // namespace

void PESData::applyStroke(bool perPathColors) {
    bool usable = !paths.empty();
    for (const GUI_Path* path : paths) {
        usable = usable && path != nullptr;
    }
    // Without paths there is nothing to sew again: the blocks stay as they are.
    if (usable) {
        const LayerResewScope budget(*this);
        const LocalSewing local(*this);
        const int n = static_cast<int>(paths.size());
        const StrokeLayout layout{n, perPathColors ? n : 1, perPathColors};
        prepareStrokeBlocks(*this, layout);

        const StrokeType type = parameter.strokeType;
        switch (type) {
            case StrokeRunning:
            case StrokeRunningDouble:
            case StrokeRunningTriple:
            case StrokeRunningBean:
                sewGroups(*this, layout, sewRunningGroup);
                break;
            case StrokeSatin:
                sewGroups(*this, layout, sewSatinGroup);
                break;
            case StrokeSatinOuter:
            case StrokeSatinInner:
                if (PES_IsAutoBranching()) {
                    sewGroups(*this, layout, sewSatinGroup);
                } else {
                    sewShiftedSatinPaths(*this, layout);
                }
                break;
            case StrokeMotif:
                sewMotifPaths(*this, layout);
                break;
            default:
                break;  // no stroke stitches
        }

        // The last stroke block, or for no stroke the block before the first
        // stroke block: stitches there make the object count as stitched.
        const bool stroked = type >= StrokeRunning && type <= StrokeMotif;
        const int cursor = stroked ? static_cast<int>(blocks.size()) : layout.firstStrokeBlock;
        if (cursor > 0 && !blocks[cursor - 1].stitches.empty()) {
            parameter.convertToStitch = true;
        }
    }
    recalculate();
    PES_HookUpdateStatusBar();
}
