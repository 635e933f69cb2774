#pragma once
// Which characters of a text a font cannot sew. A name sewn with a letter
// left out is a ruined garment, so everything that turns a name into
// stitches asks this first and refuses the name when the answer is not
// empty, saying which characters are missing.
//
//   auto missing = Lettering_unsewnCharacters(text, [&](uint32_t code) { return font.holds(code); });
//   if (!missing.empty()) refuse(Lettering_characterList(missing));
//
// Spaces, control and format characters are no letters and never count. A
// Thai character counts when the font lacks a glyph it is sewn with: SARA AM
// is sewn as NIKHAHIT and SARA AA, a YO YING or THO THAN over a lower vowel
// as its tail-less form.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The code points of the Thai substitutions that shaping makes, shared by
// the shapers and this check so that both agree on what a letter needs.
namespace ThaiShapingCodes {
constexpr uint32_t kSpace = 0x0020;
constexpr uint32_t kSaraAm = 0x0E33;
constexpr uint32_t kSaraAa = 0x0E32;
constexpr uint32_t kNikhahit = 0x0E4D;
constexpr uint32_t kYoYing = 0x0E0D;
constexpr uint32_t kThoThan = 0x0E10;
constexpr uint32_t kYoYingWithoutTail = 0xF70F;  // the fonts' private forms
constexpr uint32_t kThoThanWithoutBase = 0xF700;
}  // namespace ThaiShapingCodes

// Asks the font for one glyph code: a Unicode code point, or the private
// forms U+F70F (YO YING without its tail) and U+F700 (THO THAN without its base).
using Lettering_GlyphHeld = std::function<bool(uint32_t code)>;

// The characters of text that need a glyph held denies, in text order, each
// once. Malformed UTF-8 counts as U+FFFD.
std::vector<uint32_t> Lettering_unsewnCharacters(const std::string& text, const Lettering_GlyphHeld& held);

// The characters as UTF-8 for a message, separated by spaces.
std::string Lettering_characterList(const std::vector<uint32_t>& characters);
