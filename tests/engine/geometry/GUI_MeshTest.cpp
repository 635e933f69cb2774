// guiMesh: vertex and index lists, change marks, centroid, append.
#include <gtest/gtest.h>

#include "engine/geometry/GUI_Mesh.h"
#include "support/LogRecorder.h"

// A change mark is set only when clear removes something. An empty mesh stays unmarked, and each
// mark is reset when it is read.
TEST(GUI_MeshTest, ClearSetsMarksOnlyForListsThatHeldSomething) {
    guiMesh mesh;
    mesh.clear();
    EXPECT_FALSE(mesh.haveVertsChanged());
    EXPECT_FALSE(mesh.haveIndicesChanged());
    mesh.addVertex(guiVec2f(1, 1));
    mesh.addTriangle(0, 0, 0);
    EXPECT_TRUE(mesh.haveVertsChanged());
    EXPECT_FALSE(mesh.haveVertsChanged());  // read and cleared
    // The index mark is separate from the vertex mark, so reading one leaves the other set.
    EXPECT_TRUE(mesh.haveIndicesChanged());
    mesh.clear();
    EXPECT_TRUE(mesh.haveVertsChanged());
    EXPECT_TRUE(mesh.haveIndicesChanged());
    EXPECT_FALSE(mesh.hasVertices());
    EXPECT_FALSE(mesh.hasIndices());
}

TEST(GUI_MeshTest, AppendShiftsIndices) {
    guiMesh mesh;
    const guiVec2f four[] = {guiVec2f(0, 0), guiVec2f(1, 0), guiVec2f(1, 1), guiVec2f(0, 1)};
    mesh.addVertices(four, 4);
    guiMesh triangle;
    triangle.addVertices(std::vector<guiVec2f>{guiVec2f(5, 5), guiVec2f(6, 5), guiVec2f(5, 6)});
    const int indices[] = {0, 1, 2};
    triangle.addIndices(indices, 3);
    mesh.append(triangle);
    ASSERT_EQ(mesh.getNumVertices(), 7);
    // The appended indices are shifted by the four vertices already present: 0, 1, 2 become 4, 5,
    // 6.
    EXPECT_EQ(mesh.getIndices(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(mesh.getVertex(4).x, 5.0f);

    // Self-append copies the seven vertices and the indices 4, 5, 6 shifted by seven, so position
    // 5 holds 6 + 7 = 13.
    mesh.append(mesh);  // appending itself
    EXPECT_EQ(mesh.getNumVertices(), 14);
    EXPECT_EQ(mesh.getIndex(5), 13);

    guiMesh autoIndexed;
    autoIndexed.addVertices(four, 4);
    autoIndexed.setupIndicesAuto();
    EXPECT_EQ(autoIndexed.getIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(GUI_MeshTest, Centroid) {
    guiMesh mesh;
    mesh.addVertices(std::vector<guiVec2f>{guiVec2f(0, 0), guiVec2f(10, 0), guiVec2f(0, 10)});
    // The centroid is the mean of the vertices: (0 + 10 + 0) / 3 for each axis.
    EXPECT_FLOAT_EQ(mesh.getCentroid().x, 3.3333333f);
    EXPECT_FLOAT_EQ(mesh.getCentroid().y, 3.3333333f);

    guiMesh empty;
    testing_support::LogRecorder recorder;
    // An empty mesh logs a message and returns the origin instead of dividing by zero.
    const guiVec2f c = empty.getCentroid();
    EXPECT_EQ(recorder.text(), "guiMesh: getCentroid(): mesh has no vertices, returning ofVec3f(0, 0)\n");
    EXPECT_EQ(c.x, 0.0f);
}
