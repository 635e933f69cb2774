/*
 * Fills the machine names, each machine's hoop sizes and the hoop label strings from one static
 * table, on the first call to __pes_setting_init. A model's index in the table is its key in
 * machinesHoop and its row in cz_hoops. A hoop's position in its model's list is its stored hoop
 * index. Sizes are held in millimetres, and the labels print them multiplied by 0.1, to one
 * decimal place.
 */
#include "engine/design/PESMachineTable.h"

#include <cstdio>

#include "engine/core/PESSettingsFile.h"

std::vector<const char*> machines;
std::map<int, std::vector<SDL_Point>> machinesHoop;
// Zero-initialised, so a slot with no hoop, or a row past the table, stays null.
char* cz_hoops[kMachineLabelRows][kMachineLabelSlots] = {};

namespace {

struct MachineModel {
    const char* name;
    std::vector<SDL_Point> hoops;  // mm
};

// A function-local static, built on the first call; each model entry holds its own copy of a
// shared list such as nvSmall.
const std::vector<MachineModel>& machineTable() {
    // Models that share a hoop set; the orders are the stored hoop indexes.
    // clang-format off
    static const std::vector<SDL_Point> nvSmall = {{60, 20}, {100, 100}};
    static const std::vector<SDL_Point> pr655 = {{60, 40}, {100, 100}, {130, 180}, {200, 200}, {300, 200},
                                                 {300, 100}, {130, 60}, {90, 80}, {45, 24}};
    static const std::vector<SDL_Point> pr1000 = {{60, 40}, {100, 100}, {130, 180}, {200, 200}, {360, 200},
                                                  {300, 100}, {360, 360}, {130, 60}, {360, 60}, {90, 80}, {45, 24}};
    static const std::vector<MachineModel> table = {
        {"NV-18E", nvSmall},
        {"NV-95E", nvSmall},
        {"NV-950", nvSmall},
        {"NV-980D", nvSmall},
        {"NV-180", nvSmall},
        {"NV-180D", nvSmall},
        {"NV-180K", nvSmall},
        {"NV-980K", nvSmall},
        {"NV-750E", {{60, 20}, {100, 100}, {130, 180}}},
        {"NV-800E", {{60, 20}, {100, 100}, {20, 60}, {150, 150}, {180, 130}, {260, 160}, {180, 100}}},
        {"NV-2600", {{60, 20}, {100, 100}, {150, 150}, {260, 160}, {180, 100}}},
        {"V3", {{100, 100}, {130, 180}, {150, 150}, {300, 180}, {300, 100}}},
        {"VR", {{33, 75}, {38, 44}, {41, 70}, {50, 50}, {60, 40}, {100, 100}, {130, 180}, {200, 200}, {180, 100},
                {130, 60}, {90, 80}, {45, 24}}},
        {"PR-650E", {{60, 40}, {100, 100}, {130, 180}, {300, 200}, {130, 60}, {90, 80}}},
        {"PR-655", pr655},
        {"PR-670", pr655},
        {"PR-1000", pr1000},
        {"PR-1050X", pr1000},
        {"XV", {{20, 60}, {100, 100}, {150, 150}, {180, 130}, {180, 100}, {200, 200}, {260, 160}, {300, 100},
                {300, 200}, {360, 240}}},
    };
    // clang-format on
    return table;
}

}  // namespace

// Each part is guarded by its own emptiness check, so repeated calls leave the data as built. On
// the first call both parts are filled, and __pes_setting_initPrefPath runs twice.
void __pes_setting_init() {
    const auto& table = machineTable();
    if (machines.empty()) {
        for (const MachineModel& model : table) machines.push_back(model.name);
        __pes_setting_initPrefPath();
    }
    if (machinesHoop.empty()) {
        for (size_t i = 0; i < table.size(); ++i) machinesHoop[static_cast<int>(i)] = table[i].hoops;
        // Only the first kMachineLabelRows models, and the first kMachineLabelSlots hoops of each,
        // get labels; the other slots stay null.
        for (int i = 0; i < static_cast<int>(table.size()) && i < kMachineLabelRows; ++i) {
            const auto& hoops = table[static_cast<size_t>(i)].hoops;
            for (size_t j = 0; j < hoops.size() && j < static_cast<size_t>(kMachineLabelSlots); ++j) {
                // Labels live for the whole run; a second call never gets here.
                static char labels[kMachineLabelRows][kMachineLabelSlots][kHoopLabelBytes];
                // Example: a 60 x 20 hoop gives "6.0 x 2.0". snprintf cuts the text to
                // kHoopLabelBytes, terminator included.
                snprintf(labels[i][j], kHoopLabelBytes, "%3.1f x %3.1f", hoops[j].x * 0.1, hoops[j].y * 0.1);
                cz_hoops[i][j] = labels[i][j];
            }
        }
        __pes_setting_initPrefPath();
    }
}
