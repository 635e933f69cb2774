// PESData::applyFill: the fill stitches of a vector design object, chosen by
// its fill type: step and tile pattern fills through the row-fill engine and
// its cache, the motif fill, and the satin column between rail pairs.
//
// Block layout with N paths: blocks 0 .. N-1 hold the fills, N .. 2N-1 the
// strokes (PESData::applyStroke). Without per-path colours the object has
// one fill block and one stroke block, and every path fills block 0.
#include <optional>
#include <utility>
#include <vector>

#include "engine/design/DesignBudget.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/stitch/EMBFillPreset.h"
#include "engine/stitch/EMBFillRegions.h"
#include "engine/stitch/EMBMotif.h"
#include "engine/stitch/EMBPatternFile.h"
#include "engine/stitch/EMBRouting.h"
#include "engine/stitch/EMBSatinColumnFill.h"
#include "engine/stitch/LocalSewing.h"
#include "engine/design/DesignUnits.h"

namespace {

// A tile pattern is drawn in a square of this many units.
constexpr float kPatternDrawingSide = 1024.0f;
// Within a fill region, a patch starting this far (units: 5 mm) or farther
// from the last stitch is reached by a jump; shorter gaps are sewn.
constexpr float kPatchJumpDistance = 50.0f;

// The block that path i fills.
int fillBlockOf(int path, bool perPathColors) { return perPathColors ? path : 0; }

// What the row fill needs besides the region: the stage run on the engine.
struct RowFillStage {
    PESDataTypes::FillType type;
    float density;            // rows per mm, clamped
    float direction;          // degrees
    EMBFill::Preset_ preset;  // step fill
    GUI_Path pattern;         // tile pattern fill, scaled
    float patternSizeMm = 0;  // tile pattern fill, clamped
};

// Patches of one fill region: the sections come from the cache when the
// region and the row settings were filled before. With an entry point the
// region begins at the section nearest to it.
std::vector<EMBFill::Patch> regionPatches(const GUI_Path& region, const RowFillStage& stage,
                                          const guiVec2f* entry) {
    EMBFillCache& cache = EMBGetFillCache();
    const EMBFillKey key = EMBMakeFillKey(region, stage.type, stage.density, stage.direction);
    EMBFill engine;
    if (const EMBFill* cached = cache.find(key)) {
        engine = *cached;
    } else {
        engine.setGUIPath(region);
        engine.createSections(stage.density, stage.direction);
        // Cached before the tile grid, which depends on the pattern size and is
        // rebuilt on every use.
        cache.insert(key, engine);
    }
    if (entry != nullptr) {
        engine.setEntryPoint(*entry);
    }
    if (!PES_GenerationFits(GenerationWork::Stitches, engine.needlePointsAtLeast())) {
        return {};
    }
    if (stage.type == PESDataTypes::FillPattern) {
        engine.createTileGrid(stage.patternSizeMm);
        return engine.toPatches(stage.pattern);
    }
    return engine.toPatches(stage.preset);
}

guiVec2f lastStitchPoint(const StitchBlock& block) {
    return guiVec2f(static_cast<float>(block.stitches.back().x), static_cast<float>(block.stitches.back().y));
}

// Needle points of one region into the block: the region begins with a
// jump, and within it a patch starting 5 mm or more from the last stitch,
// or one whose straight way there would leave the region.
void sewPatches(const std::vector<EMBFill::Patch>& patches, const GUI_Path& region, StitchBlock& block) {
    std::optional<EMBRegionProbe> probe;  // filed at the first straight way checked
    const auto staysInside = [&](const guiVec2f& from, const guiVec2f& to) {
        if (!probe) probe.emplace(region);
        return probe->segmentInside(from, to);
    };
    bool firstOfRegion = true;
    for (const EMBFill::Patch& patch : patches) {
        for (size_t v = 0; v < patch.size(); ++v) {
            const guiVec2f& point = patch[static_cast<int>(v)];
            bool jump = false;
            if (v == 0) {
                jump = firstOfRegion || block.stitches.empty() ||
                       point.distance(lastStitchPoint(block)) >= kPatchJumpDistance ||
                       !staysInside(lastStitchPoint(block), point);
                firstOfRegion = false;
            }
            Stitch stitch;
            stitch.setFromVec(point, jump, jump ? StitchJump : StitchNormal);
            block.addStitch(stitch);
        }
    }
}

// The regions of one path in sewing order: the contour router's tour over
// their outer contours, starting with the largest.
std::vector<GUI_Path> routedRegions(const GUI_Path& path) {
    std::vector<GUI_Path> regions = EMBFillRegions(path);
    if (regions.size() < 2) {
        return regions;
    }
    std::vector<GUI_Polyline> outers;
    for (const GUI_Path& region : regions) {
        outers.push_back(region.getOutline()[0]);
    }
    const std::vector<GUI_Polyline> drawn = outers;
    std::vector<NearestBranchingResult> results;
    FindNearestEnterAndExit(outers, results, PESDataTypes::StrokeNone, false);
    std::vector<GUI_Path> ordered;
    ordered.reserve(regions.size());
    std::vector<bool> taken(regions.size(), false);
    for (const GUI_Polyline& contour : outers) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (!taken[i] && drawn[i].getVertices() == contour.getVertices()) {
                taken[i] = true;
                ordered.push_back(std::move(regions[i]));
                break;
            }
        }
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        if (!taken[i]) {
            ordered.push_back(std::move(regions[i]));
        }
    }
    return ordered;
}

void rowFill(PESData& object, bool perPathColors, const EMBFill::Preset_& preset) {
    const PESDataTypes::Parameter& parameter = object.parameter;
    RowFillStage stage;
    stage.type = parameter.fillType;
    stage.preset = preset;
    if (stage.type == PESDataTypes::FillPattern) {
        stage.density = EMBClampFillDensity(parameter.patternFill.density);
        stage.direction = static_cast<float>(parameter.patternFill.sewDirection);
        stage.patternSizeMm = EMBClampPatternSize(parameter.patternFill.patternSize);
        stage.pattern = LoadNamedPattern(parameter.patternFill.patternName, "pas");
        const float factor = stage.patternSizeMm * kUnitsPerMm / kPatternDrawingSide;
        stage.pattern.scale(factor, factor);
    } else {
        // The step fill follows the object's own density and direction.
        stage.density = EMBClampFillDensity(parameter.fill.density);
        stage.direction = static_cast<float>(parameter.fill.sewDirection);
    }

    const int n = static_cast<int>(object.paths.size());
    for (int i = 0; i < n; ++i) {
        const GUI_Path& path = *object.paths[i];
        StitchBlock& block = object.blocks[fillBlockOf(i, perPathColors)];
        const ofColor_<unsigned char> fillColor = path.getFillColor();
        if (perPathColors) {
            block.stitches.clear();
            block.setNearestColor(toSDL(fillColor));
        }
        GUI_Log("Col %i: %02X%02X%02X%02X\n", i, fillColor.r, fillColor.g, fillColor.b, fillColor.a);
        for (const GUI_Path& region : routedRegions(path)) {
            const guiVec2f entry = block.stitches.empty() ? guiVec2f() : lastStitchPoint(block);
            const std::vector<EMBFill::Patch> patches =
                regionPatches(region, stage, block.stitches.empty() ? nullptr : &entry);
            if (fillColor.a != 0) {
                sewPatches(patches, region, block);
            }
        }
    }
}

void motifFill(PESData& object, bool perPathColors) {
    const PESDataTypes::MotifFillParameter& settings = object.parameter.motifFill;
    const GUI_Path motif = EMBLoadMotif(settings.patternName, settings.size);
    const int n = static_cast<int>(object.paths.size());
    for (int i = 0; i < n; ++i) {
        EMBMotifFill(*object.paths[i], motif, settings, object.blocks[fillBlockOf(i, perPathColors)]);
    }
}

void satinColumnFill(PESData& object) {
    object.blocks.assign(1, StitchBlock());
    object.blocks[0].setColorFromIndex(object.parameter.fillColorIndex + 1);
    EMBSatinColumnFill(object.paths, object.parameter.fill.density, object.parameter.pullCompensate,
                       object.blocks[0]);
}

// Block count, cleared fill blocks and their colours.
void prepareFillBlocks(PESData& object, bool perPathColors) {
    const int n = static_cast<int>(object.paths.size());
    const size_t count = perPathColors ? static_cast<size_t>(2 * n) : 2;
    if (object.blocks.size() != count) {
        object.blocks.resize(count);
    }
    if (!perPathColors) {
        object.blocks[0].stitches.clear();
        object.blocks[0].setColorFromIndex(object.parameter.fillColorIndex + 1);
        return;
    }
    for (int i = 0; i < n; ++i) {
        object.blocks[i].stitches.clear();
        object.blocks[i].setNearestColor(object.paths[i]->getFillSDLColor());
    }
}

}  // namespace

void PESData::applyFill(bool perPathColors) {
    for (const GUI_Path* path : paths) {
        if (path == nullptr) {
            GUI_LogError("applyFill") << "object with a missing path left unchanged";
            recalculate();
            PES_HookUpdateStatusBar();
            return;
        }
    }
    if (!paths.empty()) {
        const LayerResewScope budget(*this);
        const LocalSewing local(*this);
        prepareFillBlocks(*this, perPathColors);
        EMBFillPreset::setDefaultPreset(static_cast<EMBFillPreset::Preset>(parameter.fill.presetIndex));
        const EMBFill::Preset_ preset = EMBFillPreset::getDefaultPreset();
        switch (parameter.fillType) {
            case FillStep:
            case FillPattern:
                rowFill(*this, perPathColors, preset);
                break;
            case FillMotif:
                motifFill(*this, perPathColors);
                break;
            case FillSatinColumn:
                satinColumnFill(*this);
                break;
            default:
                break;  // no fill stitches
        }
    }
    recalculate();
    PES_HookUpdateStatusBar();
}
