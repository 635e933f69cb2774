/*
 * One function-local std::function holds the clock override; systemClockNow calls it when set,
 * otherwise std::time.
 */
#include "engine/core/SystemClock.h"

#include <utility>

namespace {
std::function<std::time_t()>& clockOverride() {
    static std::function<std::time_t()> now;
    return now;
}
}  // namespace

std::time_t systemClockNow() {
    const auto& now = clockOverride();
    return now ? now() : std::time(nullptr);
}

void setSystemClock(std::function<std::time_t()> now) { clockOverride() = std::move(now); }
