/*
 * Records a vector path in one of two modes. In Mode::Commands, the drawing calls append Command
 * records; polylines are rebuilt from them lazily when marked stale or when curveResolution
 * changes, and tessellate turns the polylines into a fill mesh and, for non-odd winding, contours.
 * In Mode::Polylines, the drawing calls go straight to Shaper and the polylines are the outline
 * itself. Four marks coordinate this: commandsChanged is what hasChanged reports, polylinesStale
 * means rebuild from commands, shapeChanged means tessellate again, and polylinesFromCommands
 * means the polylines still mirror the commands. Transforms edit the commands and, where possible,
 * move the existing outline instead of rebuilding it.
 */
#include "engine/geometry/GUI_Path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"

// Indexed by the Command type value; nameOf gives "" for any value outside 0 to 7.
const char* const command_type_name[8] = {"moveTo",       "lineTo", "curveTo",     "bezierTo",
                                          "quadBezierTo", "arc",    "arcNegative", "close"};

namespace {

const char* nameOf(GUI_PathCommandRecord::Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < 8 ? command_type_name[index] : "";
}

// For each polyline the commands start (one per move), the vertices its
// lines and curves add, so that it is allocated once: grown curve by curve
// it would be copied to twice its size. Arcs, whose count depends on their
// sweep, grow as they go.
std::vector<size_t> expectedPolylineSizes(const std::vector<GUI_Path::Command>& commands,
                                          int curveResolution) {
    // A negative resolution counts as no samples per curve.
    const size_t perCurve = curveResolution > 0 ? static_cast<size_t>(curveResolution) : 0;
    std::vector<size_t> sizes;
    for (const GUI_Path::Command& command : commands) {
        if (command.type == GUI_Path::Command::moveTo) {
            // Each move starts a polyline with its own vertex. Example: moveTo, lineTo, bezierTo
            // at resolution 20 expect 1 + 1 + 20 = 22 vertices.
            sizes.push_back(1);
            continue;
        }
        // Commands before the first move are not counted.
        if (sizes.empty()) continue;
        switch (command.type) {
            case GUI_Path::Command::lineTo:
                sizes.back() += 1;
                break;
            case GUI_Path::Command::curveTo:
            case GUI_Path::Command::bezierTo:
                sizes.back() += perCurve;
                break;
            case GUI_Path::Command::quadBezierTo:
                sizes.back() += perCurve + 1;
                break;
            default:
                break;
        }
    }
    return sizes;
}

// An empty list counts as all empty.
bool allEmpty(const std::vector<GUI_Polyline>& polylines) {
    return std::all_of(polylines.begin(), polylines.end(),
                       [](const GUI_Polyline& p) { return p.size() == 0; });
}

bool hasControlPoints(GUI_PathCommandRecord::Type type) {
    return type == GUI_PathCommandRecord::bezierTo || type == GUI_PathCommandRecord::quadBezierTo;
}

bool isArc(GUI_PathCommandRecord::Type type) {
    return type == GUI_PathCommandRecord::arc || type == GUI_PathCommandRecord::arcNegative;
}

void warnCommandsInPolylineMode() {
    GUI_LogWarning("ofPath") << "getCommands(): trying to get path commands from shape with polylines only";
}

}  // namespace

// --- Commands ---

GUI_Path::Command::Command(Type commandType) { type = commandType; }

GUI_Path::Command::Command(Type commandType, const ofVec3f& commandPoint) : typeName(nameOf(commandType)) {
    type = commandType;
    point = commandPoint;
}

GUI_Path::Command::Command(Type commandType, const ofVec3f& commandPoint, const ofVec3f& c1,
                           const ofVec3f& c2)
    : typeName(nameOf(commandType)) {
    type = commandType;
    point = commandPoint;
    control1 = c1;
    control2 = c2;
}

GUI_Path::Command::Command(Type commandType, const ofVec3f& centre, float rx, float ry, float start,
                           float end)
    : typeName(nameOf(commandType)) {
    type = commandType;
    point = centre;
    xRadius = rx;
    yRadius = ry;
    startAngle = start;
    endAngle = end;
}

// --- Construction and state ---

GUI_Path::GUI_Path() : strokeSDLColor(cBlack), fillSDLColor(cGrey) {
    polyWindingMode = WindingOdd;
    clear();
}

void GUI_Path::clear() {
    commands.clear();
    Shaper::clear();
    mesh.clear();
    flagShapeChanged();
}

void GUI_Path::flagShapeChanged() {
    // In Commands mode the polylines must be rebuilt; in Polylines mode only the tessellation must
    // be redone.
    if (mode == Mode::Commands) {
        commandsChanged = true;
        polylinesStale = true;
    } else {
        shapeChanged = true;
    }
}

bool GUI_Path::hasChanged() {
    if (mode == Mode::Commands) {
        // In Commands mode the mark is read and reset. In Polylines mode shapeChanged is only
        // reported here, and tessellate clears it.
        const bool was = commandsChanged;
        commandsChanged = false;
        return was;
    }
    return shapeChanged;
}

std::vector<GUI_Path::Command>& GUI_Path::getCommands() {
    if (mode == Mode::Commands) {
        // The caller may edit through the returned reference, so the shape is marked changed in
        // advance.
        flagShapeChanged();
    } else {
        warnCommandsInPolylineMode();
    }
    return commands;
}

const std::vector<GUI_Path::Command>& GUI_Path::getCommands() const {
    if (mode == Mode::Polylines) {
        warnCommandsInPolylineMode();
    }
    return commands;
}

void GUI_Path::addCommand(const Command& command) {
    // A drawing command with no open sub-path first gets a moveTo at its own point. Example:
    // lineTo(5, 5) after a close records moveTo(5, 5) and then lineTo(5, 5).
    if ((commands.empty() || commands.back().type == Command::close) && command.type != Command::moveTo) {
        commands.push_back(Command(Command::moveTo, command.point));
    }
    commands.push_back(command);
    // Polylines generated before this command would otherwise be drawn and
    // stitched without it.
    polylinesStale = true;
}

// --- Drawing operations ---

template <class PolylineAction>
void GUI_Path::drawByMode(const Command& command, PolylineAction inPolylinesMode) {
    // Commands mode records the command; Polylines mode draws at once, and its polylines no longer
    // mirror any commands.
    if (mode == Mode::Commands) {
        addCommand(command);
    } else {
        inPolylinesMode();
        polylinesFromCommands = false;
    }
    flagShapeChanged();
}

void GUI_Path::moveTo(float x, float y) {
    drawByMode(Command(Command::moveTo, ofVec3f(x, y, 0)), [&] { Shaper::moveTo(x, y); });
}

void GUI_Path::lineTo(float x, float y) {
    drawByMode(Command(Command::lineTo, ofVec3f(x, y, 0)), [&] { Shaper::lineTo(x, y); });
}

void GUI_Path::curveTo(float x, float y) {
    drawByMode(Command(Command::curveTo, ofVec3f(x, y, 0)), [&] { Shaper::curveTo(x, y); });
}

void GUI_Path::bezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to) {
    drawByMode(Command(Command::bezierTo, ofVec3f(to), ofVec3f(c1), ofVec3f(c2)),
               [&] { Shaper::bezierTo(c1, c2, to); });
}

void GUI_Path::quadBezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to) {
    drawByMode(Command(Command::quadBezierTo, ofVec3f(to), ofVec3f(c1), ofVec3f(c2)),
               [&] { Shaper::quadBezierTo(c1, c2, to); });
}

void GUI_Path::arc(const guiVec2f& centre, float rx, float ry, float a0, float a1) {
    drawByMode(Command(Command::arc, ofVec3f(centre), rx, ry, a0, a1),
               [&] { Shaper::arc(centre, rx, ry, a0, a1); });
}

void GUI_Path::arcNegative(const guiVec2f& centre, float rx, float ry, float a0, float a1) {
    drawByMode(Command(Command::arcNegative, ofVec3f(centre), rx, ry, a0, a1),
               [&] { Shaper::arcNegative(centre, rx, ry, a0, a1); });
}

void GUI_Path::close(bool) {
    // The argument is ignored; a close always goes through the same record or Shaper call.
    drawByMode(Command(Command::close, ofVec3f(0, 0, 0)), [&] { Shaper::close(false); });
}

void GUI_Path::newSubPath() {
    // Commands mode needs nothing more, because the next moveTo starts a new polyline anyway.
    if (mode == Mode::Polylines) {
        polylines.emplace_back();
        polylinesFromCommands = false;
    }
    flagShapeChanged();
}

// --- Geometry ---

void GUI_Path::generatePolylinesFromCommands() const {
    // In Polylines mode the polylines are the source, so there is nothing to generate.
    if (mode == Mode::Polylines) {
        return;
    }
    if (commands.empty()) {
        // Every command was removed: the old polylines must not outlive them.
        if (polylinesStale) {
            polylines.assign(1, GUI_Polyline());
            polylinesStale = false;
            shapeChanged = true;
        }
        return;
    }
    // Nothing was edited and the resolution is unchanged, so the existing polylines stand.
    if (!polylinesStale && curveResolution == generatedCurveResolution) {
        return;
    }
    generatedCurveResolution = curveResolution;
    polylines.clear();
    const std::vector<size_t> sizes = expectedPolylineSizes(commands, curveResolution);
    for (const Command& command : commands) {
        if (command.type == Command::moveTo) {
            polylines.emplace_back();
            // The reserve uses the size counted for this polyline in expectedPolylineSizes.
            polylines.back().reserve(sizes[polylines.size() - 1]);
            polylines.back().add(command.point.x, command.point.y);
            continue;
        }
        if (command.type == Command::close) {
            // A close with no polyline yet is ignored.
            if (!polylines.empty()) {
                polylines.back().setClosed(true);
            }
            continue;
        }
        // A list edited so that a drawing command comes before any move draws
        // into a polyline of its own.
        if (polylines.empty()) {
            polylines.emplace_back();
        }
        GUI_Polyline& current = polylines.back();
        switch (command.type) {
            case Command::lineTo:
                current.add(command.point.x, command.point.y);
                break;
            case Command::curveTo:
                current.curveTo(command.point.x, command.point.y, curveResolution);
                break;
            case Command::bezierTo:
                current.bezierTo(command.control1, command.control2, command.point, curveResolution);
                break;
            case Command::quadBezierTo:
                current.quadBezierTo(command.control1, command.control2, command.point, curveResolution);
                break;
            case Command::arc:
                current.arc(command.point, command.xRadius, command.yRadius, command.startAngle,
                            command.endAngle, circleResolution, true);
                break;
            case Command::arcNegative:
                current.arcNegative(command.point, command.xRadius, command.yRadius, command.startAngle,
                                    command.endAngle, circleResolution);
                break;
            default:  // unknown type values are skipped
                break;
        }
    }
    // The new polylines need tessellating and mirror the commands until the next edit.
    polylinesStale = false;
    shapeChanged = true;
    polylinesFromCommands = true;
}

void GUI_Path::tessellate() const {
    generatePolylinesFromCommands();
    if (!shapeChanged) {
        return;
    }
    // Cleared before the work, so a repeated call with no change returns at once.
    shapeChanged = false;
    // Emptied first: a path with nothing to tessellate, or whose run fails,
    // must not keep the mesh and contours of an earlier outline.
    if (!filled || allEmpty(polylines)) {
        mesh.clear();
    }
    // Contours are kept only for non-odd winding; with odd winding the outline is the polylines
    // themselves.
    if (polyWindingMode != WindingOdd || allEmpty(polylines)) {
        contours.clear();
    }
    if (allEmpty(polylines)) {
        return;
    }
    // Filled with a non-odd winding: one tessellator run builds both the mesh and the contours.
    if (filled && polyWindingMode != WindingOdd) {
        mesh.clear();
        tessellator.tessellateToMeshAndPolylines(polylines, polyWindingMode, mesh, contours);
        return;
    }
    // Filled with odd winding: the mesh only.
    if (filled) {
        mesh.clear();
        tessellator.tessellateToMesh(polylines, polyWindingMode, mesh, true);
    }
    // Unfilled with a non-odd winding: the contours only.
    if (polyWindingMode != WindingOdd) {
        tessellator.tessellateToPolylines(polylines, polyWindingMode, contours, true);
    }
}

const guiMesh& GUI_Path::getTessellation() const {
    tessellate();
    return mesh;
}

const std::vector<GUI_Polyline>& GUI_Path::getOutline() const {
    // Non-odd winding gives the tessellator's contours; odd winding gives the generated polylines.
    if (polyWindingMode != WindingOdd) {
        tessellate();
        return contours;
    }
    generatePolylinesFromCommands();
    return polylines;
}

void GUI_Path::simplify(float tolerance) {
    generatePolylinesFromCommands();
    polylinesFromCommands = false;  // simplified until the next generation
    // Each polyline is simplified in place. polylinesStale stays false, so the simplified outline
    // is kept until a command edit or a resolution change rebuilds it.
    for (GUI_Polyline& polyline : polylines) {
        polyline.simplify(tolerance);
    }
}

void GUI_Path::simplifyCommands(float tolerance) {
    simplify(tolerance);
    if (mode != Mode::Commands || commands.empty()) {
        return;
    }
    // Rebuilds the commands as moveTo plus lineTo per vertex, with a close for a closed polyline,
    // so curves and arcs become straight segments. Example: a closed three-vertex polyline gives
    // moveTo, lineTo, lineTo, close.
    std::vector<Command> simplified;
    for (const GUI_Polyline& polyline : polylines) {
        const std::vector<guiVec2f>& vertices = polyline.getVertices();
        for (size_t i = 0; i < vertices.size(); ++i) {
            const ofVec3f point(vertices[i].x, vertices[i].y, 0);
            simplified.emplace_back(i == 0 ? Command::moveTo : Command::lineTo, point);
        }
        if (!vertices.empty() && polyline.isClosed()) simplified.emplace_back(Command::close);
    }
    commands = std::move(simplified);
    // Marks the polylines stale, so they are regenerated from the new commands.
    flagShapeChanged();
}

template <class CommandPointAction, class VertexAction, class ArcAction>
void GUI_Path::transformPoints(CommandPointAction onCommandPoint, VertexAction onVertex, ArcAction onArc,
                               bool keepsOutline) {
    if (mode == Mode::Commands) {
        for (Command& command : commands) {
            // Every command's point is passed, including the (0, 0) point of a close.
            onCommandPoint(command.point);
            if (hasControlPoints(command.type)) {
                onCommandPoint(command.control1);
                onCommandPoint(command.control2);
            }
            if (isArc(command.type)) {
                onArc(command);
            }
        }
        // The outline already made from the commands moves with them, so a
        // moved or scaled path is not flattened and tessellated again.
        const bool polylinesCurrent = keepsOutline && polylinesFromCommands && !commands.empty() &&
                                      !polylinesStale && curveResolution == generatedCurveResolution;
        if (polylinesCurrent) {
            for (GUI_Polyline& polyline : polylines) {
                for (guiVec2f& v : polyline.getVertices()) onVertex(v);
            }
            if (!shapeChanged) {  // contours and mesh are those of these polylines
                for (GUI_Polyline& contour : contours) {
                    for (guiVec2f& v : contour.getVertices()) onVertex(v);
                }
                for (guiVec2f& v : mesh.getVertices()) onVertex(v);
            }
            // commandsChanged is set but polylinesStale is not, so the moved polylines are kept
            // instead of regenerated.
            commandsChanged = true;
            return;
        }
    } else {
        for (GUI_Polyline& polyline : polylines) {
            for (guiVec2f& v : polyline.getVertices()) {
                onVertex(v);
            }
        }
        // The moved polylines no longer correspond to any commands.
        polylinesFromCommands = false;
    }
    flagShapeChanged();
}

void GUI_Path::translate(float dx, float dy) {
    const ofVec3f offset(dx, dy, 0);
    // Translation moves flattened curve samples exactly as it moves the commands, so the outline
    // is kept.
    transformPoints([&](ofVec3f& p) { p += offset; },
                    [&](guiVec2f& v) {
                        v.x += dx;
                        v.y += dy;
                    },
                    [](Command&) {}, true);
}

void GUI_Path::snapToGrid(float step) {
    // Example with step 10: 14 snaps to 10 and 15 to 20. Snapped curve samples differ from a curve
    // flattened from snapped controls, so the outline is rebuilt.
    auto snap = [step](float v) { return std::round(v / step) * step; };
    transformPoints(
        [&](ofVec3f& p) {
            p.x = snap(p.x);
            p.y = snap(p.y);
        },
        [&](guiVec2f& v) {
            v.x = snap(v.x);
            v.y = snap(v.y);
        },
        [](Command&) {}, false);
}

void GUI_Path::scale(float sx, float sy) {
    // A mirror turns the tessellator's contours the other way round: only a
    // scale that keeps the orientation keeps the outline.
    const bool keepsOrientation = sx > 0 && sy > 0;
    transformPoints(
        [&](ofVec3f& p) {
            p.x *= sx;
            p.y *= sy;
        },
        [&](guiVec2f& v) {
            v.x *= sx;
            v.y *= sy;
        },
        [&](Command& command) {
            // An arc's radii scale with the axes.
            command.xRadius *= sx;
            command.yRadius *= sy;
        },
        keepsOrientation);
}

// Both modes turn about the same axis through the origin, so a path rotates
// alike whichever way it holds its outline.
void GUI_Path::rotate(float degrees, const ofVec3f& axis) {
    transformPoints([&](ofVec3f& p) { p.rotate(degrees, axis); },
                    [&](guiVec2f& v) { v = guiVec2f(ofVec3f(v.x, v.y, 0).rotate(degrees, axis)); },
                    [&](Command& command) {
                        // An arc is swept between angles, so rotating it shifts both angles.
                        command.startAngle += degrees;
                        command.endAngle += degrees;
                    },
                    false);
}

void GUI_Path::rotateAround(float degrees, const guiVec2f& pivot) {
    const ofVec3f centre(pivot.x, pivot.y, 0);
    const ofVec3f axis(0, 0, 1);
    // Turns about the pivot in both modes; in Commands mode, arcs also get their angles shifted.
    transformPoints([&](ofVec3f& p) { p.rotate(degrees, centre, axis); },
                    [&](guiVec2f& v) { v.rotate(degrees, pivot); },
                    [&](Command& command) {
                        command.startAngle += degrees;
                        command.endAngle += degrees;
                    },
                    false);
}

void GUI_Path::append(const GUI_Path& other) {
    if (mode == Mode::Commands) {
        // Each copied command goes through addCommand, so a moveTo is inserted wherever the
        // appended commands begin without one.
        const std::vector<Command> added = other.getCommands();  // other may be this path
        for (const Command& command : added) {
            addCommand(command);
        }
    } else {
        // Polylines mode takes the other path's outline, which is its contours when its winding is
        // not odd.
        const std::vector<GUI_Polyline> added = other.getOutline();
        polylines.insert(polylines.end(), added.begin(), added.end());
        polylinesFromCommands = false;
    }
    flagShapeChanged();
}

size_t GUI_Path::getSubPathCount() const {
    size_t count = 0;
    bool open = false;  // commands since the last sub-path ended
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        // A moveTo at index 2 or later, not right after a close, ends the sub-path before it.
        // Example: moveTo, lineTo, close, moveTo, lineTo counts 1 at the close, nothing at the
        // second move, and 1 for the open tail, so 2.
        if (command.type == Command::moveTo && i >= 2 && commands[i - 1].type != Command::close) {
            ++count;
        }
        open = command.type != Command::close;
        if (!open) {
            ++count;
        }
    }
    // Commands left open after the last close form one more sub-path.
    return count + (open ? 1 : 0);
}

std::vector<GUI_Path> GUI_Path::getSubPath() const {
    std::vector<GUI_Path> subPaths;
    GUI_Path fresh;
    auto finish = [&]() {
        fresh.flagShapeChanged();
        subPaths.push_back(fresh);
        fresh.clear();
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        // Splits at the same points that getSubPathCount counts, so the two agree.
        if (command.type == Command::moveTo && i >= 2 && commands[i - 1].type != Command::close) {
            finish();
        }
        fresh.addCommand(command);
        if (command.type == Command::close) {
            finish();
        }
    }
    // The trailing sub-path that no close ended.
    if (!fresh.commands.empty()) {
        subPaths.push_back(fresh);
    }
    return subPaths;
}

guiRectangle GUI_Path::getBoundingBox() const {
    // Polylines of fewer than two vertices have no bounds of their own (they
    // report the zero rectangle) and would stretch the box to the origin.
    guiRectangle bounds;
    bool first = true;
    for (const GUI_Polyline& polyline : getOutline()) {
        if (polyline.size() < 2) {
            continue;
        }
        if (first) {
            bounds = polyline.getBoundingBox();
            first = false;
        } else {
            bounds.growToInclude(polyline.getBoundingBox());
        }
    }
    // If no polyline has two vertices, the default guiRectangle is returned.
    return bounds;
}

bool GUI_Path::inside(float x, float y) const {
    const std::vector<GUI_Polyline>& outline = getOutline();
    if (outline.empty()) {
        return false;
    }
    // Joins every outline polyline into one vertex list, repeating a closed polyline's first
    // vertex to close its ring, and tests the point against the joined list.
    GUI_Polyline joined;
    for (const GUI_Polyline& polyline : outline) {
        joined.add(polyline.getVertices());
        if (polyline.isClosed() && polyline.size() > 0) {
            joined.add(polyline[0]);
        }
    }
    return GUI_Polyline::inside(x, y, joined);
}

// --- Style ---

void GUI_Path::setFilled(bool fill) {
    // Only an actual change forces tessellation again.
    if (fill != filled) {
        filled = fill;
        shapeChanged = true;
    }
}

void GUI_Path::setFillColor(const ofColor_<unsigned char>& colour) {
    // From here on the path's own colours are used; the SDL copy is kept in step with the colour.
    useShapeColor = true;
    fillColor = colour;
    fillSDLColor = toSDL(colour);
}

void GUI_Path::setStrokeColor(const ofColor_<unsigned char>& colour) {
    useShapeColor = true;
    strokeColor = colour;
    strokeSDLColor = toSDL(colour);
}

void GUI_Path::setColor(const ofColor_<unsigned char>& colour) {
    setFillColor(colour);
    setStrokeColor(colour);
}

// The hex value gives the colour, always fully opaque.
void GUI_Path::setHexColor(int hex) { setColor(ofColor_<unsigned char>::fromHex(hex, 255)); }

void GUI_Path::setFillHexColor(int hex) { setFillColor(ofColor_<unsigned char>::fromHex(hex, 255)); }

void GUI_Path::setStrokeHexColor(int hex) { setStrokeColor(ofColor_<unsigned char>::fromHex(hex, 255)); }

// --- Diagnostics ---

void GUI_Path::print() const {
    // Only moveTo and bezierTo commands are logged; every other command is skipped.
    for (const Command& command : commands) {
        if (command.type == Command::moveTo) {
            GUI_LogNotice("", "path.moveTo( %.0f, %.0f);", command.point.x, command.point.y);
        } else if (command.type == Command::bezierTo) {
            GUI_LogNotice("",
                          "path.bezierTo( guiVec2f( %.0f, %.0f), guiVec2f( %.0f, %.0f), guiVec2f( "
                          "%.0f, %.0f));",
                          command.control1.x, command.control1.y, command.control2.x, command.control2.y,
                          command.point.x, command.point.y);
        }
    }
}

// Does nothing.
void GUI_Path::save(const std::string&) const {}

void GUI_Path::debug() const {
    const std::vector<GUI_Polyline>& outline = getOutline();
    for (size_t i = 0; i < outline.size(); ++i) {
        GUI_Polyline simplified = outline[i];
        simplified.simplify(0.2f);
        const int n = static_cast<int>(simplified.size());
        float sum = 0;
        for (int k = 0; k < n; ++k) {
            const guiVec2f& a = simplified[k];
            const guiVec2f& b = simplified[(k + 1) % n];
            // The edge sum (x2 - x1)(y2 + y1) over the ring. Example: the square (0,0), (1,0),
            // (1,1), (0,1) sums to -2 and is reported ccw. An empty polyline sums to 0 and is
            // reported cw.
            sum += (b.x - a.x) * (b.y + a.y);
        }
        GUI_LogNotice("Outline", sum >= 0 ? "%d is cw" : "%d is ccw", static_cast<int>(i));
    }
}

// --- Lists of paths ---

void vPathClear(std::vector<GUI_Path*>& paths) {
    // The vector owns its paths: each one is deleted, and the vector is left empty.
    for (GUI_Path* path : paths) {
        delete path;
    }
    paths.clear();
}

void vPathCopy(std::vector<GUI_Path*>& src, std::vector<GUI_Path*>& dst) {
    if (&src == &dst) {  // clearing dst would delete the paths to be copied
        return;
    }
    // dst's old paths are deleted; a null entry in src stays null in dst.
    vPathClear(dst);
    dst.reserve(src.size());
    for (const GUI_Path* path : src) {
        dst.push_back(path != nullptr ? new GUI_Path(*path) : nullptr);
    }
}

std::vector<GUI_Path> vPPath2vPath(std::vector<GUI_Path*> paths) {
    std::vector<GUI_Path> values;
    values.reserve(paths.size());
    for (const GUI_Path* path : paths) {
        // Null entries are skipped, so the result can be shorter than the input.
        if (path != nullptr) {
            values.push_back(*path);
        }
    }
    return values;
}

std::vector<GUI_Path*> vPath2vPPath(std::vector<GUI_Path> paths) {
    std::vector<GUI_Path*> pointers;
    pointers.reserve(paths.size());
    for (const GUI_Path& path : paths) {
        // The caller owns the new paths, for example to free with vPathClear.
        pointers.push_back(new GUI_Path(path));
    }
    return pointers;
}

int polyline_sum(const std::vector<GUI_Polyline>& polylines) {
    // Total vertices over all polylines, narrowed to int.
    size_t total = 0;
    for (const GUI_Polyline& polyline : polylines) {
        total += polyline.size();
    }
    return static_cast<int>(total);
}
