#pragma once
// potrace's bitmap, built here: Debian's libpotrace exports only the
// potrace_* calls, not its bitmap helpers. Line y is picture row y; within a
// line the leftmost pixel of each word is its top bit. Sizes are size_t.
#include <potracelib.h>

#include <cstddef>
#include <vector>

class PotraceBitmap {
public:
    // A cleared bitmap; false (after a log line) when the size is refused or
    // memory runs out.
    bool create(int width, int height);
    void set(int x, int y) { words[wordIndex(x, y)] |= topBit >> (x % kWordBits); }
    bool get(int x, int y) const { return (words[wordIndex(x, y)] & (topBit >> (x % kWordBits))) != 0; }
    const potrace_bitmap_t* bitmap() const { return &header; }

private:
    static constexpr int kWordBits = static_cast<int>(sizeof(potrace_word) * 8);
    static constexpr potrace_word topBit = potrace_word(1) << (kWordBits - 1);

    size_t wordIndex(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(header.dy) + static_cast<size_t>(x / kWordBits);
    }

    std::vector<potrace_word> words;
    potrace_bitmap_t header{};
};
