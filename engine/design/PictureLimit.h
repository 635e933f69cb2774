#pragma once
// The largest picture a picture layer takes. A picture is held decoded as
// four bytes a pixel, once as pixels and once as a texture: at 8192 pixels a
// side that is half a gigabyte, while a header of a few bytes can declare
// 60000 x 60000 (14 GB). One pixel is a design unit (0.1 mm): 8192 pixels
// are 82 cm, beyond every hoop. The size is read from the header and checked
// before anything is decoded.
#include <cstddef>
#include <cstdint>

constexpr uint32_t kPictureSideLimit = 8192;  // pixels

// The width and height that PNG bytes declare in their header; false when
// the bytes do not begin with a PNG signature and header chunk.
bool PES_PNGSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height);

// The width and height that PNG, JPEG, GIF or BMP bytes declare in their
// header; false when the bytes begin as none of these (or are cut short of
// the size).
bool PES_PictureSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height);

// True when width and height are both within kPictureSideLimit.
inline bool PES_PictureSizeWithinLimit(uint32_t width, uint32_t height) {
    return width <= kPictureSideLimit && height <= kPictureSideLimit;
}
