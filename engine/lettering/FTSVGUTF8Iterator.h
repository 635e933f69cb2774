#pragma once
// FTSVG::UTF8Iterator: walks the code points of a UTF-8 text after every
// invalid byte sequence has been replaced by U+FFFD, so that text typed or
// loaded from anywhere can be iterated without an exception.
//
//   FTSVG::UTF8Iterator it(text);
//   for (uint32_t cp : it) ...
//
// The iterator object must outlive the iterators taken from it.

#include <utf8.h>

#include <cstdint>
#include <string>

namespace FTSVG {

class UTF8Iterator {
public:
    using Iterator = utf8::iterator<std::string::const_iterator>;
    using ReverseIterator = utf8::iterator<std::string::const_reverse_iterator>;

    explicit UTF8Iterator(const std::string& text);
    ~UTF8Iterator() = default;

    Iterator begin() const;
    Iterator end() const;
    // Over the bytes from the last to the first: right only for text of
    // single-byte characters.
    ReverseIterator rbegin() const;
    ReverseIterator rend() const;

    std::string text;  // the sanitized copy
};

}  // namespace FTSVG
