#pragma once
// Rebuilding a scalable-text layer from its stored settings: the text is
// shaped again in the layer's OXSF font, effect and size, the free scale is
// applied, the outline is turned by the layer's rotation and sewn as it
// then lies, and the layer is put back where its centre was.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/design/CSVImport.h"

#include "engine/design/PESDataParameter.h"
#include "engine/lettering/ScalableFontTables.h"

class OXSF_Effect;
class PESData;

constexpr int kThaiFontScaleCount = 32;
constexpr int kDefaultFontSizeRow = 4;  // "8"
// Size factor per OXSF font id (1 / the font's own scale); ids 29 to 31 hold 0.
extern const float ThaiFontScale[kThaiFontScaleCount];

// Rebuilds layer (scalable text only: type 4 with isOXSFPath; any other
// layer is left as it is). A non-empty text is shaped instead of the
// stored one, which stays. When the font list is empty, the font file
// cannot be read or fails a glyph query, or the font cannot sew a character
// of the text, the layer keeps its paths and stitches and a line is logged.
void recalcOXFPath(PESData& layer, std::string text);
// Sews a scalable-text layer again in its own text (a density preset, the
// name-list page left): laid out again from its settings as recalcOXFPath
// does. In a font that is not installed (a project from another computer)
// that would be another font's letters: its own outline is sewn again where
// it lies, as a turn does.
void OXSF_ResewText(PESData& layer);

// The characters of text that the scalable font with that id cannot sew
// (the first font for an unknown id, as the rebuild takes); none when no
// font can be read (logged).
std::vector<uint32_t> OXSF_UnsewnCharacters(int fontId, const std::string& text);
// The characters of the row's values that the scalable-text layers tagged
// with their columns cannot sew, each once.
std::vector<uint32_t> OXSF_RowUnsewnCharacters(const std::vector<PESData>& layers, const CSVRow& row);
// The first scalable-text layer a column of the row fills whose font is not
// installed (a project from another computer): laid out, the value would
// take another font's letters. -1 when there is none.
int OXSF_RowTextInMissingFont(const std::vector<PESData>& layers, const CSVRow& row);

// The effect object of p's effect number with p's effect values, italic and
// border flags; null for the separator rows and numbers outside the table.
std::unique_ptr<OXSF_Effect> OXSF_MakeEffect(const PESDataTypes::Parameter& p);
// Turns the new outline of a scalable-text layer by the layer's rotation,
// before it is sewn: its stitches are then those that sewing the outline
// again gives (a colour change, a project opened), not turned stitches.
void OXSF_TurnOutline(PESData& layer);
// The glyph scale of a text of the given size in the font with that id.
float OXSF_GlyphScale(int size, int fontId);
