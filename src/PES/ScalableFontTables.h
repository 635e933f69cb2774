#pragma once
// The display names and size rows of the scalable fonts.
#include <string>

constexpr int kScalableFontCount = 17;
constexpr int kScalableFontSizeCount = 20;

// Display names in Thai script, indexed by scalable-font number.
extern const std::string oxsfName[kScalableFontCount];
// The rows of the size list: "4" to "16" and "18" to "30".
extern const char* const oxsfSize[kScalableFontSizeCount];
