#pragma once
// The machine models the design can be meant for, each with its hoops in a
// fixed order, and the hoops' labels in centimetres. The settings file
// stores a model and a hoop as positions in these lists, so the orders below
// are part of the file format.
#include <SDL_rect.h>

#include <map>
#include <vector>

constexpr int kMachineLabelRows = 20;   // label rows (models) at most
constexpr int kMachineLabelSlots = 13;  // hoops per model at most
constexpr int kHoopLabelBytes = 32;     // one label, terminator included

// Model names, in model-index order.
extern std::vector<const char*> machines;
// Hoop sizes in mm (x width, y height) by model index, in hoop-index order.
extern std::map<int, std::vector<SDL_Point>> machinesHoop;
// "W x H" in cm with one decimal, by model and hoop index; empty slots are null.
extern char* cz_hoops[kMachineLabelRows][kMachineLabelSlots];

// Fills the table once (later calls add nothing) and resolves the settings folder.
void __pes_setting_init();
