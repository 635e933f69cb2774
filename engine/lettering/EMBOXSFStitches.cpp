// Scalable-font stitches: a scalable-text object's paths are pairs of satin
// rails (glyph strokes, then any border bands of its effect). Each pair is
// sewn as one satin column, and the columns are joined by short travel runs
// back along their own stitches so that the jumps between them stay short.
// Block 0 holds the text; block 1 the border, when the effect drew one.

#include <cfloat>
#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/design/DesignBudget.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_PolylineEdgeTree.h"
#include "engine/design/DesignUnits.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/stitch/EMBBlockStitching.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/stitch/LocalSewing.h"
#include "engine/stitch/SatinColumnCSP.h"

namespace {

// Travel stitches closer than this to the last text stitch are left out.
constexpr double kTravelThresholdMm = 1.5;

// The zigzag alternates rail 0 and rail 1. Where a rail runs much shorter
// than its partner (the inside of a small loop or a tight hook) its needle
// points crowd into a pile that nests and breaks the thread, and every knot
// between segments is sewn twice: a point closer than kMinStitchLength to
// the last kept one on its own rail, or to the point just before it, is left
// out, so that the outer rail fans around the inner point instead. Points
// are compared where the needle will go: on whole design units.
GUI_Polyline withoutCrowdedPoints(const GUI_Polyline& zigzag) {
    GUI_Polyline kept;
    auto needle = [](const guiVec2f& p) { return guiVec2f(std::round(p.x), std::round(p.y)); };
    guiVec2f lastOnRail[2];
    bool railStarted[2] = {false, false};
    guiVec2f previous;
    for (size_t i = 0; i < zigzag.size(); i++) {
        const guiVec2f& p = zigzag[static_cast<int>(i)];
        const guiVec2f at = needle(p);
        const size_t rail = i % 2;
        if ((railStarted[rail] && at.distance(lastOnRail[rail]) < kMinStitchLength) ||
            (kept.size() > 0 && at.distance(previous) < kMinStitchLength)) {
            continue;
        }
        kept.add(p);
        lastOnRail[rail] = at;
        railStarted[rail] = true;
        previous = at;
    }
    return kept;
}

// Stage 1: every rail pair of every path sewn as a satin polyline, in order.
std::vector<GUI_Polyline> satinColumns(const std::vector<GUI_Path*>& paths, bool reversed,
                                       const SatinColumnCSP::parameter_t& parameters) {
    std::vector<GUI_Polyline> columns;
    auto sew = [&](GUI_Path& rail0, GUI_Path& rail1) {
        SatinColumnCSP column({&rail0, &rail1});
        column.parameters = parameters;
        GUI_Polyline zigzag;
        column.doSatin(parameters.spacing, zigzag);
        columns.push_back(withoutCrowdedPoints(zigzag));
        rail0.clear();
        rail1.clear();
    };
    for (size_t n = 0; n < paths.size(); n++) {
        const GUI_Path* path = paths[reversed ? paths.size() - 1 - n : n];
        const size_t subpaths = path->getOutline().size();
        if (subpaths == 0 || subpaths % 2 != 0) {
            GUI_LogError("PESData::applyOXSFFill()") << "invalid block size";
            continue;
        }
        GUI_Path rails[2];
        int j = -1;
        for (const GUI_Path::Command& command : path->getCommands()) {
            if (command.type == GUI_Path::Command::moveTo) {
                j++;
                if (j % 2 == 0 && j > 1) sew(rails[0], rails[1]);
            }
            rails[j % 2 == 0 ? 0 : 1].addCommand(command);
        }
        if (!rails[0].getCommands().empty() && !rails[1].getCommands().empty()) sew(rails[0], rails[1]);
    }
    return columns;
}

// The vertex of column nearest to the next column: the first of the nearest.
// The next column's edges are searched in a tree of their boxes, and a
// vertex that cannot come nearer than the nearest so far is passed over, so
// the cost grows with the stitches, not with their product; what the
// searches do is charged as they go.
size_t exitNearest(const GUI_Polyline& column, const GUI_Polyline& next) {
    if (next.size() == 0) return column.size() - 1;
    if (!PES_ChargeGeneration(GenerationWork::PointTests, GUI_PolylineEdgeTree::buildWork(next))) {
        return 0;  // the design is refused; any vertex will do
    }
    const GUI_PolylineEdgeTree nextEdges(next);
    size_t best = 0;
    float bestDistance = FLT_MAX;
    long long charged = 0;
    for (size_t i = 0; i < column.size(); i++) {
        const ofVec3f p(column[static_cast<int>(i)]);
        if (bestDistance == FLT_MAX || nextEdges.reachesWithin(p, bestDistance)) {
            const float d = p.distance(nextEdges.getAccurateClosestPoint(p));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        if (!PES_ChargeGeneration(GenerationWork::PointTests, nextEdges.getWork() - charged)) return 0;
        charged = nextEdges.getWork();
    }
    return best;
}

guiVec2f midpoint(const guiVec2f& a, const guiVec2f& b) { return guiVec2f((a.x + b.x) / 2, (a.y + b.y) / 2); }

}  // namespace

PESData& PESData::setOXSFPath(const std::vector<GUI_Path*>& newPaths) {
    paths.deleteAll();
    paths.insert(paths.end(), newPaths.begin(), newPaths.end());
    parameter.isOXSFPath = true;
    parameter.fillType = FillSatinColumn;
    return *this;
}

void PESData::applyOXSFFill() {
    if (!isOXSF() || paths.empty()) return;
    const LayerResewScope budget(*this);

    blocks.clear();
    const bool hasBorder = parameter.border && parameter.shapeIndex <= kLastBorderEffect;
    blocks.resize(hasBorder ? 2 : 1);
    blocks[0].setColorFromIndex(parameter.fillColorIndex + 1);
    if (hasBorder) blocks[1].setColorFromIndex(parameter.borderColorIndex + 1);

    SatinColumnCSP::parameter_t satin;
    satin.unitsPerMm = static_cast<uint32_t>(kUnitsPerMm);
    satin.spacing = 10 / parameter.fill.density;
    satin.pullCompensation = parameter.pullCompensate;
    satin.firstFlag = false;
    satin.secondFlag = false;
    const double threshold = kTravelThresholdMm * kUnitsPerMm;
    // The columns are worked out around a whole-unit corner of the outline
    // (as LocalSewing does for the other generators, here by hand: the
    // stitches are made from the columns after the outline is back):
    // text laid out in one place and moved, or saved and opened where it now
    // stands, sews the same stitches, not ones rounded otherwise.
    for (GUI_Path* path : paths) path->snapToGrid(kOutlineGrid);
    const guiRectangle outlineBox = getSVGBoundingBox();
    const int cornerX = static_cast<int>(std::floor(outlineBox.x));
    const int cornerY = static_cast<int>(std::floor(outlineBox.y));
    for (GUI_Path* path : paths) path->translate(static_cast<float>(-cornerX), static_cast<float>(-cornerY));
    const std::vector<GUI_Polyline> columns = satinColumns(paths, parameter.oxsfReverseChar, satin);
    for (GUI_Path* path : paths) path->translate(static_cast<float>(cornerX), static_cast<float>(cornerY));

    // Travel is measured from the last text stitch; before there is one
    // (a circle border sewn first), from the last stitch sewn anywhere.
    Stitch lastSewn;
    bool hasSewn = false;
    auto reference = [&]() -> const Stitch* {
        if (!blocks[0].stitches.empty()) return &blocks[0].stitches.back();
        return hasSewn ? &lastSewn : nullptr;
    };
    auto farEnough = [&](const guiVec2f& p) {
        const Stitch* r = reference();
        if (r == nullptr) return true;
        const double dx = static_cast<double>(p.x) - r->x;
        const double dy = static_cast<double>(p.y) - r->y;
        return dx * dx + dy * dy >= threshold * threshold;
    };

    const size_t m = columns.size();
    for (size_t k = 0; k < m; k++) {
        const GUI_Polyline& P = columns[k];
        const size_t s = P.size();
        if (s == 0) continue;  // a rail pair the satin column could not sew
        auto at = [&P](size_t i) -> const guiVec2f& { return P[static_cast<int>(i)]; };

        size_t e = 0;
        if (k > 0 && reference() != nullptr) {
            unsigned int nearest = 0;
            P.getClosestPoint(
                ofVec3f(static_cast<float>(reference()->x), static_cast<float>(reference()->y), 0), &nearest);
            e = nearest < s ? nearest : 0;
        }
        const size_t x = k == m - 1 ? s - 1 : exitNearest(P, columns[k + 1]);

        size_t b = 0;
        if (hasBorder) {
            const bool inBorder = parameter.shapeIndex == kEffectCircle ? k + 2 >= m : k + 1 == m;
            if (inBorder) b = 1;
        }
        StitchBlock& block = blocks[b];

        block.addJump(at(e), false);
        for (size_t i = e; i >= 1; i--) {
            const guiVec2f mid = midpoint(at(i), at(i - 1));
            if (farEnough(mid)) EMBAddStitchIfFar(block, mid, kMinStitchLength);
        }
        for (size_t i = 0; i <= x; i++) EMBAddStitchIfFar(block, at(i), kMinStitchLength);
        if (x < s - 1) {
            std::vector<guiVec2f> back;
            for (size_t i = x; i + 1 < s; i++) {
                const guiVec2f mid = midpoint(at(i), at(i + 1));
                if (farEnough(mid)) EMBAddStitchIfFar(block, mid, kMinStitchLength);
                back.push_back(at(i));
            }
            back.push_back(at(s - 1));
            for (auto it = back.rbegin(); it != back.rend(); ++it) {
                EMBAddStitchIfFar(block, *it, kMinStitchLength);
            }
        }
        // A full block (or a spent budget) may have taken none of them.
        if (!block.stitches.empty()) {
            lastSewn = block.stitches.back();
            hasSewn = true;
        }
    }
    for (StitchBlock& block : blocks) {
        for (Stitch& stitch : block.stitches) {
            stitch.x += cornerX;
            stitch.y += cornerY;
        }
    }

    recalculate();
    PES_HookUpdateStatusBar();
}
