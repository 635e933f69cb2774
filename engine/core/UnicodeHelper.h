#pragma once

// Thai code-point classes for glyph placement: which characters are Thai at
// all, which marks sit above or below the preceding consonant, and which
// consonants have an ascender or descender that the marks must avoid.
// Every range is inclusive.

#include <cstdint>

// U+0E01..U+0E5B, the whole assigned Thai block (and its unassigned gap).
bool th_isThaiLetter(std::uint32_t cp);
// U+0E01..U+0E2E.
bool th_isConsonant(std::uint32_t cp);
// U+0E40..U+0E44: vowels written before their consonant.
bool th_isLeadingvowel(std::uint32_t cp);
// U+0E34..U+0E37.
bool th_isAboveVowel(std::uint32_t cp);
// U+0E38..U+0E3A.
bool th_isBelowVowel(std::uint32_t cp);
// U+0E48..U+0E4B.
bool th_isTone(std::uint32_t cp);

// The four consonant shapes split U+0E01..U+0E2F without overlap.
bool th_isNormalConsonantAndDiacritic(std::uint32_t cp);
// U+0E1B, U+0E1D, U+0E1F: tall ascenders that above marks must clear.
bool th_isAscenderConsonant(std::uint32_t cp);
// U+0E0E, U+0E0F.
bool th_isDescenderConsonant(std::uint32_t cp);
// U+0E0D, U+0E10: descenders dropped when a below vowel follows.
bool th_isRemovableDescenderConsonant(std::uint32_t cp);

// Above vowels plus U+0E31, U+0E47 and U+0E4D.
bool th_isAboveVowelAndDiacritic(std::uint32_t cp);
// Exactly the below vowels.
bool th_isBelowVowelAndDiacritic(std::uint32_t cp);
// Tone marks plus U+0E4C and U+0E4E.
bool th_isToneAndDiacritic(std::uint32_t cp);
// Any mark written above or below the consonant before it (the three classes
// above): U+0E31, U+0E34..U+0E3A, U+0E47..U+0E4E. Text is never cut or
// broken before one.
bool th_isMark(std::uint32_t cp);
