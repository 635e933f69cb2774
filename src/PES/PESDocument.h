#pragma once
// The document: one design object per layer, in drawing order.
#include <vector>

#include "PES/PESData.h"

extern std::vector<PESData> pesdataList;
