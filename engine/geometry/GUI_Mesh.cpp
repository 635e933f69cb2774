/*
 * Keeps a 2-D mesh as a vertex list and an index list, each with a change mark. Every mutator sets
 * its list's mark, and the have...Changed calls read and reset it, so a consumer learns once per
 * change whether to rebuild what it made from the mesh.
 */
#include "engine/geometry/GUI_Mesh.h"

#include "engine/core/GUI_Log.h"

void guiMesh::clear() {
    // A list that was already empty leaves its mark alone.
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

void guiMesh::addVertices(const guiVec2f* vs, unsigned long count) {
    if (vs != nullptr && count > 0) {
        vertices.insert(vertices.end(), vs, vs + count);
    }
    // The mark is set even when nothing was added.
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

void guiMesh::setupIndicesAuto() {
    // Example: 4 vertices give indices 0, 1, 2, 3, replacing any earlier indices.
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<int>(i);
    }
    indicesChanged = true;
}

bool guiMesh::haveVertsChanged() {
    // Reading resets the mark, so only the first caller after a change sees true.
    const bool was = verticesChanged;
    verticesChanged = false;
    return was;
}

bool guiMesh::haveIndicesChanged() {
    const bool was = indicesChanged;
    indicesChanged = false;
    return was;
}

guiVec2f guiMesh::getCentroid() const {
    if (vertices.empty()) {
        GUI_LogWarning("guiMesh") << "getCentroid(): mesh has no vertices, returning ofVec3f(0, 0)";
        return guiVec2f(0, 0);
    }
    guiVec2f sum;
    for (const guiVec2f& v : vertices) {
        sum += v;
    }
    // Sums the vertices and divides by their count.
    return sum / static_cast<float>(vertices.size());
}

void guiMesh::append(const guiMesh& other) {
    // Taken before anything is added. Example: with 3 vertices here, the other mesh's indices 0,
    // 1, 2 become 3, 4, 5.
    const int offset = static_cast<int>(vertices.size());
    // Copied first: other may be this mesh.
    const std::vector<int> otherIndices = other.indices;
    // A temporary copy, so that appending a mesh to itself does not read the list while it grows.
    addVertices(std::vector<guiVec2f>(other.vertices));
    for (int index : otherIndices) {
        addIndex(index + offset);
    }
}
