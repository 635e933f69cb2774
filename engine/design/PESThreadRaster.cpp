#include "engine/design/PESThreadRaster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/design/PESCoverage.h"
#include "engine/design/PESData.h"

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

// The offsets X - cx at which a * (X - cx) + b * dy lies within [-h, h],
// row by row (dy the row's offset from the centre): an interval that moves
// by a fixed slope per row, or, for a band along the rows, all or nothing.
class Band {
public:
    Band(float a, float b, float h) : flat(std::fabs(a) < 1e-6f), b(b), h(h) {
        if (flat) return;
        lo = std::min(-h / a, h / a);
        hi = std::max(-h / a, h / a);
        slope = -b / a;
    }
    // Narrows [from, to] to the band on row dy; false when the row misses it.
    bool narrow(float dy, float& from, float& to) const {
        if (flat) return std::fabs(b * dy) <= h;
        from = std::max(from, lo + slope * dy);
        to = std::min(to, hi + slope * dy);
        return from <= to;
    }

private:
    bool flat;
    float b, h;
    float lo = 0, hi = 0, slope = 0;
};

// Stitches are drawn from the last sewn to the first, each beneath what is
// already there: a pixel that has become opaque is never touched again, and
// a strip over opaque pixels only is passed by whole, so a dense design costs
// about its picture's pixels, not every stitch's area or length.
// Pixels hold colour premultiplied by coverage while drawing (exact for the
// opaque ones); `finish` turns the partly covered ones back.
class StripFiller {
public:
    // Draws into picture, its scratch memory holding the filler's records.
    explicit StripFiller(PES_ThreadPicture& picture)
        : picture(picture), rowLength(static_cast<size_t>(picture.width) + 1) {
        const size_t rows = static_cast<size_t>(picture.height);
        picture.scratch.assign(rowLength * rows + 2 * rows + 1, 0u);
        skips = picture.scratch.data();
        coveredInRow = skips + rowLength * rows;
        rowSkips = coveredInRow + rows;
        picture.coverage.reset(picture.width, picture.height);
    }

    // Whether a strip over the pixels whose centres lie inside quad could
    // still change one.
    bool shows(const PES_Quad& quad) const { return picture.coverage.showsInside(quad); }

    // A strip of half length hl and half width hw (pixels) centred on (cx, cy)
    // along the unit vector (ux, uy); (nx, ny) points to its lower edge.
    // The last `fade` pixels at each end let what lies below show through.
    void fill(float cx, float cy, float ux, float uy, float nx, float ny, float hl, float hw, float fade,
              const uint32_t (&shades)[kShadeSteps]) {
        const float ey = std::fabs(uy) * hl + std::fabs(ny) * hw;
        const int y0 = std::max(0, ceilToInt(cy - ey - 0.5f));
        const int y1 = std::min(picture.height - 1, floorToInt(cy + ey - 0.5f));
        if (y0 > y1) return;
        const float toShade = kShadeSteps / (2 * hw);
        const Band along(ux, uy, hl), across(nx, ny, hw), middle(ux, uy, hl - fade);
        // Fixed point, 16 fraction bits, for the shade index across the strip.
        const float scaled = toShade * 65536.0f;
        const int32_t step = static_cast<int32_t>(nx * scaled);
        const float left = cx - 0.5f;  // pixel x whose centre lies on the strip's middle
        for (int y = uncovered(rowSkips, y0); y <= y1; y = uncovered(rowSkips, y + 1)) {
            const float dy = y + 0.5f - cy;
            float from = -1e9f, to = 1e9f;
            if (!along.narrow(dy, from, to) || !across.narrow(dy, from, to)) continue;
            const int first = std::max(0, ceilToInt(from + left));
            const int last = std::min(picture.width - 1, floorToInt(to + left));
            if (first > last) continue;
            uint32_t* skip = skips + static_cast<size_t>(y) * rowLength;
            int x = uncovered(skip, first);
            if (x > last) continue;
            uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            // The middle of the span, away from the stitch's ends, is plain
            // thread; only the ends let what lies below show through.
            int innerFirst = first, innerLast = last;
            if (fade > 0) {
                float innerFrom = from, innerTo = to;
                if (middle.narrow(dy, innerFrom, innerTo)) {
                    innerFirst = std::max(first, ceilToInt(innerFrom + left));
                    innerLast = std::min(last, floorToInt(innerTo + left));
                } else {
                    innerFirst = last + 1;
                }
            }
            const int64_t atFirst = static_cast<int64_t>(((first + 0.5f - cx) * nx + ny * dy + hw) * scaled);
            for (; x <= last; x = uncovered(skip, x + 1)) {
                const int64_t index = (atFirst + static_cast<int64_t>(step) * (x - first)) >> 16;
                const int k = static_cast<int>(std::min<int64_t>(std::max<int64_t>(index, 0), kShadeSteps - 1));
                if (x >= innerFirst && x <= innerLast) {
                    layBelow(row[x], shades[k]);
                    cover(skip, x, y);
                } else if (layEndBelow(row[x], shades[k])) {
                    cover(skip, x, y);
                }
            }
        }
    }

    void dot(float cx, float cy, float radius, uint32_t colour) {
        const float r = std::max(radius, 0.5f);
        const int y0 = std::max(0, ceilToInt(cy - r - 0.5f));
        const int y1 = std::min(picture.height - 1, floorToInt(cy + r - 0.5f));
        for (int y = uncovered(rowSkips, y0); y <= y1; y = uncovered(rowSkips, y + 1)) {
            const float dy = y + 0.5f - cy;
            const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            const int x0 = std::max(0, ceilToInt(cx - half - 0.5f));
            const int x1 = std::min(picture.width - 1, floorToInt(cx + half - 0.5f));
            uint32_t* skip = skips + static_cast<size_t>(y) * rowLength;
            uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            for (int x = uncovered(skip, x0); x <= x1; x = uncovered(skip, x + 1)) {
                layBelow(row[x], colour);
                cover(skip, x, y);
            }
        }
    }

    // Whether any of rows y0..y1 has a pixel that is not opaque.
    bool rowsOpen(int y0, int y1) { return uncovered(rowSkips, y0) <= y1; }

    // Partly covered pixels from premultiplied back to plain colour.
    void finish() {
        for (uint32_t& pixel : picture.pixels) {
            const uint32_t a = pixel >> 24;
            if (a == 0 || a == 255) continue;
            auto plain = [&](int shift) { return std::min(255u, (((pixel >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
            pixel = a << 24 | plain(16) | plain(8) | plain(0);
        }
    }

private:
    // The first pixel at or after x on the row that is not yet opaque. Each
    // row keeps, per pixel, how far to jump to reach a later candidate (0: not
    // opaque); the walked jumps are shortened to point straight at the
    // answer. The entry past the row's end is never covered.
    static int uncovered(uint32_t* skip, int x) {
        int end = x;
        while (skip[end] != 0) end += static_cast<int>(skip[end]);
        while (x != end) {
            const int next = x + static_cast<int>(skip[x]);
            skip[x] = static_cast<uint32_t>(end - x);
            x = next;
        }
        return end;
    }

    // Pixel x of row y is opaque: later strips pass it by, and the whole
    // row once all of it is.
    void cover(uint32_t* skip, int x, int y) {
        skip[x] = 1;
        picture.coverage.cover(x, y);
        if (++coveredInRow[y] == static_cast<uint32_t>(picture.width)) rowSkips[y] = 1;
    }

    // Opaque thread beneath the pixel: it becomes opaque.
    static void layBelow(uint32_t& pixel, uint32_t shade) {
        const uint32_t rest = 255 - (pixel >> 24);
        if (rest == 255) {
            pixel = shade;
            return;
        }
        auto add = [&](int shift) {
            return ((((shade >> shift) & 0xFF) * rest + 127) / 255 + ((pixel >> shift) & 0xFF)) << shift;
        };
        pixel = 0xFF000000u | add(16) | add(8) | add(0);
    }

    // Where the needle enters, the thread thins and lets what lies below
    // show through: that end laid beneath the pixel. True once it is opaque.
    static bool layEndBelow(uint32_t& pixel, uint32_t shade) {
        const uint32_t rest = 255 - (pixel >> 24);
        const uint32_t cover = (kEndCover * rest + 127) / 255;
        auto add = [&](int shift) {
            return std::min(255u, (((shade >> shift) & 0xFF) * cover + 127) / 255 + ((pixel >> shift) & 0xFF))
                   << shift;
        };
        const uint32_t alpha = 255 - rest + cover;
        pixel = alpha << 24 | add(16) | add(8) | add(0);
        return alpha == 255;
    }

    static constexpr uint32_t kEndCover = static_cast<uint32_t>((1 - kEndThinning) * 255 + 0.5f);

    PES_ThreadPicture& picture;
    size_t rowLength;
    uint32_t* skips;         // per row: the jumps to its next pixel that is not opaque
    uint32_t* coveredInRow;  // opaque pixels per row
    uint32_t* rowSkips;      // the same jumps over the rows that are wholly opaque
};

}  // namespace

bool PES_SkipStitchPair(const Stitch& cur) { return cur.jump && cur.type != 0; }

void PES_ThreadPicture::reset(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    pixels.assign(static_cast<size_t>(width) * height, 0u);
}

struct PES_ThreadRasterJob::State {
    State(const PES_ThreadRasterStyle& style, int width, int height, PES_ThreadPicture reuse)
        : style(style), picture(std::move(reuse)) {
        picture.reset(width, height);
        filler = std::make_unique<StripFiller>(picture);
        s = style.scale;
        // Never thinner than a pixel, so a small picture still shows every stitch.
        halfWidth = std::max(0.5f, style.thickness * s / 2 + kSeamCover);
        // How far a strip may reach beyond its stitch's end points, in pixels.
        reach = halfWidth + kSeamCover + 2 * kLeftwardGrowth * s + 1;
    }

    // Whether the strip of a to b cannot change the picture: outside it, or
    // over rows already opaque.
    bool hidden(const Stitch& a, const Stitch& b) const {
        const float ax = (a.x + style.originX) * s, bx = (b.x + style.originX) * s;
        const float ay = (a.y + style.originY) * s, by = (b.y + style.originY) * s;
        const float top = std::min(ay, by) - reach, bottom = std::max(ay, by) + reach;
        if (std::max(ax, bx) + reach < 0 || std::min(ax, bx) - reach > static_cast<float>(picture.width) ||
            bottom < 0 || top > static_cast<float>(picture.height)) {
            return true;
        }
        return !filler->rowsOpen(std::max(0, static_cast<int>(top)),
                                 std::min(picture.height - 1, static_cast<int>(bottom)));
    }

    void strip(const Stitch& prev, const Stitch& cur) {
        if (hidden(prev, cur)) return;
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
        // Half a pixel more all round than the strip reaches: rounding never
        // passes by a pixel it would have drawn.
        if (!filler->shows(PES_StripQuad(cx * s, cy * s, ux, uy, halfLength + 0.5f, halfWidth + 0.5f))) return;
        filler->fill(cx * s, cy * s, ux, uy, nx, ny, halfLength, halfWidth, fade, shades);
    }

    PES_ThreadRasterStyle style;
    PES_ThreadPicture picture;
    std::unique_ptr<StripFiller> filler;
    float s = 1, halfWidth = 0.5f, reach = 1;
    uint32_t shades[kShadeSteps] = {};
    size_t blocksLeft = 0;    // the blocks not yet drawn (from the last one back)
    size_t nextStitch = 0;    // the block's stitch whose strip comes next; 0: block not started
    bool complete = false;
};

PES_ThreadRasterJob::PES_ThreadRasterJob(const PESData& object, const PES_ThreadRasterStyle& style, int width,
                                         int height, PES_ThreadPicture reuse)
    : state(std::make_unique<State>(style, width, height, std::move(reuse))) {
    state->blocksLeft = object.blocks.size();
}

PES_ThreadRasterJob::~PES_ThreadRasterJob() = default;

const PES_ThreadPicture& PES_ThreadRasterJob::picture() const { return state->picture; }
PES_ThreadPicture& PES_ThreadRasterJob::picture() { return state->picture; }

bool PES_ThreadRasterJob::resume(const PESData& object, double seconds) {
    State& job = *state;
    if (job.complete) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    constexpr int kStitchesBetweenClockReads = 32;
    int sinceClock = 0;
    // The last block first, each from its last stitch: what is sewn later
    // lies on top.
    while (job.blocksLeft > 0 && job.blocksLeft <= object.blocks.size()) {
        const size_t b = job.blocksLeft - 1;
        const StitchBlock& block = object.blocks[b];
        const std::vector<Stitch>& stitches = block.stitches;
        if (job.nextStitch == 0 || job.nextStitch >= stitches.size()) {
            if (job.nextStitch == 0) {
                makeShades(block.color, job.style, job.shades);
                if (b == 0 && job.style.needleRadius > 0) {
                    // The needle points lie on the first block's thread.
                    const uint32_t colour = argb(block.color.r, block.color.g, block.color.b);
                    for (size_t i = stitches.size(); i-- > 1;) {
                        if (PES_SkipStitchPair(stitches[i])) continue;
                        job.filler->dot((stitches[i].x + job.style.originX) * job.s,
                                        (stitches[i].y + job.style.originY) * job.s,
                                        job.style.needleRadius * job.s, colour);
                    }
                }
            }
            job.nextStitch = stitches.size() > 1 ? stitches.size() - 1 : 0;
        }
        while (job.nextStitch >= 1) {
            const size_t i = job.nextStitch--;
            if (!PES_SkipStitchPair(stitches[i])) job.strip(stitches[i - 1], stitches[i]);
            if (++sinceClock == kStitchesBetweenClockReads) {
                sinceClock = 0;
                if (job.nextStitch >= 1 && Clock::now() >= until) return false;
            }
            if (job.nextStitch == 0) break;
        }
        job.nextStitch = 0;
        --job.blocksLeft;
    }
    job.filler->finish();
    job.complete = true;
    return true;
}

void PES_RasteriseThreads(const PESData& object, const PES_ThreadRasterStyle& style, PES_ThreadPicture& picture) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0u);
    if (picture.width <= 0 || picture.height <= 0) return;
    const int width = picture.width, height = picture.height;
    PES_ThreadRasterJob job(object, style, width, height, std::move(picture));
    job.resume(object, 1e9);
    picture = std::move(job.picture());
}
