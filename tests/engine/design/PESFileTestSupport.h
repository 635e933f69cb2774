#pragma once
// Designs and byte helpers shared by the PES file tests.

#include "engine/core/wkBuffer.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PESData.h"
#include "engine/design/TrimAtLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace pes_test {

// One colour block: palette index and stitches.
struct BlockSpec {
    int palette;
    std::vector<Stitch> stitches;
};

inline Stitch plain(int x, int y) { return Stitch(x, y, false); }
inline Stitch jumpTo(int x, int y) { return Stitch(x, y, true); }
inline Stitch trimTo(int x, int y) {
    Stitch s(x, y, true);
    s.type = StitchTrim;
    return s;
}
// A lead-in stitch as some generators make it: jump flag, type 0.
inline Stitch leadIn(int x, int y) {
    Stitch s(x, y, true);
    s.type = StitchNormal;
    return s;
}

inline PESData makeDesign(const std::vector<BlockSpec>& blocks) {
    PESData d;
    d.parameter.setType(PESData::ObjectStitch);
    for (const BlockSpec& wanted : blocks) {
        StitchBlock b;
        b.setColorFromIndex(wanted.palette);
        b.stitches = wanted.stitches;
        d.addStitchBlock(b);
    }
    d.recalculate();
    return d;
}

inline std::vector<uint8_t> bytesOf(const wkBuffer& b) {
    const uint8_t* p = PEC_bytes(b);
    return std::vector<uint8_t>(p, p + b.size());
}

inline std::vector<uint8_t> slice(const wkBuffer& b, size_t from, size_t count) {
    const std::vector<uint8_t> all = bytesOf(b);
    if (from >= all.size()) return {};
    return std::vector<uint8_t>(all.begin() + long(from),
                                all.begin() + long(std::min(all.size(), from + count)));
}

inline int u16(const wkBuffer& b, size_t at) {
    const uint8_t* p = PEC_bytes(b) + at;
    return p[0] | (p[1] << 8);
}
inline int s16(const wkBuffer& b, size_t at) { return int16_t(uint16_t(u16(b, at))); }
inline uint32_t u32(const wkBuffer& b, size_t at) {
    return uint32_t(u16(b, at)) | (uint32_t(u16(b, at + 2)) << 16);
}
inline float f32(const wkBuffer& b, size_t at) {
    float v;
    const uint32_t bits = u32(b, at);
    static_assert(sizeof v == sizeof bits, "float32");
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Sets the trim length for one test and restores it.
class TrimLength {
public:
    explicit TrimLength(int millimetres) : saved(_trimAtLength) { _trimAtLength = millimetres; }
    ~TrimLength() { _trimAtLength = saved; }

private:
    int saved;
};

// Sets the hoop size for one test and restores the default 100 x 100.
class HoopSize {
public:
    HoopSize(int w, int h) { PESData::setHoopSize(w, h); }
    ~HoopSize() { PESData::setHoopSize(100, 100); }
};

// Every stitch of every block, with its block's palette index.
struct FlatStitch {
    int x, y, type;
    bool jump;
    int palette;
    bool operator==(const FlatStitch& o) const {
        return x == o.x && y == o.y && type == o.type && jump == o.jump && palette == o.palette;
    }
};
inline std::vector<FlatStitch> flatten(const PESData& d) {
    std::vector<FlatStitch> out;
    for (const StitchBlock& b : d.blocks)
        for (const Stitch& s : b.stitches) out.push_back({s.x, s.y, s.type, s.jump, b.colorIndex});
    return out;
}

}  // namespace pes_test
