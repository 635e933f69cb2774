#include "engine/design/DesignBudget.h"

#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"

LayerResewScope::LayerResewScope(PESData& sewn) : object(sewn) {
    if (budget.opened()) kept = object.blocks;
}

LayerResewScope::~LayerResewScope() {
    if (!budget.refused()) return;
    object.blocks = std::move(kept);
    object.recalculate();
    PES_HookStitchesRefused();
}
