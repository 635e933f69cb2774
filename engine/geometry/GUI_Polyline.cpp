// GUI_Polyline: vertex changes, the measurement cache and the queries that
// read it, index wrapping, nearest points and the point-in-polygon test.
#include "engine/geometry/GUI_Polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Primitives.h"

namespace {

// Vertex indices stay far inside int, whatever float index a caller passes.
constexpr double kLargestIndex = 1 << 30;

ofVec3f toVec3(const guiVec2f& v) { return ofVec3f(v.x, v.y, 0); }

}  // namespace

// Sets the right vector with its default argument before clear(), so normals have an axis to cross
// with from the first edit on.
GUI_Polyline::GUI_Polyline() {
    setRightVector();
    clear();
}

// Starts from an empty, open polyline and then appends the points in order.
GUI_Polyline::GUI_Polyline(const std::vector<guiVec2f>& points) : GUI_Polyline() { add(points); }

// The corners go top-left, top-right, bottom-right, bottom-left. For x = 0, y = 0, w = 4, h = 3
// the shoelace sum in updateShapeCache is 24, so getArea() gives 12 and isClockWise() is true.
GUI_Polyline GUI_Polyline::fromRect(const GUI_Rect& rect) {
    GUI_Polyline polyline;
    polyline.add(static_cast<float>(rect.x), static_cast<float>(rect.y));
    polyline.add(static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y));
    polyline.add(static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y + rect.h));
    polyline.add(static_cast<float>(rect.x), static_cast<float>(rect.y + rect.h));
    polyline.close();
    return polyline;
}

// --- Changes ---

void GUI_Polyline::clear() {
    // Reopens the polyline; the vertices and any curve vertices are then dropped.
    setClosed(false);
    vertices.clear();
    curveVertices.clear();
    markChanged();
}

void GUI_Polyline::add(const guiVec2f& p) {
    // Curve vertices are dropped on each added or inserted point, so none outlive the vertices
    // they came from.
    curveVertices.clear();
    vertices.push_back(p);
    markChanged();
}

void GUI_Polyline::add(float x, float y) { add(guiVec2f(x, y)); }

// A null pointer or a count of zero or less adds nothing, but the polyline is still marked
// changed.
void GUI_Polyline::addPoints(const guiVec2f* points, int count) {
    curveVertices.clear();
    if (points != nullptr && count > 0) {
        vertices.insert(vertices.end(), points, points + count);
    }
    markChanged();
}

void GUI_Polyline::add(const std::vector<guiVec2f>& points) {
    curveVertices.clear();
    vertices.insert(vertices.end(), points.begin(), points.end());
    markChanged();
}

// The index is not wrapped or checked: it must lie in [0, size()].
void GUI_Polyline::insert(const guiVec2f& p, int index) {
    curveVertices.clear();
    vertices.insert(vertices.begin() + index, p);
    markChanged();
}

void GUI_Polyline::insert(const std::vector<guiVec2f>& points, int index) {
    curveVertices.clear();
    vertices.insert(vertices.begin() + index, points.begin(), points.end());
    markChanged();
}

// Grows or shrinks the vertex list in place; curve vertices are left as they are.
void GUI_Polyline::resize(size_t count) {
    vertices.resize(count);
    markChanged();
}

void GUI_Polyline::setClosed(bool isClosed) {
    closed = isClosed;
    markChanged();
}

void GUI_Polyline::flagHasChanged() { markChanged(); }

void GUI_Polyline::setRightVector(ofVec3f v) {
    rightVector = v;
    markChanged();
}

// Marks the polyline changed even when the caller only reads, because the returned reference can
// be written through. The index is not wrapped or checked.
guiVec2f& GUI_Polyline::operator[](int index) {
    markChanged();
    return vertices[index];
}

// Marks the polyline changed for the same reason: the caller may edit the returned vector.
std::vector<guiVec2f>& GUI_Polyline::getVertices() {
    markChanged();
    return vertices;
}

// Reports the flag and clears it, so a second call with no edit in between returns false.
bool GUI_Polyline::hasChanged() {
    if (changed) {
        changed = false;
        return true;
    }
    return false;
}

// Examples for n = 5: index 7 gives 2 when closed and 4 when open; index -1 gives 4 when closed
// and 0 when open. An empty polyline gives 0 for every index.
int GUI_Polyline::getWrappedIndex(int index) const {
    const int n = static_cast<int>(vertices.size());
    if (n == 0) {
        return 0;
    }
    if (index >= 0 && index <= n - 1) {
        return index;
    }
    if (index > n - 1) {
        return closed ? index % n : n - 1;
    }
    if (!closed) {
        return 0;
    }
    const int remainder = index % n;
    return remainder < 0 ? remainder + n : remainder;
}

// --- The cache ---

void GUI_Polyline::calcData(int index, ofVec3f& tangent, float& angle, ofVec3f& rotation,
                            ofVec3f& normal) const {
    // On an open polyline the end vertices are clamped, so vertex 0's previous neighbour and the
    // last vertex's next neighbour are the vertex itself.
    const ofVec3f previous = toVec3(vertices[getWrappedIndex(index - 1)]);
    const ofVec3f current = toVec3(vertices[getWrappedIndex(index)]);
    const ofVec3f next = toVec3(vertices[getWrappedIndex(index + 1)]);

    const ofVec3f toPrevious = (previous - current).getNormalized();
    const ofVec3f toNext = (next - current).getNormalized();

    // Points from the previous neighbour toward the next, so at a corner it runs along the
    // bisector of the turn.
    tangent = (toNext - toPrevious).getNormalized();
    rotation = toPrevious.getCrossed(toNext);
    // The turn in degrees: 0 on a straight run (dot -1) and 90 at a right-angle corner (dot 0).
    // The clamp keeps acos inside its domain despite rounding.
    angle = 180.0f - guiRadToDeg(std::acos(guiClamp(toPrevious.dot(toNext), -1, 1)));
    normal = rightVector.getCrossed(tangent).getNormalized();
}

// With fewer than two vertices the box stays all zero.
void GUI_Polyline::updateBoundsCache(bool force) const {
    if (!boundsDirty && !force) {
        return;
    }
    boundingBox.set(0, 0, 0, 0);
    boundsDirty = false;
    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        return;
    }
    // Grown in a local, which no vertex store can alias.
    guiRectangle box(vertices[0].x, vertices[0].y, 0, 0);
    for (int i = 1; i < n; ++i) {
        box.growToInclude(vertices[i].x, vertices[i].y);
    }
    boundingBox.set(box);
}

// Bounds come first because a polyline with zero area takes the centre of its box as its centroid.
void GUI_Polyline::updateShapeCache(bool force) const {
    updateBoundsCache(force);
    if (!areaDirty && !force) {
        return;
    }
    area = 0;
    centroid2D.set(0, 0, 0);
    areaDirty = false;

    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        return;
    }

    // Area and centroid sums always include the closing edge; they are
    // accumulated in single precision in vertex order.
    float areaSum = 0;
    float centroidSumX = 0;
    float centroidSumY = 0;
    // Shoelace sums over every edge, wrapping from the last vertex back to vertex 0. The area is
    // signed, so its sign depends on the vertex order.
    for (int i = 0; i < n; ++i) {
        const guiVec2f& a = vertices[i];
        const guiVec2f& b = vertices[i + 1 < n ? i + 1 : 0];
        const float cross = a.x * b.y - b.x * a.y;
        areaSum += cross;
        centroidSumX += (a.x + b.x) * cross;
        centroidSumY += (a.y + b.y) * cross;
    }
    area = static_cast<float>(static_cast<double>(areaSum) * 0.5);

    // Collinear or degenerate outlines would divide by zero below, so they fall back to the bounds
    // centre.
    if (std::fabs(area) < kGuiFloatEpsilon) {
        centroid2D = boundingBox.getCenter();
    } else {
        // The standard polygon centroid: each sum divided by six times the signed area.
        centroid2D.set(centroidSumX / (6 * area), centroidSumY / (6 * area), 0);
    }
}

// Fills one entry per vertex in each table. lengths[i] is the distance along the outline up to
// vertex i; a closed polyline gets one more entry holding the full perimeter.
void GUI_Polyline::updateCache(bool force) const {
    updateShapeCache(force);
    if (!vertexDataDirty && !force) {
        return;
    }
    lengths.clear();
    angles.clear();
    rotations.clear();
    normals.clear();
    tangents.clear();
    vertexDataDirty = false;

    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        return;
    }
    lengths.resize(n);
    tangents.resize(n);
    angles.resize(n);
    normals.resize(n);
    rotations.resize(n);
    float length = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = length;
        calcData(i, tangents[i], angles[i], rotations[i], normals[i]);
        // For an open polyline the last step wraps to the last vertex itself and adds 0. So (0,0),
        // (3,0), (3,4) gives lengths 0, 3, 7 when open, and 0, 3, 7, 12 when closed.
        length += toVec3(vertices[i]).distance(toVec3(vertices[getWrappedIndex(i + 1)]));
    }
    if (closed) {
        lengths.push_back(length);
    }
}

// --- Cache queries ---

float GUI_Polyline::getPerimeter() const {
    // The perimeter is the last entry of lengths: 7 for the open example above and 12 for the
    // closed one.
    if (vertices.size() < 2) {
        return 0;
    }
    updateCache();
    // If the table is empty, the bounding-box diagonal is logged and returned instead.
    if (lengths.empty()) {
        const float diagonal =
            std::sqrt(boundingBox.width * boundingBox.width + boundingBox.height * boundingBox.height);
        GUI_LogWarning("GUI_Polyline::getPerimeter()") << "fail lengths.size()==0 wtf!";
        GUI_LogWarning("GUI_Polyline::getPerimeter()",
                       "fail lengths.size()==0 return bbox.lengthSquad()=%.3f", diagonal);
        return diagonal;
    }
    return lengths.back();
}

float GUI_Polyline::getArea() const {
    if (vertices.size() < 2) {
        return 0;
    }
    updateShapeCache();
    return area;
}

// A positive signed area counts as clockwise and a negative one as counter-clockwise; zero area is
// neither.
bool GUI_Polyline::isClockWise() const { return getArea() > 0; }

bool GUI_Polyline::isCounterClockWise() const { return getArea() < 0; }

ofVec3f GUI_Polyline::getCentroid2D() const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    updateShapeCache();
    return centroid2D;
}

guiRectangle GUI_Polyline::getBoundingBox() const {
    if (vertices.size() < 2) {
        return guiRectangle();
    }
    updateBoundsCache();
    return boundingBox;
}

// The index is wrapped, so on a closed polyline index n gives vertex 0's length of 0, never the
// perimeter entry.
float GUI_Polyline::getLengthAtIndex(int index) const {
    if (vertices.size() < 2) {
        return 0;
    }
    updateCache();
    return lengths[getWrappedIndex(index)];
}

ofVec3f GUI_Polyline::getTangentAtIndex(int index) const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    updateCache();
    return tangents[getWrappedIndex(index)];
}

ofVec3f GUI_Polyline::getNormalAtIndex(int index) const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    updateCache();
    return normals[getWrappedIndex(index)];
}

ofVec3f GUI_Polyline::getRotationAtIndex(int index) const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    updateCache();
    return rotations[getWrappedIndex(index)];
}

float GUI_Polyline::getAngleAtIndex(int index) const {
    if (vertices.size() < 2) {
        return 0;
    }
    updateCache();
    return angles[getWrappedIndex(index)];
}

// Turns a distance along the outline into a fractional vertex index. It guesses a start in
// proportion to the length, then bisects between lo and hi for up to 32 steps.
float GUI_Polyline::getIndexAtLength(float length) const {
    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        return 0;
    }
    updateCache();
    const float total = getPerimeter();
    length = guiClamp(length, 0, total);
    if (!(length >= 0)) {  // NaN from a caller or from non-finite vertices
        length = 0;
    }

    // A closed polyline has n edges, an open one n - 1.
    const int last = closed ? n : n - 1;
    const int m = static_cast<int>(lengths.size());
    if (m == 0) {
        GUI_LogError("GUI_Polyline::getIndexAtLength") << "again lengths zero size!!! WTF!!!!";
        return 0;
    }

    // Worked example, open (0,0), (3,0), (3,4), length 5: total 7, guess floor(5/7*2) = 1.
    // lengths[1] = 3 <= 5 <= lengths[2] = 7, so the result is 1 + 2/4 = 1.5.
    float guess = total > 0 ? std::floor(length / total * static_cast<float>(last)) : 0.0f;
    if (!(guess >= 0)) {
        guess = 0;
    }
    guess = std::min(guess, static_cast<float>(m - 2));
    int i = static_cast<int>(guess);
    int lo = 0;
    int hi = last;
    for (int step = 0; step < 32; ++step) {
        // m - 2 keeps lengths[i + 1] inside the table.
        i = std::clamp(i, 0, m - 2);
        const float d1 = lengths[i];
        if (d1 <= length) {
            const float d2 = lengths[i + 1];
            if (d2 >= length) {
                return static_cast<float>(i) + guiMap(length, d1, d2, 0, 1, false);
            }
            // The target lies past i + 1, so the search moves upward.
            lo = i;
        } else {
            hi = i;
        }
        i = (lo + hi) / 2;
    }
    return 0;
}

// The fraction is a share of the perimeter and is clamped by getIndexAtLength; 0.5 on the open
// example gives length 3.5 and index 1.125.
float GUI_Polyline::getIndexAtPercent(float fraction) const {
    return getIndexAtLength(fraction * getPerimeter());
}

ofVec3f GUI_Polyline::getPointAtLength(float length) const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    return getPointAtIndexInterpolated(getIndexAtLength(length));
}

ofVec3f GUI_Polyline::getPointAtPercent(float fraction) const {
    return getPointAtLength(fraction * getPerimeter());
}

// --- Fractional indices ---

void GUI_Polyline::getInterpolationParams(float index, int& i1, int& i2, float& t) const {
    // A NaN or infinite index maps to vertex 0 with t = 0. The floor is clamped to ±2^30 before
    // the int cast.
    int whole = 0;
    t = 0;
    if (std::isfinite(index)) {
        const double floored = std::floor(static_cast<double>(index));
        whole = static_cast<int>(std::clamp(floored, -kLargestIndex, kLargestIndex));
        t = index - static_cast<float>(floored);
    }
    // Example: index 2.25 gives i1 = 2 and t = 0.25. Index -0.5 floors to -1 with t = 0.5: on a
    // closed quad that is i1 = 3, i2 = 0; on an open polyline it is i1 = 0, i2 = 1.
    i1 = getWrappedIndex(whole);
    // At the last vertex of an open polyline, i2 clamps back to i1, so the result stays on that
    // vertex.
    i2 = getWrappedIndex(i1 + 1);
}

ofVec3f GUI_Polyline::getPointAtIndexInterpolated(float index) const {
    if (vertices.size() < 2) {
        return ofVec3f();
    }
    int i1 = 0;
    int i2 = 0;
    float t = 0;
    getInterpolationParams(index, i1, i2, t);
    const guiVec2f& a = vertices[i1];
    const guiVec2f& b = vertices[i2];
    return ofVec3f(a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, 0);
}

// Blends the values a cache query gives for the two vertices around a
// fractional index; zero below two vertices.
template <class Value, class Query, class Blend>
Value GUI_Polyline::interpolated(float index, Query query, Blend blend) const {
    if (vertices.size() < 2) {
        return Value();
    }
    int i1 = 0;
    int i2 = 0;
    float t = 0;
    getInterpolationParams(index, i1, i2, t);
    return blend((this->*query)(i1), (this->*query)(i2), t);
}

namespace {

float blendFloats(float a, float b, float t) { return guiLerp(a, b, t); }

ofVec3f blendVectors(const ofVec3f& a, const ofVec3f& b, float t) {
    return a.getInterpolated(b, t);  // component by component, not normalised again
}

}  // namespace

float GUI_Polyline::getLengthAtIndexInterpolated(float index) const {
    return interpolated<float>(index, &GUI_Polyline::getLengthAtIndex, blendFloats);
}

float GUI_Polyline::getAngleAtIndexInterpolated(float index) const {
    return interpolated<float>(index, &GUI_Polyline::getAngleAtIndex, blendFloats);
}

ofVec3f GUI_Polyline::getTangentAtIndexInterpolated(float index) const {
    return interpolated<ofVec3f>(index, &GUI_Polyline::getTangentAtIndex, blendVectors);
}

ofVec3f GUI_Polyline::getNormalAtIndexInterpolated(float index) const {
    return interpolated<ofVec3f>(index, &GUI_Polyline::getNormalAtIndex, blendVectors);
}

ofVec3f GUI_Polyline::getRotationAtIndexInterpolated(float index) const {
    return interpolated<ofVec3f>(index, &GUI_Polyline::getRotationAtIndex, blendVectors);
}

// --- Nearest points ---

ofVec3f getClosestPointUtil(const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3,
                            float* normalizedPosition) {
    // Projects p3 onto segment p1–p2 in x and y only; u is the clamped fraction along the segment.
    // Coincident endpoints give p1 with position 0 and avoid a divide by zero.
    if (p1 == p2) {
        if (normalizedPosition != nullptr) {
            *normalizedPosition = 0;
        }
        return p1;
    }
    // Example: p1 (0,0), p2 (10,0), p3 (4,3) gives u = 40/100 = 0.4 and the point (4,0). For p3
    // (12,1), u = 1.2 clamps to 1, giving (10,0).
    float u = ((p3.x - p1.x) * (p2.x - p1.x) + (p3.y - p1.y) * (p2.y - p1.y)) / (p2 - p1).lengthSquared();
    if (u > 1) {
        u = 1;
    } else if (u < 0) {
        u = 0;
    }
    if (normalizedPosition != nullptr) {
        *normalizedPosition = u;
    }
    return p1 * (1 - u) + p2 * u;
}

// With fewer than two vertices the target itself comes back, with index 0.
ofVec3f GUI_Polyline::getClosestPoint(const ofVec3f& target, unsigned int* nearestIndex) const {
    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        if (nearestIndex != nullptr) {
            *nearestIndex = 0;
        }
        return target;
    }
    const int edgeCount = closed ? n : n - 1;
    ofVec3f bestPoint;
    int bestIndex = 0;
    float bestPosition = 0;
    float bestDistance = 0;
    for (int i = 0; i < edgeCount; ++i) {
        float position = 0;
        const ofVec3f candidate = getClosestPointOnEdge(i, target, &position);
        const float distance = candidate.distance(target);
        // Only a strictly smaller distance replaces the best, so on a tie the earliest edge wins.
        if (i == 0 || distance < bestDistance) {
            bestPoint = candidate;
            bestIndex = i;
            bestPosition = position;
            bestDistance = distance;
        }
    }
    if (nearestIndex != nullptr) {
        // Reports whichever end of the winning edge is nearer. The closing edge's far end is n,
        // which wraps to 0.
        int index = bestIndex + (bestPosition > 0.5f ? 1 : 0);
        if (index == n) {
            index = 0;
        }
        *nearestIndex = static_cast<unsigned int>(index);
    }
    return ofVec3f(bestPoint.x, bestPoint.y, 0);
}

// Returns a vertex, not a point on an edge. It starts from the vertex getClosestPoint reports and
// then checks the five vertices on each side.
ofVec3f GUI_Polyline::getAccurateClosestPoint(const ofVec3f& target, unsigned int* nearestIndex) const {
    const int n = static_cast<int>(vertices.size());
    if (n < 2) {
        if (nearestIndex != nullptr) {
            *nearestIndex = 0;
        }
        return target;
    }
    unsigned int nearest = 0;
    getClosestPoint(target, &nearest);
    const int best = getNearestVertexAround(target, static_cast<int>(nearest));
    if (nearestIndex != nullptr) {
        *nearestIndex = static_cast<unsigned int>(best);
    }
    return toVec3(vertices[best]);
}

ofVec3f GUI_Polyline::getClosestPointOnEdge(int edge, const ofVec3f& target, float* position) const {
    const int n = static_cast<int>(vertices.size());
    return getClosestPointUtil(toVec3(vertices[edge]), toVec3(vertices[edge + 1 < n ? edge + 1 : 0]), target,
                               position);
}

// Searches up to five vertices on each side of around, keeping around on ties. An open polyline
// stops at its ends; a closed one wraps, so a short polyline may check a vertex twice with no
// effect.
int GUI_Polyline::getNearestVertexAround(const ofVec3f& target, int around) const {
    const int n = static_cast<int>(vertices.size());
    int best = around;
    float bestDistance = toVec3(vertices[around]).distance(target);

    constexpr int kWindow = 5;  // vertices searched on each side
    int lo = around - kWindow;
    int hi = around + kWindow;
    if (!closed) {
        lo = std::max(lo, 0);
        hi = std::min(hi, n - 1);
    }
    auto consider = [&](int j) {
        const int wrapped = getWrappedIndex(j);
        const float distance = toVec3(vertices[wrapped]).distance(target);
        if (distance < bestDistance) {
            best = wrapped;
            bestDistance = distance;
        }
    };
    for (int j = around - 1; j >= lo; --j) {
        consider(j);
    }
    for (int j = around + 1; j <= hi; ++j) {
        consider(j);
    }
    return best;
}

// --- Containment ---

bool GUI_Polyline::inside(float x, float y, const GUI_Polyline& polyline) {
    // Even-odd ray test. It always includes the edge from the last vertex back to the first,
    // whether or not the polyline is marked closed.
    const size_t n = polyline.size();
    if (n == 0) {
        return false;
    }
    const guiRectangle bounds = polyline.getBoundingBox();
    // Quick reject outside the bounds. An empty box, such as the one a single vertex gives, skips
    // the reject and leaves the decision to the crossing count.
    if (!bounds.isEmpty() && !bounds.inside(x, y)) {
        return false;
    }
    int crossings = 0;
    // Pairs run (0,1) up to (n-1,0) because i goes up to n and is taken modulo n.
    guiVec2f p1 = polyline[0];
    for (size_t i = 1; i <= n; ++i) {
        const guiVec2f& p2 = polyline[static_cast<int>(i % n)];
        if (GUI_RayCrossesEdge(x, y, p1, p2)) {
            ++crossings;
        }
        p1 = p2;
    }
    // An odd number of edge crossings means the point is inside.
    return crossings % 2 == 1;
}

bool GUI_Polyline::inside(const ofVec3f& p, const GUI_Polyline& polyline) {
    return inside(p.x, p.y, polyline);
}

bool GUI_Polyline::inside(float x, float y) const { return inside(x, y, *this); }

bool GUI_Polyline::inside(const ofVec3f& p) const { return inside(p.x, p.y, *this); }
