#pragma once
// GUI_Path: the vector outline that travels through the whole program —
// design-object outlines, glyphs, imported SVG shapes, traced pictures,
// pattern tiles. A path either records drawing commands (Mode::Commands),
// from which its polylines are generated on demand, or holds polylines edited
// directly (Mode::Polylines). It carries a fill and stroke style and caches
// its outline contours and its fill mesh.
//
// Every reader of a path's shape (bounds, hit test, drawing, stitches,
// offsetting) goes through getOutline(). Lists of paths are vectors of
// pointers owned by their holder (vPathClear, vPathCopy).
#include <SDL_pixels.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ofColor.h"
#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/Shaper.h"
#include "engine/geometry/ofVec3f.h"

struct SDL_Renderer;

// The first 56 bytes of a drawing command: int32 type then thirteen floats,
// no gaps. Scalable-font glyph records have exactly this layout and are copied
// byte for byte into a command (through this base, which is trivially
// copyable).
struct GUI_PathCommandRecord {
    enum Type : int32_t {
        moveTo = 0,        // point
        lineTo = 1,        // point
        curveTo = 2,       // point (curve through points)
        bezierTo = 3,      // control1, control2, point
        quadBezierTo = 4,  // control1, control2, point
        arc = 5,           // point (centre), radii, angles
        arcNegative = 6,   // the same, opposite direction
        close = 7,         // nothing
    };

    Type type = moveTo;
    ofVec3f point;     // end point; the centre of an arc
    ofVec3f control1;  // first control point of a curve
    ofVec3f control2;  // second control point
    float xRadius = 0;
    float yRadius = 0;
    float startAngle = 0;  // degrees
    float endAngle = 0;    // degrees
};

constexpr size_t kPathCommandRecordSize = 56;  // bytes of a glyph record
static_assert(sizeof(GUI_PathCommandRecord) == kPathCommandRecordSize, "glyph record layout");
static_assert(std::is_standard_layout_v<GUI_PathCommandRecord>, "glyph record layout");
static_assert(std::is_trivially_copyable_v<GUI_PathCommandRecord>, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, type) == 0, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, point) == 4, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, control1) == 16, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, control2) == 28, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, xRadius) == 40, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, yRadius) == 44, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, startAngle) == 48, "glyph record layout");
static_assert(offsetof(GUI_PathCommandRecord, endAngle) == 52, "glyph record layout");

// Names of the command types, indexed by type.
extern const char* const command_type_name[8];

class GUI_Path final : public Shaper {
public:
    struct Command : public GUI_PathCommandRecord {
        // Type only: zero points, radii and angles, empty name.
        explicit Command(Type type = moveTo);
        Command(Type type, const ofVec3f& point);
        Command(Type type, const ofVec3f& point, const ofVec3f& control1, const ofVec3f& control2);
        Command(Type type, const ofVec3f& centre, float xRadius, float yRadius, float startAngle,
                float endAngle);

        // Points into command_type_name: a command owns no memory, so a
        // path of many commands copies and grows as plain bytes.
        std::string_view typeName;
    };

    enum class Mode : int32_t {
        Commands = 0,   // polylines generated from the commands
        Polylines = 1,  // polylines edited directly
    };

    GUI_Path();
    GUI_Path(const GUI_Path&) = default;
    GUI_Path(GUI_Path&&) = default;
    GUI_Path& operator=(const GUI_Path&) = default;
    GUI_Path& operator=(GUI_Path&&) = default;
    ~GUI_Path() = default;

    // --- Drawing operations (by mode; each marks the shape changed) ---
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void curveTo(float x, float y);
    void bezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to);
    void quadBezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to);
    void arc(const guiVec2f& centre, float rx, float ry, float a0, float a1);
    void arcNegative(const guiVec2f& centre, float rx, float ry, float a0, float a1);
    // The flag is not used: a path never draws a line back on close.
    void close(bool lineToStart);
    void newSubPath();

    // Appends a command; a drawing command that would not follow a move (first
    // command, or after a close) gets a move to its point first.
    void addCommand(const Command& command);

    // --- State ---
    virtual void clear();
    void setMode(Mode newMode) {
        if (newMode != mode) polylinesFromCommands = false;
        mode = newMode;
    }
    Mode getMode() const { return mode; }
    void flagShapeChanged();
    bool hasChanged();
    std::vector<Command>& getCommands();
    const std::vector<Command>& getCommands() const;
    // Room for count commands in all; nothing else changes.
    void reserveCommands(size_t count) { commands.reserve(count); }

    // --- Geometry ---
    void generatePolylinesFromCommands() const;
    const std::vector<GUI_Polyline>& getOutline() const;
    // Rebuilds the fill mesh (when filled) and the contours (non-odd rule) after
    // a change. A path whose polylines are all empty, or whose tessellation
    // fails, has no mesh and no contours.
    virtual void tessellate() const;
    virtual const guiMesh& getTessellation() const;
    void simplify(float tolerance);
    // As simplify, but in commands mode the simplified outline also becomes
    // the commands (moves, lines and closes), so that the points it left out
    // do not come back when the path is moved or scaled and its outline is
    // made again from the commands.
    void simplifyCommands(float tolerance);
    void translate(float dx, float dy);
    // Every point put on the nearest multiple of step (a power of two): such
    // points move by whole units without a rounding error.
    void snapToGrid(float step);
    void scale(float sx, float sy);
    void rotate(float degrees, const ofVec3f& axis);
    void rotateAround(float degrees, const guiVec2f& pivot);
    void append(const GUI_Path& other);
    // One path per figure: a move that does not follow a close, or a close,
    // ends a sub-path. Only the commands are carried over.
    std::vector<GUI_Path> getSubPath() const;
    // The number of paths getSubPath gives, without making them.
    size_t getSubPathCount() const;
    guiRectangle getBoundingBox() const;
    bool inside(float x, float y) const;

    // --- Style ---
    void setFilled(bool fill);
    bool isFill() const { return filled; }
    void setStrokeWidth(float width) { strokeWidth = width; }
    float getStrokeWidth() const { return strokeWidth; }
    void setUseShapeColor(bool use) { useShapeColor = use; }
    bool getUseShapeColor() const { return useShapeColor; }
    void setFillColor(const ofColor_<unsigned char>& colour);
    void setStrokeColor(const ofColor_<unsigned char>& colour);
    void setColor(const ofColor_<unsigned char>& colour);
    void setHexColor(int hex);
    void setFillHexColor(int hex);
    void setStrokeHexColor(int hex);
    ofColor_<unsigned char> getFillColor() const { return fillColor; }
    // The fill colour as drawn (grey until a fill colour is set).
    SDL_Color getFillSDLColor() const { return fillSDLColor; }
    ofColor_<unsigned char> getStrokeColor() const { return strokeColor; }
    bool hasOutline() const { return strokeWidth > 0; }
    bool isStroke() const { return hasOutline() && strokeSDLColor.a != 0; }

    // --- Drawing on the given renderer, offset by (x, y) pixels ---
    // The outline polylines as lines, in the stroke colour or in colour.
    void draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;
    // The fill mesh in the fill colour (or grey), then the outline in the
    // stroke colour (or black).
    void drawMesh(SDL_Renderer* renderer, int x, int y) const;
    // The fill mesh in colour, then the outline in black.
    void drawMeshColor(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;

    // --- Diagnostics ---
    void print() const;
    void save(const std::string& path) const;
    void debug() const;

private:
    // Commands mode records the command, polylines mode runs the action; both
    // then mark the shape changed.
    template <class PolylineAction>
    void drawByMode(const Command& command, PolylineAction inPolylinesMode);
    // Moves every point of the outline, then marks the shape changed: in
    // commands mode each command's point and control points (where the
    // command has them) and, for arcs, its radii or angles; in polylines
    // mode every vertex. With keepsOutline (a transform that maps the
    // outline of the moved commands onto the moved outline) a commands-mode
    // path whose polylines are current moves them, and its contours and
    // mesh when those are current too, instead of marking them stale.
    template <class CommandPointAction, class VertexAction, class ArcAction>
    void transformPoints(CommandPointAction onCommandPoint, VertexAction onVertex, ArcAction onArc,
                         bool keepsOutline);

    float strokeWidth = 0;
    bool filled = true;
    bool useShapeColor = true;
    SDL_Color strokeSDLColor;
    SDL_Color fillSDLColor;
    ofColor_<unsigned char> fillColor;
    ofColor_<unsigned char> strokeColor;
    std::vector<Command> commands;
    Mode mode = Mode::Commands;
    mutable guiMesh mesh;
    // The polylines are exactly those generated from the commands (no
    // simplification or direct edit since): a move or scale may carry them.
    mutable bool polylinesFromCommands = false;
};

static_assert(std::is_trivially_copyable_v<GUI_Path::Command>, "commands are plain bytes");

// Deletes every path of the list, then empties it.
void vPathClear(std::vector<GUI_Path*>& paths);
// Replaces dst by new copies of the paths of src.
void vPathCopy(std::vector<GUI_Path*>& src, std::vector<GUI_Path*>& dst);
std::vector<GUI_Path> vPPath2vPath(std::vector<GUI_Path*> paths);
// New heap copies, owned by the caller.
std::vector<GUI_Path*> vPath2vPPath(std::vector<GUI_Path> paths);
// Total vertex count.
int polyline_sum(const std::vector<GUI_Polyline>& polylines);
