/*
 * Builds a satin frame object around a stitch-glyph text layer from the text's ten control points.
 * SatinFrame_build copies the text's settings and traces the frame path. On an arched baseline
 * that path is two arcs about the crossing of the text's side lines; otherwise it is a polygon
 * through five control points. The path is turned by the text's rotation, rendered as a satin
 * band, stored as one block entered by a jump, and centred on the text. CreateAutoBorder does the
 * same for a layer of the document list.
 */
#include "engine/lettering/SatinFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/Shaper.h"
#include "engine/stitch/SatinOutline.h"

namespace {

constexpr float kFrameSatinWidth = 20;    // design units
constexpr float kFrameSatinDensity = 50;  // satinOutlineRenderStitches density
constexpr float kRayLength = 10000;       // design units
constexpr float kMinArchAngle = 1;        // degrees
constexpr float kMaxArchAngle = 179;      // degrees
constexpr int kMinCircleResolution = 60;  // points per full circle
constexpr float kArcTolerance = 0.5f;     // simplification of the arcs
// rotateValue maps 0..1 onto -π..π, so 0.5 gives a turn of exactly zero.
constexpr float kNoRotation = 0.5f;       // rotateValue that leaves the frame as it is
constexpr int kFrameShapeIndex = 6;
constexpr float kPi = 3.14159265358979323846f;

enum Baseline { Straight = 0, ArchOver = 1, ArchUnder = 2 };

// Requires at least i + 1 stored points. Callers reach it only after SatinFrame_canFrame has
// checked for ten.
guiVec2f point(const PESData& text, int i) {
    return guiVec2f(static_cast<float>(text.tempPoints[i].x), static_cast<float>(text.tempPoints[i].y));
}

// The returned point lies kRayLength from from, towards through. When the two points coincide the
// length is 0, the direction stays zero, and the ray ends at from itself.
guiVec2f ray(const guiVec2f& from, const guiVec2f& through) {
    guiVec2f d(through.x - from.x, through.y - from.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0) d = guiVec2f(d.x / length, d.y / length);
    return guiVec2f(from.x + kRayLength * d.x, from.y + kRayLength * d.y);
}

float distance(const guiVec2f& a, const guiVec2f& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One arc as its own closed, simplified shape.
std::vector<guiVec2f> arcVertices(const guiVec2f& centre, float radius, float from, float to, bool negative,
                                  int resolution) {
    Shaper arc;
    arc.setCircleResolution(resolution);
    if (negative) {
        arc.arcNegative(centre, radius, radius, from, to);
    } else {
        arc.arc(centre, radius, radius, from, to);
    }
    // Closing and simplifying give each arc its own polyline. Only the first outline is kept, and
    // an arc with no outline adds no vertices.
    arc.close(false);
    arc.simplify(kArcTolerance);
    const std::vector<GUI_Polyline>& outline = arc.getOutline();
    if (outline.empty()) return {};
    return outline[0].getVertices();
}

// startWithMove is set only for the first arc, so the three arcs join into one continuous subpath.
void appendAll(Shaper& path, const std::vector<guiVec2f>& vertices, bool startWithMove) {
    for (size_t i = 0; i < vertices.size(); i++) {
        if (i == 0 && startWithMove) {
            path.moveTo(vertices[i].x, vertices[i].y);
        } else {
            path.lineTo(vertices[i].x, vertices[i].y);
        }
    }
}

// Stage 2: the frame path, clockwise on screen from the top middle.
std::vector<guiVec2f> framePath(const PESData& text) {
    const guiVec2f p0 = point(text, 0), p2 = point(text, 2), p4 = point(text, 4);
    const guiVec2f p5 = point(text, 5), p7 = point(text, 7), p9 = point(text, 9);
    const int baseline = text.parameter.baselineIndex;
    Shaper path;
    bool built = false;
    if (baseline == ArchOver || baseline == ArchUnder) {
        const bool over = baseline == ArchOver;
        // The side lines run from top to bottom for ArchOver and from bottom to top for ArchUnder.
        // Their crossing z is the centre of every arc.
        const guiVec2f a0 = over ? p0 : p9, a1 = over ? p9 : p0;
        const guiVec2f b0 = over ? p4 : p5, b1 = over ? p5 : p4;
        guiVec2f z;
        if (guiLineSegmentIntersection(a0, ray(a0, a1), b0, ray(b0, b1), z)) {
            GUI_LogNotice("Intersect") << z.x << ", " << z.y;
            // angleValue 0..1 maps onto 1..179 degrees; 0.5 gives 90.
            const float angle = guiMap(text.parameter.angleValue, 0, 1, kMinArchAngle, kMaxArchAngle, false);
            // The circle resolution is never below 60 points, and above that it follows the angle:
            // 90 degrees gives 90, 30 gives 60.
            const int resolution = std::max(static_cast<int>(angle), kMinCircleResolution);
            if (over) {
                const float rOuter = distance(z, p2);
                const float rInner = distance(z, p7);
                // Outer arc from 270 to 270 + angle, inner arc back to 270 − angle, then outer arc
                // again up to 270. The band spans 2·angle in all, 180 degrees for angle 90, and
                // starts and ends above the centre.
                appendAll(path, arcVertices(z, rOuter, 270, 270 + angle, false, resolution), true);
                appendAll(path, arcVertices(z, rInner, 270 + angle, 270 - angle, true, resolution), false);
                appendAll(path, arcVertices(z, rOuter, 270 - angle, 270, false, resolution), false);
            } else {
                const float rTop = distance(z, p2);
                const float rBottom = distance(z, p7);
                // The same three arcs mirrored about 90 degrees, with the arcs through P2 and P7
                // drawn in the opposite direction.
                appendAll(path, arcVertices(z, rTop, 90, 90 - angle, true, resolution), true);
                appendAll(path, arcVertices(z, rBottom, 90 - angle, 90 + angle, false, resolution), false);
                appendAll(path, arcVertices(z, rTop, 90 + angle, 90, true, resolution), false);
            }
            path.close(false);
            built = true;
        } else {
            // Sides that do not meet within the rays leave built false, so the polygon below is
            // used instead.
            GUI_LogNotice("Not Intersect") << "";
        }
    }
    if (!built) {
        // The straight frame runs P2, P4, P5, P9, P0 and closes back to P2.
        path.moveTo(p2.x, p2.y);
        path.lineTo(p4.x, p4.y);
        path.lineTo(p5.x, p5.y);
        path.lineTo(p9.x, p9.y);
        path.lineTo(p0.x, p0.y);
        path.close(true);
    }
    const std::vector<GUI_Polyline>& outline = path.getOutline();
    return outline.empty() ? std::vector<guiVec2f>() : outline[0].getVertices();
}

}  // namespace

bool SatinFrame_canFrame(const PESData& layer) {
    return layer.parameter.type == PESData::ObjectStitchText &&
           layer.tempPoints.size() >= kFrameControlPoints;
}

bool SatinFrame_build(const PESData& text, int colorIndex, PESData& frame) {
    // The frame is reset first, so a failed build still hands back an empty object of type
    // ObjectStitch.
    frame = PESData();
    frame.parameter.setType(PESData::ObjectStitch);
    if (!SatinFrame_canFrame(text)) {
        GUI_LogError("SatinFrame") << "the layer is no stitch-glyph text with frame points";
        return false;
    }
    // Stage 1: settings taken from the text.
    PESData::Parameter& p = frame.parameter;
    p.colorIndex = colorIndex;
    p.baselineIndex = text.parameter.baselineIndex;
    p.radiusValue = text.parameter.radiusValue;
    p.angleValue = text.parameter.angleValue;
    p.rotateValue = text.parameter.rotateValue;
    p.shapeIndex = kFrameShapeIndex;
    frame.tempPoints = text.tempPoints;
    const guiVec2f p0 = point(text, 0), p2 = point(text, 2), p4 = point(text, 4);
    const guiVec2f p5 = point(text, 5), p7 = point(text, 7), p9 = point(text, 9);
    // Width is the mean of the top and bottom spans divided by 100: spans of 1000 and 800 give 9.
    p.width = (std::fabs(p4.x - p0.x) + std::fabs(p5.x - p9.x)) / 200;
    // Height is the middle top-to-bottom distance divided by 100: 500 units give 5.
    p.height = std::fabs(p2.y - p7.y) / 100;

    // Stages 2 and 3: the path, turned by the text's rotation.
    std::vector<guiVec2f> vertices = framePath(text);
    // The comparison is exact, so only a value of exactly 0.5 skips the turn; 0.75 turns by π/2.
    if (text.parameter.rotateValue != kNoRotation) {
        const float radians = guiMap(text.parameter.rotateValue, 0, 1, -kPi, kPi, false);
        for (guiVec2f& v : vertices) v.rotateRad(radians);
    }

    // Stage 4: the satin band.
    GUI_LogNotice("", "/////// Begin border ////////");
    std::vector<guiVec2f> points;
    // With fewer than two vertices there is no band, and points stays empty.
    if (vertices.size() >= 2) {
        SatinOutline_ outline;
        satinOutlineGenerate(vertices, kFrameSatinWidth, outline, false);
        points = satinOutlineRenderStitches(outline, kFrameSatinDensity);
    }
    GUI_LogNotice("", "/////// End border ////////");

    // Stage 5: one block, entered by a jump to its first stitch.
    addEnteredStitchBlock(frame, points, colorIndex + 1);

    // Stage 6: centred on the text.
    frame.recalculate();
    // recalculate comes before the move so the frame's centre is current, and again after so its
    // bounds follow the move.
    frame.translate(text.centerX - frame.centerX, text.centerY - frame.centerY);
    frame.recalculate();
    frame.storeMergedData();
    return true;
}

void addEnteredStitchBlock(PESData& object, const std::vector<guiVec2f>& points, int paletteIndex) {
    StitchBlock block;
    block.setColorFromIndex(paletteIndex);
    for (const guiVec2f& q : points)
        block.addStitch(
            Stitch(static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)), false));
    object.addStitchBlock(block);
    // A copy of blocks[0]'s first stitch, marked as a jump, goes in front of it, so the needle
    // jumps to where that block starts.
    if (!object.blocks.empty() && !object.blocks[0].stitches.empty()) {
        Stitch entry = object.blocks[0].stitches.front();
        entry.jump = true;
        object.blocks[0].stitches.insert(object.blocks[0].stitches.begin(), entry);
    }
}

PESData CreateAutoBorder(int index) {
    PESData frame;
    // An index outside the list gives an empty type-1 frame without calling SatinFrame_build.
    if (index < 0 || index >= static_cast<int>(pesdataList.size())) {
        GUI_LogError("CreateAutoBorder") << "no layer " << index;
        frame.parameter.setType(PESData::ObjectStitch);
        return frame;
    }
    // The colour is that of a freshly made PESData. The build result is not checked, and the frame
    // is returned as the build left it.
    SatinFrame_build(pesdataList[index], frame.parameter.colorIndex, frame);
    return frame;
}
