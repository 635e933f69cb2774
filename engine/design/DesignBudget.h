#pragma once
// The design budget in the editor: the window opens it around an import, a
// trace or an edit that sews, and refuses the work when a step of it took
// one layer past what a project of it could open again. Each step of
// sewing is its own account (GenerationBudget.h), so the design's other
// layers cost nothing here, as they cost nothing to the step at Open.
#include <vector>

#include "engine/core/GenerationBudget.h"
#include "engine/design/Stitch.h"

class PESData;

class DesignBudgetScope {
public:
    DesignBudgetScope() = default;
    DesignBudgetScope(const DesignBudgetScope&) = delete;
    DesignBudgetScope& operator=(const DesignBudgetScope&) = delete;

    // True for the scope that opened the budget (no owner outside it).
    bool opened() const { return account.opened(); }
    // True when the work done under this scope took the design past its
    // budget and this scope opened it: the caller keeps the design as it was
    // and tells the user.
    bool refused() const { return account.opened() && PES_GenerationBudgetSpent(); }

private:
    // The work done here outside the steps that keep their own accounts.
    GenerationAccountScope account;
};

// One step of sewing a layer (a fill, a stroke, a text's columns) in its
// own account. Where no owner of a budget answers for it, its blocks are
// kept, and when the new stitches would take the layer past what one may
// cost they are given back and the user is told.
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
