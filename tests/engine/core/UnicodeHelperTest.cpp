/*
 * Checks the Thai character-class predicates of UnicodeHelper. Each predicate is paired with a
 * name, and a code point's classes are written as the space-joined names of every predicate that
 * accepts it, so one string comparison pins all thirteen answers at once. One test checks chosen
 * code points in and around U+0E00..U+0E5B. The other checks that the four consonant shapes split
 * U+0E01..U+0E2F with exactly one shape each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/UnicodeHelper.h"

namespace {

using Test = bool (*)(std::uint32_t);

struct ClassTest {
    const char* name;
    Test test;
};

// Built once on first use. Its order fixes the order of the names classesOf writes, which every
// expected string follows.
const std::vector<ClassTest>& allTests() {
    static const std::vector<ClassTest> tests = {
        {"ThaiLetter", th_isThaiLetter},
        {"Consonant", th_isConsonant},
        {"Leadingvowel", th_isLeadingvowel},
        {"AboveVowel", th_isAboveVowel},
        {"BelowVowel", th_isBelowVowel},
        {"Tone", th_isTone},
        {"NormalConsonantAndDiacritic", th_isNormalConsonantAndDiacritic},
        {"AscenderConsonant", th_isAscenderConsonant},
        {"DescenderConsonant", th_isDescenderConsonant},
        {"RemovableDescenderConsonant", th_isRemovableDescenderConsonant},
        {"AboveVowelAndDiacritic", th_isAboveVowelAndDiacritic},
        {"BelowVowelAndDiacritic", th_isBelowVowelAndDiacritic},
        {"ToneAndDiacritic", th_isToneAndDiacritic},
    };
    return tests;
}

// The names of the classes a code point belongs to, in table order.
std::string classesOf(std::uint32_t cp) {
    std::string names;
    for (const ClassTest& t : allTests()) {
        if (t.test(cp)) {
            // A space goes only between names, so no class gives "" and a single class gives just
            // its name.
            names += names.empty() ? "" : " ";
            names += t.name;
        }
    }
    return names;
}

TEST(UnicodeHelper, MembershipOfSingleCodePoints) {
    struct Case {
        std::uint32_t cp;
        const char* classes;
    };
    // U+0E00 and U+0E5C sit just outside the lettered range. U+0E2F is NormalConsonantAndDiacritic
    // without being a Consonant. 0x41, 0x1E01 and 0xFFFFFFFF show that code points outside Thai,
    // up to the largest 32-bit value, fall in no class.
    const Case cases[] = {
        {0x0E00, ""},
        {0x0E01, "ThaiLetter Consonant NormalConsonantAndDiacritic"},
        {0x0E0D, "ThaiLetter Consonant RemovableDescenderConsonant"},
        {0x0E0E, "ThaiLetter Consonant DescenderConsonant"},
        {0x0E10, "ThaiLetter Consonant RemovableDescenderConsonant"},
        {0x0E1B, "ThaiLetter Consonant AscenderConsonant"},
        {0x0E1C, "ThaiLetter Consonant NormalConsonantAndDiacritic"},
        {0x0E2E, "ThaiLetter Consonant NormalConsonantAndDiacritic"},
        {0x0E2F, "ThaiLetter NormalConsonantAndDiacritic"},
        {0x0E30, "ThaiLetter"},
        {0x0E31, "ThaiLetter AboveVowelAndDiacritic"},
        {0x0E32, "ThaiLetter"},
        {0x0E33, "ThaiLetter"},
        {0x0E34, "ThaiLetter AboveVowel AboveVowelAndDiacritic"},
        {0x0E37, "ThaiLetter AboveVowel AboveVowelAndDiacritic"},
        {0x0E38, "ThaiLetter BelowVowel BelowVowelAndDiacritic"},
        {0x0E3A, "ThaiLetter BelowVowel BelowVowelAndDiacritic"},
        {0x0E3B, "ThaiLetter"},
        {0x0E3E, "ThaiLetter"},
        {0x0E3F, "ThaiLetter"},
        {0x0E40, "ThaiLetter Leadingvowel"},
        {0x0E44, "ThaiLetter Leadingvowel"},
        {0x0E45, "ThaiLetter"},
        {0x0E46, "ThaiLetter"},
        {0x0E47, "ThaiLetter AboveVowelAndDiacritic"},
        {0x0E48, "ThaiLetter Tone ToneAndDiacritic"},
        {0x0E4B, "ThaiLetter Tone ToneAndDiacritic"},
        {0x0E4C, "ThaiLetter ToneAndDiacritic"},
        {0x0E4D, "ThaiLetter AboveVowelAndDiacritic"},
        {0x0E4E, "ThaiLetter ToneAndDiacritic"},
        {0x0E50, "ThaiLetter"},
        {0x0E59, "ThaiLetter"},
        {0x0E5B, "ThaiLetter"},
        {0x0E5C, ""},
        {0x41, ""},
        {0x1E01, ""},
        {0xFFFFFFFF, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classesOf(c.cp), c.classes) << std::hex << c.cp;
    }
}

// The four consonant shapes split U+0E01..U+0E2F: every one answers exactly once.
TEST(UnicodeHelper, ConsonantShapesPartitionTheConsonants) {
    for (std::uint32_t cp = 0x0E01; cp <= 0x0E2F; ++cp) {
        // Each predicate returns a bool, which sums as 0 or 1, so exactly one true answer gives 1.
        const int shapes = th_isNormalConsonantAndDiacritic(cp) + th_isAscenderConsonant(cp) +
                           th_isDescenderConsonant(cp) + th_isRemovableDescenderConsonant(cp);
        EXPECT_EQ(shapes, 1) << std::hex << cp;
    }
    for (std::uint32_t cp = 0x0E30; cp <= 0x0E5B; ++cp) {
        // From U+0E30 on, neither the consonant test nor the normal-shape test may answer, which
        // keeps U+0E2F the last code point the partition covers.
        EXPECT_FALSE(th_isConsonant(cp) || th_isNormalConsonantAndDiacritic(cp)) << std::hex << cp;
    }
}

}  // namespace
