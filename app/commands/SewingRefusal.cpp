/*
 * Builds the words of a refused sewing. The layer's name comes from its row and a shortened text.
 * The sentence is chosen by the refused layer's kind and, for drawings, by the kind of work that
 * spent the budget. PES_StitchesRefusedText joins the two into the box's text.
 */
#include "app/commands/SewingRefusal.h"

#include "engine/core/LocalizedString.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/core/ofUTF8.h"

namespace {

// The most characters of a layer's text a message shows: a name stays
// whole, a text of hundreds of letters does not fill the box.
constexpr size_t kShownTextCharacters = 24;
constexpr char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

// What spent a drawing's budget: each kind of work grows with something the
// user can change.
std::string drawingCause(GenerationWork cause) {
    // Count, and any value outside the cases, falls through to the general sentence after the
    // switch.
    switch (cause) {
        case GenerationWork::Stitches:
            return LSTR("The fill or stroke would take too many stitches: make the layer smaller or choose a sparser "
                        "fill or stroke.");
        case GenerationWork::StrokeSteps:
            return LSTR("The outline is too long for its stroke: make the layer smaller or choose a simpler stroke.");
        case GenerationWork::OutlineSteps:
            return LSTR("The outline is too intricate: simplify the picture.");
        case GenerationWork::FillSteps:
            return LSTR("The fill would be cut into too many pieces: simplify the picture or make the layer smaller.");
        case GenerationWork::PointTests:
            return LSTR("The outline is too detailed for its fill: simplify the picture or choose a sparser fill.");
        case GenerationWork::Count:
            break;
    }
    return LSTR("Its stitches would take too long to build: make the layer smaller or simpler.");
}

}  // namespace

std::string PES_RefusedTextStart(const std::string& text, size_t letters, const std::string& ellipsis) {
    // Counting in UTF-32 cuts at characters, not bytes, so a multibyte letter is never split.
    const std::u32string characters = ofTextConverter::toUTF32(text);
    if (characters.size() <= letters) return text;
    size_t end = letters;
    while (end < characters.size() && th_isMark(characters[end])) ++end;
    // When only marks follow the cut, nothing is cut and the text stays whole, without an
    // ellipsis.
    if (end == characters.size()) return text;
    // A text of 30 characters with letters 24 gives its first 24 characters followed by the
    // ellipsis.
    return ofTextConverter::toUTF8(characters.substr(0, end)) + ellipsis;
}

std::string PES_RefusedLayerName(int row, const std::string& text) {
    const std::string shown = PES_RefusedTextStart(text, kShownTextCharacters, kEllipsis);
    if (row < 0) return shown.empty() ? LSTR("the new layer") : LSTR_withValues("the new layer “%1”", {shown});
    // Rows count from 0 and the list from 1: row 1 is shown as "layer 2".
    const std::string number = std::to_string(row + 1);
    return shown.empty() ? LSTR_withValues("layer %1", {number}) : LSTR_withValues("layer %1 “%2”", {number, shown});
}

std::string PES_RefusedSewingCause(const RefusedLayer& layer) {
    switch (layer.kind) {
        case RefusedLayer::Kind::Text:
            return LSTR("The text is too long for its size and effect: make it shorter or smaller.");
        case RefusedLayer::Kind::Stitches:
            return LSTR("The design holds too many stitches: sew it as two designs.");
        case RefusedLayer::Kind::Drawing:
            // A drawing's sentence depends on the work that spent the budget, picked by
            // drawingCause.
            break;
    }
    return drawingCause(layer.cause);
}

std::string PES_StitchesRefusedText(int row, const RefusedLayer& layer) {
    return LSTR_withValues("The stitches of %1 were not built. %2 The design was not changed.",
                           {PES_RefusedLayerName(row, layer.text), PES_RefusedSewingCause(layer)});
}
