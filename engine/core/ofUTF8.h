#pragma once

// UTF-8 text over utfcpp: ofUTF8 checks, repairs and walks text code point by
// code point; ofTextConverter converts between UTF-8, UTF-16 and UTF-32.
//
// The validating operations never let a library error reach the caller:
// each is logged as an error naming the operation and turned into a fixed
// result (false, -1, kInvalidCodePoint, a null position, or the text done so
// far). Only the iterator from iterator()/begin()/end() throws, as utfcpp's
// iterator does. The forms without an end or begin bound are unchecked: the
// caller must give valid, complete UTF-8 and stay inside it.

#include <utf8.h>

#include <cstdint>
#include <string>

class ofUTF8 {
public:
    // Error result of the validating code-point reads; as a repair
    // replacement it selects U+FFFD.
    static constexpr std::uint32_t kInvalidCodePoint = 0xFFFFFFFF;

    using Iterator = utf8::iterator<const char*>;

    static bool isValid(const std::string txt);
    static bool isValid(const char* begin, const char* end);

    // Every invalid sequence becomes the UTF-8 form of the replacement.
    static std::string repair(const std::string txt, std::uint32_t replacement = kInvalidCodePoint);
    static std::string& repairInPlace(std::string& txt, std::uint32_t replacement = kInvalidCodePoint);

    static bool startsWithBOM(const std::string txt);
    static bool startsWithBOM(const char* begin, const char* end);

    static const char* beginPtr(const std::string& input);
    static const char* endPtr(const std::string& input);

    // Number of code points, or -1 for invalid text.
    static int distance(const std::string txt);
    static int distance(const char* begin, const char* end);

    // utfcpp's validating iterator over the text.
    static Iterator iterator(const std::string& input);
    static Iterator begin(const std::string& input);
    static Iterator end(const std::string& input);

    // Validating steps bounded by end (forward) or begin (backward).
    static std::uint32_t getNext(const char*& iter, const char* end);
    static std::uint32_t getPrior(const char*& iter, const char* begin);
    // Null on failure, with iter left at the last position reached; a count
    // of zero or less does not move.
    static const char* advance(const char*& iter, const char* end, int count);
    static std::uint32_t get(const char* iter, const char* end);
    static const char* next(const char* iter, const char* end);
    static const char* prior(const char* iter, const char* begin);

    // Validating steps bounded by the string itself.
    static std::uint32_t get(const std::string& input, const char* iter);
    static const char* next(const std::string& input, const char* iter);
    static const char* prior(const std::string& input, const char* iter);
    static const char* advance(const std::string& input, const char* iter, int count);

    // Unchecked steps.
    static std::uint32_t get(const char* iter);
    static const char* next(const char* iter);
    static const char* prior(const char* iter);
    static const char* advance(const char* iter, int count);
    static std::uint32_t getNext(const char*& iter);
    static std::uint32_t getPrior(const char*& iter);
};

class ofTextConverter {
public:
    static std::string toUTF8(const std::u32string& input);
    static std::string toUTF8(const std::u16string& input);
    // Empty for a surrogate or a value above U+10FFFF.
    static std::string toUTF8(const std::uint32_t& codePoint);
    static std::u32string toUTF32(const std::string& input);
    static std::u32string toUTF32(const std::u16string& input);
    static std::u32string toUnicode(const std::string& input);
    static std::u32string toUnicode(const std::u16string& input);
};
