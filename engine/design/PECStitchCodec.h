#pragma once
// The PEC stitch encoding, one record at a time: relative moves, x before
// y; a short coordinate is one byte (7-bit two's complement, bit 7 clear),
// a long one two bytes (0x80 + flags + bits 11..8, then bits 7..0);
// FE B0 xx changes colour; FF 00 ends the stream.
//
// Reading is bounds-checked: a record that does not fit in the bytes left
// comes back as Truncated and nothing past the end is read.

#include "engine/core/wkBuffer.h"

#include <cstddef>
#include <cstdint>

constexpr uint8_t kPecLongFlag = 0x80;  // first byte of a long coordinate
constexpr uint8_t kPecLongTrimFlag = 0x20;
constexpr uint8_t kPecLongJumpFlag = 0x10;
constexpr uint8_t kPecLongFlagBits = 0x70;     // every flag bit of a long coordinate
constexpr uint8_t kPecEndMark = 0xFF;          // FF 00
constexpr uint8_t kPecColorChangeMark = 0xFE;  // FE B0 xx
constexpr uint8_t kPecColorChangeSecond = 0xB0;
constexpr int kPecLongMin = -2048;  // 12-bit two's complement
constexpr int kPecLongMax = 2047;
constexpr int kPecShortMin = -63;  // what the writer puts in one byte
constexpr int kPecShortMax = 62;
constexpr int kPecMoveLimit = 2048;  // longer moves are split

struct PECRecord {
    enum Kind { Move, ColorChange, End, Truncated };
    Kind kind = Truncated;
    size_t offset = 0;  // first byte of the record
    size_t length = 0;  // bytes of the record (what was available for Truncated)
    int dx = 0, dy = 0;
    bool longX = false, longY = false;
    uint8_t flagsX = 0, flagsY = 0;  // bits 0x70 of the long first bytes

    bool isLong() const { return longX || longY; }
    bool isLongInBoth() const { return longX && longY; }
    bool hasJumpOrTrimFlag() const {
        return ((flagsX | flagsY) & (kPecLongTrimFlag | kPecLongJumpFlag)) != 0;
    }
};

constexpr int kPecLongValueBits = 0x0FFF;  // 12 bits
constexpr int kPecLongSignBit = 0x0800;
constexpr int kPecLongRange = 4096;
constexpr int kPecShortValueBits = 0x7F;
constexpr int kPecShortSignThreshold = 0x3F;  // above: negative
constexpr int kPecShortRange = 128;

// The two bytes of a long coordinate; the value wraps to 12 bits.
inline void PEC_longBytes(int value, uint8_t flags, uint8_t out[2]) {
    const int v = value & kPecLongValueBits;
    out[0] = static_cast<uint8_t>(kPecLongFlag | (flags & kPecLongFlagBits) | (v >> 8));
    out[1] = static_cast<uint8_t>(v & 0xFF);
}

// The byte of a short coordinate; the value wraps to 7 bits.
inline uint8_t PEC_shortByte(int value) { return static_cast<uint8_t>(value & kPecShortValueBits); }

// Value of a short coordinate byte (-64..63).
inline int PEC_shortValue(uint8_t byte) {
    const int v = byte & kPecShortValueBits;
    return v > kPecShortSignThreshold ? v - kPecShortRange : v;
}

// Value of a long coordinate (-2048..2047).
inline int PEC_longValue(uint8_t first, uint8_t second) {
    const int v = ((first & 0x0F) << 8) | second;
    return (v & kPecLongSignBit) ? v - kPecLongRange : v;
}

// Reads one coordinate at offset; false when its bytes are not all there.
inline bool PEC_readCoordinate(const uint8_t* bytes, size_t size, size_t& offset, int& value, bool& isLong,
                               uint8_t& flags) {
    if (offset >= size) return false;
    const uint8_t first = bytes[offset];
    if (first & kPecLongFlag) {
        if (offset + 1 >= size) return false;
        value = PEC_longValue(first, bytes[offset + 1]);
        isLong = true;
        flags = first & kPecLongFlagBits;
        offset += 2;
    } else {
        value = PEC_shortValue(first);
        isLong = false;
        flags = 0;
        offset += 1;
    }
    return true;
}

// The record that starts at offset; offset at or past size reads as
// Truncated. Inline: a file holds a record for every stitch.
inline PECRecord PEC_readRecord(const uint8_t* bytes, size_t size, size_t offset) {
    PECRecord r;
    r.offset = offset;
    if (offset >= size) return r;
    const size_t left = size - offset;
    const uint8_t b1 = bytes[offset];
    const uint8_t b2 = left >= 2 ? bytes[offset + 1] : 0;
    if (b1 == kPecEndMark && (left < 2 || b2 == 0x00)) {
        // A lone FF as the very last byte still ends the stream.
        r.kind = PECRecord::End;
        r.length = left >= 2 ? 2 : 1;
        return r;
    }
    if (b1 == kPecColorChangeMark && left >= 2 && b2 == kPecColorChangeSecond) {
        r.length = left >= 3 ? 3 : left;
        r.kind = left >= 3 ? PECRecord::ColorChange : PECRecord::Truncated;
        return r;
    }
    size_t pos = offset;
    if (!PEC_readCoordinate(bytes, size, pos, r.dx, r.longX, r.flagsX) ||
        !PEC_readCoordinate(bytes, size, pos, r.dy, r.longY, r.flagsY)) {
        r.length = left;
        return r;
    }
    r.kind = PECRecord::Move;
    r.length = pos - offset;
    return r;
}

void PEC_appendLong(wkBuffer& buf, int value, uint8_t flags);

// View of a wkBuffer's bytes as unsigned.
inline const uint8_t* PEC_bytes(const wkBuffer& b) { return reinterpret_cast<const uint8_t*>(b.getData()); }
inline uint8_t* PEC_bytes(wkBuffer& b) { return reinterpret_cast<uint8_t*>(b.getData()); }
