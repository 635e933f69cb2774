/*
 * Advances the canvas's sewing clock. Speed changes go through calcStep, so the per-frame step
 * always matches the clamped speed. update moves the position only after start and before stop,
 * and never while paused.
 */
#include "engine/stitch/StitchSimulator.h"

#include "engine/geometry/GUI_Math.h"

namespace {
// A speed in stitches per minute becomes an advance per frame at the
// canvas's 60 frames per second.
constexpr float kSecondsPerMinute = 60.f;
constexpr float kFramesPerSecond = 60.f;
}  // namespace

StitchSimulator& StitchSimulator::getInstance() {
    static StitchSimulator simulator;
    return simulator;
}

StitchSimulator::StitchSimulator() {
    speed = kDefaultSpeed;
    position = 0;
    calcStep();
    stopped = true;
}

void StitchSimulator::calcStep() {
    // Clamps before deriving the step; the default 6000 stitches per minute gives 6000 / 60 / 60 ≈
    // 1.67 stitches per frame.
    speed = static_cast<int32_t>(guiClamp(static_cast<float>(speed), kMinimumSpeed, kMaximumSpeed));
    step = static_cast<float>(speed) / kSecondsPerMinute / kFramesPerSecond;
}

void StitchSimulator::speedup() {
    speed += kSpeedChange;
    calcStep();
}

void StitchSimulator::slowdown() {
    speed -= kSpeedChange;
    calcStep();
}

void StitchSimulator::start() {
    position = 0;
    stopped = false;
    paused = false;
}

void StitchSimulator::stop() {
    position = 0;
    stopped = true;
    paused = true;
}

void StitchSimulator::pause() { paused = true; }

void StitchSimulator::resume() { paused = false; }

void StitchSimulator::update() {
    if (!stopped && !paused) position += step;
}

// Stays false right after start() until the first update, and stays true while paused.
bool StitchSimulator::isRunning() const { return position > 0; }
