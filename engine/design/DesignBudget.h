#pragma once
// The design budget in the editor: the window opens it around an import, a
// trace or an edit that sews, and refuses the work when a step of it took
// one layer past what a project of it could open again. Each step of
// sewing is its own account (GenerationBudget.h), so the design's other
// layers cost nothing here, as they cost nothing to the step at Open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GenerationBudget.h"
#include "engine/design/Stitch.h"

class PESData;

// The layer whose sewing was refused, as the refusal tells the user of it:
// what kind of layer it is and what kind of work it would have taken too
// much of, so that the words say what to change.
struct RefusedLayer {
    enum class Kind {
        Drawing,  // an outline the program fills and strokes (a traced picture, a drawing, a shape)
        Text,     // a text laid out from a font, scalable or stitch-glyph
        Stitches, // stitches read from a file or merged
    };
    GenerationWork cause = GenerationWork::Count;  // Count: no kind of work is known
    Kind kind = Kind::Drawing;
    std::string text;      // the layer's text (a name typed, a file's name); may be empty
    uint64_t serial = 0;   // the document layer that was being sewn; 0 for one not in it (yet)
};

// object as refused now: its kind and text, and the kind of work that
// spent the budget.
RefusedLayer PES_DescribeRefusedLayer(const PESData& object);

// The layer whose step of sewing spent the budget the window opened last,
// as that step recorded it (LayerResewScope); cause Count and no serial
// when no step of a layer spent it (the work of reading a file).
const RefusedLayer& PES_RefusedLayer();

class DesignBudgetScope {
public:
    // Opening the budget forgets the layer an earlier refusal named.
    DesignBudgetScope();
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
    // Spent before this step began: the refusal is then not its own.
    bool spentBefore;
};
