#pragma once
// The display names and size rows of the scalable fonts.
#include <string>

constexpr int kScalableFontCount = 17;
constexpr int kScalableFontSizeCount = 20;
constexpr int kScalableEffectCount = 18;

// Display names in Thai script, indexed by scalable-font number.
extern const std::string oxsfName[kScalableFontCount];
// The rows of the size list: "4" to "16" and "18" to "30".
extern const char* const oxsfSize[kScalableFontSizeCount];

// Captions of the text-effect choice; the row is the effect number a layer
// stores ("---" rows separate groups).
extern const char* baseline[kScalableEffectCount];
// The picture of each effect row in the data folder (null for the
// separators), drawn at build time by the font tool.
extern const char* iconfile[kScalableEffectCount];
