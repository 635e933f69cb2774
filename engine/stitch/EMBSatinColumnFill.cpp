#include "engine/stitch/EMBSatinColumnFill.h"

#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/stitch/EMBRouting.h"
#include "engine/stitch/EMBStrokeLimits.h"
#include "engine/stitch/EMBStrokeSatin.h"
#include "engine/stitch/SatinColumnCSP.h"
#include "engine/design/DesignUnits.h"

namespace {

// Travel stitches closer than this to the last stitch are skipped (units:
// 1.5 mm, under the satin).
constexpr float kTravelMinDistance = 1.5f * kUnitsPerMm;

// The zigzag points of every rail pair; pairs that give no point are left
// out, since a rail without points cannot be entered.
std::vector<GUI_Polyline> satinRails(const std::vector<GUI_Path*>& paths,
                                     const SatinColumnCSP::parameter_t& parameters) {
    std::vector<GUI_Polyline> rails;
    for (size_t i = 0; i + 1 < paths.size(); i += 2) {
        SatinColumnCSP column({paths[i], paths[i + 1]});
        column.parameters = parameters;
        GUI_Polyline rail;
        column.doSatin(parameters.spacing, rail);
        if (rail.size() > 0) {
            rails.push_back(std::move(rail));
        }
    }
    return rails;
}

}  // namespace

void EMBSatinColumnFill(const std::vector<GUI_Path*>& paths, float density, float pullCompensation,
                        StitchBlock& block) {
    for (const GUI_Path* path : paths) {
        if (path == nullptr) {
            return;  // a broken rail list sews nothing
        }
    }
    SatinColumnCSP::parameter_t parameters;
    parameters.unitsPerMm = static_cast<uint32_t>(kUnitsPerMm);
    parameters.spacing = kUnitsPerMm / EMBClampFillDensity(density);
    parameters.pullCompensation = EMBClampPullCompensate(pullCompensation);
    parameters.firstFlag = false;
    parameters.secondFlag = false;

    std::vector<GUI_Polyline> rails = satinRails(paths, parameters);
    std::vector<NearestBranchingResult> results;
    FindNearestEnterAndExit(rails, results, PESDataTypes::StrokeNone, true);
    for (const NearestBranchingResult& result : results) {
        const GUI_Polyline& rail = rails[result.contourIndex];
        EMBSewOpenSatin(rail, result.enterIndex, result.exitIndex, kTravelMinDistance, true, block);
    }
}
