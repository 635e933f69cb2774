// The generation budget: each step of sewing a layer is counted in an
// account of its own, whatever came before it; work outside an account is
// free; a step past its limit spends the whole budget for its owner.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/GenerationBudget.h"

namespace {

const long long kStitches = PES_GenerationLimit(GenerationWork::Stitches);

// Charges a share of the stitch limit in an account of its own; whether it fitted.
bool sewStep(double share) {
    const GenerationAccountScope account;
    return PES_ChargeGeneration(GenerationWork::Stitches, static_cast<long long>(kStitches * share));
}

TEST(GenerationBudget, EachStepCountsAloneWhateverTheStepsBeforeItCost) {
    // Sixteen layers each sewn at 60% of a step's limit: the same work that
    // opens each of them alone opens them together.
    const GenerationBudgetScope budget;
    for (int layer = 0; layer < 16; ++layer) EXPECT_TRUE(sewStep(0.6)) << layer;
    EXPECT_FALSE(PES_GenerationBudgetSpent());
    EXPECT_NEAR(PES_GenerationShareUsed(), 0.6, 1e-6);
}

TEST(GenerationBudget, WorkOutsideAnAccountIsFreeUntilTheBudgetIsSpent) {
    const GenerationBudgetScope budget;
    // Stitches read from a file, a move or a delete: nothing is built.
    EXPECT_TRUE(PES_ChargeGeneration(GenerationWork::Stitches, 2 * kStitches));
    EXPECT_EQ(PES_GenerationRemaining(GenerationWork::Stitches), LLONG_MAX);
    EXPECT_EQ(PES_GenerationShareUsed(), 0);
    EXPECT_FALSE(sewStep(1.5));
    // Refused work skips the rest quickly, in an account or not.
    EXPECT_TRUE(PES_GenerationBudgetSpent());
    EXPECT_FALSE(PES_ChargeGeneration(GenerationWork::Stitches, 1));
    EXPECT_FALSE(PES_GenerationFits(GenerationWork::StrokeSteps, 0));
    EXPECT_EQ(PES_GenerationRemaining(GenerationWork::Stitches), 0);
    EXPECT_FALSE(sewStep(0.1));
}

TEST(GenerationBudget, AStepOfAStepKeepsItsOwnAccountAndTheOuterCountComesBack) {
    const GenerationBudgetScope budget;
    const GenerationAccountScope layer;
    ASSERT_TRUE(PES_ChargeGeneration(GenerationWork::Stitches, kStitches / 2));
    EXPECT_TRUE(sewStep(0.9));  // an outline swept inside the layer's fill
    EXPECT_EQ(PES_GenerationRemaining(GenerationWork::Stitches), kStitches - kStitches / 2);
    EXPECT_NEAR(PES_GenerationShareUsed(), 0.9, 1e-6);
    EXPECT_FALSE(PES_ChargeGeneration(GenerationWork::Stitches, kStitches / 2 + 1));
    EXPECT_TRUE(PES_GenerationBudgetSpent());
}

TEST(GenerationBudget, AnAccountWithoutAnOwnerAnswersForItselfAndClosesTheBudget) {
    struct Case {
        const char* name;
        double share;
        bool refused;
    };
    const Case cases[] = {{"within", 0.99, false}, {"exactly the limit", 1.0, false}, {"one past", 1.0 + 1.0 / kStitches, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const GenerationAccountScope account;
            ASSERT_TRUE(account.opened());
            EXPECT_EQ(PES_ChargeGeneration(GenerationWork::Stitches, static_cast<long long>(kStitches * c.share)),
                      !c.refused);
            EXPECT_EQ(PES_GenerationBudgetSpent(), c.refused);
            const GenerationAccountScope nested;
            EXPECT_FALSE(nested.opened());
        }
        EXPECT_FALSE(PES_GenerationBudgetOpen());
        EXPECT_FALSE(PES_GenerationBudgetSpent());
        EXPECT_TRUE(PES_ChargeGeneration(GenerationWork::Stitches, 2 * kStitches));  // no budget: no limit
    }
}

}  // namespace
