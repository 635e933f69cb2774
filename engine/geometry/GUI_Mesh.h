#pragma once
// guiMesh: the two-dimensional triangle mesh in which a filled path keeps its
// fill. The tessellator writes vertex positions and index triples into it;
// the path draws it as filled triangles.
#include <SDL_pixels.h>

#include <vector>

#include "engine/geometry/GUI_Math.h"

struct SDL_Renderer;

class guiMesh {
public:
    guiMesh() = default;
    guiMesh(const guiMesh&) = default;
    guiMesh& operator=(const guiMesh&) = default;
    // Moved, so that a list of paths grows without copying their meshes.
    guiMesh(guiMesh&&) noexcept = default;
    guiMesh& operator=(guiMesh&&) noexcept = default;
    ~guiMesh() { clear(); }

    // Empties both lists; a list that was not empty sets its change mark.
    void clear();

    void addVertex(const guiVec2f& v);
    void addVertices(const std::vector<guiVec2f>& vs);
    void addVertices(const guiVec2f* vs, unsigned long count);
    void addIndex(int index);
    void addIndices(const std::vector<int>& is);
    void addIndices(const int* is, unsigned long count);
    void addTriangle(int a, int b, int c);
    void clearVertices();
    void clearIndices();
    // Indices 0, 1, ..., vertex count - 1.
    void setupIndicesAuto();

    // Return the mark and clear it.
    bool haveVertsChanged();
    bool haveIndicesChanged();

    bool hasVertices() const { return !vertices.empty(); }
    bool hasIndices() const { return !indices.empty(); }
    guiVec2f getVertex(int i) const { return vertices[i]; }
    int getIndex(int i) const { return indices[i]; }
    int getNumVertices() const { return static_cast<int>(vertices.size()); }
    int getNumIndices() const { return static_cast<int>(indices.size()); }
    std::vector<guiVec2f>& getVertices() { return vertices; }
    const std::vector<guiVec2f>& getVertices() const { return vertices; }
    std::vector<int>& getIndices() { return indices; }
    const std::vector<int>& getIndices() const { return indices; }
    guiVec2f* getVerticesPointer() { return vertices.data(); }
    const guiVec2f* getVerticesPointer() const { return vertices.data(); }
    int* getIndexPointer() { return indices.data(); }
    const int* getIndexPointer() const { return indices.data(); }

    // Mean of the vertices; (0, 0) with a warning for an empty mesh.
    guiVec2f getCentroid() const;
    // Appends the other mesh, its indices shifted past this mesh's vertices.
    void append(const guiMesh& other);

    // Filled triangles (one per complete index triple) offset by (x, y).
    void draw(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;
    // Every vertex as one point.
    void drawVertices(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;
    // One connected line through the vertices in list order.
    void drawWireframe(SDL_Renderer* renderer, int x, int y, SDL_Color colour) const;

private:
    std::vector<guiVec2f> vertices;
    std::vector<int> indices;
    bool verticesChanged = false;
    bool indicesChanged = false;
};
