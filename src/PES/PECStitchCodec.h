#pragma once
// The PEC stitch encoding, one record at a time: relative moves, x before
// y; a short coordinate is one byte (7-bit two's complement, bit 7 clear),
// a long one two bytes (0x80 + flags + bits 11..8, then bits 7..0);
// FE B0 xx changes colour; FF 00 ends the stream.
//
// Reading is bounds-checked: a record that does not fit in the bytes left
// comes back as Truncated and nothing past the end is read.

#include "wkBuffer.h"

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

// The record that starts at offset; offset at or past size reads as Truncated.
PECRecord PEC_readRecord(const uint8_t* bytes, size_t size, size_t offset);

// Value of a short coordinate byte (-64..63).
int PEC_shortValue(uint8_t byte);
// Value of a long coordinate (-2048..2047).
int PEC_longValue(uint8_t first, uint8_t second);

// The two bytes of a long coordinate; the value wraps to 12 bits.
void PEC_longBytes(int value, uint8_t flags, uint8_t out[2]);
// The byte of a short coordinate; the value wraps to 7 bits.
uint8_t PEC_shortByte(int value);

void PEC_appendLong(wkBuffer& buf, int value, uint8_t flags);

// View of a wkBuffer's bytes as unsigned.
inline const uint8_t* PEC_bytes(const wkBuffer& b) { return reinterpret_cast<const uint8_t*>(b.getData()); }
inline uint8_t* PEC_bytes(wkBuffer& b) { return reinterpret_cast<uint8_t*>(b.getData()); }
