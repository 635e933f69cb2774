// The drawable SVG elements as path codes: rectangles, circles, ellipses,
// lines, polylines and polygons, and the path-data grammar.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"
#include "engine/svg/pugisvgSteps.h"
#include "engine/svg/svgTextCursor.h"

namespace {

// Control-point distance of a quarter circle drawn as one cubic curve, per unit radius.
const float kArcKappa = static_cast<float>(0.5522847498);
// Path data quoted in a parse-failure line, bytes.
constexpr size_t kQuotedDataLimit = 64;

// Paint attributes are read before the transform, both into the caller's own copy of the state.
// Each shape parser below calls this before reading its own attributes, so the shape it adds takes
// its fill, stroke and ctm from here.
void prepare(pugi::xml_node element, pugisvg_parse_state& state) {
    pugisvg_parse_paint_attributes(element, &state);
    pugisvg_parse_transform_attributes(element, &state);
}

// One wanted length: the attribute name to match, where to store the parsed value, and which
// viewport side relative units are measured against.
struct LengthAttribute {
    const char* name;
    float* value;
    bool horizontal;  // measured against the viewport's width, else its height
};

// The wanted lengths, in the element's attribute order.
void readLengths(pugi::xml_node element, const pugisvg_parse_state& state,
                 std::initializer_list<LengthAttribute> wanted) {
    // The viewport sides are truncated to whole numbers once, before the loop, and passed to the
    // length parser as the reference for relative units.
    const int viewportWidth = truncateToInt(state.viewport_width);
    const int viewportHeight = truncateToInt(state.viewport_height);
    // Attributes are visited in document order and each is matched against every wanted name. A
    // repeated attribute overwrites the earlier value. A wanted name that never appears leaves its
    // variable at the caller's default, such as -1 for a circle's r, which then reads as missing.
    for (pugi::xml_attribute attribute : element.attributes()) {
        for (const LengthAttribute& length : wanted) {
            if (std::strcmp(attribute.name(), length.name) == 0) {
                *length.value = pugisvg_parse_length(attribute.value(),
                                                     length.horizontal ? viewportWidth : viewportHeight);
            }
        }
    }
}

// A point code is three floats: the code number, then x and y.
void pushPoint(std::vector<float>& codes, int code, float x, float y) {
    codes.push_back(static_cast<float>(code));
    codes.push_back(x);
    codes.push_back(y);
}

// A bezier code is seven floats: the code, two control points, then the end point. Its start is
// the previous code's end point.
void pushBezier(std::vector<float>& codes, float x1, float y1, float x2, float y2, float x, float y) {
    codes.insert(codes.end(), {static_cast<float>(pugisvg_PATH_BEZIER), x1, y1, x2, y2, x, y});
}

// Four cubic quarter arcs, starting at the rightmost point.
std::vector<float> ellipseCodes(float cx, float cy, float rx, float ry) {
    // Each quarter arc's control points lie kappa times the radius along the tangent at its end
    // points; for example, rx = 10 gives kx ≈ 5.52.
    const float kx = rx * kArcKappa, ky = ry * kArcKappa;
    std::vector<float> codes;
    // 3 floats for the move, 4 × 7 for the curves and 1 for the close make exactly 32.
    codes.reserve(32);
    pushPoint(codes, pugisvg_PATH_MOVE, cx + rx, cy);
    // The quarters run from the right to the bottom (+y), left, top and back to the right, so the
    // last curve ends where the move began.
    pushBezier(codes, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    pushBezier(codes, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    pushBezier(codes, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    pushBezier(codes, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    codes.push_back(static_cast<float>(pugisvg_PATH_CLOSE));
    return codes;
}

// An arc flag: one "0" or "1", which editors write without a separator
// ("a3 3 0 100 6" holds the flags 1 and 0).
bool readFlag(svgTextCursor& cursor, float& value) {
    // Only one character is consumed, so in "100" this reads flag 1 and leaves "00" for the next
    // read.
    cursor.skipSpace();
    if (cursor.consumeChar('0')) {
        value = 0;
    } else if (cursor.consumeChar('1')) {
        value = 1;
    } else {
        return false;
    }
    return true;
}

// The numbers of one command group, all or nothing. With arcFlags the
// fourth and fifth numbers are the arc's flags.
bool readNumbers(svgTextCursor& cursor, float* values, int count, bool arcFlags = false) {
    // Reading happens on a copy. The caller's cursor advances only when the whole group was read,
    // so a short group leaves it at the group's first number.
    svgTextCursor probe = cursor;
    for (int i = 0; i < count; ++i) {
        // In an arc group, indices 3 and 4 are the large-arc and sweep flags; the other five are
        // ordinary numbers.
        const bool flag = arcFlags && (i == 3 || i == 4);
        if (!(flag ? readFlag(probe, values[i]) : probe.readFloat(values[i]))) return false;
    }
    // Trailing space is skipped so the next read, or the caller's atEnd check, starts at the next
    // token.
    probe.skipSpace();
    cursor = probe;
    return true;
}

// Numbers per group of each path command letter.
int numbersOf(char upper) {
    // An arc group holds 7 numbers: rx, ry, rotation, two flags and the end point. Z takes none,
    // and a character not listed here also gets 0.
    switch (upper) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'A':
            return 7;
        default:
            return 0;  // Z
    }
}

// Turns absolute command groups into path codes. It keeps the pen state that smooth curves, closes
// and relative coordinates depend on.
struct PathPen {
    std::vector<float> codes;
    float cx = 0, cy = 0;    // current point
    float lcx = 0, lcy = 0;  // last cubic control point
    float lqx = 0, lqy = 0;  // last quadratic control point
    float sx = 0, sy = 0;    // start of the current sub-path
    bool closed = false;     // the last command was a close

    // After a move, line or arc there is no curve to reflect, so both remembered control points
    // collapse onto the new current point. A following S or T then uses the current point itself
    // as its first control point.
    void moveAll(float x, float y) {
        cx = lcx = lqx = x;
        cy = lcy = lqy = y;
    }

    // A quadratic curve from the current point as its cubic equivalent.
    void quadratic(float qx, float qy, float x, float y) {
        // Each cubic control point lies two thirds of the way from an end point toward the
        // quadratic control point. For example, from (0,0) with control (3,3) to (6,0), the cubic
        // controls are (2,2) and (4,2).
        const double x1 = cx / 3.0 + 2.0 * qx / 3.0, y1 = cy / 3.0 + 2.0 * qy / 3.0;
        const double x2 = 2.0 * qx / 3.0 + x / 3.0, y2 = 2.0 * qy / 3.0 + y / 3.0;
        pushBezier(codes, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), x, y);
    }

    // An elliptical arc from the current point to (x, y) as cubic curves of
    // at most a quarter turn each (the centre parameterisation of the SVG
    // implementation notes). Radii too small to reach are scaled up; a zero
    // radius draws a line, equal end points draw nothing.
    void arc(float rxIn, float ryIn, float rotationDegrees, bool largeArc, bool sweep, float x, float y) {
        // Exact equality only. The caller still moves the pen to (x, y) afterwards.
        if (cx == x && cy == y) return;
        double rx = std::fabs(rxIn), ry = std::fabs(ryIn);
        if (rx == 0 || ry == 0) {
            pushPoint(codes, pugisvg_PATH_LINE, x, y);
            return;
        }
        const double phi = rotationDegrees * M_PI / 180.0;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        // Moves the chord's midpoint to the origin and rotates by -phi, so the ellipse's axes line
        // up with x and y.
        const double dx = (cx - x) / 2.0, dy = (cy - y) / 2.0;
        const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
        // When lambda is above 1 the radii cannot span the end points, and scaling both by
        // sqrt(lambda) makes the ellipse just reach. For example, radius 1 between (0,0) and (4,0)
        // gives |x1| = 2 and lambda = 4, so the radius becomes 2.
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // The zero-denominator guard and the clamp keep sqrt off negative input. Right after
        // scaling, the numerator is about zero, which puts the centre on the chord's midpoint.
        double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
        // Two centres fit the end points. Equal flags take the negative root, which selects the
        // other one.
        if (largeArc == sweep) factor = -factor;
        const double centreX1 = factor * rx * y1 / ry, centreY1 = -factor * ry * x1 / rx;
        const double centreX = cosPhi * centreX1 - sinPhi * centreY1 + (cx + x) / 2.0;
        const double centreY = sinPhi * centreX1 + cosPhi * centreY1 + (cy + y) / 2.0;
        // Dividing by the radii measures the angles on a unit circle, so they are the ellipse's
        // parametric angles rather than geometric ones.
        const double startAngle = std::atan2((y1 - centreY1) / ry, (x1 - centreX1) / rx);
        const double endAngle = std::atan2((-y1 - centreY1) / ry, (-x1 - centreX1) / rx);
        double delta = endAngle - startAngle;
        // Sweep 1 needs a positive delta and sweep 0 a negative one, and a full turn is added or
        // removed to match. For example, start 0 and end -π/2 with sweep 1 becomes 3π/2.
        if (sweep && delta < 0) delta += 2 * M_PI;
        if (!sweep && delta > 0) delta -= 2 * M_PI;

        // There is one curve per started quarter turn; for example, a delta of π gives 2. The 1e-9
        // keeps an exact quarter turn that rounding pushed slightly over from becoming two curves.
        const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9)));
        const double step = delta / segments;
        // The tangent length of a cubic approximating an arc of angle step is 4/3·tan(step/4). For
        // a quarter turn this is about 0.5523, the same value as kArcKappa.
        const double handle = 4.0 / 3.0 * std::tan(step / 4);
        auto pointAt = [&](double angle, double along, double& px, double& py) {
            // A point of the ellipse (along = 0) or its tangent scaled by along.
            const double ex = along == 0 ? rx * std::cos(angle) : -rx * std::sin(angle) * along;
            const double ey = along == 0 ? ry * std::sin(angle) : ry * std::cos(angle) * along;
            px = cosPhi * ex - sinPhi * ey;
            py = sinPhi * ex + cosPhi * ey;
        };
        double angle = startAngle;
        for (int i = 0; i < segments; ++i) {
            const double next = angle + step;
            double p0x, p0y, p1x, p1y, t0x, t0y, t1x, t1y;
            pointAt(angle, 0, p0x, p0y);
            pointAt(next, 0, p1x, p1y);
            pointAt(angle, handle, t0x, t0y);
            pointAt(next, handle, t1x, t1y);
            // The last curve ends exactly on (x, y), not on a computed point, so trigonometric
            // rounding leaves no gap before the next command.
            const bool last = i == segments - 1;
            // The first control point goes forward along the start tangent, and the second goes
            // back along the end tangent.
            pushBezier(codes, static_cast<float>(centreX + p0x + t0x),
                       static_cast<float>(centreY + p0y + t0y), static_cast<float>(centreX + p1x - t1x),
                       static_cast<float>(centreY + p1y - t1y), last ? x : static_cast<float>(centreX + p1x),
                       last ? y : static_cast<float>(centreY + p1y));
            angle = next;
        }
    }

    // One group of a command; v holds its numbers, already made absolute.
    void group(char upper, bool first, const float* v) {
        // Drawing on after a close starts a new sub-path at the closed one's start.
        if (closed && upper != 'M' && upper != 'Z') pushPoint(codes, pugisvg_PATH_MOVE, sx, sy);
        // closed only records whether this group is a close, so the implicit move above fires
        // once, on the first drawing group after a Z.
        closed = upper == 'Z';
        switch (upper) {
            case 'M':
                // Only a command's first pair is a move and sets the sub-path start; further pairs
                // of the same M are lines. Because Z moved the pen to the start, a relative m
                // after a close is measured from that start.
                pushPoint(codes, first ? pugisvg_PATH_MOVE : pugisvg_PATH_LINE, v[0], v[1]);
                moveAll(v[0], v[1]);
                if (first) {
                    sx = v[0];
                    sy = v[1];
                }
                break;
            case 'L':
                pushPoint(codes, pugisvg_PATH_LINE, v[0], v[1]);
                moveAll(v[0], v[1]);
                break;
            case 'Z':
                // Closing returns to the sub-path's start: icon sets write
                // "z m 0 2" relative to it, and continuing from the last
                // point instead would tear their holes out of place.
                codes.push_back(static_cast<float>(pugisvg_PATH_CLOSE));
                moveAll(sx, sy);
                break;
            case 'H':
                // H keeps the current y, and both control points collapse onto the new point.
                pushPoint(codes, pugisvg_PATH_LINE, v[0], cy);
                cx = lcx = lqx = v[0];
                lcy = lqy = cy;
                break;
            case 'V':
                pushPoint(codes, pugisvg_PATH_LINE, cx, v[0]);
                cy = lcy = lqy = v[0];
                lcx = lqx = cx;
                break;
            case 'C':
                pushBezier(codes, v[0], v[1], v[2], v[3], v[4], v[5]);
                // The second control point is kept for a following S to reflect. The quadratic one
                // collapses, since this curve was not quadratic.
                lcx = v[2];
                lcy = v[3];
                cx = lqx = v[4];
                cy = lqy = v[5];
                break;
            case 'S':
                // S reflects the last cubic control point through the current point. For example,
                // current (5,5) and last control (3,4) give (7,6); after a non-cubic command the
                // reflection is the current point itself.
                pushBezier(codes, 2 * cx - lcx, 2 * cy - lcy, v[0], v[1], v[2], v[3]);
                lcx = v[0];
                lcy = v[1];
                cx = lqx = v[2];
                cy = lqy = v[3];
                break;
            case 'Q':
                // The quadratic control point is kept for a following T, and the cubic one
                // collapses onto the end point.
                quadratic(v[0], v[1], v[2], v[3]);
                lqx = v[0];
                lqy = v[1];
                cx = lcx = v[2];
                cy = lcy = v[3];
                break;
            case 'T': {
                // T reflects the last quadratic control point the same way S reflects the cubic
                // one.
                const float qx = 2 * cx - lqx, qy = 2 * cy - lqy;
                quadratic(qx, qy, v[0], v[1]);
                lqx = qx;
                lqy = qy;
                cx = lcx = v[0];
                cy = lcy = v[1];
                break;
            }
            case 'A':
                // Nonzero flags count as true. The pen moves to the end point whether or not the
                // arc drew anything.
                arc(v[0], v[1], v[2], v[3] != 0, v[4] != 0, v[5], v[6]);
                moveAll(v[5], v[6]);
                break;
            default:
                break;
        }
    }

    // Adds the current point to the coordinates of a relative group.
    void makeAbsolute(char upper, float* v) const {
        // This uses the current point from before the group, so each repeated relative group is
        // measured from the previous group's end. H and V carry one coordinate, and A shifts only
        // its end point. Every other command is x,y pairs; a relative c, for example, shifts all
        // three of its pairs.
        switch (upper) {
            case 'H':
                v[0] += cx;
                break;
            case 'V':
                v[0] += cy;
                break;
            case 'A':
                v[5] += cx;
                v[6] += cy;
                break;
            default:
                for (int i = 0; i + 1 < numbersOf(upper); i += 2) {
                    v[i] += cx;
                    v[i + 1] += cy;
                }
                break;
        }
    }
};

// Reads path data into pen; false when it stopped at text it could not read.
bool readPathData(const std::string& data, PathPen& pen, std::string& rest) {
    // Each command letter in its absolute and relative form.
    static const char kLetters[] = "MmLlZzHhVvCcSsQqTtAa";
    svgTextCursor cursor(data);
    cursor.skipSpace();
    while (!cursor.atEnd()) {
        const char* start = cursor.here();
        char letter = 0;
        float v[7];
        // The count is looked up from the raw first character, before readLetter has checked it.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(cursor.here()[0])));
        const int count = numbersOf(upper);
        svgTextCursor probe = cursor;
        // Both the letter and its first group must read. Otherwise the text from that command
        // onward goes to rest, cut at kQuotedDataLimit bytes with "..." added, while the codes
        // already pushed stay in pen.
        if (!probe.readLetter(kLetters, letter) || !readNumbers(probe, v, count, upper == 'A')) {
            cursor.skipSpace();
            std::string quoted(start, std::min(std::strlen(start), kQuotedDataLimit));
            if (std::strlen(start) > kQuotedDataLimit) quoted += "...";
            rest = quoted;
            return false;
        }
        cursor = probe;
        // A lowercase letter differs from its uppercase form, which makes the command relative.
        const bool relative = letter != upper;
        if (relative) pen.makeAbsolute(upper, v);
        pen.group(upper, true, v);
        // Z takes no numbers. A zero-count readNumbers would succeed without consuming anything,
        // so the inner loop would never end.
        if (upper == 'Z') continue;
        // Further groups repeat the same command until the numbers stop. The next letter is then
        // read by the outer loop.
        while (!cursor.atEnd() && readNumbers(cursor, v, count, upper == 'A')) {
            if (relative) pen.makeAbsolute(upper, v);
            pen.group(upper, false, v);
        }
    }
    return true;
}

}  // namespace

// The new shape is appended to the diagram and takes its paint from the state. nullptr means the
// append ran out of memory.
pugisvg_shape* pugisvg_add_shape(pugisvg_parse_state* state) {
    pugisvg_diagram* diagram = state->diagram;
    try {
        diagram->shape.emplace_back();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    pugisvg_shape& shape = diagram->shape.back();
    shape.fill = state->fill;
    shape.stroke = state->stroke;
    shape.fill_evenodd = state->fill_evenodd;
    // The width follows the mean scale of the matrix's diagonal.
    const float scaled =
        static_cast<float>(static_cast<double>(state->stroke_width * (state->ctm.a + state->ctm.d)) / 2.0);
    // A NaN or infinite result becomes 0 before the conversion to int.
    const float rounded = std::isfinite(scaled) ? std::round(scaled) : 0.0f;
    shape.stroke_width = truncateToInt(rounded);
    // A positive width that rounds to zero after scaling, such as 0.4, is kept at 1.
    if (shape.stroke_width == 0 && state->stroke_width > 0) shape.stroke_width = 1;
    return &shape;
}

pugisvg_code pugisvg_add_path(std::vector<float>&& codes, pugisvg_parse_state* state) {
    // The ctm is applied before the shape is added. If the add runs out of memory, the codes are
    // dropped.
    pugisvg_transform_path(codes, state->ctm);
    pugisvg_shape* shape = pugisvg_add_shape(state);
    if (shape == nullptr) return pugisvg_OUT_OF_MEMORY;
    shape->path = std::move(codes);
    return pugisvg_OK;
}

// state is taken by value, so prepare's changes apply only to this element.
pugisvg_code pugisvg_parse_path(pugi::xml_node element, pugisvg_parse_state state) {
    prepare(element, state);
    // display="none" adds nothing and still reports success.
    if (std::strcmp(element.attribute("display").value(), "none") == 0) return pugisvg_OK;
    const pugi::xml_attribute d = element.attribute("d");
    if (!d) {
        state.diagram->error_message = "path: missing d attribute";
        return pugisvg_SVG_ERROR;
    }
    std::string data = d.value();
    // Commas become spaces so they separate numbers the same way spaces do.
    for (char& c : data) {
        if (c == ',') c = ' ';
    }
    PathPen pen;
    std::string rest;
    // A parse failure is only logged; whatever was read before it is still drawn.
    if (!readPathData(data, pen, rest)) {
        GUI_LogError("pugisvg_parse_path") << "parse failed at \"" << rest << "\"";
    }
    // A lone move (with or without a close) draws nothing.
    constexpr size_t kLoneMoveFloats = 4;
    // A lone move is 3 floats, or 4 with a close; anything longer holds a drawing code. For
    // example, "M 1 1 z" gives 4 floats and no shape.
    if (pen.codes.size() <= kLoneMoveFloats) return pugisvg_OK;
    return pugisvg_add_path(std::move(pen.codes), &state);
}

pugisvg_code pugisvg_parse_rect(pugi::xml_node element, pugisvg_parse_state state) {
    prepare(element, state);
    float x, y, width, height;
    pugisvg_parse_position_attributes(element, state, &x, &y, &width, &height);
    std::vector<float> codes;
    // A move, three lines and a close make 13 floats.
    codes.reserve(13);
    pushPoint(codes, pugisvg_PATH_MOVE, x, y);
    pushPoint(codes, pugisvg_PATH_LINE, x + width, y);
    pushPoint(codes, pugisvg_PATH_LINE, x + width, y + height);
    pushPoint(codes, pugisvg_PATH_LINE, x, y + height);
    codes.push_back(static_cast<float>(pugisvg_PATH_CLOSE));
    return pugisvg_add_path(std::move(codes), &state);
}

pugisvg_code pugisvg_parse_circle(pugi::xml_node element, pugisvg_parse_state state) {
    prepare(element, state);
    // r starts at -1 so a missing r fails the check below. r = 0 is accepted but draws nothing.
    float cx = 0, cy = 0, r = -1;
    // cx and r are measured against the viewport width, and cy against its height.
    readLengths(element, state, {{"cx", &cx, true}, {"cy", &cy, false}, {"r", &r, true}});
    if (r < 0) {
        state.diagram->error_message = "circle: r missing or negative";
        return pugisvg_SVG_ERROR;
    }
    if (r == 0) return pugisvg_OK;
    return pugisvg_add_path(ellipseCodes(cx, cy, r, r), &state);
}

pugisvg_code pugisvg_parse_ellipse(pugi::xml_node element, pugisvg_parse_state state) {
    prepare(element, state);
    float cx = 0, cy = 0, rx = -1, ry = -1;
    readLengths(element, state,
                {{"cx", &cx, true}, {"cy", &cy, false}, {"rx", &rx, true}, {"ry", &ry, false}});
    if (rx < 0 || ry < 0) {
        state.diagram->error_message = "ellipse: rx or ry missing or negative";
        return pugisvg_SVG_ERROR;
    }
    // A zero radius on either axis is accepted and draws nothing.
    if (rx == 0 || ry == 0) return pugisvg_OK;
    return pugisvg_add_path(ellipseCodes(cx, cy, rx, ry), &state);
}

pugisvg_code pugisvg_parse_line(pugi::xml_node element, pugisvg_parse_state state) {
    prepare(element, state);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    readLengths(element, state,
                {{"x1", &x1, true}, {"y1", &y1, false}, {"x2", &x2, true}, {"y2", &y2, false}});
    // A line is stored as a move, a line and a close.
    std::vector<float> codes;
    pushPoint(codes, pugisvg_PATH_MOVE, x1, y1);
    pushPoint(codes, pugisvg_PATH_LINE, x2, y2);
    codes.push_back(static_cast<float>(pugisvg_PATH_CLOSE));
    return pugisvg_add_path(std::move(codes), &state);
}

// closed selects a polygon, which appends a close, over a polyline.
pugisvg_code pugisvg_parse_poly(pugi::xml_node element, pugisvg_parse_state state, bool closed) {
    prepare(element, state);
    const pugi::xml_attribute points = element.attribute("points");
    if (!points) {
        state.diagram->error_message = "polyline/polygon: missing points attribute";
        return pugisvg_SVG_ERROR;
    }
    std::string text = points.value();
    for (char& c : text) {
        if (c == ',') c = ' ';
    }
    svgTextCursor cursor(text);
    std::vector<float> codes;
    float xy[2];
    // Pairs are read until the text ends or a pair fails, and a trailing odd number is ignored. An
    // empty list still adds a shape, with empty codes or only a close.
    while (!cursor.atEnd() && readNumbers(cursor, xy, 2)) {
        // The first pair moves; each later pair draws a line to itself.
        pushPoint(codes, codes.empty() ? pugisvg_PATH_MOVE : pugisvg_PATH_LINE, xy[0], xy[1]);
    }
    if (closed) codes.push_back(static_cast<float>(pugisvg_PATH_CLOSE));
    return pugisvg_add_path(std::move(codes), &state);
}
