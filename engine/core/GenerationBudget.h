#pragma once
// What building one design's stitches may cost, counted over all its layers
// together: while a project is opened, while the batch pass rebuilds its
// text, and while the window traces a picture, imports a file or sews a
// layer again (the design's other layers counting their stitches). The
// per-outline and per-block limits of the generators keep one layer finite;
// a file can still hold many layers that each stay just under them, and
// then the whole costs minutes and gigabytes. The budget bounds the sum.
//
// Work is counted in what the generators do, not in time: the same file
// always gets the same answer. A generator asks before the heavy part of its
// work (charging what it is about to make); once a charge does not fit, the
// budget is spent, that charge and every later one fail, and the generators
// skip the rest quickly. The owner of the scope then refuses the work that
// spent it: the reader the layer, the window the import or the edit, with
// the design left as it was. Outside a budget scope nothing is counted.
//
// The limits lie far above what the editor's own designs need (sixteen
// layers of hoop-sized fills stay well inside), and far below what costs
// more than a few seconds and a few hundred megabytes.

enum class GenerationWork : int {
    Stitches = 0,     // needle points generated into colour blocks
    StrokeSteps,      // steps along outlines that strokes are worked out at
    OutlineSteps,     // tessellator sweep steps (events, crossing tests, face walks)
    FillSteps,        // corners of fill sections, and boxes of them, taken nearest first
                      // while choosing the sewing order
    PointTests,       // outline points walked to test a point against the outline
                      // (fill rows inside or out, a stitch's way inside its region,
                      // a text column's nearest point)
    Count,
};

// The limit of one design for a kind of work.
long long PES_GenerationLimit(GenerationWork kind);

// Opens a budget for one design for its lifetime; a scope opened while
// another is open shares the outer one (a load inside the batch pass).
class GenerationBudgetScope {
public:
    GenerationBudgetScope();
    ~GenerationBudgetScope();
    GenerationBudgetScope(const GenerationBudgetScope&) = delete;
    GenerationBudgetScope& operator=(const GenerationBudgetScope&) = delete;

    // True for the scope that opened the budget: its owner answers for a
    // spent budget (refuses the work, keeps the design as it was); a nested
    // scope leaves that to the outer one.
    bool opened() const { return outermost; }

private:
    bool outermost;
};

// Counts amount of kind and returns true when it fits the open budget
// (always, outside one); false when it does not, with one line naming the
// kind the first time: the budget is then spent and every later charge fails.
bool PES_ChargeGeneration(GenerationWork kind, long long amount);
// Asks before work that would make amount of kind: true when it would fit,
// without counting it (the work counts itself as it is done); otherwise the
// budget is spent as by a failed charge.
bool PES_GenerationFits(GenerationWork kind, long long amount);
// The part of kind still free; the largest long long outside a budget.
long long PES_GenerationRemaining(GenerationWork kind);
// True once a charge of the open budget did not fit.
bool PES_GenerationBudgetSpent();
// The largest share of its limit that any kind of work has used in the open
// budget, 0 to 1 (0 outside one).
double PES_GenerationShareUsed();
