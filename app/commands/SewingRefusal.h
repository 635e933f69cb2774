#pragma once
// How a refusal of sewing is told: the layer as the layer list shows it
// (its number, counted from 1, and its text) and what would be too large,
// in words that say what to change. The box of a refused edit, the message
// of a project that cannot be opened and the batch pass's line all use
// these texts.
#include <cstddef>
#include <string>

#include "engine/design/DesignBudget.h"

// text cut short after its first `letters` characters, and the Thai marks
// that sit on the last of them, with ellipsis after it; text as it is when
// nothing would be cut.
std::string PES_RefusedTextStart(const std::string& text, size_t letters, const std::string& ellipsis);

// "layer 2 “Anna”", "layer 2" for a layer without text, "the new layer
// “Anna”" for row -1 (a layer the document does not hold); a long text is
// cut short.
std::string PES_RefusedLayerName(int row, const std::string& text);

// The sentence that says what is too large and what to change, by the kind
// of layer and the kind of work that spent the budget.
std::string PES_RefusedSewingCause(const RefusedLayer& layer);

// "The stitches of layer 2 “Anna” were not built. <cause> The design was
// not changed." for layer at row (-1: a new layer).
std::string PES_StitchesRefusedText(int row, const RefusedLayer& layer);
