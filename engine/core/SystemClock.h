#pragma once
// The wall clock, replaceable so that files stamped with the time of
// writing can be tested byte for byte.
#include <ctime>
#include <functional>

std::time_t systemClockNow();
// An empty function restores the real clock.
void setSystemClock(std::function<std::time_t()> now);
