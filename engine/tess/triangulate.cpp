#include "engine/tess/triangulate.h"

#include <cassert>

#include "engine/tess/bucketalloc.h"
#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"

namespace tess2 {

static constexpr unsigned int kStackNodesPerBucket = 512;

bool tessMeshTessellateMonoRegion(Mesh* mesh, MeshFace* face) {
    // All loops run counter-clockwise around the face. Find the rightmost
    // vertex: up then starts the upper chain (running left) and lo = up's
    // predecessor ends the lower chain.
    MeshEdge* up = face->anEdge;
    assert(up->Lnext != up && up->Lnext->Lnext != up);
    while (VertLeq(up->Dst(), up->Org)) up = up->leftPrev();
    while (VertLeq(up->Org, up->Dst())) up = up->Lnext;
    MeshEdge* lo = up->leftPrev();

    while (up->Lnext != lo) {
        if (VertLeq(up->Dst(), lo->Org)) {
            // up->Dst is on the left: cut off triangles on the lower chain
            // while the turn is convex.
            while (lo->Lnext != up &&
                   (EdgeGoesLeft(lo->Lnext) || tesedgeSign(lo->Org, lo->Dst(), lo->Lnext->Dst()) <= 0)) {
                MeshEdge* tempHalfEdge = tessMeshConnect(mesh, lo->Lnext, lo);
                if (!tempHalfEdge) return false;
                lo = tempHalfEdge->Sym;
            }
            lo = lo->leftPrev();
        } else {
            // lo->Org is on the left: the same on the upper chain.
            while (lo->Lnext != up && (EdgeGoesRight(up->leftPrev()) ||
                                       tesedgeSign(up->Dst(), up->Org, up->leftPrev()->Org) >= 0)) {
                MeshEdge* tempHalfEdge = tessMeshConnect(mesh, up, up->leftPrev());
                if (!tempHalfEdge) return false;
                up = tempHalfEdge->Sym;
            }
            up = up->Lnext;
        }
    }

    // lo->Org == up->Dst is the leftmost vertex: the rest is a fan from it.
    assert(lo->Lnext != up);
    while (lo->Lnext->Lnext != up) {
        MeshEdge* tempHalfEdge = tessMeshConnect(mesh, lo->Lnext, lo);
        if (!tempHalfEdge) return false;
        lo = tempHalfEdge->Sym;
    }
    return true;
}

bool tessMeshTessellateInterior(Mesh* mesh) {
    MeshFace* next;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = next) {
        next = f->next;  // new faces are inserted before f, so this stays valid
        if (f->isInterior) {
            if (!tessMeshTessellateMonoRegion(mesh, f)) return false;
        }
    }
    return true;
}

bool stackInit(EdgeStack* stack, TessAllocator* allocator) {
    stack->top = nullptr;
    stack->nodePool = createBucketAlloc(allocator, "CDT nodes", sizeof(EdgeStackNode), kStackNodesPerBucket);
    return stack->nodePool != nullptr;
}

bool stackPush(EdgeStack* stack, MeshEdge* edge) {
    if (!stack->nodePool) return false;
    EdgeStackNode* node = static_cast<EdgeStackNode*>(bucketAlloc(stack->nodePool));
    if (!node) return false;
    node->edge = edge;
    node->next = stack->top;
    stack->top = node;
    return true;
}

MeshEdge* stackPop(EdgeStack* stack) {
    EdgeStackNode* node = stack->top;
    if (!node) return nullptr;
    MeshEdge* edge = node->edge;
    stack->top = node->next;
    bucketFree(stack->nodePool, node);
    return edge;
}

bool stackEmpty(EdgeStack* stack) { return stack->top == nullptr; }

void stackDelete(EdgeStack* stack) {
    if (stack->nodePool) deleteBucketAlloc(stack->nodePool);
    stack->nodePool = nullptr;
    stack->top = nullptr;
}

static bool EdgeIsInternal(MeshEdge* e) { return e->Rface() && e->Rface()->isInterior; }

void tessMeshRefineDelaunay(Mesh* mesh, TessAllocator* allocator) {
    EdgeStack stack;
    // Without a stack nothing can be pushed: the triangulation stays as it is.
    if (!stackInit(&stack, allocator)) return;

    long long faceCount = 0;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = f->next) {
        if (!f->isInterior) continue;
        MeshEdge* e = f->anEdge;
        do {
            e->queued = EdgeIsInternal(e) ? 1 : 0;
            if (e->queued && !e->Sym->queued) stackPush(&stack, e);
            e = e->Lnext;
        } while (e != f->anEdge);
        ++faceCount;
    }

    // Flips can cycle on float error: bound the work.
    const long long maxIterations = faceCount * faceCount;
    long long iterations = 0;
    while (!stackEmpty(&stack) && iterations < maxIterations) {
        MeshEdge* e = stackPop(&stack);
        e->queued = e->Sym->queued = 0;
        if (!tesedgeIsLocallyDelaunay(e)) {
            tessMeshFlipEdge(mesh, e);
            MeshEdge* edges[4] = {e->Lnext, e->leftPrev(), e->Sym->Lnext, e->Sym->leftPrev()};
            for (MeshEdge* neighbour : edges) {
                if (!neighbour->queued && EdgeIsInternal(neighbour)) {
                    neighbour->queued = neighbour->Sym->queued = 1;
                    stackPush(&stack, neighbour);
                }
            }
        }
        ++iterations;
    }
    stackDelete(&stack);
}

}  // namespace tess2
