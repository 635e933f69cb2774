/*
 * Builds the sanitized copy once in the constructor; every iterator then walks that member's
 * bytes, carrying the range bounds that utf8::iterator needs.
 */
#include "engine/lettering/FTSVGUTF8Iterator.h"

#include <iterator>

namespace FTSVG {

namespace {
constexpr uint32_t kReplacementCharacter = 0xFFFD;
}

UTF8Iterator::UTF8Iterator(const std::string& source) {
    text.reserve(source.size());
    // Invalid sequences become U+FFFD here, so later iteration over text does not throw.
    utf8::replace_invalid(source.begin(), source.end(), std::back_inserter(text), kReplacementCharacter);
}

UTF8Iterator::Iterator UTF8Iterator::begin() const {
    return Iterator(text.begin(), text.begin(), text.end());
}

UTF8Iterator::Iterator UTF8Iterator::end() const { return Iterator(text.end(), text.begin(), text.end()); }

UTF8Iterator::ReverseIterator UTF8Iterator::rbegin() const {
    return ReverseIterator(text.rbegin(), text.rbegin(), text.rend());
}

UTF8Iterator::ReverseIterator UTF8Iterator::rend() const {
    return ReverseIterator(text.rend(), text.rbegin(), text.rend());
}

}  // namespace FTSVG
