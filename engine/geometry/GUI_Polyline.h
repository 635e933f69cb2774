#pragma once
// GUI_Polyline: the two-dimensional polyline every outline is held in — an
// ordered list of guiVec2f vertices with a closed flag and a measurement
// cache (lengths, tangents, normals, turning angles, signed area, centroid,
// bounds) rebuilt lazily on the first query after a change.
//
// Coordinates are the caller's units (design objects: 0.1 mm, y down). On
// screen a positive area means the vertices run clockwise, and normals point
// to the left of the direction of travel (outward for a positive area).
//
// The builders (curves, arcs) live in GUI_PolylineBuilders.cpp, resampling,
// simplification, smoothing and offsetting in GUI_PolylineProcessing.cpp and
// drawing in GUI_PolylineDraw.cpp.
#include <SDL_pixels.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/geometry/ofVec3f.h"

struct SDL_Renderer;
struct GUI_Rect;

class GUI_Polyline {
public:
    GUI_Polyline();
    explicit GUI_Polyline(const std::vector<guiVec2f>& vertices);

    // A closed polyline of the rectangle's four corners.
    static GUI_Polyline fromRect(const GUI_Rect& rect);

    // Copies carry the cache and the flags: a copy of a measured polyline is
    // not measured again.
    GUI_Polyline(const GUI_Polyline&) = default;
    GUI_Polyline(GUI_Polyline&&) = default;
    GUI_Polyline& operator=(const GUI_Polyline&) = default;
    GUI_Polyline& operator=(GUI_Polyline&&) = default;
    ~GUI_Polyline() = default;

    // --- Changes (each marks the polyline changed) ---
    void clear();
    void add(const guiVec2f& p);
    void add(float x, float y);
    // A template so that add(0, 0) means the point (0, 0), not a null array.
    template <class Point, class = std::enable_if_t<std::is_same_v<Point, guiVec2f>>>
    void add(const Point* points, int count) {
        addPoints(points, count);
    }
    void add(const std::vector<guiVec2f>& points);
    void lineTo(float x, float y) { add(x, y); }
    void lineTo(const guiVec2f& p) { add(p); }
    void insert(const guiVec2f& p, int index);
    void insert(const std::vector<guiVec2f>& points, int index);
    void resize(size_t count);
    // Room for count vertices in all; the vertices themselves do not change.
    void reserve(size_t count) { vertices.reserve(count); }
    void setClosed(bool closed);
    void close() { setClosed(true); }
    // A caller that writes vertices through a reference or iterator it kept
    // calls this afterwards.
    void flagHasChanged();
    void setRightVector(ofVec3f v = ofVec3f(0, 0, -1));

    // Modifiable access marks the polyline changed when it is called.
    guiVec2f& operator[](int index);
    std::vector<guiVec2f>& getVertices();

    // --- Reads that do not mark ---
    const guiVec2f& operator[](int index) const { return vertices[index]; }
    const std::vector<guiVec2f>& getVertices() const { return vertices; }
    size_t size() const { return vertices.size(); }
    bool isClosed() const { return closed; }
    ofVec3f getRightVector() const { return rightVector; }
    // True once after every change.
    bool hasChanged();

    std::vector<guiVec2f>::iterator begin() { return vertices.begin(); }
    std::vector<guiVec2f>::iterator end() { return vertices.end(); }
    std::vector<guiVec2f>::const_iterator begin() const { return vertices.begin(); }
    std::vector<guiVec2f>::const_iterator end() const { return vertices.end(); }
    std::vector<guiVec2f>::reverse_iterator rbegin() { return vertices.rbegin(); }
    std::vector<guiVec2f>::reverse_iterator rend() { return vertices.rend(); }
    std::vector<guiVec2f>::const_reverse_iterator rbegin() const { return vertices.rbegin(); }
    std::vector<guiVec2f>::const_reverse_iterator rend() const { return vertices.rend(); }

    // Any integer made a vertex index: modulo the size when closed, clamped to
    // the ends when open; 0 for an empty polyline.
    int getWrappedIndex(int index) const;

    // --- Measurements (rebuild the cache first when it is stale) ---
    void updateCache(bool force = false) const;
    float getPerimeter() const;
    float getArea() const;
    bool isClockWise() const;
    bool isCounterClockWise() const;
    ofVec3f getCentroid2D() const;
    guiRectangle getBoundingBox() const;
    float getLengthAtIndex(int index) const;
    ofVec3f getTangentAtIndex(int index) const;
    ofVec3f getNormalAtIndex(int index) const;
    ofVec3f getRotationAtIndex(int index) const;
    float getAngleAtIndex(int index) const;
    // Fractional vertex index of a length along the polyline (clamped to the
    // perimeter).
    float getIndexAtLength(float length) const;
    float getIndexAtPercent(float fraction) const;
    ofVec3f getPointAtLength(float length) const;
    ofVec3f getPointAtPercent(float fraction) const;

    // --- Fractional-index queries ---
    void getInterpolationParams(float index, int& i1, int& i2, float& t) const;
    ofVec3f getPointAtIndexInterpolated(float index) const;
    float getLengthAtIndexInterpolated(float index) const;
    float getAngleAtIndexInterpolated(float index) const;
    ofVec3f getTangentAtIndexInterpolated(float index) const;
    ofVec3f getNormalAtIndexInterpolated(float index) const;
    ofVec3f getRotationAtIndexInterpolated(float index) const;

    // --- Nearest points and containment ---
    // Nearest point on the edges; nearestIndex gets the nearer end vertex of
    // the nearest edge.
    ofVec3f getClosestPoint(const ofVec3f& target, unsigned int* nearestIndex = nullptr) const;
    // The nearest vertex within five vertices of the nearest edge point.
    ofVec3f getAccurateClosestPoint(const ofVec3f& target, unsigned int* nearestIndex = nullptr) const;
    // The two halves of those searches, for a search that picks its own
    // edges (GUI_PolylineEdgeTree): the nearest point of one edge (vertex
    // edge to the next, the last to the first when closed), position
    // getting how far along it lies (0 to 1); and the vertex nearest to
    // target among the five on each side of vertex around (the first of
    // the nearest: around itself, then those before it, then those after).
    ofVec3f getClosestPointOnEdge(int edge, const ofVec3f& target, float* position) const;
    int getNearestVertexAround(const ofVec3f& target, int around) const;
    // Even-odd point in polygon; the closing edge always counts and a point on
    // the bounds is outside.
    static bool inside(float x, float y, const GUI_Polyline& polyline);
    static bool inside(const ofVec3f& p, const GUI_Polyline& polyline);
    bool inside(float x, float y) const;
    bool inside(const ofVec3f& p) const;

    // --- Curve and arc builders (GUI_PolylineBuilders.cpp) ---
    void curveTo(float x, float y, int curveResolution);
    void catmullTo(float x, float y, int curveResolution);
    void hermiteTo(float x, float y, int curveResolution);
    void cubicTo(float x, float y, int curveResolution);
    void bezierTo(const guiVec2f& cp1, const guiVec2f& cp2, const guiVec2f& to, int curveResolution);
    void quadBezierTo(const guiVec2f& p1, const guiVec2f& p2, const guiVec2f& p3, int curveResolution);
    // Elliptical arc from angleBegin to angleEnd (degrees; increasing angles
    // run clockwise on screen); equal angles draw a full turn.
    void arc(const guiVec2f& center, float radiusX, float radiusY, float angleBegin, float angleEnd,
             int circleResolution, bool clockwise);
    void arcNegative(const guiVec2f& center, float radiusX, float radiusY, float angleBegin, float angleEnd,
                     int circleResolution);
    void setCircleResolution(int resolution);
    // The angle (radians) brought into [0, 2π).
    static float wrapAngle(float angle);

    // --- Resampling, simplification, smoothing, offsetting
    //     (GUI_PolylineProcessing.cpp) ---
    GUI_Polyline getResampledBySpacing(float spacing) const;
    GUI_Polyline getResampledByCount(int count) const;
    // count + 1 points at equal fractions of the perimeter.
    GUI_Polyline getResampledByCount2(int count) const;
    // Distance pass then Douglas-Peucker; safe on any length (no recursion).
    void simplify(float tolerance);
    GUI_Polyline getSmoothed(int smoothingSize, float smoothingShape) const;
    std::vector<GUI_Polyline> getBorder(float width) const;
    GUI_Polyline getExpand(float distance) const;
    GUI_Polyline getContract(float distance) const;
    GUI_Polyline getGrow(float distance) const;
    GUI_Polyline getShrink(float distance) const;
    // Every vertex moved outward (positive) or inward (negative) along its
    // normal, whatever the direction of travel.
    void grow(float distance);
    void shrink(float distance);

    // --- Drawing on the given renderer (GUI_PolylineDraw.cpp) ---
    void draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour, bool drawPoints = false) const;
    void drawSmooth(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;
    void drawNormal(SDL_Renderer* renderer, int x, int y, SDL_Color colour, float length) const;

private:
    void addPoints(const guiVec2f* points, int count);
    void markChanged() {
        changed = true;
        boundsDirty = true;
        areaDirty = true;
        vertexDataDirty = true;
    }
    // The part of the cache that bounds, area and centroid need: a polyline
    // only measured or drawn never builds its per-vertex tables.
    void updateShapeCache(bool force = false) const;
    // The bounds alone: a design's bounds are asked for after every move.
    void updateBoundsCache(bool force = false) const;
    // Tangent, normal, rotation and angle of vertex index.
    void calcData(int index, ofVec3f& tangent, float& angle, ofVec3f& rotation, ofVec3f& normal) const;
    template <class Value, class Query, class Blend>
    Value interpolated(float index, Query query, Blend blend) const;
    template <class Curve>
    void addCurveSegment(float x, float y, int curveResolution, Curve curve);

    // The last points given to the four-point curve builders, at most four,
    // held in place: every polyline is copied with its window, and a deque
    // allocates even when empty.
    class CurveWindow {
    public:
        bool empty() const { return count == 0; }
        size_t size() const { return count; }
        void clear() { count = 0; }
        void push_back(const guiVec2f& p) { points[count++] = p; }
        void pop_front() {
            for (size_t i = 1; i < count; ++i) points[i - 1] = points[i];
            --count;
        }
        const guiVec2f& operator[](size_t i) const { return points[i]; }

    private:
        guiVec2f points[4];
        size_t count = 0;
    };

    CurveWindow curveVertices;           // window of the four-point curve builders
    std::vector<guiVec2f> vertices;      // contiguous: the tessellator reads it in place
    std::vector<guiVec2f> circlePoints;  // unit circle of the arc builder
    ofVec3f rightVector;

    mutable std::vector<float> lengths;
    mutable std::vector<ofVec3f> tangents;
    mutable std::vector<ofVec3f> normals;
    mutable std::vector<ofVec3f> rotations;
    mutable std::vector<float> angles;
    mutable ofVec3f centroid2D;
    mutable float area = 0;
    mutable guiRectangle boundingBox;

    bool closed = false;
    bool changed = true;
    mutable bool boundsDirty = true;      // bounds
    mutable bool areaDirty = true;        // area, centroid
    mutable bool vertexDataDirty = true;  // lengths, tangents, normals, rotations, angles
};

// Whether the ray from (x, y) to the right crosses the edge p1-p2, counted
// as the even-odd containment counts it: the edge's lower end excluded,
// its upper end included, a level edge never.
inline bool GUI_RayCrossesEdge(float x, float y, const guiVec2f& p1, const guiVec2f& p2) {
    if (y > std::min(p1.y, p2.y) && y <= std::max(p1.y, p2.y) && x <= std::max(p1.x, p2.x) && p1.y != p2.y) {
        return p1.x == p2.x || x <= (y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y) + p1.x;
    }
    return false;
}

// The point of segment p1-p2 nearest to p3; normalizedPosition gets its
// place along the segment (0 to 1).
ofVec3f getClosestPointUtil(const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3,
                            float* normalizedPosition = nullptr);

// Douglas-Peucker marking of points[first..last]: marks[i] = 1 for every
// point farther than tolerance from the segment that would replace it.
// Iterative, so a million-vertex outline cannot overflow the stack.
void simplifyDP(float tolerance, const std::vector<guiVec2f>& points, int first, int last,
                std::vector<int>& marks);
