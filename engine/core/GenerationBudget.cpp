#include "engine/core/GenerationBudget.h"

#include <algorithm>
#include <climits>

#include "engine/core/GUI_Log.h"

namespace {

constexpr int kKinds = static_cast<int>(GenerationWork::Count);

// Four million needle points in one step: five hoop-sized photo fills, or
// four machines' worth of colour blocks; in memory about a hundred
// megabytes with the copies a load keeps.
constexpr long long kStitchLimit = 4000000;
// Two million steps of strokes: 500 m of outline at the satin's usual 4
// lines per mm; each step costs a satin its rails, offsets and routing.
constexpr long long kStrokeStepLimit = 2000000;
// Some seconds of sweeping one layer's outline. A 12-megapixel phone photo
// traced on the Simple tab, noise and all, is one outline of countless
// specks whose filled drawing takes about 140 million steps (most of them
// walking the faces the sweep splits off), some 7 s; a star of 2,000
// corners, every edge crossing most of the others, is refused within about
// 5 s, where it would run for minutes.
constexpr long long kOutlineStepLimit = 400000000;
// Some seconds of ordering: each step takes one corner of a section, or a
// box of corners, nearest the needle. A photo traced in twenty colours
// filling the largest hoop, 360 x 360 mm, takes about 50 million; an
// outline cut into millions of sections would take billions.
constexpr long long kFillStepLimit = 400000000;
// About two seconds of walking outlines point by point: a hoop-sized fill
// region of a thousand outline points at the densest rows needs a few
// million, as does a line of large scalable text; a comb of thousands of
// teeth needs billions.
constexpr long long kPointTestLimit = 100000000;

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
