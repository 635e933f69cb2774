#pragma once
// One three-byte DST record's move, decoded from the bits as the format
// defines them (balanced ternary: 1, 3, 9, 27 and 81 units each way), apart
// from the program's own reader, so a test can check what a writer wrote.
#include <cstdint>

namespace dst_record {

// The record's displacement in 0.1 mm, y upwards as the machine counts it.
inline void move(uint8_t b0, uint8_t b1, uint8_t b2, int64_t& dx, int64_t& dy) {
    auto bit = [](uint8_t b, int n, int w) { return (b & (1 << n)) ? w : 0; };
    dx = bit(b0, 0, 1) - bit(b0, 1, 1) + bit(b0, 2, 9) - bit(b0, 3, 9) + bit(b1, 0, 3) - bit(b1, 1, 3) +
         bit(b1, 2, 27) - bit(b1, 3, 27) + bit(b2, 2, 81) - bit(b2, 3, 81);
    dy = bit(b0, 7, 1) - bit(b0, 6, 1) + bit(b0, 5, 9) - bit(b0, 4, 9) + bit(b1, 7, 3) - bit(b1, 6, 3) +
         bit(b1, 5, 27) - bit(b1, 4, 27) + bit(b2, 5, 81) - bit(b2, 4, 81);
}

}  // namespace dst_record
