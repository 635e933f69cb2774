/*
 * Gives each effect class its body as a lambda set in the constructor; bodies that use settings
 * capture this and read the effect's fields when they run. Most bodies first measure the whole
 * list with getBoundingBox, then move points through changePoints or whole paths through
 * bendAround. When border is set, they draw a closed frame from the straight text box, hand its
 * first polyline to createBorder and append the result. Bodies that honour italic call
 * finishItalic last, and the arch bodies write their computed angle and radius back into the
 * effect.
 */
#include "engine/lettering/OXSF_Effect.h"

#include <cmath>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/PES_ShapeTool.h"
#include "engine/stitch/SatinOutline.h"

namespace {

constexpr float kBorderBandWidth = 75;     // glyph units
constexpr float kBorderBandShift = 87.5f;  // centre line left of the outline: edges at 50 and 125
constexpr double kTwoPi = 6.283185307179586;
constexpr float kItalicReferenceHeight = 300;  // glyph units over which the shear is stated
constexpr float kItalicRadians = 0.34906584f;  // 20 degrees
constexpr float kChevronRadians = 0.2617994f;  // 15 degrees
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr float kArchDefaultAngle = 60;       // degrees
constexpr float kArchBottomDrop = 300;        // glyph units the text hangs below the arch line
constexpr float kCircleStartAngle = -90;      // degrees, first glyph
constexpr float kCircleEndAngle = 260;        // degrees, last glyph
constexpr int kCircleBorderResolution = 60;   // points per border circle
constexpr float kSineBorderTolerance = 0.5f;  // simplification of the smoothed wave border
constexpr float kInflateGrowth = 150;         // glyph units at the middle, fixed
constexpr float kHalfTurn = 3.1415927f;
constexpr float kFullTurn = 6.2831855f;

// With clamping off, values outside a..b extrapolate, so the italic shear keeps going below the
// line and above y = -300.
float map(float v, float a, float b, float c, float d) { return guiMap(v, a, b, c, d, false); }

// Applies rule to the end point of every command and to the control points
// of the Bezier commands.
template <class Rule>
void changePoints(std::vector<GUI_Path*>& paths, Rule rule) {
    for (GUI_Path* path : paths) {
        for (GUI_Path::Command& command : path->getCommands()) {
            rule(command.point);
            // The control points go through the rule too, so curves bend along with their end
            // points.
            if (command.type == GUI_Path::Command::bezierTo ||
                command.type == GUI_Path::Command::quadBezierTo) {
                rule(command.control1);
                rule(command.control2);
            }
        }
    }
}

// The box grown by the gaps on every side.
guiRectangle grownBox(guiRectangle box, int gapX, int gapY) {
    box.x -= gapX;
    box.y -= gapY;
    box.width += 2 * gapX;
    box.height += 2 * gapY;
    return box;
}

// Appends the border of the first outline polyline of frame, when it has one.
void appendBorder(std::vector<GUI_Path*>& paths, const GUI_Path& frame) {
    const std::vector<GUI_Polyline>& outline = frame.getOutline();
    // Only the first polyline is used, so each frame must come out as one contour; a frame that
    // yields none adds no border.
    if (!outline.empty()) paths.push_back(OXSF_Effect::createBorder(outline[0]));
}

// A path that records its drawing directly as polylines.
GUI_Path polylinePath(int circleResolution = 20) {
    GUI_Path path;
    path.setMode(GUI_Path::Mode::Polylines);
    path.setCircleResolution(circleResolution);
    return path;
}

// Turns each path about centre by the angle its box centre maps to, after
// moving that centre onto the vertical through the origin (lifted by dy).
void bendAround(std::vector<GUI_Path*>& paths, const guiVec2f& centre, float minX, float maxX,
                float fromAngle, float toAngle, float dy) {
    for (GUI_Path* path : paths) {
        // Each path turns as one piece by the angle of its own box centre, so a glyph stays rigid
        // on the arc. Example over the top with minX 0, maxX 600 and angle 60: a glyph centred at
        // x 150 moves to x 0 and turns by map(150, 0, 600, -60, 60) = -30 degrees about (0,
        // radius).
        const float c = path->getBoundingBox().getCenter().x;
        path->translate(-c, dy);
        path->rotateAround(map(c, minX, maxX, fromAngle, toAngle), centre);
    }
}

// A box corner moved onto the vertical through the origin (lifted by dy),
// then turned about centre by the angle its former x maps to.
ofVec3f bentCorner(float x, float y, const ofVec3f& centre, float minX, float maxX, float fromAngle,
                   float toAngle, float dy) {
    // The corner's x only chooses the angle, matching bendAround, which moves each glyph centre to
    // x 0 before turning it.
    ofVec3f corner(0, y + dy, 0);
    corner.rotate(map(x, minX, maxX, fromAngle, toAngle), centre, ofVec3f(0, 0, 1));
    return corner;
}

}  // namespace

// --- Base ---

float OXSF_KeptValue(float value) { return static_cast<float>(std::round(static_cast<double>(value) * 100) / 100); }

guiRectangle OXSF_Effect::getBoundingBox(const std::vector<GUI_Path*>& paths) {
    if (paths.empty()) return guiRectangle(0, 0, 0, 0);
    guiRectangle box = paths[0]->getBoundingBox();
    for (size_t i = 1; i < paths.size(); i++) box.growToInclude(paths[i]->getBoundingBox());
    return box;
}

GUI_Path* OXSF_Effect::createBorder(const GUI_Polyline& outline) {
    ofxSatinOutline_ rails;
    // Each rail starts with its own moveTo, so the path holds two separate rails, side2 first;
    // rails.length caps both loops.
    ofxSatinOutlineGenerate(outline, kBorderBandWidth, kBorderBandShift, rails);
    GUI_Path* path = new GUI_Path();
    for (const std::vector<ofVec3f>* side : {&rails.side2, &rails.side1}) {
        for (int i = 0; i < rails.length && i < static_cast<int>(side->size()); i++) {
            const ofVec3f& p = (*side)[i];
            if (i == 0) {
                path->moveTo(p.x, p.y);
            } else {
                path->lineTo(p.x, p.y);
            }
        }
    }
    return path;
}

void OXSF_Effect::finishItalic(std::vector<GUI_Path*>& paths) const {
    // A temporary italic effect does the shear; its body captures nothing, so the temporary can go
    // at once.
    if (italic) OXSF_EffectItalic().body(paths);
}

// --- Italic and the frame ---

OXSF_EffectItalic::OXSF_EffectItalic() {
    body = [](std::vector<GUI_Path*>& paths) {
        // shift = 300 * tan 20° ≈ 109.2: a point at y -300 moves 109.2 right, at y -150 about
        // 54.6, on the line not at all, and at y 100 about 36.4 left.
        const float shift = kItalicReferenceHeight * std::tan(kItalicRadians);
        changePoints(paths, [shift](ofVec3f& p) { p.x += map(p.y, -kItalicReferenceHeight, 0, shift, 0); });
    };
}

OXSF_EffectNormal::OXSF_EffectNormal() {
    body = [this](std::vector<GUI_Path*>& paths) {
        if (border) {
            // The frame follows the text box grown by borderGapX and borderGapY; the arch bodies
            // take their own gapX and gapY instead.
            const guiRectangle box = grownBox(getBoundingBox(paths), borderGapX, borderGapY);
            GUI_Path frame = polylinePath();
            // The normal, arch, wave and chevron frames all start top right, run down, along the
            // bottom to the left, up, and back along the top, so the satin band falls on the same
            // side of each.
            frame.moveTo(box.getMaxX(), box.getMinY());
            frame.lineTo(box.getMaxX(), box.getMaxY());
            frame.lineTo(box.getMinX(), box.getMaxY());
            frame.lineTo(box.getMinX(), box.getMinY());
            frame.close(true);
            appendBorder(paths, frame);
        }
        finishItalic(paths);
    };
}

// --- Arches and circle ---

namespace {

// The two arches differ in side: over the top the centre lies below the
// text, (0, radius), and the leftmost glyph turns by -angle; under the
// bottom the centre lies above, (0, -radius), the text hangs 300 lower and
// the leftmost glyph turns by +angle.
struct ArchSide {
    float centreSign;
    float drop;
    float turnSign;
};
constexpr ArchSide kArchTop = {1, 0, -1};
constexpr ArchSide kArchBottom = {-1, kArchBottomDrop, 1};

void archBody(std::vector<GUI_Path*>& paths, const ArchSide& side, float& angle, float& radius, int gapX,
              int gapY, bool border) {
    // -1 means unset; the default goes back through the reference, so later runs reuse it.
    if (angle == -1) angle = kArchDefaultAngle;
    guiRectangle box = OXSF_Effect::getBoundingBox(paths);
    // With a border the bend is spread over the grown box, so the gaps bend too and leave room for
    // the frame.
    if (border) box = grownBox(box, gapX, gapY);
    const float minX = box.getMinX();
    const float maxX = box.getMaxX();
    // Three text widths per turn: width 600 gives 600 * 3 / 2π ≈ 286.48, so the text spans 120
    // degrees, matching the default spread of -60 to 60.
    if (radius == -1) radius = static_cast<float>(box.width * 3 / kTwoPi);
    // The layer keeps the angle and radius in hundredths (the project file
    // holds no more): the arch is laid out with the values it keeps, so
    // the same values lay it out again the same wherever they come from.
    angle = OXSF_KeptValue(angle);
    radius = OXSF_KeptValue(radius);
    // Over the top the centre is (0, 286.48) and glyphs turn from -60 to +60; under the bottom it
    // is (0, -286.48), glyphs first drop 300 and turn from +60 to -60.
    const ofVec3f centre(0, side.centreSign * radius, 0);
    const float fromAngle = side.turnSign * angle;
    bendAround(paths, centre, minX, maxX, fromAngle, -fromAngle, side.drop);
    if (!border) return;
    const ofVec3f p0 = bentCorner(maxX, box.getMinY(), centre, minX, maxX, fromAngle, -fromAngle, side.drop);
    // The radii come from the straight box shifted by drop, so the arcs run along the top and
    // bottom of the bent band.
    const float rTop = centre.distance(ofVec3f(0, box.getMinY() + side.drop, 0));
    const float rBottom = centre.distance(ofVec3f(0, box.getMaxY() + side.drop, 0));
    GUI_Path frame = polylinePath(static_cast<int>(angle));
    frame.moveTo(p0.x, p0.y);
    // With y down, 270 degrees points straight up from the centre and 90 straight down, so each
    // arc spans angle on both sides of the vertical.
    if (side.centreSign > 0) {
        frame.arcNegative(centre, rBottom, rBottom, 270 + angle, 270 - angle);
        frame.arc(centre, rTop, rTop, 270 - angle, 270 + angle);
    } else {
        frame.arc(centre, rBottom, rBottom, 90 - angle, 90 + angle);
        frame.arcNegative(centre, rTop, rTop, 90 + angle, 90 - angle);
    }
    frame.close(true);
    appendBorder(paths, frame);
}

}  // namespace

OXSF_EffectArchTop::OXSF_EffectArchTop() {
    body = [this](std::vector<GUI_Path*>& paths) {
        archBody(paths, kArchTop, angle, radius, gapX, gapY, border);
        finishItalic(paths);
    };
}

OXSF_EffectArchBottom::OXSF_EffectArchBottom() {
    body = [this](std::vector<GUI_Path*>& paths) {
        archBody(paths, kArchBottom, angle, radius, gapX, gapY, border);
        finishItalic(paths);
    };
}

OXSF_EffectCircle::OXSF_EffectCircle() {
    body = [this](std::vector<GUI_Path*>& paths) {
        const guiRectangle box = getBoundingBox(paths);
        // The circumference equals the text width: width 628.3 gives radius 100.
        const float radius = static_cast<float>(box.width / kTwoPi);
        const ofVec3f centre(0, radius, 0);
        // The leftmost glyph sits at -90 (straight up) and the rightmost at 260, leaving a 10
        // degree gap before the start.
        bendAround(paths, centre, box.getMinX(), box.getMaxX(), kCircleStartAngle, kCircleEndAngle, 0);
        if (border) {
            // Both rings use the unbent box: the inner one through the text's bottom, the outer
            // through its top, each becoming its own border path.
            const float rTop = centre.distance(ofVec3f(0, box.getMinY(), 0));
            const float rBottom = centre.distance(ofVec3f(0, box.getMaxY(), 0));
            GUI_Path inner = polylinePath(kCircleBorderResolution);
            inner.arcNegative(centre, rBottom, rBottom, 0, 360);
            appendBorder(paths, inner);
            GUI_Path outer = polylinePath(kCircleBorderResolution);
            outer.circle(centre, rTop);
            appendBorder(paths, outer);
        }
        finishItalic(paths);
    };
}

// --- Wave and chevron ---

OXSF_EffectSineWave::OXSF_EffectSineWave() {
    body = [this](std::vector<GUI_Path*>& paths) {
        // The box is taken before the wave, so the frame starts from the straight extent.
        const guiRectangle box = getBoundingBox(paths);
        const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
        const float m = static_cast<float>(magnitude);
        // Subtracting raises with y down: with magnitude 150 a point at a quarter of the width
        // rises 150, at three quarters drops 150; the ends and middle stay.
        changePoints(paths, [&](ofVec3f& p) { p.y -= std::sin(map(p.x, minX, maxX, 0, kFullTurn)) * m; });
        if (border) {
            const float w = box.width;
            const float q = w / 4;
            PES_ShapeTool tool;
            tool.reset();
            // Corner points pin the box corners and edge middles; each curve point sits at a
            // quarter or three quarters of the width, pushed by magnitude the way the wave moves
            // there, and the last corner repeats the first.
            tool.addCornerPoint(ofVec3f(maxX, minY, 0));
            tool.addCornerPoint(ofVec3f(maxX, maxY, 0));
            tool.addCurvePoint(ofVec3f(maxX - q, maxY + m, 0));
            tool.addCornerPoint(ofVec3f(minX + w / 2, maxY, 0));
            tool.addCurvePoint(ofVec3f(minX + q, maxY - m, 0));
            tool.addCornerPoint(ofVec3f(minX, maxY, 0));
            tool.addCornerPoint(ofVec3f(minX, minY, 0));
            tool.addCurvePoint(ofVec3f(minX + q, minY - m, 0));
            tool.addCornerPoint(ofVec3f(minX + w / 2, minY, 0));
            tool.addCurvePoint(ofVec3f(maxX - q, minY + m, 0));
            tool.addCornerPoint(ofVec3f(maxX, minY, 0));
            tool.cubicBezier();
            GUI_Path frame = tool.path;
            frame.close(true);
            frame.simplify(kSineBorderTolerance);
            appendBorder(paths, frame);
        }
        finishItalic(paths);
    };
}

OXSF_EffectChevron::OXSF_EffectChevron(bool up) {
    body = [this, up](std::vector<GUI_Path*>& paths) {
        const guiRectangle box = getBoundingBox(paths);
        const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
        const float cx = box.getCenter().x;
        // Width 800 gives d = tan 15° * 400 ≈ 107.2: the middle moves 107.2 down, or up when
        // negated, and each half tilts linearly toward its unmoved end.
        float d = std::tan(kChevronRadians) * box.width / 2;
        if (up) d = -d;
        changePoints(paths, [&](ofVec3f& p) {
            p.y += p.x <= cx ? map(p.x, minX, cx, 0, d) : map(p.x, cx, maxX, d, 0);
        });
        if (border) {
            GUI_Path frame;
            frame.moveTo(maxX, minY);
            frame.lineTo(maxX, maxY);
            frame.lineTo(cx, maxY + d);
            frame.lineTo(minX, maxY);
            frame.lineTo(minX, minY);
            frame.lineTo(cx, minY + d);
            frame.close(true);
            appendBorder(paths, frame);
        }
        finishItalic(paths);
    };
}

// --- Envelopes without border or italic ---

OXSF_EffectSlant::OXSF_EffectSlant(bool up) {
    body = [this, up](std::vector<GUI_Path*>& paths) {
        const guiRectangle box = getBoundingBox(paths);
        // angle is whole degrees: 30 on a width of 500 gives d ≈ 288.7, so the right end moves
        // 288.7 down (up when negated), the left end stays, points between move in proportion.
        float d = std::tan(static_cast<float>(angle * kRadiansPerDegree)) * box.width;
        if (up) d = -d;
        const float minX = box.getMinX(), maxX = box.getMaxX();
        changePoints(paths, [&](ofVec3f& p) { p.y += map(p.x, minX, maxX, 0, d); });
    };
}

namespace {

// Fade right keeps the full height at the left; fade left at the right.
void fadeSideways(std::vector<GUI_Path*>& paths, bool toRight) {
    const guiRectangle box = OXSF_Effect::getBoundingBox(paths);
    const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
    // Height 300 centred at y -150 gives k 100, squeezing the far end into y -200 to -100; each
    // point keeps its fraction of the height between t and b at its x.
    const float k = box.height / 3;
    const float cy = box.getCenter().y;
    const float top = cy - k / 2;
    const float bottom = cy + k / 2;
    changePoints(paths, [&](ofVec3f& p) {
        const float t = toRight ? map(p.x, minX, maxX, minY, top) : map(p.x, minX, maxX, top, minY);
        const float b = toRight ? map(p.x, minX, maxX, maxY, bottom) : map(p.x, minX, maxX, bottom, maxY);
        p.y = map(p.y, minY, maxY, t, b);
    });
}

// Fade up narrows the top; fade down narrows the bottom.
void fadeVertically(std::vector<GUI_Path*>& paths, int slant, bool up) {
    const guiRectangle box = OXSF_Effect::getBoundingBox(paths);
    const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
    // slant is a percentage per side: 10 on a width of 1000 gives e 100, so the narrow edge runs
    // from minX + 100 to maxX - 100.
    const float f = static_cast<float>(slant / 100.0);
    const float e = box.width * f;
    const float narrowLeft = minX + e;
    const float narrowRight = maxX - e;
    changePoints(paths, [&](ofVec3f& p) {
        const float l = up ? map(p.y, minY, maxY, narrowLeft, minX) : map(p.y, minY, maxY, minX, narrowLeft);
        const float r =
            up ? map(p.y, minY, maxY, narrowRight, maxX) : map(p.y, minY, maxY, maxX, narrowRight);
        // x keeps its fraction of the width between l and r, which move linearly from the full
        // edge to the narrow one as y crosses the box.
        p.x = map(p.x, minX, maxX, l, r);
    });
}

void triangle(std::vector<GUI_Path*>& paths, bool up) {
    const guiRectangle box = OXSF_Effect::getBoundingBox(paths);
    const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
    const float cx = box.getCenter().x;
    const float cy = box.getCenter().y;
    changePoints(paths, [&](ofVec3f& p) {
        if (up) {
            // Up turns the top edge into a tent from cy at both sides to minY over cx and keeps
            // each point's fraction of the height above the untouched bottom; down mirrors this
            // with the bottom edge.
            const float t = p.x <= cx ? map(p.x, minX, cx, cy, minY) : map(p.x, cx, maxX, minY, cy);
            p.y = map(p.y, minY, maxY, t, maxY);
        } else {
            const float b = p.x <= cx ? map(p.x, minX, cx, cy, maxY) : map(p.x, cx, maxX, maxY, cy);
            p.y = map(p.y, minY, maxY, minY, b);
        }
    });
}

}  // namespace

OXSF_EffectFadeRight::OXSF_EffectFadeRight() {
    body = [](std::vector<GUI_Path*>& paths) { fadeSideways(paths, true); };
}

OXSF_EffectFadeLeft::OXSF_EffectFadeLeft() {
    body = [](std::vector<GUI_Path*>& paths) { fadeSideways(paths, false); };
}

OXSF_EffectFadeUp::OXSF_EffectFadeUp() {
    body = [this](std::vector<GUI_Path*>& paths) { fadeVertically(paths, slant, true); };
}

OXSF_EffectFadeDown::OXSF_EffectFadeDown() {
    body = [this](std::vector<GUI_Path*>& paths) { fadeVertically(paths, slant, false); };
}

OXSF_EffectTriangleUp::OXSF_EffectTriangleUp() {
    body = [](std::vector<GUI_Path*>& paths) { triangle(paths, true); };
}

OXSF_EffectTriangleDown::OXSF_EffectTriangleDown() {
    body = [](std::vector<GUI_Path*>& paths) { triangle(paths, false); };
}

OXSF_EffectInflate::OXSF_EffectInflate() {
    body = [](std::vector<GUI_Path*>& paths) {
        const guiRectangle box = getBoundingBox(paths);
        const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
        changePoints(paths, [&](ofVec3f& p) {
            // s runs from 0 at both ends to 1 in the middle, so the middle gains 150 above and
            // below, the ends nothing, and every point keeps its fraction of the height.
            const float s = std::sin(map(p.x, minX, maxX, 0, kHalfTurn));
            p.y = map(p.y, minY, maxY, minY - kInflateGrowth * s, maxY + kInflateGrowth * s);
        });
    };
}
