#pragma once
// Shared helpers of the tessellator kernel tests: contours as float lists,
// runs through the public calls, and reference winding numbers.

#include <cmath>
#include <vector>

#include "engine/tess/tess.h"

namespace tess_test {

using Contour = std::vector<float>;  // x0, y0, x1, y1, ...

struct RunResult {
    bool ok = false;
    std::vector<float> vertices;  // two floats per vertex
    std::vector<int> elements;
    std::vector<int> inputIndices;
    int elementCount = 0;
};

// The outputs of the last run of tess, read as that element type gives them.
inline RunResult readOutputs(tess2::TessContext* tess, int elementType, int polySize) {
    RunResult r;
    r.ok = true;
    const int nv = tess2::tessGetVertexCount(tess);
    r.vertices.assign(tess2::tessGetVertices(tess), tess2::tessGetVertices(tess) + 2 * nv);
    r.inputIndices.assign(tess2::tessGetVertexIndices(tess), tess2::tessGetVertexIndices(tess) + nv);
    r.elementCount = tess2::tessGetElementCount(tess);
    int perElement = elementType == tess2::ElementBoundaryContours    ? 2
                     : elementType == tess2::ElementConnectedPolygons ? 2 * polySize
                                                                      : polySize;
    r.elements.assign(tess2::tessGetElements(tess),
                      tess2::tessGetElements(tess) + perElement * r.elementCount);
    return r;
}

inline RunResult run(tess2::TessContext* tess, const std::vector<Contour>& contours, int rule,
                     int elementType, int polySize = 3) {
    for (const Contour& c : contours)
        tess2::tessAddContour(tess, 2, c.data(), 2 * sizeof(float), static_cast<int>(c.size() / 2));
    if (tess2::tessTesselate(tess, rule, elementType, polySize, 2, nullptr) != 1) return RunResult();
    return readOutputs(tess, elementType, polySize);
}

// Another output of the interior the last run of tess kept.
inline RunResult runKept(tess2::TessContext* tess, int elementType, int polySize = 3) {
    if (tess2::tessTesselateKeptInterior(tess, elementType, polySize, 2) != 1) return RunResult();
    return readOutputs(tess, elementType, polySize);
}

inline bool operator==(const RunResult& a, const RunResult& b) {
    return a.ok == b.ok && a.vertices == b.vertices && a.elements == b.elements &&
           a.inputIndices == b.inputIndices && a.elementCount == b.elementCount;
}

inline RunResult run(const std::vector<Contour>& contours, int rule, int elementType, int polySize = 3) {
    tess2::TessContext* tess = tess2::tessNewTess(nullptr);
    RunResult r = run(tess, contours, rule, elementType, polySize);
    tess2::tessDeleteTess(tess);
    return r;
}

// Signed area (x, y) of triangle i of a polygon run.
inline double triangleArea(const RunResult& r, int i) {
    const int* t = &r.elements[3 * i];
    const double ax = r.vertices[2 * t[0]], ay = r.vertices[2 * t[0] + 1];
    const double bx = r.vertices[2 * t[1]], by = r.vertices[2 * t[1] + 1];
    const double cx = r.vertices[2 * t[2]], cy = r.vertices[2 * t[2] + 1];
    return 0.5 * ((bx - ax) * (cy - ay) - (cx - ax) * (by - ay));
}

inline double totalTriangleArea(const RunResult& r) {
    double sum = 0;
    for (int i = 0; i < r.elementCount; ++i) sum += std::fabs(triangleArea(r, i));
    return sum;
}

// Signed area (x, y) of boundary contour i of a contour run.
inline double contourArea(const RunResult& r, int i) {
    const int first = r.elements[2 * i];
    const int count = r.elements[2 * i + 1];
    double sum = 0;
    for (int k = 0; k < count; ++k) {
        const int a = first + k;
        const int b = first + (k + 1) % count;
        sum += double(r.vertices[2 * a]) * r.vertices[2 * b + 1] -
               double(r.vertices[2 * b]) * r.vertices[2 * a + 1];
    }
    return 0.5 * sum;
}

inline double signedArea(const Contour& c) {
    double sum = 0;
    const size_t n = c.size() / 2;
    for (size_t k = 0; k < n; ++k) {
        const size_t j = (k + 1) % n;
        sum += double(c[2 * k]) * c[2 * j + 1] - double(c[2 * j]) * c[2 * k + 1];
    }
    return 0.5 * sum;
}

// Winding number of (px, py) for closed contours, counted so that a contour
// with positive signed area counts +1 inside it.
inline int windingNumber(const std::vector<Contour>& contours, double px, double py) {
    int w = 0;
    for (const Contour& c : contours) {
        const size_t n = c.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            const size_t j = (k + 1) % n;
            const double x0 = c[2 * k], y0 = c[2 * k + 1], x1 = c[2 * j], y1 = c[2 * j + 1];
            const double cross = (x1 - x0) * (py - y0) - (px - x0) * (y1 - y0);
            if (y0 <= py) {
                if (y1 > py && cross > 0) ++w;
            } else {
                if (y1 <= py && cross < 0) --w;
            }
        }
    }
    return w;
}

inline bool insideByRule(int rule, int n) {
    switch (rule) {
        case 0:
            return (n & 1) != 0;
        case 1:
            return n != 0;
        case 2:
            return n > 0;
        case 3:
            return n < 0;
        case 4:
            return n >= 2 || n <= -2;
    }
    return false;
}

}  // namespace tess_test
