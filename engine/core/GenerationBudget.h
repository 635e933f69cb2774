#pragma once
// What building a design's stitches may cost. The work is counted in
// accounts, one for each step of sewing one layer: an outline swept, a
// fill, a stroke, a scalable text's columns, the rest of a layer's rebuild.
// Opening a project, the batch pass and the window take the same steps on
// the same outlines, so a layer the window has sewn opens again, and one
// that Open would refuse is refused at the edit. A design holds at most
// sixteen layers, each of a few steps, so the accounts also bound the whole:
// a file of many layers that each stay just under the generators' own
// limits cannot cost minutes and gigabytes.
//
// Work is counted in what the generators do, not in time: the same file
// always gets the same answer. A generator asks before the heavy part of its
// work (charging what it is about to make); once a charge does not fit, the
// budget is spent, that charge and every later one fail, and the generators
// skip the rest quickly. The owner of the budget then refuses the work that
// spent it: the reader the layer, the window the import or the edit, with
// the design left as it was. Outside an account nothing is counted: reading
// stitches from a file is bounded by the file's size and the block limit,
// and editing a layer without sewing it (a move, a delete) costs nothing.
//
// The limits of one account lie far above what the editor's own work needs
// on its largest hoop (a traced photo filling it, the longest name in the
// largest size with any effect, border and density), and at what one step
// does in about ten seconds of the optimised build, within a few hundred
// megabytes (GenerationBudget.cpp gives each rate).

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

// Opens a budget for one design for its lifetime: the scope whose owner
// answers for a spent budget. A scope opened while another is open shares
// the outer one (a load inside the batch pass).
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

// One account: the work of one step of sewing a layer, counted from nothing
// against every limit whatever steps came before it (those steps' counts
// come back when it closes); a step of the step (a fill's outline sweep)
// keeps its own account. Opens the budget when none is open: the account's
// owner then answers for it itself.
class GenerationAccountScope {
public:
    GenerationAccountScope();
    ~GenerationAccountScope();
    GenerationAccountScope(const GenerationAccountScope&) = delete;
    GenerationAccountScope& operator=(const GenerationAccountScope&) = delete;

    bool opened() const { return owner.opened(); }

private:
    GenerationBudgetScope owner;
    long long outerUsed[static_cast<int>(GenerationWork::Count)];
    bool outerCounting;
};

// True while a budget is open on this thread.
bool PES_GenerationBudgetOpen();

// Counts amount of kind and returns true when it fits the open account
// (always, outside one, unless the budget is spent); false when it does not, with one line naming the
// kind the first time: the budget is then spent and every later charge fails.
bool PES_ChargeGeneration(GenerationWork kind, long long amount);
// Asks before work that would make amount of kind: true when it would fit,
// without counting it (the work counts itself as it is done); otherwise the
// budget is spent as by a failed charge.
bool PES_GenerationFits(GenerationWork kind, long long amount);
// The part of kind still free in the open account; the largest long long
// outside one (0 once the budget is spent).
long long PES_GenerationRemaining(GenerationWork kind);
// Spends the open budget (logging why, the first time): work that cannot be
// finished whole, such as a colour block filled to the most a machine file
// keeps, is refused rather than kept cut short. Outside a budget nothing
// happens.
void PES_SpendGeneration(const char* why);
// The kind of work that spent the budget opened last (open or closed since),
// or Count when it was not spent.
GenerationWork PES_GenerationSpentBy();
// True once a charge of the open budget did not fit.
bool PES_GenerationBudgetSpent();
// The largest share of its limit that any kind of work has used in any one
// account of the open budget, 0 to 1 (0 outside one).
double PES_GenerationShareUsed();
// The same for one kind of work: how close the costliest step came to that
// kind's limit.
double PES_GenerationShareUsed(GenerationWork kind);
