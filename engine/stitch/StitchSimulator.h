#pragma once

// The clock of the sewing simulation on the canvas: how many stitches of the
// design are shown so far. The canvas starts and stops it, calls update()
// once per painted frame (about 60 per second) and draws the stitches up to
// `position`.

#include <cstdint>

class StitchSimulator {
public:
    // Speed limits and step of the speed buttons, in stitches per minute.
    static constexpr int32_t kDefaultSpeed = 6000;
    static constexpr int32_t kMinimumSpeed = 400;
    static constexpr int32_t kMaximumSpeed = 11400;
    static constexpr int32_t kSpeedChange = 1000;

    // The one simulator of the program, made on first use.
    static StitchSimulator& getInstance();

    StitchSimulator();

    // Clamps the speed to its limits and derives the per-frame step from it.
    void calcStep();
    void speedup();
    void slowdown();
    void start();
    void stop();
    void pause();
    void resume();
    // Advances the position by one frame unless stopped or paused.
    void update();
    bool isRunning() const;

    int32_t speed = kDefaultSpeed;             // always within the limits
    float step = kDefaultSpeed / 60.f / 60.f;  // position advance per frame
    float position = 0;                        // stitches shown so far
    bool stopped = true;
    bool paused = false;
};
