/*
 * Classifies Thai code points for glyph placement, each test an inclusive range check or a
 * comparison with single values. The compound classes are built from the simple ones, and
 * th_isMark is the union of the three mark classes.
 */
#include "engine/core/UnicodeHelper.h"

namespace {
// Both ends are included, so inRange(cp, 0x0E01, 0x0E01) matches only U+0E01.
bool inRange(std::uint32_t cp, std::uint32_t first, std::uint32_t last) { return cp >= first && cp <= last; }
}  // namespace

bool th_isThaiLetter(std::uint32_t cp) { return inRange(cp, 0x0E01, 0x0E5B); }

bool th_isConsonant(std::uint32_t cp) { return inRange(cp, 0x0E01, 0x0E2E); }

bool th_isLeadingvowel(std::uint32_t cp) { return inRange(cp, 0x0E40, 0x0E44); }

bool th_isAboveVowel(std::uint32_t cp) { return inRange(cp, 0x0E34, 0x0E37); }

bool th_isBelowVowel(std::uint32_t cp) { return inRange(cp, 0x0E38, 0x0E3A); }

bool th_isTone(std::uint32_t cp) { return inRange(cp, 0x0E48, 0x0E4B); }

bool th_isNormalConsonantAndDiacritic(std::uint32_t cp) {
    // The gaps here (U+0E0D..U+0E10, U+0E1B, U+0E1D, U+0E1F) are exactly the members of the other
    // three shape classes. U+0E2F is counted here although th_isConsonant stops at U+0E2E.
    return inRange(cp, 0x0E01, 0x0E0C) || inRange(cp, 0x0E11, 0x0E1A) || cp == 0x0E1C || cp == 0x0E1E ||
           inRange(cp, 0x0E20, 0x0E2F);
}

bool th_isAscenderConsonant(std::uint32_t cp) { return cp == 0x0E1B || cp == 0x0E1D || cp == 0x0E1F; }

bool th_isDescenderConsonant(std::uint32_t cp) { return cp == 0x0E0E || cp == 0x0E0F; }

bool th_isRemovableDescenderConsonant(std::uint32_t cp) { return cp == 0x0E0D || cp == 0x0E10; }

bool th_isAboveVowelAndDiacritic(std::uint32_t cp) {
    return cp == 0x0E31 || th_isAboveVowel(cp) || cp == 0x0E47 || cp == 0x0E4D;
}

bool th_isBelowVowelAndDiacritic(std::uint32_t cp) { return th_isBelowVowel(cp); }

bool th_isToneAndDiacritic(std::uint32_t cp) { return th_isTone(cp) || cp == 0x0E4C || cp == 0x0E4E; }

bool th_isMark(std::uint32_t cp) {
    // The three classes share no code point, so each mark falls into exactly one of them.
    return th_isAboveVowelAndDiacritic(cp) || th_isBelowVowelAndDiacritic(cp) || th_isToneAndDiacritic(cp);
}
