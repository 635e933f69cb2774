// guiMesh drawing: filled triangles, vertices and wireframe.
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/geometry/GUI_Mesh.h"

TEST(GUI_MeshTest, DrawFillsRoundedTriangles) {
    SoftwareCanvas canvas(40, 40);
    ASSERT_TRUE(canvas.ok());
    guiMesh mesh;
    mesh.addVertices(
        std::vector<guiVec2f>{guiVec2f(1.5f, -1.5f), guiVec2f(11.5f, -1.5f), guiVec2f(1.5f, 8.5f)});
    mesh.addTriangle(0, 1, 2);
    mesh.addIndex(0);  // a trailing partial triple is not drawn
    mesh.addIndex(1);
    mesh.draw(canvas.get(), 10, 10, SDL_Color{255, 0, 0, 255});
    // (1.5, -1.5) at offset (10, 10) lands on (12, 8): halves away from zero.
    EXPECT_EQ(canvas.pixel(12, 8), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(14, 10), 0xFF0000FFu);
    EXPECT_TRUE(canvas.isWhite(11, 8));
    EXPECT_TRUE(canvas.isWhite(12, 7));
    EXPECT_TRUE(canvas.isWhite(25, 25));

    // Indices that point past the vertices are skipped, not read.
    guiMesh broken;
    broken.addVertex(guiVec2f(0, 0));
    broken.addTriangle(0, 5, -1);
    canvas.clear();
    broken.draw(canvas.get(), 0, 0, SDL_Color{0, 0, 0, 255});
    EXPECT_EQ(canvas.countNot(0xFFFFFFFFu), 0);
}

TEST(GUI_MeshTest, DrawVerticesAndWireframe) {
    SoftwareCanvas canvas(20, 20);
    ASSERT_TRUE(canvas.ok());
    guiMesh mesh;
    mesh.addVertices(std::vector<guiVec2f>{guiVec2f(0, 0), guiVec2f(4, 0), guiVec2f(4, 4)});
    mesh.drawVertices(canvas.get(), 2, 2, SDL_Color{0, 0, 255, 255});
    EXPECT_EQ(canvas.countNot(0xFFFFFFFFu), 3);
    EXPECT_EQ(canvas.pixel(6, 6), 0x0000FFFFu);
    canvas.clear();
    mesh.drawWireframe(canvas.get(), 2, 2, SDL_Color{0, 0, 255, 255});
    EXPECT_EQ(canvas.pixel(4, 2), 0x0000FFFFu);
    EXPECT_EQ(canvas.pixel(6, 4), 0x0000FFFFu);
    EXPECT_TRUE(canvas.isWhite(4, 4));  // no closing line back to the start
}
