// render_design: sews the stitch gallery (ordinary shapes under every fill
// and stroke kind) and writes each result as a PNG with one line of
// measurements, so stitches can be judged by eye and by number.
//
//   render_design [--data DIR] [--only TEXT] OUTPUT_FOLDER
//
// DIR is the data folder holding "Pattern/" (default: the program's own
// data folder). --only renders the cases whose name contains TEXT. Each
// picture shows the outline in grey, sewn stitches in the thread colour,
// jumps in red and needle points as dots. Exit status: 0 done, 2 usage,
// 3 a picture could not be saved.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../tests/support/StitchShapes.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PESData.h"
#include "engine/stitch/EMBFillCache.h"
#include "engine/stitch/EMBStitchStats.h"

namespace {

constexpr int kExitOK = 0;
constexpr int kExitUsage = 2;
constexpr int kExitCannotSave = 3;
constexpr int kPictureSide = 1000;   // pixels, longest side of the drawing
constexpr int kMargin = 20;          // pixels
// Handed to EMBMeasureStitches only for fill settings; stroke settings pass 0.
constexpr float kThreadRadius = 2.5f;  // units: half a 0.5 mm thread

// `apply` edits the object's Parameter before the path is added. `stroke` decides the path's
// stroke width, whether applyStroke runs, and the radius used in measuring.
struct Setting {
    const char* name;
    std::function<void(PESDataTypes::Parameter&)> apply;
    bool stroke;
};

// `make` builds a fresh path on each call; main copies the result into a new GUI_Path for every
// case.
struct Shape {
    const char* name;
    std::function<GUI_Path()> make;
};

// Built once on first use. Together with settings(), the order of this list fixes the order of the
// printed rows and files: 11 shapes times 10 settings gives 110 cases.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> list = {
        {"rectangle", stitch_shapes::rectangle},
        {"circle", stitch_shapes::circle},
        {"ring", stitch_shapes::ring},
        {"star", stitch_shapes::starWithHole},
        {"letterC", stitch_shapes::letterC},
        {"letterL", stitch_shapes::letterL},
        {"discs", [] { return stitch_shapes::discs(30, 1000); }},
        {"opposite", stitch_shapes::oppositeSquares},
        {"samehole", stitch_shapes::sameWoundHole},
        {"plate", stitch_shapes::plateWithHoles},
        {"discs200", [] { return stitch_shapes::discs(200, 3000); }},
    };
    return list;
}

void pattern(PESDataTypes::Parameter& p, const char* name, float size) {
    p.fillType = PESDataTypes::FillPattern;
    p.patternFill.patternName = name;
    p.patternFill.patternSize = size;
}

// Sets the fill to disabled so that only the stroke is sewn, even though main still calls
// applyFill for these cases.
void stroke(PESDataTypes::Parameter& p, PESDataTypes::StrokeType type, float width) {
    p.fillType = PESDataTypes::FillDisable;
    p.strokeType = type;
    p.strokeWidth = width;
}

const std::vector<Setting>& settings() {
    static const std::vector<Setting> list = {
        {"step", [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillStep; }, false},
        {"stepbrick",
         [](PESDataTypes::Parameter& p) {
             p.fillType = PESDataTypes::FillStep;
             // Step fill with preset index 1; the plain "step" case keeps the index as the
             // Parameter was constructed.
             p.fill.presetIndex = 1;
         },
         false},
        {"pat03", [](PESDataTypes::Parameter& p) { pattern(p, "pat03", 12); }, false},
        {"pat04", [](PESDataTypes::Parameter& p) { pattern(p, "pat04", 12); }, false},
        {"pat08", [](PESDataTypes::Parameter& p) { pattern(p, "pat08", 12); }, false},
        {"motif", [](PESDataTypes::Parameter& p) { p.fillType = PESDataTypes::FillMotif; }, false},
        {"running", [](PESDataTypes::Parameter& p) { stroke(p, PESDataTypes::StrokeRunning, 1); }, true},
        {"satin", [](PESDataTypes::Parameter& p) { stroke(p, PESDataTypes::StrokeSatin, 3); }, true},
        {"satinouter", [](PESDataTypes::Parameter& p) { stroke(p, PESDataTypes::StrokeSatinOuter, 3); }, true},
        {"motifline", [](PESDataTypes::Parameter& p) { stroke(p, PESDataTypes::StrokeMotif, 1); }, true},
    };
    return list;
}

// --- Drawing into a surface ---

struct Canvas {
    // Created and freed inside savePicture; the methods below assume it is non-null.
    SDL_Surface* surface = nullptr;
    float scale = 1;
    float originX = 0;
    float originY = 0;

    // Points outside the surface are dropped silently, so callers may draw lines that run off the
    // edge. The row address is computed in bytes from the pitch before the cast, and each pixel is
    // written as one 32-bit value, which matches the RGBA32 surface made in savePicture.
    void dot(int x, int y, Uint32 colour) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
            return;
        }
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        row[x] = colour;
    }
    // Maps a design x to a pixel column by shifting by the origin, scaling, rounding and adding
    // the margin. For example, with originX -500 and scale 2, x = -400 gives lround(200) + 20 =
    // 220.
    int px(float x) const { return static_cast<int>(std::lround((x - originX) * scale)) + kMargin; }
    int py(float y) const { return static_cast<int>(std::lround((y - originY) * scale)) + kMargin; }

    // Bresenham; every `dash`-th run of pixels left out when dash > 0.
    void line(float x0f, float y0f, float x1f, float y1f, Uint32 colour, int dash = 0) const {
        int x0 = px(x0f);
        int y0 = py(y0f);
        const int x1 = px(x1f);
        const int y1 = py(y1f);
        const int dx = std::abs(x1 - x0);
        // dy is kept negative so that a single error term serves all eight octants.
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        // Each step moves x0, y0 towards the end point, so the loop always reaches it; both end
        // points are drawn.
        for (int step = 0;; ++step) {
            // With dash 3, steps 0–2 are drawn, 3–5 skipped, 6–8 drawn, and so on.
            if (dash == 0 || (step / dash) % 2 == 0) {
                dot(x0, y0, colour);
            }
            if (x0 == x1 && y0 == y1) {
                break;
            }
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
};

// Returns false when the surface cannot be made or the PNG cannot be saved.
bool savePicture(const PESData& object, const GUI_Path& shape, const std::string& file) {
    // The bounds grow to take in every stitch, so stitches that stray outside the outline still
    // land on the picture.
    guiRectangle bounds = shape.getBoundingBox();
    for (const StitchBlock& block : object.blocks) {
        for (const Stitch& s : block.stitches) {
            bounds.growToInclude(ofVec3f(static_cast<float>(s.x), static_cast<float>(s.y), 0));
        }
    }
    const float extent = std::max(bounds.width, bounds.height);
    Canvas canvas;
    // The longest side maps to kPictureSide pixels. For example, bounds of 500 by 250 give scale 2
    // and a surface of 1041 by 541. A zero extent falls back to scale 1 rather than dividing by
    // zero.
    canvas.scale = extent > 0 ? kPictureSide / extent : 1;
    canvas.originX = bounds.getMinX();
    canvas.originY = bounds.getMinY();
    // The extra pixel keeps the point at the maximum coordinate, at lround(width*scale) + margin,
    // inside the surface.
    const int w = static_cast<int>(bounds.width * canvas.scale) + 2 * kMargin + 1;
    const int h = static_cast<int>(bounds.height * canvas.scale) + 2 * kMargin + 1;
    canvas.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas.surface == nullptr) {
        return false;
    }
    const SDL_PixelFormat* format = canvas.surface->format;
    SDL_FillRect(canvas.surface, nullptr, SDL_MapRGBA(format, 255, 255, 255, 255));
    const Uint32 grey = SDL_MapRGBA(format, 170, 170, 170, 255);
    const Uint32 red = SDL_MapRGBA(format, 230, 0, 0, 255);
    const Uint32 black = SDL_MapRGBA(format, 0, 0, 0, 255);
    for (const GUI_Polyline& contour : shape.getOutline()) {
        const std::vector<guiVec2f>& v = contour.getVertices();
        for (size_t i = 0; i < v.size(); ++i) {
            const guiVec2f& a = v[i];
            const guiVec2f& b = v[(i + 1) % v.size()];
            // The segment from the last vertex back to the first is drawn only for closed
            // contours.
            if (i + 1 < v.size() || contour.isClosed()) {
                canvas.line(a.x, a.y, b.x, b.y, grey);
            }
        }
    }
    // `previous` carries across blocks, so the move from one block's last stitch to the next
    // block's first is drawn too, in the new block's colour, or red if it is a jump.
    bool havePrevious = false;
    Stitch previous;
    for (const StitchBlock& block : object.blocks) {
        // The thread colour is darkened to three quarters; for example, a channel of 255 becomes
        // 191.
        const Uint32 thread = SDL_MapRGBA(format, static_cast<Uint8>(block.color.r * 3 / 4),
                                          static_cast<Uint8>(block.color.g * 3 / 4),
                                          static_cast<Uint8>(block.color.b * 3 / 4), 255);
        for (const Stitch& s : block.stitches) {
            if (havePrevious) {
                const float x0 = static_cast<float>(previous.x);
                const float y0 = static_cast<float>(previous.y);
                // The move that ends at a jump or trim stitch is drawn dashed in red.
                if (s.isJumpOrTrim()) {
                    canvas.line(x0, y0, static_cast<float>(s.x), static_cast<float>(s.y), red, 3);
                } else {
                    canvas.line(x0, y0, static_cast<float>(s.x), static_cast<float>(s.y), thread);
                }
            }
            previous = s;
            havePrevious = true;
        }
    }
    // Needle dots are drawn only when one design unit covers at least two pixels. An extent of 500
    // gives scale 2 and dots; an extent of 600 gives about 1.67 and none. They are drawn after the
    // lines so they sit on top.
    if (canvas.scale >= 2) {
        for (const StitchBlock& block : object.blocks) {
            for (const Stitch& s : block.stitches) {
                if (!s.isJumpOrTrim()) {
                    canvas.dot(canvas.px(static_cast<float>(s.x)), canvas.py(static_cast<float>(s.y)), black);
                }
            }
        }
    }
    // IMG_SavePNG returns 0 on success; the surface is freed whether or not the save worked.
    const bool saved = IMG_SavePNG(canvas.surface, file.c_str()) == 0;
    SDL_FreeSurface(canvas.surface);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // A trailing --data or --only with no value, a second folder, or any other dash word falls
        // through to the usage message.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            // The data root is set at once, before any case loads its patterns.
            wkSetDataPathRoot(argv[++i]);
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            std::fprintf(stderr, "usage: render_design [--data DIR] [--only TEXT] OUTPUT_FOLDER\n");
            return kExitUsage;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: render_design [--data DIR] [--only TEXT] OUTPUT_FOLDER\n");
        return kExitUsage;
    }
    // All engine log messages are discarded, so only the table reaches stdout.
    GUI_SetLogSink([](GUI_LOGLEVEL_, const std::string&, const std::string&) {});
    // The header's field widths match the per-case row printed below.
    std::printf("%-22s %7s %8s %5s %7s %6s %7s %6s %6s %8s %7s %7s\n", "case", "sewn", "max mm", ">12mm",
                "short%", "jumps", "jump m", ">=8mm", "out", "out mm", "bare%", "far mm");
    int status = kExitOK;
    for (const Shape& shape : shapes()) {
        for (const Setting& setting : settings()) {
            const std::string name = std::string(shape.name) + "-" + setting.name;
            // --only is a plain substring test on "shape-setting". For example, "circle-sat"
            // selects both circle-satin and circle-satinouter.
            if (!only.empty() && name.find(only) == std::string::npos) {
                continue;
            }
            // The fill cache is cleared before each case so its fill is computed afresh and not
            // taken from an earlier case.
            EMBGetFillCache().clear();
            PESData object;
            object.parameter.setType(PESDataTypes::ObjectVector);
            setting.apply(object.parameter);
            auto* path = new GUI_Path(shape.make());
            path->setFillColor(ofColor_<unsigned char>::fromHex(0x2060C0, 255));
            path->setStrokeColor(ofColor_<unsigned char>::fromHex(0x208040, 255));
            // Fill cases get stroke width 0; stroke cases get width 1, beside the width their
            // setting gives the Parameter.
            path->setStrokeWidth(setting.stroke ? 1.0f : 0.0f);
            object.paths.push_back(path);
            // applyFill runs for every case; applyStroke runs only for the stroke settings.
            object.applyFill(true);
            if (setting.stroke) {
                object.applyStroke(true);
            }
            const GUI_Path& outline = *object.paths[0];
            const EMBStitchStats stats =
                EMBMeasureStitches(object.blocks, {&outline}, setting.stroke ? 0.0f : kThreadRadius);
            // Lengths are divided by 10 to print millimetres, and total jump length by 10000 to
            // print metres; shares are scaled by 100 to print percentages.
            std::printf("%-22s %7zu %8.1f %5zu %7.1f %6zu %7.2f %6zu %6zu %8.2f %7.2f %7.2f\n", name.c_str(), stats.sewn,
                        stats.maxStitch / 10, stats.longStitches, 100 * stats.shortShare(), stats.jumps,
                        stats.jumpLength / 10000, stats.longJumps, stats.outsidePoints, stats.maxOutside / 10,
                        100 * stats.uncoveredShare(), stats.maxFromOutline / 10);
            // A failed save is reported and the remaining cases still run; the failure shows only
            // in the final exit status.
            if (!savePicture(object, outline, folder + "/" + name + ".png")) {
                std::fprintf(stderr, "render_design: %s not saved\n", name.c_str());
                status = kExitCannotSave;
            }
        }
    }
    return status;
}
