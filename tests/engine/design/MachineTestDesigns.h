#pragma once
// Small designs and byte helpers shared by the machine-format writer tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/PESData.h"

namespace machine_test {

// A design whose block i holds the given stitches in palette colour colors[i]
// (or i + 1), recalculated.
inline PESData makeDesign(const std::vector<std::vector<Stitch>>& blocks, std::vector<int> colors = {}) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    for (size_t i = 0; i < blocks.size(); ++i) {
        StitchBlock block;
        block.setColorFromIndex(i < colors.size() ? colors[i] : static_cast<int>(i) + 1);
        block.stitches = blocks[i];
        design.addStitchBlock(block);
    }
    design.recalculate();
    return design;
}

inline Stitch at(int x, int y, int type = StitchNormal, bool jump = false) {
    Stitch s(x, y, jump);
    s.type = static_cast<uint8_t>(type);
    return s;
}

inline std::vector<uint8_t> bytesOf(const wkBuffer& buffer) {
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.getData());
    return std::vector<uint8_t>(data, data + buffer.size());
}

inline std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + from, bytes.begin() + from + count);
}

inline uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

inline int16_t s16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// An absolute needle position read back from a record stream.
struct Point {
    int x;
    int y;
    bool sewn;
    bool operator==(const Point& o) const { return x == o.x && y == o.y && sewn == o.sewn; }
};

}  // namespace machine_test
