/*
 * A 2D triangle mesh built from a vertex list and an index list, each with a dirty flag. Every
 * mutator sets the flag, and the haveVertsChanged and haveIndicesChanged reads clear it, so one
 * consumer can poll for changes. draw takes indices three at a time as filled triangles.
 * drawVertices plots points and drawWireframe joins the vertices in order, and both ignore the
 * indices. Float coordinates are rounded to pixels and shifted by (x, y) only at draw time.
 */
#include "GUI_Mesh.h"

#include <SDL2_gfxPrimitives.h>
#include <SDL_render.h>

#include "GUI_Log.h"
#include "GUI_Primitives.h"

// Unlike clearVertices and clearIndices, this marks a list changed only when it held something.
void guiMesh::clear() {
    if (!vertices.empty()) {
        vertices.clear();
        verticesChanged = true;
    }
    if (!indices.empty()) {
        indices.clear();
        indicesChanged = true;
    }
}

void guiMesh::addVertex(const guiVec2f& v) {
    vertices.push_back(v);
    verticesChanged = true;
}

void guiMesh::addVertices(const std::vector<guiVec2f>& vs) {
    vertices.insert(vertices.end(), vs.begin(), vs.end());
    verticesChanged = true;
}

// The flag is set even when the pointer is null or the count is zero.
void guiMesh::addVertices(const guiVec2f* vs, unsigned long count) {
    if (vs != nullptr && count > 0) {
        vertices.insert(vertices.end(), vs, vs + count);
    }
    verticesChanged = true;
}

void guiMesh::addIndex(int index) {
    indices.push_back(index);
    indicesChanged = true;
}

void guiMesh::addIndices(const std::vector<int>& is) {
    indices.insert(indices.end(), is.begin(), is.end());
    indicesChanged = true;
}

void guiMesh::addIndices(const int* is, unsigned long count) {
    if (is != nullptr && count > 0) {
        indices.insert(indices.end(), is, is + count);
    }
    indicesChanged = true;
}

void guiMesh::addTriangle(int a, int b, int c) {
    addIndex(a);
    addIndex(b);
    addIndex(c);
}

void guiMesh::clearVertices() {
    vertices.clear();
    verticesChanged = true;
}

void guiMesh::clearIndices() {
    indices.clear();
    indicesChanged = true;
}

// This replaces any existing indices with 0..n-1. Three vertices give 0, 1, 2, one triangle.
void guiMesh::setupIndicesAuto() {
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<int>(i);
    }
    indicesChanged = true;
}

// This reads and resets the flag, so a second call returns false until the next change.
bool guiMesh::haveVertsChanged() {
    const bool was = verticesChanged;
    verticesChanged = false;
    return was;
}

bool guiMesh::haveIndicesChanged() {
    const bool was = indicesChanged;
    indicesChanged = false;
    return was;
}

// The arithmetic mean of the vertices: (0,0), (4,0), (2,6) gives (2,2).
guiVec2f guiMesh::getCentroid() const {
    if (vertices.empty()) {
        GUI_LogWarning("guiMesh") << "getCentroid(): mesh has no vertices, returning ofVec3f(0, 0)";
        return guiVec2f(0, 0);
    }
    guiVec2f sum;
    for (const guiVec2f& v : vertices) {
        sum += v;
    }
    return sum / static_cast<float>(vertices.size());
}

void guiMesh::append(const guiMesh& other) {
    // The offset is the vertex count before appending, so the other mesh's indices point into the
    // appended block. With 3 vertices here, the other mesh's index 0 becomes 3.
    const int offset = static_cast<int>(vertices.size());
    // Copied first: other may be this mesh.
    const std::vector<int> otherIndices = other.indices;
    // The temporary copy means appending a mesh to itself never inserts from the vector that is
    // growing.
    addVertices(std::vector<guiVec2f>(other.vertices));
    for (int index : otherIndices) {
        addIndex(index + offset);
    }
}

void guiMesh::draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr || vertices.empty() || indices.empty()) {
        return;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // The condition t + 2 < size skips a trailing one or two indices that cannot make a triangle.
    // Seven indices draw two triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Sint16 px[3];
        Sint16 py[3];
        bool valid = true;
        for (int corner = 0; corner < 3; ++corner) {
            const int index = indices[t + corner];
            if (index < 0 || index >= vertexCount) {  // a broken mesh must not read past its vertices
                valid = false;
                break;
            }
            // SDL2_gfx takes Sint16 coordinates, so each rounded pixel is narrowed to 16 bits.
            px[corner] = static_cast<Sint16>(guiRoundedPixel(vertices[index].x, x));
            py[corner] = static_cast<Sint16>(guiRoundedPixel(vertices[index].y, y));
        }
        if (valid) {
            // A triple with an out-of-range index is skipped, and the other triangles are still
            // drawn.
            filledTrigonRGBA(renderer, px[0], py[0], px[1], py[1], px[2], py[2], colour.r, colour.g, colour.b,
                             colour.a);
        }
    }
}

void guiMesh::drawVertices(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    for (const guiVec2f& v : vertices) {
        SDL_RenderDrawPoint(renderer, guiRoundedPixel(v.x, x), guiRoundedPixel(v.y, y));
    }
}

void guiMesh::drawWireframe(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const {
    if (renderer == nullptr || vertices.empty()) {
        return;
    }
    // The wireframe is one connected line through all vertices in list order, without indices.
    const std::vector<SDL_Point> points = guiRoundedPixels(vertices, x, y);
    GUI_DrawConnectedLines(renderer, points, colour);
}
