#include "engine/tess/GUI_Tessellator.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/GUI_Log.h"
#include "engine/core/GenerationBudget.h"
#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/tess/PooledTessAllocator.h"

using namespace tess2;

namespace {

// Polyline vertices are read in place: two floats, x then y.
constexpr int kCoordinatesPerVertex = 2;
constexpr int kVertexStrideBytes = 2 * sizeof(float);
constexpr int kTrianglePolygonSize = 3;
static_assert(sizeof(guiVec2f) == kVertexStrideBytes, "guiVec2f must be two packed floats");

// The context every Tessellator of a thread runs in. Each call adds its
// contours and runs at once, so runs never interleave; shape after shape
// then reuses the context's region pool and the blocks the allocator kept.
class ThreadContext {
public:
    ThreadContext() : context(tessNewTess(&memory.record())) {}
    ~ThreadContext() {
        if (context) tessDeleteTess(context);
    }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

    TessContext* get() { return context; }

private:
    PooledTessAllocator memory;  // declared first: it outlives the context
    TessContext* context;        // null only when creation failed
};

TessContext* threadContext() {
    thread_local ThreadContext shared;
    return shared.get();
}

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

void logMeshFailure(PolyWindingMode mode) {
    GUI_LogError("ofTessellator", "performTessellation(): mesh polygon tessellation failed, winding mode %d",
                 static_cast<int>(mode));
}

void logContoursFailure(PolyWindingMode mode) {
    GUI_LogError("Tessellator",
                 "performTesselation(): polyline boundary contours tessellation failed, "
                 "winding mode %d",
                 static_cast<int>(mode));
}

// The triangles of the last run into mesh.
void readMesh(TessContext* context, guiMesh& mesh) {
    const int vertexCount = tessGetVertexCount(context);
    const int indexCount = tessGetElementCount(context) * kTrianglePolygonSize;
    mesh.clear();
    mesh.addVertices(reinterpret_cast<const guiVec2f*>(tessGetVertices(context)),
                     static_cast<unsigned long>(vertexCount));
    mesh.addIndices(tessGetElements(context), static_cast<unsigned long>(indexCount));
}

// The boundary contours of the last run into out, closed.
void readContours(TessContext* context, std::vector<GUI_Polyline>& out) {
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

// One run over the contours added so far; on failure the line is logged
// and the output left alone. Without a context (creation failed) the run
// fails like any other.
// One run, its sweep steps counted in an account of their own: an outline
// is swept lazily, wherever it is first needed (drawn, filled, bounded), and
// costs the same wherever that is. A run that would need more than one
// account may is abandoned there.
bool sweep(TessContext* context, PolyWindingMode mode, int elementType, int polySize) {
    std::optional<GenerationAccountScope> account;
    if (PES_GenerationBudgetOpen()) account.emplace();
    const long long remaining = PES_GenerationRemaining(GenerationWork::OutlineSteps);
    // The limit is "no limit" outside a budget, and one step when it is spent.
    tessSetStepLimit(context, remaining == LLONG_MAX ? 0 : std::max(1LL, remaining));
    const bool done = tessTesselate(context, mode, elementType, polySize, kCoordinatesPerVertex, nullptr) != 0;
    const long long steps = tessGetSteps(context);
    PES_ChargeGeneration(GenerationWork::OutlineSteps, tessReachedStepLimit(context) ? steps + 1 : steps);
    return done;
}

void runToMesh(TessContext* context, PolyWindingMode mode, guiMesh& mesh) {
    if (context && sweep(context, mode, ElementPolygons, kTrianglePolygonSize)) {
        readMesh(context, mesh);
    } else {
        logMeshFailure(mode);
    }
}

void runToContours(TessContext* context, PolyWindingMode mode, std::vector<GUI_Polyline>& out) {
    if (context && sweep(context, mode, ElementBoundaryContours, 0)) {
        readContours(context, out);
    } else {
        logContoursFailure(mode);
    }
}

}  // namespace

void Tessellator::tessellateToMesh(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                                   guiMesh& mesh, bool) {
    TessContext* context = threadContext();
    if (context) addContours(context, polylines);
    runToMesh(context, mode, mesh);
}

void Tessellator::tessellateToMesh(const GUI_Polyline& polyline, PolyWindingMode mode, guiMesh& mesh, bool) {
    TessContext* context = threadContext();
    if (context) addContour(context, polyline);
    runToMesh(context, mode, mesh);
}

void Tessellator::tessellateToPolylines(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                                        std::vector<GUI_Polyline>& out, bool) {
    TessContext* context = threadContext();
    if (context) addContours(context, polylines);
    runToContours(context, mode, out);
}

void Tessellator::tessellateToPolylines(const GUI_Polyline& polyline, PolyWindingMode mode,
                                        std::vector<GUI_Polyline>& out, bool) {
    TessContext* context = threadContext();
    if (context && polyline.size() > 0) addContour(context, polyline);
    runToContours(context, mode, out);
}

void Tessellator::tessellateToMeshAndPolylines(const std::vector<GUI_Polyline>& polylines,
                                               PolyWindingMode mode, guiMesh& mesh,
                                               std::vector<GUI_Polyline>& contours) {
    TessContext* context = threadContext();
    if (!context) {
        logMeshFailure(mode);
        logContoursFailure(mode);
        return;
    }
    addContours(context, polylines);
    // The sweep is the same for both outputs: the triangle run keeps its
    // interior and the contours are read from that. A failure is logged
    // after both, so that nothing a log line sets off runs in between.
    tessSetOption(context, OptionKeepInterior, 1);
    const bool meshDone = sweep(context, mode, ElementPolygons, kTrianglePolygonSize);
    tessSetOption(context, OptionKeepInterior, 0);
    if (meshDone) readMesh(context, mesh);
    const bool contoursDone =
        tessTesselateKeptInterior(context, ElementBoundaryContours, 0, kCoordinatesPerVertex) != 0;
    if (contoursDone) readContours(context, contours);
    if (!meshDone) logMeshFailure(mode);
    if (!contoursDone) logContoursFailure(mode);
}
