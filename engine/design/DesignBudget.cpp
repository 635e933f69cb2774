#include "engine/design/DesignBudget.h"

#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"

DesignBudgetScope::DesignBudgetScope(int rebuilt) {
    if (!budget.opened()) return;
    long long stitches = 0;
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        if (static_cast<int>(k) == rebuilt) continue;
        for (const StitchBlock& block : pesdataList[k].blocks) stitches += static_cast<long long>(block.size());
    }
    PES_ChargeGeneration(GenerationWork::Stitches, stitches);
}

int PES_DocumentLayerOf(const PESData* object) {
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        if (&pesdataList[k] == object) return static_cast<int>(k);
    }
    return -1;
}

LayerResewScope::LayerResewScope(PESData& sewn) : object(sewn), budget(PES_DocumentLayerOf(&sewn)) {
    if (budget.opened()) kept = object.blocks;
}

LayerResewScope::~LayerResewScope() {
    if (!budget.refused()) return;
    object.blocks = std::move(kept);
    object.recalculate();
    PES_HookStitchesRefused();
}
