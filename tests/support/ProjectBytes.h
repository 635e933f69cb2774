#pragma once
// Project files and pictures as bytes a test hands the program, built
// without the program's writers: what a hostile file may declare (sides of
// any size, layers each within its own limits) need not be anything the
// editor would write. Shared by the converter's and the window's tests.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace project_bytes {

// One layer of a project: its key lines and, when not empty, its payload.
struct Layer {
    std::string keys;
    std::string payload;
};

// A whole project of the given layers: its data line and end mark follow
// the key lines even when no layer has a payload (scalable text rebuilt
// from its font needs none).
inline std::string project(const std::vector<Layer>& layers) {
    std::string text = "#OXPJ\nnumLayer=" + std::to_string(layers.size()) + "\n\n";
    std::string payloads;
    for (size_t i = 0; i < layers.size(); ++i) {
        text += "LayerId=" + std::to_string(i) + "\n" + layers[i].keys;
        if (!layers[i].payload.empty()) text += "byteLength=" + std::to_string(layers[i].payload.size()) + "\n";
        text += "\n";
        payloads += layers[i].payload;
    }
    return text + "[VORNDATA]\n" + payloads + "\xFF\xFF\xFF\xFF";
}

inline std::vector<Layer> repeated(const Layer& layer, int count) { return std::vector<Layer>(count, layer); }

inline std::string bigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<uint32_t>(data.size())) + typed + bigEndian(static_cast<uint32_t>(crc));
}

// An RGBA PNG of the declared size whose rows are all transparent; with
// rows false only the first row's data follows, compressed (the header
// still declares the whole picture: a few hundred bytes can declare
// gigabytes).
inline std::string png(uint32_t width, uint32_t height, bool rows) {
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string raw((static_cast<size_t>(width) * 4 + 1) * (rows ? height : 1), '\0');
    std::string packed(compressBound(raw.size()), '\0');
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             raw.size());
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

// The start of a BMP file of the declared size (32 bits a pixel, its info
// header), with one row of pixels: a decoder would allocate the rest.
inline std::string bmp(uint32_t width, uint32_t height) {
    auto littleEndian = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    constexpr uint32_t kHeaders = 14 + 40;
    const std::string pixels(static_cast<size_t>(width) * 4, '\0');
    return "BM" + littleEndian(kHeaders + static_cast<uint32_t>(pixels.size())) + littleEndian(0) +
           littleEndian(kHeaders) + littleEndian(40) + littleEndian(width) + littleEndian(height) +
           std::string("\x01\x00\x20\x00", 4) + std::string(24, '\0') + pixels;
}

}  // namespace project_bytes
