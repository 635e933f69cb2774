#include "emb/EMBSatinColumnFill.h"

#include <vector>

#include "GUI_Polyline.h"
#include "emb/EMBBlockStitching.h"
#include "emb/EMBFillLimits.h"
#include "emb/EMBRouting.h"
#include "emb/EMBStrokeLimits.h"
#include "emb/SatinColumnCSP.h"

namespace {

constexpr unsigned kUnitsPerMm = 10;
// Travel stitches closer than this to the last stitch are skipped (units:
// 1.5 mm, under the satin).
constexpr float kTravelMinDistance = 1.5f * kUnitsPerMm;
// Rail points this close count as one.
constexpr float kSamePointTolerance = 0.0001f;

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

// One rail from entry e to exit x, as the comment of the header says.
void sewRail(const GUI_Polyline& r, int e, int x, StitchBlock& block) {
  const int n = static_cast<int>(r.size());
  block.addJump(r[e], true);
  for (int k = e; k >= 1; --k) {
    if (!r[k].match(r[k - 1], kSamePointTolerance)) {
      EMBAddStitchIfFar(block, r[k].getMiddle(r[k - 1]), kTravelMinDistance);
    }
  }
  for (int k = 0; k <= x; ++k) {
    block.addStitch(r[k]);
  }
  if (x < n - 1) {
    std::vector<guiVec2f> remembered;
    for (int k = x; k <= n - 2; ++k) {
      if (!r[k].match(r[k + 1], kSamePointTolerance)) {
        EMBAddStitchIfFar(block, r[k].getMiddle(r[k + 1]), kTravelMinDistance);
        remembered.push_back(r[k]);
      }
    }
    remembered.push_back(r[n - 1]);
    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
      block.addStitch(*it);
    }
  }
}

}  // namespace

void EMBSatinColumnFill(const std::vector<GUI_Path*>& paths, float density,
                        float pullCompensation, StitchBlock& block) {
  for (const GUI_Path* path : paths) {
    if (path == nullptr) {
      return;  // a broken rail list sews nothing
    }
  }
  SatinColumnCSP::parameter_t parameters;
  parameters.unitsPerMm = kUnitsPerMm;
  parameters.spacing = kUnitsPerMm / EMBClampFillDensity(density);
  parameters.pullCompensation = EMBClampPullCompensate(pullCompensation);
  parameters.firstFlag = false;
  parameters.secondFlag = false;

  std::vector<GUI_Polyline> rails = satinRails(paths, parameters);
  std::vector<NearestBranchingResult> results;
  FindNearestEnterAndExit(rails, results, PESDataTypes::StrokeNone, true);
  for (const NearestBranchingResult& result : results) {
    const GUI_Polyline& rail = rails[result.contourIndex];
    sewRail(rail, result.enterIndex, result.exitIndex, block);
  }
}
