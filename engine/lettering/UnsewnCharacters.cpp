/*
 * Decodes the text once into code points, then checks each letter against the glyphs it is sewn
 * with. Failures are collected in first-seen order with duplicates dropped, and
 * Lettering_characterList turns them into a space-separated UTF-8 string.
 */
#include "engine/lettering/UnsewnCharacters.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "engine/core/UnicodeHelper.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"

using namespace ThaiShapingCodes;

namespace {

// Characters that put nothing on the garment whether or not the font has them.
bool isNoLetter(uint32_t c) {
    // Covers C0 controls, DEL and the C1 range, U+200B..U+200F, U+2060..U+2064 and the byte-order
    // mark.
    return c == kSpace || c < kSpace || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

}  // namespace

std::vector<uint32_t> Lettering_unsewnCharacters(const std::string& text, const Lettering_GlyphHeld& held) {
    FTSVG::UTF8Iterator walk(text);
    const std::vector<uint32_t> characters(walk.begin(), walk.end());
    std::vector<uint32_t> missing;
    for (size_t i = 0; i < characters.size(); ++i) {
        const uint32_t c = characters[i];
        if (isNoLetter(c)) continue;
        // Only the next code point decides the substitution, so a YO YING that ends the text needs
        // its normal form.
        const bool overLowerVowel = i + 1 < characters.size() && th_isBelowVowelAndDiacritic(characters[i + 1]);
        bool sewn = false;
        if (c == kSaraAm) {
            sewn = held(kNikhahit) && held(kSaraAa);
        } else if (c == kYoYing && overLowerVowel) {
            sewn = held(kYoYingWithoutTail);
        } else if (c == kThoThan && overLowerVowel) {
            sewn = held(kThoThanWithoutBase);
        } else {
            sewn = held(c);
        }
        // The linear search keeps each character at its first position.
        if (!sewn && std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

std::string Lettering_characterList(const std::vector<uint32_t>& characters) {
    std::string list;
    for (uint32_t c : characters) {
        if (!list.empty()) list += ' ';
        try {
            // utf8::append throws for values that are not code points, such as surrogates.
            utf8::append(c, std::back_inserter(list));
        } catch (const utf8::exception&) {
            list += "\xEF\xBF\xBD";  // no character: shown as the replacement mark
        }
    }
    return list;
}
