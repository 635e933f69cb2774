#include "engine/core/GenerationBudget.h"

#include <algorithm>
#include <climits>

#include "engine/core/GUI_Log.h"

namespace {

constexpr int kKinds = static_cast<int>(GenerationWork::Count);

// Each limit lets one step of sewing a layer run at most about ten seconds
// in the optimised build, at the rate that kind of work goes (measured in
// processor time by bench/GenerationRateBench.cpp, DesignBudgetBench.cpp and
// TracedPhotoBench.cpp; on a busy shared machine the same work reads up to
// ten times slower), or less where memory binds first. Each lies well above
// what the editor's own controls make on the largest hoop, at any setting.

// Four million needle points in one step. Memory binds before time: with
// the copies a load keeps they take about a hundred megabytes, and the
// generators make 6 to 13 million a second (a fill, a satin stroke; 0.4 to
// 1.4 million on a busy machine), so the limit is reached within a second
// or three. A photo traced in twenty colours filling the largest hoop makes
// 10 to 18% of it, the longest circled name it holds at 5 lines per mm 1%.
constexpr long long kStitchLimit = 4000000;
// Two million steps of strokes, at 3 to 4 million a second (a satin along
// 29 m of outline; 0.3 to 0.5 million on a busy machine): each step makes
// about two needle points, so this matches the stitches' limit: 500 m of
// outline at the satin's usual 4 lines per mm.
constexpr long long kStrokeStepLimit = 2000000;
// Four hundred million steps of sweeping one layer's outline: at 17 to 30
// million a second measured on a busy machine (a photo's outline of
// countless specks, a star whose every edge crosses most others), 13 to 24
// seconds there and less on a quiet one. None may refuse the editor's own
// work: a noisy 12-megapixel phone photo traced on the Simple tab needs
// about 140 million, and gets room for a noisier one.
constexpr long long kOutlineStepLimit = 400000000;
// Four hundred million steps of ordering, each taking one corner of a
// section, or a box of corners, nearest the needle: at least 0.9 million a
// second, counted with the rest of the fill's work beside them. A photo
// traced in twenty colours filling the largest hoop takes about 12 million;
// an outline cut into millions of sections would take billions.
constexpr long long kFillStepLimit = 400000000;
// Four hundred million point tests: the search for where one satin column
// leaves for the next runs at 13 to 60 million a second (every effect's
// longest name, a line of 1,200 letters), seven to thirty seconds. A photo
// traced in twenty colours needs about 15 million, the longest circled name
// the largest hoop holds at 5 lines per mm about 1.2 million; a comb of
// thousands of teeth walked point by point needs billions.
constexpr long long kPointTestLimit = 400000000;

const char* const kKindNames[kKinds] = {"stitches", "stroke steps", "outline steps", "fill steps",
                                        "outline point tests"};
const long long kLimits[kKinds] = {kStitchLimit, kStrokeStepLimit, kOutlineStepLimit, kFillStepLimit,
                                   kPointTestLimit};

struct Budget {
    int openScopes = 0;
    bool spent = false;
    bool counting = false;  // inside an account
    long long used[kKinds] = {};
    double peakShares[kKinds] = {};  // of each kind, in the accounts already closed
};

// A design is loaded and built on one thread; the budget is that thread's
// own, and work on other threads is never counted.
thread_local Budget budget;
// The kind of work that spent the last budget opened, told after it closes.
thread_local GenerationWork spentBy = GenerationWork::Count;

}  // namespace

long long PES_GenerationLimit(GenerationWork kind) { return kLimits[static_cast<int>(kind)]; }

GenerationBudgetScope::GenerationBudgetScope() : outermost(budget.openScopes == 0) {
    if (budget.openScopes++ == 0) {
        budget = Budget{1, false, false, {}, {}};
        spentBy = GenerationWork::Count;
    }
}

GenerationBudgetScope::~GenerationBudgetScope() { --budget.openScopes; }

namespace {

double accountShare(int k) { return budget.counting ? static_cast<double>(budget.used[k]) / kLimits[k] : 0; }

}  // namespace

GenerationAccountScope::GenerationAccountScope() : outerCounting(budget.counting) {
    std::copy(budget.used, budget.used + kKinds, outerUsed);
    std::fill(budget.used, budget.used + kKinds, 0LL);
    budget.counting = true;
}

GenerationAccountScope::~GenerationAccountScope() {
    for (int k = 0; k < kKinds; ++k) budget.peakShares[k] = std::max(budget.peakShares[k], accountShare(k));
    std::copy(outerUsed, outerUsed + kKinds, budget.used);
    budget.counting = outerCounting;
}

bool PES_GenerationBudgetOpen() { return budget.openScopes != 0; }

namespace {

// True when amount more of kind fits; otherwise the budget is spent (logged once).
bool fits(GenerationWork kind, long long amount) {
    if (budget.spent) return false;
    const int k = static_cast<int>(kind);
    const long long limit = PES_GenerationLimit(kind);
    if (amount >= 0 && amount <= limit - budget.used[k]) return true;
    budget.spent = true;
    spentBy = kind;
    GUI_LogError("GenerationBudget") << "the design needs more than " << limit << " " << kKindNames[k];
    return false;
}

}  // namespace

bool PES_ChargeGeneration(GenerationWork kind, long long amount) {
    if (budget.openScopes == 0) return true;
    if (!budget.counting) return !budget.spent;
    if (!fits(kind, amount)) return false;
    budget.used[static_cast<int>(kind)] += amount;
    return true;
}

bool PES_GenerationFits(GenerationWork kind, long long amount) {
    if (budget.openScopes == 0) return true;
    if (!budget.counting) return !budget.spent;
    return fits(kind, amount);
}

long long PES_GenerationRemaining(GenerationWork kind) {
    if (budget.openScopes == 0) return LLONG_MAX;
    if (budget.spent) return 0;
    if (!budget.counting) return LLONG_MAX;
    return PES_GenerationLimit(kind) - budget.used[static_cast<int>(kind)];
}

void PES_SpendGeneration(const char* why) {
    if (budget.openScopes == 0 || budget.spent) return;
    budget.spent = true;
    spentBy = GenerationWork::Stitches;
    GUI_LogError("GenerationBudget") << why;
}

GenerationWork PES_GenerationSpentBy() { return spentBy; }

bool PES_GenerationBudgetSpent() { return budget.openScopes != 0 && budget.spent; }

double PES_GenerationShareUsed(GenerationWork kind) {
    if (budget.openScopes == 0) return 0;
    const int k = static_cast<int>(kind);
    return std::max(budget.peakShares[k], accountShare(k));
}

double PES_GenerationShareUsed() {
    double share = 0;
    for (int k = 0; k < kKinds; ++k) share = std::max(share, PES_GenerationShareUsed(static_cast<GenerationWork>(k)));
    return share;
}
