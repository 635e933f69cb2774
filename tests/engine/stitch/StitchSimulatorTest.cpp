/*
 * Checks the stitch simulator's speed and run state through its public fields. A new simulator
 * starts stopped at speed 6000, and its per-update step is always speed / 3600. speedup and
 * slowdown move the speed in steps of 1000, clamped to the range 400 to 11400. update adds one
 * step to the position only while the simulator is running. getInstance hands back one shared
 * object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/stitch/StitchSimulator.h"

TEST(StitchSimulator, StartsStoppedAtTheDefaultSpeed) {
    StitchSimulator simulator;
    EXPECT_EQ(simulator.speed, 6000);
    // 6000 / 3600 gives about 1.6667 units of position per update.
    EXPECT_FLOAT_EQ(simulator.step, 6000.f / 3600.f);
    EXPECT_EQ(simulator.position, 0);
    EXPECT_TRUE(simulator.stopped);
    EXPECT_FALSE(simulator.paused);
    EXPECT_FALSE(simulator.isRunning());
}

TEST(StitchSimulator, SpeedStepsStopAtBothLimits) {
    StitchSimulator simulator;
    // From 11000 a full step would pass the cap, so the speed lands on 11400 and stays there on
    // the next call.
    const std::vector<int> up = {7000, 8000, 9000, 10000, 11000, 11400, 11400};
    for (int expected : up) {
        simulator.speedup();
        EXPECT_EQ(simulator.speed, expected);
        EXPECT_FLOAT_EQ(simulator.step, expected / 60.f / 60.f);
    }

    StitchSimulator slower;
    // From 1000 a full step would reach 0, so the speed stops at the 400 floor and stays there.
    const std::vector<int> down = {5000, 4000, 3000, 2000, 1000, 400, 400};
    for (int expected : down) {
        slower.slowdown();
        EXPECT_EQ(slower.speed, expected);
    }
    EXPECT_FLOAT_EQ(slower.step, 400.f / 3600.f);
}

TEST(StitchSimulator, UpdateAdvancesOnlyWhileRunning) {
    StitchSimulator simulator;
    simulator.update();
    EXPECT_EQ(simulator.position, 0);
    EXPECT_FALSE(simulator.isRunning());

    simulator.start();
    simulator.update();
    // One update at speed 6000 moves the position by exactly one step, 6000 / 3600.
    EXPECT_FLOAT_EQ(simulator.position, 1.6666666f);
    EXPECT_TRUE(simulator.isRunning());

    simulator.pause();
    simulator.update();
    EXPECT_FLOAT_EQ(simulator.position, 1.6666666f);
    simulator.resume();
    simulator.speedup();  // the position survives a speed change
    simulator.update();
    EXPECT_FLOAT_EQ(simulator.position, 1.6666666f + 7000.f / 3600.f);

    // stop resets the position and sets both flags, so the later update leaves the simulator idle.
    simulator.stop();
    EXPECT_EQ(simulator.position, 0);
    EXPECT_TRUE(simulator.stopped);
    EXPECT_TRUE(simulator.paused);
    simulator.update();
    EXPECT_FALSE(simulator.isRunning());
}

TEST(StitchSimulator, OneInstanceForTheProgram) {
    StitchSimulator& first = StitchSimulator::getInstance();
    EXPECT_EQ(&first, &StitchSimulator::getInstance());
}
