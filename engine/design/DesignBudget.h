#pragma once
// The design budget of work the window does on the open document: a traced
// picture, an import, a layer sewn again. The design's other layers count
// their stitches, so that what the window makes is what a project of it
// opens again; a scope opened inside another budget (the reading of a
// project) shares it and counts nothing more.
#include <vector>

#include "engine/core/GenerationBudget.h"
#include "engine/design/Stitch.h"

class PESData;

class DesignBudgetScope {
public:
    // rebuilt: the document's layer being sewn again (its own stitches are
    // about to be replaced), or -1 for a layer the document does not hold yet.
    explicit DesignBudgetScope(int rebuilt = -1);
    DesignBudgetScope(const DesignBudgetScope&) = delete;
    DesignBudgetScope& operator=(const DesignBudgetScope&) = delete;

    // True for the scope that opened the budget (no owner outside it).
    bool opened() const { return budget.opened(); }
    // True when the work done under this scope took the design past its
    // budget and this scope opened it: the caller keeps the design as it was
    // and tells the user.
    bool refused() const { return budget.opened() && PES_GenerationBudgetSpent(); }

private:
    GenerationBudgetScope budget;
};

// The layer of the document that object is, or -1 for an object it does not hold.
int PES_DocumentLayerOf(const PESData* object);

// A layer sewn again where no owner of a budget answers for it (an edit in
// the window): its blocks are kept, and when the new stitches would take the
// design past its budget they are given back and the user is told.
class LayerResewScope {
public:
    explicit LayerResewScope(PESData& sewn);
    ~LayerResewScope();
    LayerResewScope(const LayerResewScope&) = delete;
    LayerResewScope& operator=(const LayerResewScope&) = delete;

private:
    PESData& object;
    DesignBudgetScope budget;
    std::vector<StitchBlock> kept;
};
