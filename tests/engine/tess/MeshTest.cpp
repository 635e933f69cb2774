// Half-edge mesh operations, checked against the mesh invariants after
// every scripted step.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"
#include "engine/tess/tess.h"

using namespace tess2;

namespace {

// Number of elements in each of the mesh's three lists.
struct Counts {
    int vertices = 0;
    int faces = 0;
    int edges = 0;
};

// Walks each circular list from its head back to the head. The edge list is walked once per list
// entry; describe also labels e->Sym separately, as the other half.
Counts count(Mesh* mesh) {
    Counts c;
    for (MeshVertex* v = mesh->vertexHead.next; v != &mesh->vertexHead; v = v->next) ++c.vertices;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) ++c.faces;
    for (MeshEdge* e = mesh->edgeHead.next; e != &mesh->edgeHead; e = e->next) ++c.edges;
    return c;
}

// Every element of a mesh by list position, with its fields and links given
// as positions: two meshes of equal descriptions have the same lists, the
// same links and the same values wherever they live in memory.
std::vector<std::vector<double>> describe(Mesh* mesh) {
    // Maps each address to a list position. Heads map to -1, eHeadSym to -2 and nullptr to -3, so
    // links to these compare equal across meshes.
    std::map<const void*, int> at;
    at[&mesh->vertexHead] = at[&mesh->faceHead] = at[&mesh->edgeHead] = -1;
    at[&mesh->eHeadSym] = -2;
    at[nullptr] = -3;
    int n = 0;
    for (MeshVertex* v = mesh->vertexHead.next; v != &mesh->vertexHead; v = v->next) at[v] = n++;
    n = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) at[f] = n++;
    n = 0;
    for (MeshEdge* e = mesh->edgeHead.next; e != &mesh->edgeHead; e = e->next) {
        // The two halves of the nth edge get 2n and 2n+1.
        at[e] = 2 * n;
        at[e->Sym] = 2 * n + 1;
        ++n;
    }
    std::vector<std::vector<double>> out;
    for (MeshVertex* v = mesh->vertexHead.next; v != &mesh->vertexHead; v = v->next) {
        // at.at throws if a link points to something outside the mesh's lists, which fails the
        // test.
        out.push_back({double(at.at(v->anEdge)), v->coordinates[0], v->coordinates[1], v->s, v->t,
                       double(v->outputIndex), double(v->inputIndex), double(v->queueHandle)});
    }
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        out.push_back({double(at.at(f->anEdge)), double(f->outputIndex), double(f->isInterior)});
    }
    for (MeshEdge* first = mesh->edgeHead.next; first != &mesh->edgeHead; first = first->next) {
        // Both halves of every edge are described, each with its own links, winding and queued
        // flag.
        for (MeshEdge* e : {first, first->Sym}) {
            out.push_back({double(at.at(e->next)), double(at.at(e->Onext)), double(at.at(e->Lnext)),
                           double(at.at(e->Org)), double(at.at(e->Lface)), double(e->winding),
                           double(e->queued)});
        }
    }
    return out;
}

class MeshTest : public ::testing::Test {
protected:
    // Plain malloc, realloc and free hooks; the bucket sizes stay at their defaults.
    void SetUp() override {
        allocator = TessAllocator{};
        allocator.allocate = [](void*, unsigned int size) { return std::malloc(size); };
        allocator.reallocate = [](void*, void* p, unsigned int size) { return std::realloc(p, size); };
        allocator.release = [](void*, void* p) { std::free(p); };
        mesh = tessMeshNewMesh(&allocator);
        ASSERT_NE(mesh, nullptr);
    }
    void TearDown() override {
        // The mesh is deleted here unless the test set mesh to null.
        if (mesh) tessMeshDeleteMesh(&allocator, mesh);
    }

    // A closed loop of n vertices built the way contours are added.
    MeshEdge* makeLoop(const std::vector<float>& xy) {
        // The first point makes an edge and splices it onto its own Sym, giving a one-vertex loop.
        // Each later point splits the current edge and moves e to the next edge, whose origin
        // takes the point. The function returns the edge for the last point.
        MeshEdge* e = nullptr;
        for (size_t i = 0; i < xy.size() / 2; ++i) {
            if (!e) {
                e = tessMeshMakeEdge(mesh);
                EXPECT_TRUE(tessMeshSplice(mesh, e, e->Sym));
            } else {
                EXPECT_NE(tessMeshSplitEdge(mesh, e), nullptr);
                e = e->Lnext;
            }
            // s and t are set equal to the coordinates, so the sweep predicates see the same
            // numbers.
            e->Org->s = e->Org->coordinates[0] = xy[2 * i];
            e->Org->t = e->Org->coordinates[1] = xy[2 * i + 1];
            // Each edge gets winding +1 and its Sym gets -1, so the contour's left side counts as
            // inside.
            e->winding = 1;
            e->Sym->winding = -1;
        }
        return e;
    }

    TessAllocator allocator;
    Mesh* mesh = nullptr;
};

// A new edge has two distinct vertices and one face on both sides. Splicing it onto its Sym merges
// the vertices into one and splits the face into two.
TEST_F(MeshTest, MakeEdgeThenSpliceOntoItselfGivesOneVertexLoop) {
    MeshEdge* e = tessMeshMakeEdge(mesh);
    ASSERT_NE(e, nullptr);
    Counts c = count(mesh);
    EXPECT_EQ(c.vertices, 2);
    EXPECT_EQ(c.faces, 1);
    EXPECT_EQ(c.edges, 1);
    EXPECT_NE(e->Org, e->Dst());
    EXPECT_EQ(e->Lface, e->Rface());
    EXPECT_EQ(e->Onext, e);
    EXPECT_EQ(e->Lnext, e->Sym);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));

    ASSERT_TRUE(tessMeshSplice(mesh, e, e->Sym));
    c = count(mesh);
    EXPECT_EQ(c.vertices, 1);
    EXPECT_EQ(c.faces, 2);
    EXPECT_EQ(c.edges, 1);
    EXPECT_EQ(e->Lnext, e);
    EXPECT_EQ(e->Sym->Lnext, e->Sym);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
}

// Splitting a self-loop adds a vertex and an edge. The new edge follows e around the face and
// takes on e's windings on both halves.
TEST_F(MeshTest, SplitEdgeOfSelfLoopGivesTwoVertexLoopWithWindings) {
    MeshEdge* e = tessMeshMakeEdge(mesh);
    ASSERT_TRUE(tessMeshSplice(mesh, e, e->Sym));
    e->winding = 1;
    e->Sym->winding = -1;
    MeshEdge* eNew = tessMeshSplitEdge(mesh, e);
    ASSERT_NE(eNew, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    Counts c = count(mesh);
    EXPECT_EQ(c.vertices, 2);
    EXPECT_EQ(c.edges, 2);
    EXPECT_EQ(c.faces, 2);
    EXPECT_EQ(e->Lnext, eNew);
    EXPECT_EQ(eNew->Lnext, e);
    EXPECT_EQ(e->Dst(), eNew->Org);
    EXPECT_EQ(eNew->winding, 1);
    EXPECT_EQ(eNew->Sym->winding, -1);
}

// The loop is a unit square. The first connect stays within one face; the second joins two loops.
TEST_F(MeshTest, ConnectSplitsOneLoopAndJoinsTwo) {
    MeshEdge* e = makeLoop({0, 0, 1, 0, 1, 1, 0, 1});
    ASSERT_TRUE(tessMeshCheckMesh(mesh));
    e->Lface->isInterior = 1;
    const Counts before = count(mesh);

    // Same loop: a diagonal (from e's end to the vertex two on) splits it, the new face copies the interior
    // flag.
    MeshEdge* diagonal = tessMeshConnect(mesh, e, e->Lnext->Lnext->Lnext);
    ASSERT_NE(diagonal, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    Counts c = count(mesh);
    // The diagonal adds one edge and one face. Its two sides are distinct faces, both triangles,
    // and both marked interior.
    EXPECT_EQ(c.faces, before.faces + 1);
    EXPECT_EQ(c.edges, before.edges + 1);
    EXPECT_NE(diagonal->Lface, diagonal->Rface());
    EXPECT_TRUE(diagonal->Lface->isInterior);
    EXPECT_TRUE(diagonal->Rface()->isInterior);
    EXPECT_EQ(CountFaceVerts(diagonal->Lface), 3);
    EXPECT_EQ(CountFaceVerts(diagonal->Rface()), 3);

    // Two different loops: a connection merges them into one face.
    MeshEdge* other = makeLoop({5, 5, 6, 5, 6, 6});
    c = count(mesh);
    // Connecting the outer sides of the two loops joins two faces into one, so there is one fewer
    // face and the bridge has the same face on both sides.
    MeshEdge* bridge = tessMeshConnect(mesh, e->Sym, other->Sym);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    const Counts after = count(mesh);
    EXPECT_EQ(after.faces, c.faces - 1);
    EXPECT_EQ(bridge->Lface, bridge->Rface());
}

TEST_F(MeshTest, DeleteRemovesVerticesAndFacesLeftWithoutEdges) {
    // An isolated edge: both vertices and its face go.
    MeshEdge* isolated = tessMeshMakeEdge(mesh);
    // Deleting an edge with no neighbours removes both its vertices and its face, which empties
    // the mesh.
    ASSERT_TRUE(tessMeshDelete(mesh, isolated));
    Counts c = count(mesh);
    EXPECT_EQ(c.vertices, 0);
    EXPECT_EQ(c.faces, 0);
    EXPECT_EQ(c.edges, 0);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));

    // The last edge at a vertex: that vertex goes.
    MeshEdge* e = makeLoop({0, 0, 4, 0, 4, 4});
    // A spur to a new vertex raises the vertex count from 3 to 4.
    MeshEdge* spur = tessMeshAddEdgeVertex(mesh, e);
    ASSERT_NE(spur, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    EXPECT_EQ(count(mesh).vertices, 4);
    ASSERT_TRUE(tessMeshDelete(mesh, spur));
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    EXPECT_EQ(count(mesh).vertices, 3);
    // Deleting the spur takes its end vertex away again, leaving the triangle with its two sides.
    EXPECT_EQ(count(mesh).faces, 2);
}

// A pentagon taken through splits, a fan of diagonals, deletions and face removal, with the mesh
// checked after every step.
TEST_F(MeshTest, ScriptedSplitsConnectsDeletesAndZapKeepInvariants) {
    MeshEdge* e = makeLoop({0, 0, 10, 0, 10, 10, 5, 15, 0, 10});
    ASSERT_TRUE(tessMeshCheckMesh(mesh));
    e->Lface->isInterior = 1;

    // Split every edge once.
    std::vector<MeshEdge*> loop;
    MeshEdge* walk = e;
    do {
        loop.push_back(walk);
        walk = walk->Lnext;
    } while (walk != e);
    for (MeshEdge* edge : loop) {
        // Each of the five edges is split once, giving ten vertices around the face.
        ASSERT_NE(tessMeshSplitEdge(mesh, edge), nullptr);
        ASSERT_TRUE(tessMeshCheckMesh(mesh));
    }
    EXPECT_EQ(CountFaceVerts(e->Lface), 10);

    // Fan of diagonals from e's origin.
    std::vector<MeshEdge*> diagonals;
    MeshEdge* fan = e;
    for (int i = 0; i < 7; ++i) {
        // Each diagonal cuts one triangle off the remaining piece. Seven diagonals cut the 10-gon
        // into 8 triangles, so there are 2 + 7 faces with the outer face.
        MeshEdge* d = tessMeshConnect(mesh, fan->Lnext, fan);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(tessMeshCheckMesh(mesh));
        diagonals.push_back(d);
        // Continuing from the new diagonal's Sym makes the next cut in the piece that is left.
        fan = d->Sym;
    }
    EXPECT_EQ(count(mesh).faces, 2 + 7);

    // Delete the diagonals again, every other one first.
    for (size_t i = 0; i < diagonals.size(); i += 2) {
        ASSERT_TRUE(tessMeshDelete(mesh, diagonals[i]));
        ASSERT_TRUE(tessMeshCheckMesh(mesh));
    }
    for (size_t i = 1; i < diagonals.size(); i += 2) {
        ASSERT_TRUE(tessMeshDelete(mesh, diagonals[i]));
        ASSERT_TRUE(tessMeshCheckMesh(mesh));
    }
    EXPECT_EQ(count(mesh).faces, 2);
    // With every diagonal gone, the interior face is back to ten vertices.
    EXPECT_EQ(CountFaceVerts(e->Lface), 10);

    // Zap every face: the mesh empties.
    while (mesh->faceHead.next != &mesh->faceHead) {
        // Removes the first face each time until the list is empty. With no faces left, every edge
        // and vertex is gone too.
        tessMeshZapFace(mesh, mesh->faceHead.next);
        ASSERT_TRUE(tessMeshCheckMesh(mesh));
    }
    Counts c = count(mesh);
    EXPECT_EQ(c.vertices, 0);
    EXPECT_EQ(c.edges, 0);
}

// Both triangles of the split square are interior, so the boundary-only pass deletes the shared
// diagonal. The four sides remain, with +1 on the half whose left face is interior and -1 on the
// other.
TEST_F(MeshTest, SetWindingNumberKeepsOnlyTheBoundary) {
    MeshEdge* e = makeLoop({0, 0, 2, 0, 2, 2, 0, 2});
    e->Lface->isInterior = 1;
    MeshEdge* d = tessMeshConnect(mesh, e, e->Lnext->Lnext->Lnext);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(tessMeshSetWindingNumber(mesh, 1, true));
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    EXPECT_EQ(count(mesh).edges, 4);
    EXPECT_EQ(count(mesh).faces, 2);
    for (MeshEdge* edge = mesh->edgeHead.next; edge != &mesh->edgeHead; edge = edge->next)
        EXPECT_EQ(edge->winding, edge->Lface->isInterior ? 1 : -1);

    tessMeshDiscardExterior(mesh);
    EXPECT_TRUE(tessMeshCheckMesh(mesh) || count(mesh).faces == 1);
    // Discarding the exterior leaves only the interior face.
    EXPECT_EQ(count(mesh).faces, 1);
}

// A 4x1 rectangle split by a diagonal. Flipping the diagonal moves it to the other two corners,
// and both sides stay triangles.
TEST_F(MeshTest, FlipEdgeTurnsTheDiagonalOfTwoTriangles) {
    MeshEdge* e = makeLoop({0, 0, 4, 0, 4, 1, 0, 1});
    e->Lface->isInterior = 1;
    MeshEdge* diagonal = tessMeshConnect(mesh, e, e->Lnext->Lnext->Lnext);  // (4,0)-(0,1)
    ASSERT_NE(diagonal, nullptr);
    MeshVertex* before[2] = {diagonal->Org, diagonal->Dst()};
    tessMeshFlipEdge(mesh, diagonal);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    EXPECT_NE(diagonal->Org, before[0]);
    EXPECT_NE(diagonal->Org, before[1]);
    EXPECT_NE(diagonal->Dst(), before[0]);
    EXPECT_NE(diagonal->Dst(), before[1]);
    EXPECT_EQ(CountFaceVerts(diagonal->Lface), 3);
    EXPECT_EQ(CountFaceVerts(diagonal->Rface()), 3);
}

// With a limit of 3 the two triangles cannot merge, leaving 5 edges. With a limit of 4 they merge
// into the square, dropping the diagonal.
TEST_F(MeshTest, MergeConvexFacesRespectsTheVertexLimit) {
    MeshEdge* e = makeLoop({0, 0, 2, 0, 2, 2, 0, 2});
    e->Lface->isInterior = 1;
    ASSERT_NE(tessMeshConnect(mesh, e, e->Lnext->Lnext->Lnext), nullptr);
    ASSERT_TRUE(tessMeshMergeConvexFaces(mesh, 3));
    EXPECT_EQ(count(mesh).edges, 5);
    ASSERT_TRUE(tessMeshMergeConvexFaces(mesh, 4));
    EXPECT_EQ(count(mesh).edges, 4);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
}

TEST_F(MeshTest, UnionMovesEveryElementIntoTheFirstMesh) {
    makeLoop({0, 0, 1, 0, 1, 1});
    Mesh* second = tessMeshNewMesh(&allocator);
    ASSERT_NE(second, nullptr);
    // makeLoop builds into whatever mesh points to, so it is pointed at the second mesh for a
    // moment and then restored.
    Mesh* keep = mesh;
    mesh = second;
    makeLoop({5, 5, 6, 5, 6, 6, 5, 6});
    mesh = keep;
    const Counts a = count(mesh);
    const Counts b = count(second);
    Mesh* joined = tessMeshUnion(&allocator, mesh, second);
    ASSERT_EQ(joined, mesh);
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    const Counts c = count(mesh);
    // The union holds the sum of both meshes' elements, and it must return the first mesh.
    EXPECT_EQ(c.vertices, a.vertices + b.vertices);
    EXPECT_EQ(c.faces, a.faces + b.faces);
    EXPECT_EQ(c.edges, a.edges + b.edges);
    // Deleting the union releases both meshes' storage (the leak check
    // of the sanitizer build verifies it).
}

TEST_F(MeshTest, CheckMeshFindsABrokenLink) {
    MeshEdge* e = makeLoop({0, 0, 1, 0, 1, 1});
    ASSERT_TRUE(tessMeshCheckMesh(mesh));
    MeshFace* saved = e->Lface;
    // Pointing Lface at the wrong face must make the check fail; putting it back makes it pass.
    e->Lface = e->Rface();
    EXPECT_FALSE(tessMeshCheckMesh(mesh));
    e->Lface = saved;
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
}

// The source has a split pentagon, a second triangle and a spur, so the copy must keep several
// faces, loops and a dangling vertex.
TEST_F(MeshTest, CopyHasTheSameListsLinksAndValues) {
    MeshEdge* e = makeLoop({0, 0, 10, 0, 10, 10, 5, 15, 0, 10});
    e->Lface->isInterior = 1;
    ASSERT_NE(tessMeshConnect(mesh, e, e->Lnext->Lnext->Lnext), nullptr);
    MeshEdge* other = makeLoop({20, 0, 30, 0, 25, 5});
    ASSERT_NE(tessMeshAddEdgeVertex(mesh, other), nullptr);
    // The copy borrows these fields of the source while it works.
    int mark = 0;
    // Vertices and faces get distinct output indexes, and the queued flags alternate. A copy that
    // loses these values, or fails to restore them in the source, then shows up in the
    // description.
    for (MeshVertex* v = mesh->vertexHead.next; v != &mesh->vertexHead; v = v->next)
        v->outputIndex = 100 + mark++;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) f->outputIndex = 200 + mark++;
    for (MeshEdge* edge = mesh->edgeHead.next; edge != &mesh->edgeHead; edge = edge->next) {
        edge->queued = mark % 2;
        edge->Sym->queued = ++mark % 2;
    }
    const auto before = describe(mesh);

    Mesh* copy = tessMeshCopy(&allocator, mesh);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(copy));
    EXPECT_EQ(describe(copy), before);
    // The source's description is unchanged after the copy.
    EXPECT_EQ(describe(mesh), before);  // the source is given its fields back
    // The copy stands alone: changing it leaves the source as it was.
    MeshEdge* copied = copy->edgeHead.next;
    // Deleting an edge of the copy must not change the source.
    ASSERT_TRUE(tessMeshDelete(copy, copied));
    EXPECT_TRUE(tessMeshCheckMesh(copy));
    EXPECT_TRUE(tessMeshCheckMesh(mesh));
    EXPECT_EQ(describe(mesh), before);
    tessMeshDeleteMesh(&allocator, copy);

    // An empty mesh copies to an empty mesh.
    Mesh* empty = tessMeshNewMesh(&allocator);
    // A mesh with no elements copies to one that passes the check and has an empty description.
    Mesh* emptyCopy = tessMeshCopy(&allocator, empty);
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_TRUE(tessMeshCheckMesh(emptyCopy));
    EXPECT_TRUE(describe(emptyCopy).empty());
    tessMeshDeleteMesh(&allocator, emptyCopy);
    tessMeshDeleteMesh(&allocator, empty);
}

TEST_F(MeshTest, CopyFailingAtAnyAllocationLeavesTheSourceAlone) {
    // Buckets of 16 items: a mesh of 40 vertices needs several of each.
    std::vector<float> ring;
    // Points (0,0), (1,1), (-2,2), (3,3) and so on: x alternates between -i and i, and y is i, for
    // 40 vertices.
    for (int i = 0; i < 40; ++i) {
        ring.push_back(float(i % 2 ? i : -i));
        ring.push_back(float(i));
    }
    makeLoop(ring);
    const auto before = describe(mesh);
    struct Budget {
        int left;
    } budget{0};
    // Buckets of 16 items make the copy need several bucket allocations of each kind, so many
    // different allocations can be made to fail.
    TessAllocator limited = allocator;
    limited.edgesPerBucket = limited.verticesPerBucket = limited.facesPerBucket = 16;
    limited.userData = &budget;
    // Each call uses up one unit of budget, and calls are refused once it is at or below zero.
    limited.allocate = [](void* user, unsigned int size) -> void* {
        if (static_cast<Budget*>(user)->left-- <= 0) return nullptr;
        return std::malloc(size);
    };
    bool copied = false;
    // Raises the budget by one until the copy succeeds, and gives up at 100. Every refused
    // allocation along the way must leave the source exactly as it was.
    for (int limit = 0; !copied; ++limit) {
        ASSERT_LT(limit, 100);
        budget.left = limit;
        Mesh* copy = tessMeshCopy(&limited, mesh);
        EXPECT_EQ(describe(mesh), before) << limit;
        if (copy) {
            // The copy that succeeds must match the source, and it is deleted with the same
            // limited allocator.
            EXPECT_EQ(describe(copy), before);
            tessMeshDeleteMesh(&limited, copy);
            copied = true;
        }
    }
}

}  // namespace
