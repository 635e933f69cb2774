#include "PES/PESThreadRaster.h"

#include <algorithm>
#include <cmath>

#include "PES/PESData.h"

namespace {

constexpr int kShadeSteps = 16;        // shades across one strip
constexpr float kLightStrength = 0.5f; // the light map lies over the strip at half strength
constexpr float kLeftwardGrowth = 0.5f; // design units a leftward strip grows by
constexpr float kPi = 3.14159265f;
// Pixels added to each side of a strip: fill rows spaced exactly one thread
// apart would otherwise leave a hairline between them where pixel centres
// fall on the boundary.
constexpr float kSeamCover = 0.25f;
// The ends of a stitch, where the needle enters: the last sixteenth of its
// length at each end lets 40 % of the cloth or thread below show through.
constexpr float kEndFadeShare = 1.0f / 16;
constexpr float kEndThinning = 0.4f;

// How bright the thread is at v (0 upper edge .. 1 lower edge): a round
// thread lit from above, as the stitch picture draws it.
float threadShade(float v) {
    const float across = std::sin(kPi * v);
    const float shade = 1.0f - 0.45f * v;
    return std::min(1.0f, std::max(0.0f, shade * (0.55f + 0.45f * across)));
}

// The light band along the upper third of a twisted thread.
float threadLight(float v) {
    const float d = (v - 0.3f) / 0.15f;
    return std::exp(-d * d);
}

uint32_t argb(float r, float g, float b) {
    auto channel = [](float c) { return static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, c)) + 0.5f); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The opaque pixel c laid over p with `cover` (0..1) of its strength.
uint32_t blendOver(uint32_t p, uint32_t c, float cover) {
    const float below = ((p >> 24) / 255.0f) * (1 - cover);
    const float alpha = cover + below;
    auto mix = [&](int shift) {
        const float a = (c >> shift) & 0xFF, b = (p >> shift) & 0xFF;
        return static_cast<uint32_t>((a * cover + b * below) / alpha + 0.5f) << shift;
    };
    return static_cast<uint32_t>(alpha * 255 + 0.5f) << 24 | mix(16) | mix(8) | mix(0);
}

// The shades of one block's colour across a strip, upper edge first.
void makeShades(const SDL_Color& c, const PES_ThreadRasterStyle& style, uint32_t (&shades)[kShadeSteps]) {
    for (int k = 0; k < kShadeSteps; ++k) {
        if (!style.shaded) {
            shades[k] = argb(c.r, c.g, c.b);
            continue;
        }
        const float v = (k + 0.5f) / kShadeSteps;
        const float grey = threadShade(v);
        float r = c.r * grey, g = c.g * grey, b = c.b * grey;
        if (style.lit) {
            const float a = kLightStrength * threadLight(v);
            r += (255 - r) * a;
            g += (255 - g) * a;
            b += (255 - b) * a;
        }
        shades[k] = argb(r, g, b);
    }
}

// Whole-number floor and ceiling without a library call (pictures are far
// smaller than the int range; values beyond it are clamped first).
int floorToInt(float v) {
    v = std::min(std::max(v, -1e9f), 1e9f);
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}
int ceilToInt(float v) {
    v = std::min(std::max(v, -1e9f), 1e9f);
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}

// The pixel centres x + 0.5 whose value a * (x + 0.5 - cx) + b lies within
// [-h, h]: narrows [first, last]; false when none is left.
bool narrowSpan(float a, float b, float h, float cx, int& first, int& last) {
    if (std::fabs(a) < 1e-6f) return std::fabs(b) <= h;
    float lo = (-h - b) / a, hi = (h - b) / a;
    if (lo > hi) std::swap(lo, hi);
    first = std::max(first, ceilToInt(lo + cx - 0.5f));
    last = std::min(last, floorToInt(hi + cx - 0.5f));
    return first <= last;
}

class StripFiller {
public:
    explicit StripFiller(PES_ThreadPicture& picture) : picture(picture) {}

    // A strip of half length hl and half width hw (pixels) centred on (cx, cy)
    // along the unit vector (ux, uy); (nx, ny) points to its lower edge.
    // The last `fade` pixels at each end are laid over what lies below.
    void fill(float cx, float cy, float ux, float uy, float nx, float ny, float hl, float hw, float fade,
              const uint32_t (&shades)[kShadeSteps]) {
        const float ey = std::fabs(uy) * hl + std::fabs(ny) * hw;
        const int y0 = std::max(0, ceilToInt(cy - ey - 0.5f));
        const int y1 = std::min(picture.height - 1, floorToInt(cy + ey - 0.5f));
        const float toShade = kShadeSteps / (2 * hw);
        for (int y = y0; y <= y1; ++y) {
            const float dy = y + 0.5f - cy;
            int first = 0, last = picture.width - 1;
            if (!narrowSpan(ux, uy * dy, hl, cx, first, last)) continue;
            if (!narrowSpan(nx, ny * dy, hw, cx, first, last)) continue;
            uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            // The middle of the span, away from the stitch's ends, is plain
            // thread; only the ends are laid over what lies below.
            int innerFirst = first, innerLast = last;
            if (fade <= 0 || !narrowSpan(ux, uy * dy, hl - fade, cx, innerFirst, innerLast)) {
                innerFirst = last + 1;
                innerLast = last;
            }
            if (fade <= 0) innerFirst = first;
            auto shadeAt = [&](int x) {
                const int k = static_cast<int>(((x + 0.5f - cx) * nx + ny * dy + hw) * toShade);
                return shades[std::min(std::max(k, 0), kShadeSteps - 1)];
            };
            for (int x = first; x < innerFirst; ++x) blendEnd(row[x], shadeAt(x));
            // Fixed point, 16 fraction bits, for the shade index across the strip.
            const float scaled = toShade * 65536.0f;
            int32_t index = static_cast<int32_t>(((innerFirst + 0.5f - cx) * nx + ny * dy + hw) * scaled);
            const int32_t step = static_cast<int32_t>(nx * scaled);
            // In runs of one shade: along a strip that lies near a row the
            // shade changes only every few pixels, if at all.
            for (int x = innerFirst; x <= innerLast;) {
                const int k = std::min(std::max(index >> 16, 0), kShadeSteps - 1);
                int run = innerLast - x + 1;
                if (step > 0 && k == index >> 16) {
                    run = std::min(run, static_cast<int>((((k + 1) << 16) - index + step - 1) / step));
                } else if (step < 0 && k == index >> 16) {
                    run = std::min(run, static_cast<int>((index - (k << 16)) / -step + 1));
                } else if (step != 0) {
                    run = 1;
                }
                run = std::max(run, 1);
                std::fill_n(row + x, run, shades[k]);
                x += run;
                index += step * run;
            }
            for (int x = std::max(innerLast + 1, innerFirst); x <= last; ++x) {
                blendEnd(row[x], shadeAt(x));
            }
        }
    }

    void dot(float cx, float cy, float radius, uint32_t colour) {
        const float r = std::max(radius, 0.5f);
        const int y0 = std::max(0, ceilToInt(cy - r - 0.5f));
        const int y1 = std::min(picture.height - 1, floorToInt(cy + r - 0.5f));
        for (int y = y0; y <= y1; ++y) {
            const float dy = y + 0.5f - cy;
            const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            const int x0 = std::max(0, ceilToInt(cx - half - 0.5f));
            const int x1 = std::min(picture.width - 1, floorToInt(cx + half - 0.5f));
            uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            for (int x = x0; x <= x1; ++x) row[x] = colour;
        }
    }

private:
    // Where the needle enters, the thread thins and lets what lies below
    // show through.
    static void blendEnd(uint32_t& pixel, uint32_t shade) {
        if ((pixel >> 24) != 0xFF) {
            pixel = blendOver(pixel, shade, 1 - kEndThinning);
            return;
        }
        // Over opaque thread: a whole-number mix, the common case.
        constexpr uint32_t kCover = static_cast<uint32_t>((1 - kEndThinning) * 256);
        const uint32_t redBlue = ((shade & 0xFF00FF) * kCover + (pixel & 0xFF00FF) * (256 - kCover)) >> 8;
        const uint32_t green = ((shade & 0xFF00) * kCover + (pixel & 0xFF00) * (256 - kCover)) >> 8;
        pixel = 0xFF000000u | (redBlue & 0xFF00FF) | (green & 0xFF00);
    }

    PES_ThreadPicture& picture;
};

}  // namespace

bool PES_SkipStitchPair(const Stitch& cur) { return cur.jump && cur.type != 0; }

void PES_ThreadPicture::reset(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    pixels.assign(static_cast<size_t>(width) * height, 0u);
}

void PES_RasteriseThreads(const PESData& object, const PES_ThreadRasterStyle& style, PES_ThreadPicture& picture) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0u);
    if (picture.width <= 0 || picture.height <= 0) return;
    StripFiller filler(picture);
    const float s = style.scale;
    // Never thinner than a pixel, so a small picture still shows every stitch.
    const float halfWidth = std::max(0.5f, style.thickness * s / 2 + kSeamCover);
    uint32_t shades[kShadeSteps];
    for (size_t b = 0; b < object.blocks.size(); ++b) {
        const StitchBlock& block = object.blocks[b];
        makeShades(block.color, style, shades);
        const std::vector<Stitch>& stitches = block.stitches;
        for (size_t i = 1; i < stitches.size(); ++i) {
            const Stitch& cur = stitches[i];
            if (PES_SkipStitchPair(cur)) continue;
            const Stitch& prev = stitches[i - 1];
            float dx = static_cast<float>(cur.x - prev.x);
            float dy = static_cast<float>(cur.y - prev.y);
            float cx = (prev.x + cur.x) / 2.0f + style.originX;
            const float cy = (prev.y + cur.y) / 2.0f + style.originY;
            float length = std::sqrt(dx * dx + dy * dy);
            const bool leftward = dx < 0;
            if (leftward && style.widenLeftward) {
                // The renderer's strip moves right by the growth and grows
                // by it: its middle moves right by one and a half times it.
                length += kLeftwardGrowth;
                cx += kLeftwardGrowth * 1.5f;
            }
            float ux = 1, uy = 0;
            if (length > 1e-6f) {
                ux = dx / length;
                uy = dy / length;
            }
            float nx = -uy, ny = ux;
            if (leftward && style.mirrorLeftward) {
                nx = -nx;
                ny = -ny;
            }
            // Never shorter than a pixel either.
            const float halfLength = std::max(0.5f, length * s / 2 + kSeamCover);
            const float fade = style.shaded ? 2 * halfLength * kEndFadeShare : 0;
            filler.fill(cx * s, cy * s, ux, uy, nx, ny, halfLength, halfWidth, fade, shades);
        }
        if (b == 0 && style.needleRadius > 0) {
            const uint32_t colour = argb(block.color.r, block.color.g, block.color.b);
            for (size_t i = 1; i < stitches.size(); ++i) {
                if (PES_SkipStitchPair(stitches[i])) continue;
                filler.dot((stitches[i].x + style.originX) * s, (stitches[i].y + style.originY) * s,
                           style.needleRadius * s, colour);
            }
        }
    }
}
