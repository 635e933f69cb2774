#include "engine/design/DesignBudget.h"

#include "engine/design/PESData.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"

namespace {

// Filled by the step that spent the budget, read by the owner that tells the
// user: the thread's own, as the budget is.
thread_local RefusedLayer refusedLayer;

// Only a layer the document holds is known by its serial: a layer about to
// be added may carry the serial of the layer it was copied from.
bool inDocument(const PESData& object) {
    return !pesdataList.empty() && &object >= pesdataList.data() && &object < pesdataList.data() + pesdataList.size();
}

}  // namespace

RefusedLayer PES_DescribeRefusedLayer(const PESData& object) {
    RefusedLayer layer;
    layer.cause = PES_GenerationSpentBy();
    const PESData::Parameter& p = object.parameter;
    const bool laidOutText = p.type == PESData::ObjectVector && (object.isOXSF() || object.isTTF());
    if (p.type == PESData::ObjectStitchText || laidOutText) {
        layer.kind = RefusedLayer::Kind::Text;
    } else if (p.type == PESData::ObjectStitch) {
        layer.kind = RefusedLayer::Kind::Stitches;
    }
    layer.text = p.text;
    if (inDocument(object)) layer.serial = object.layerSerial;
    return layer;
}

const RefusedLayer& PES_RefusedLayer() { return refusedLayer; }

DesignBudgetScope::DesignBudgetScope() {
    if (account.opened()) refusedLayer = RefusedLayer();
}

LayerResewScope::LayerResewScope(PESData& sewn) : object(sewn), spentBefore(PES_GenerationBudgetSpent()) {
    if (budget.opened()) kept = object.blocks;
}

LayerResewScope::~LayerResewScope() {
    if (!spentBefore && PES_GenerationBudgetSpent()) refusedLayer = PES_DescribeRefusedLayer(object);
    if (!budget.refused()) return;
    object.blocks = std::move(kept);
    object.recalculate();
    PES_HookStitchesRefused();
}
