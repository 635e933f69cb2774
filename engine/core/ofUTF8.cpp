/*
 * Wraps utfcpp so that text can be checked, repaired, counted and walked one code point at a time,
 * and converted between UTF-8, UTF-16 and UTF-32. Each checked call runs inside a try block that
 * catches utf8::exception, logs the message through logError with the operation's name as a
 * prefix, and returns a fixed fallback. The string overloads turn the string into a byte range
 * with beginPtr/endPtr and forward to the pointer overloads. The unbounded overloads call
 * utf8::unchecked directly and catch nothing.
 */
#include "engine/core/ofUTF8.h"

#include <iterator>

#include "engine/core/GUI_Log.h"

namespace {

// The log line is the text as the module and nothing after it.
void logError(const std::string& text) { GUI_LogError entry(text); }

}  // namespace

// find_invalid returns the first byte that breaks the encoding, so the log shows the valid prefix
// before it: for "ab\xFFc" it shows "ab".
bool ofUTF8::isValid(const std::string txt) {
    try {
        const auto invalid = utf8::find_invalid(txt.begin(), txt.end());
        if (invalid != txt.end()) {
            logError("ofUTF8::isValid - detected invalid UTF8 - valid part: " +
                     std::string(txt.begin(), invalid));
            return false;
        }
        return true;
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::isValid : ") + error.what());
        return false;
    }
}

// is_valid reports only yes or no, so this log line carries no valid prefix.
bool ofUTF8::isValid(const char* begin, const char* end) {
    try {
        if (!utf8::is_valid(begin, end)) {
            logError("ofUTF8::isValid - detected invalid UTF8");
            return false;
        }
        return true;
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::isValid : ") + error.what());
        return false;
    }
}

// If utfcpp throws, for example when the replacement is itself not a valid code point, the bytes
// written so far are returned. With the default, "a\xFFb" becomes "a", then the UTF-8 form of
// U+FFFD, then "b".
std::string ofUTF8::repair(const std::string txt, std::uint32_t replacement) {
    std::string repaired;
    try {
        if (replacement == kInvalidCodePoint) {
            utf8::replace_invalid(txt.begin(), txt.end(), std::back_inserter(repaired));
        } else {
            utf8::replace_invalid(txt.begin(), txt.end(), std::back_inserter(repaired), replacement);
        }
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::repair : ") + error.what());
    }
    return repaired;
}

// The repaired copy is built first and then assigned over txt, and txt is returned so the call can
// be chained.
std::string& ofUTF8::repairInPlace(std::string& txt, std::uint32_t replacement) {
    txt = repair(txt, replacement);
    return txt;
}

// Nothing is caught here, and input shorter than a BOM gives false.
bool ofUTF8::startsWithBOM(const std::string txt) { return utf8::starts_with_bom(txt.begin(), txt.end()); }

bool ofUTF8::startsWithBOM(const char* begin, const char* end) { return utf8::starts_with_bom(begin, end); }

const char* ofUTF8::beginPtr(const std::string& input) { return input.data(); }

// One past the last byte, so an empty string gives a range where begin equals end.
const char* ofUTF8::endPtr(const std::string& input) { return input.data() + input.length(); }

// Example: "a" followed by a two-byte "é" spans three bytes and counts as 2, while a truncated
// sequence gives -1.
int ofUTF8::distance(const std::string txt) { return distance(beginPtr(txt), endPtr(txt)); }

int ofUTF8::distance(const char* begin, const char* end) {
    try {
        return static_cast<int>(utf8::distance(begin, end));
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::distance : ") + error.what());
        return -1;
    }
}

ofUTF8::Iterator ofUTF8::iterator(const std::string& input) {
    // The utfcpp iterator takes a position plus the bounds of the whole range, and it refuses to
    // step outside those bounds.
    return Iterator(beginPtr(input), beginPtr(input), endPtr(input));
}

ofUTF8::Iterator ofUTF8::begin(const std::string& input) { return iterator(input); }

ofUTF8::Iterator ofUTF8::end(const std::string& input) {
    // The end iterator is built with the same bounds as begin(), so the two can be compared.
    return Iterator(endPtr(input), beginPtr(input), endPtr(input));
}

std::uint32_t ofUTF8::getNext(const char*& iter, const char* end) {
    const char* start = iter;
    try {
        return utf8::next(iter, end);
    } catch (const utf8::exception& error) {
        iter = start;  // a failed step does not move
        logError(std::string("ofUTF8::getNext : ") + error.what());
        // 0xFFFFFFFF lies above U+10FFFF, so no decoded value can be mistaken for this error
        // result.
        return kInvalidCodePoint;
    }
}

std::uint32_t ofUTF8::getPrior(const char*& iter, const char* begin) {
    const char* start = iter;
    try {
        return utf8::prior(iter, begin);
    } catch (const utf8::exception& error) {
        iter = start;  // a failed step does not move
        logError(std::string("ofUTF8::getPrior : ") + error.what());
        return kInvalidCodePoint;
    }
}

const char* ofUTF8::advance(const char*& iter, const char* end, int count) {
    // utfcpp would walk a negative count backwards with end as its bound.
    if (count <= 0) {
        return iter;
    }
    try {
        // Unlike getNext, a failure here does not restore iter.
        utf8::advance(iter, count, end);
        return iter;
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::advance : ") + error.what());
        return nullptr;
    }
}

// iter is passed by value, so getNext moves only the local copy and the caller's pointer stays
// put.
std::uint32_t ofUTF8::get(const char* iter, const char* end) { return getNext(iter, end); }

const char* ofUTF8::next(const char* iter, const char* end) {
    // On failure getNext restores the copy, so the position returned is the one passed in.
    getNext(iter, end);
    return iter;
}

const char* ofUTF8::prior(const char* iter, const char* begin) {
    getPrior(iter, begin);
    return iter;
}

// Only the bound comes from input, so iter must already point into that string.
std::uint32_t ofUTF8::get(const std::string& input, const char* iter) { return getNext(iter, endPtr(input)); }

const char* ofUTF8::next(const std::string& input, const char* iter) { return next(iter, endPtr(input)); }

const char* ofUTF8::prior(const std::string& input, const char* iter) { return prior(iter, beginPtr(input)); }

const char* ofUTF8::advance(const std::string& input, const char* iter, int count) {
    return advance(iter, endPtr(input), count);
}

// No bound and no validation are applied, so reading stops only where the bytes say it should.
std::uint32_t ofUTF8::get(const char* iter) { return utf8::unchecked::next(iter); }

const char* ofUTF8::next(const char* iter) {
    utf8::unchecked::next(iter);
    return iter;
}

const char* ofUTF8::prior(const char* iter) {
    utf8::unchecked::prior(iter);
    return iter;
}

const char* ofUTF8::advance(const char* iter, int count) {
    utf8::unchecked::advance(iter, count);
    return iter;
}

// These two move the caller's own pointer and return the code point that was crossed.
std::uint32_t ofUTF8::getNext(const char*& iter) { return utf8::unchecked::next(iter); }

std::uint32_t ofUTF8::getPrior(const char*& iter) { return utf8::unchecked::prior(iter); }

// ---- ofTextConverter

std::string ofTextConverter::toUTF8(const std::u32string& input) {
    std::string utf8String;
    try {
        // After a failure the result holds the UTF-8 for the units before the bad one.
        utf8::utf32to8(input.begin(), input.end(), std::back_inserter(utf8String));
    } catch (const utf8::exception& error) {
        logError(std::string("ofTextConverter::toUniChar::toUniString : ") + error.what());
    }
    return utf8String;
}

std::string ofTextConverter::toUTF8(const std::u16string& input) {
    std::string utf8String;
    try {
        // An unpaired surrogate makes utf16to8 throw, which leaves only the text converted before
        // it.
        utf8::utf16to8(input.begin(), input.end(), std::back_inserter(utf8String));
    } catch (const utf8::exception& error) {
        logError(std::string("ofTextConverter::toUTF8 : ") + error.what());
    }
    return utf8String;
}

std::string ofTextConverter::toUTF8(const std::uint32_t& codePoint) {
    std::string utf8String;
    try {
        utf8::append(codePoint, std::back_inserter(utf8String));
    } catch (const utf8::exception& error) {
        logError(std::string("ofUTF8::append : ") + error.what());
    }
    return utf8String;
}

std::u32string ofTextConverter::toUTF32(const std::string& input) {
    std::u32string utf32String;
    try {
        // Invalid UTF-8 makes the library throw, and the code points decoded before that point
        // remain in the result.
        utf8::utf8to32(input.begin(), input.end(), std::back_inserter(utf32String));
    } catch (const utf8::exception& error) {
        logError(std::string("ofTextConverter::toUniChar::toUniString : ") + error.what());
    }
    return utf32String;
}

// The conversion runs through UTF-8, so a UTF-16 error still yields the code points before the bad
// unit, and only one error is logged.
std::u32string ofTextConverter::toUTF32(const std::u16string& input) { return toUTF32(toUTF8(input)); }

std::u32string ofTextConverter::toUnicode(const std::string& input) { return toUTF32(input); }

std::u32string ofTextConverter::toUnicode(const std::u16string& input) { return toUTF32(input); }
