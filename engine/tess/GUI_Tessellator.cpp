#include "engine/tess/GUI_Tessellator.h"

#include <cstdlib>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"

using namespace tess2;

namespace {

// Polyline vertices are read in place: two floats, x then y.
constexpr int kCoordinatesPerVertex = 2;
constexpr int kVertexStrideBytes = 2 * sizeof(float);
constexpr int kTrianglePolygonSize = 3;
static_assert(sizeof(guiVec2f) == kVertexStrideBytes, "guiVec2f must be two packed floats");

void* memAllocator(void*, unsigned int size) { return std::malloc(size); }
void* memReallocator(void*, void* block, unsigned int size) { return std::realloc(block, size); }
void memFree(void*, void* block) { std::free(block); }

void addContour(TessContext* context, const GUI_Polyline& polyline) {
    const std::vector<guiVec2f>& vertices = polyline.getVertices();
    tessAddContour(context, kCoordinatesPerVertex, vertices.data(), kVertexStrideBytes,
                   static_cast<int>(vertices.size()));
}

void addContours(TessContext* context, const std::vector<GUI_Polyline>& polylines) {
    for (const GUI_Polyline& polyline : polylines) {
        if (polyline.size() > 0) addContour(context, polyline);
    }
}

}  // namespace

Tessellator::Tessellator() : context(nullptr), allocator() { init(); }

// A copy gets a fresh context: pending contours and outputs are not shared.
Tessellator::Tessellator(const Tessellator&) : context(nullptr), allocator() { init(); }

Tessellator& Tessellator::operator=(const Tessellator& other) {
    if (this != &other) {
        if (context) tessDeleteTess(context);
        context = nullptr;
        init();
    }
    return *this;
}

Tessellator::~Tessellator() {
    if (context) tessDeleteTess(context);
}

void Tessellator::init() {
    allocator = TessAllocator();
    allocator.allocate = memAllocator;
    allocator.reallocate = memReallocator;
    allocator.release = memFree;
    // Zero bucket sizes and queue slots select the library's defaults.
    context = tessNewTess(&allocator);
}

void Tessellator::tessellateToMesh(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                                   guiMesh& mesh, bool useTwoCoordinates) {
    if (context) addContours(context, polylines);
    performTessellation(mode, mesh, useTwoCoordinates);
}

void Tessellator::tessellateToMesh(const GUI_Polyline& polyline, PolyWindingMode mode, guiMesh& mesh,
                                   bool useTwoCoordinates) {
    if (context) addContour(context, polyline);
    performTessellation(mode, mesh, useTwoCoordinates);
}

void Tessellator::tessellateToPolylines(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                                        std::vector<GUI_Polyline>& out, bool useTwoCoordinates) {
    if (context) addContours(context, polylines);
    performTessellation(mode, out, useTwoCoordinates);
}

void Tessellator::tessellateToPolylines(const GUI_Polyline& polyline, PolyWindingMode mode,
                                        std::vector<GUI_Polyline>& out, bool useTwoCoordinates) {
    if (context && polyline.size() > 0) addContour(context, polyline);
    performTessellation(mode, out, useTwoCoordinates);
}

void Tessellator::performTessellation(PolyWindingMode mode, guiMesh& mesh, bool) {
    // Without a context (creation failed) the run fails like any other.
    const bool ok = context && tessTesselate(context, mode, ElementPolygons, kTrianglePolygonSize,
                                             kCoordinatesPerVertex, nullptr) != 0;
    if (!ok) {
        GUI_LogError("ofTessellator",
                     "performTessellation(): mesh polygon tessellation failed, winding mode %d",
                     static_cast<int>(mode));
        return;
    }
    const int vertexCount = tessGetVertexCount(context);
    const int indexCount = tessGetElementCount(context) * kTrianglePolygonSize;
    mesh.clear();
    mesh.addVertices(reinterpret_cast<const guiVec2f*>(tessGetVertices(context)),
                     static_cast<unsigned long>(vertexCount));
    mesh.addIndices(tessGetElements(context), static_cast<unsigned long>(indexCount));
}

void Tessellator::performTessellation(PolyWindingMode mode, std::vector<GUI_Polyline>& out, bool) {
    const bool ok = context && tessTesselate(context, mode, ElementBoundaryContours, 0, kCoordinatesPerVertex,
                                             nullptr) != 0;
    if (!ok) {
        GUI_LogError("Tessellator",
                     "performTesselation(): polyline boundary contours tessellation failed, "
                     "winding mode %d",
                     static_cast<int>(mode));
        return;
    }
    const int contourCount = tessGetElementCount(context);
    const int* elements = tessGetElements(context);
    const guiVec2f* vertices = reinterpret_cast<const guiVec2f*>(tessGetVertices(context));
    out.resize(static_cast<size_t>(contourCount));
    for (int i = 0; i < contourCount; ++i) {
        const int first = elements[2 * i];
        const int count = elements[2 * i + 1];
        GUI_Polyline& polyline = out[static_cast<size_t>(i)];
        polyline.clear();
        polyline.add(vertices + first, count);
        polyline.setClosed(true);
    }
}
