/*
 * Half-edge mesh that the sweep builds and edits. Vertices, faces and edge pairs come from three
 * bucket pools, and each kind sits in a circular list after a head element inside the Mesh. The
 * halves of an edge point at each other through Sym; Onext rings the half-edges around an origin
 * and Lnext those around a left face. Splice exchanges two origin rings, and each public operation
 * creates or kills vertex and face records to match, giving the shorter loop the new or dying
 * face. Copy, union, merging, flipping, winding marking and a consistency check act on whole
 * meshes.
 */
#include "engine/tess/mesh.h"

#include "engine/tess/bucketalloc.h"
#include "engine/tess/geom.h"
#include "engine/tess/tess.h"

namespace tess2 {

// The first half of a pair has the lower address inside its EdgePair.
static MeshEdge* firstHalf(MeshEdge* e) { return e->Sym < e ? e->Sym : e; }

// A half-edge looped onto itself: no origin, no face, no winding.
static void resetHalfEdge(MeshEdge* e, MeshEdge* sym, MeshEdge* onext, MeshEdge* lnext) {
    // Winding and the queue mark start at zero, and origin, face and sweep region start empty.
    e->Sym = sym;
    e->Onext = onext;
    e->Lnext = lnext;
    e->Org = nullptr;
    e->Lface = nullptr;
    e->sweepRegion = nullptr;
    e->winding = 0;
    e->queued = 0;
}

// A new edge pair inserted before eNext's pair in the edge list.
static MeshEdge* MakeEdge(Mesh* mesh, MeshEdge* eNext) {
    // The pair is linked in between ePrev and eNext: first halves carry the forward links through
    // next, and second halves carry the backward ones.
    EdgePair* pair = static_cast<EdgePair*>(bucketAlloc(mesh->edgePool));
    if (!pair) return nullptr;
    MeshEdge* e = &pair->e;
    MeshEdge* eSym = &pair->eSym;

    eNext = firstHalf(eNext);
    MeshEdge* ePrev = eNext->Sym->next;
    eSym->next = ePrev;
    ePrev->Sym->next = e;
    e->next = eNext;
    eNext->Sym->next = eSym;

    // A fresh pair is a lone edge: each half is its own origin ring, and e and eSym form one left
    // loop.
    resetHalfEdge(e, eSym, e, eSym);
    resetHalfEdge(eSym, e, eSym, e);
    return e;
}

// Exchanges (or joins, or splits) the origin rings of a and b.
static void Splice(MeshEdge* a, MeshEdge* b) {
    // Swapping the Onext pointers moves the Lnext entries that led into a and b, which keeps
    // e->Onext->Sym->Lnext == e. Two distinct rings become one, and two edges of one ring split it
    // in two. Splicing the same two edges again undoes the change.
    MeshEdge* aOnext = a->Onext;
    MeshEdge* bOnext = b->Onext;
    aOnext->Sym->Lnext = b;
    bOnext->Sym->Lnext = a;
    a->Onext = bOnext;
    b->Onext = aOnext;
}

// Links vNew in just before vNext and makes it the origin of every half-edge in eOrig's ring;
// coordinates and indices start cleared.
static void MakeVertex(MeshVertex* vNew, MeshEdge* eOrig, MeshVertex* vNext) {
    MeshVertex* vPrev = vNext->prev;
    vNew->prev = vPrev;
    vPrev->next = vNew;
    vNew->next = vNext;
    vNext->prev = vNew;
    vNew->anEdge = eOrig;
    vNew->coordinates[0] = vNew->coordinates[1] = vNew->coordinates[2] = 0;
    vNew->s = vNew->t = 0;
    vNew->queueHandle = 0;
    vNew->outputIndex = NoIndex;
    vNew->inputIndex = NoIndex;
    MeshEdge* e = eOrig;
    do {
        e->Org = vNew;
        e = e->Onext;
    } while (e != eOrig);
}

// Links fNew in just before fNext and names it the left face of every half-edge in eOrig's loop.
static void MakeFace(MeshFace* fNew, MeshEdge* eOrig, MeshFace* fNext) {
    MeshFace* fPrev = fNext->prev;
    fNew->prev = fPrev;
    fPrev->next = fNew;
    fNew->next = fNext;
    fNext->prev = fNew;
    fNew->anEdge = eOrig;
    fNew->outputIndex = NoIndex;
    // A face split off an interior face is interior too.
    fNew->isInterior = fNext->isInterior;
    MeshEdge* e = eOrig;
    do {
        e->Lface = fNew;
        e = e->Lnext;
    } while (e != eOrig);
}

// True when a's loop is no longer than b's (a's on a tie). Both loops are
// walked in step, so the cost is that of the shorter one: relabelling
// always the same side made long jagged outlines quadratic, their big face
// being walked at every split and join.
// The edges walked are counted in the mesh: a self-crossing outline makes
// faces thousands of edges long.
static bool LoopIsShorter(Mesh* mesh, MeshEdge* a, MeshEdge* b) {
    MeshEdge* ea = a->Lnext;
    MeshEdge* eb = b->Lnext;
    long long steps = 0;
    // Both walks start one step in, so a loop of one edge stops at once. Example: loops of 3 and 5
    // edges stop after 2 steps with ea back at a, so a counts as shorter.
    while (ea != a && eb != b) {
        ea = ea->Lnext;
        eb = eb->Lnext;
        ++steps;
    }
    if (mesh->loopSteps) *mesh->loopSteps += steps;
    return ea == a;
}

// One face's loop has just been split into the loops of a and b, whose edges
// all still name oldFace: the new face takes the shorter loop. Both faces
// keep oldFace's interior mark.
static void SplitFace(Mesh* mesh, MeshFace* fNew, MeshEdge* a, MeshEdge* b, MeshFace* oldFace) {
    const bool aShorter = LoopIsShorter(mesh, a, b);
    MakeFace(fNew, aShorter ? a : b, oldFace);
    // The old face's anEdge may have moved to the new face's loop, so it is pointed into the loop
    // the old face keeps.
    oldFace->anEdge = aShorter ? b : a;
}

static void KillFace(Mesh* mesh, MeshFace* fDel, MeshFace* newLface);

// The loops of a and b, on different faces, are about to become one: the
// face of the shorter loop goes and its edges take the other face.
static void JoinFaces(Mesh* mesh, MeshEdge* a, MeshEdge* b) {
    // Callers run this before the Splice that merges the loops, so KillFace walks only the dying
    // face's loop.
    if (LoopIsShorter(mesh, a, b))
        KillFace(mesh, a->Lface, b->Lface);
    else
        KillFace(mesh, b->Lface, a->Lface);
}

static void KillEdge(Mesh* mesh, MeshEdge* eDel) {
    // The pair is unlinked from the edge list and returned to the pool through its first half.
    eDel = firstHalf(eDel);
    MeshEdge* eNext = eDel->next;
    MeshEdge* ePrev = eDel->Sym->next;
    eNext->Sym->next = ePrev;
    ePrev->Sym->next = eNext;
    bucketFree(mesh->edgePool, eDel);
}

static void KillVertex(Mesh* mesh, MeshVertex* vDel, MeshVertex* newOrg) {
    MeshEdge* eStart = vDel->anEdge;
    MeshEdge* e = eStart;
    // newOrg may be null, as when the last edge at a vertex goes.
    do {
        e->Org = newOrg;
        e = e->Onext;
    } while (e != eStart);
    MeshVertex* vPrev = vDel->prev;
    MeshVertex* vNext = vDel->next;
    vNext->prev = vPrev;
    vPrev->next = vNext;
    bucketFree(mesh->vertexPool, vDel);
}

static void KillFace(Mesh* mesh, MeshFace* fDel, MeshFace* newLface) {
    MeshEdge* eStart = fDel->anEdge;
    MeshEdge* e = eStart;
    do {
        e->Lface = newLface;
        e = e->Lnext;
    } while (e != eStart);
    MeshFace* fPrev = fDel->prev;
    MeshFace* fNext = fDel->next;
    fNext->prev = fPrev;
    fPrev->next = fNext;
    bucketFree(mesh->facePool, fDel);
}

// Makes a lone edge between two new vertices inside one new face. All three records are taken
// before MakeEdge, so a failure can give every one of them back.
MeshEdge* tessMeshMakeEdge(Mesh* mesh) {
    MeshVertex* v1 = static_cast<MeshVertex*>(bucketAlloc(mesh->vertexPool));
    MeshVertex* v2 = static_cast<MeshVertex*>(bucketAlloc(mesh->vertexPool));
    MeshFace* f = static_cast<MeshFace*>(bucketAlloc(mesh->facePool));
    MeshEdge* e = (v1 && v2 && f) ? MakeEdge(mesh, &mesh->edgeHead) : nullptr;
    if (!e) {
        // All or nothing: give back what was taken.
        if (v1) bucketFree(mesh->vertexPool, v1);
        if (v2) bucketFree(mesh->vertexPool, v2);
        if (f) bucketFree(mesh->facePool, f);
        return nullptr;
    }
    MakeVertex(v1, e, &mesh->vertexHead);
    MakeVertex(v2, e->Sym, &mesh->vertexHead);
    MakeFace(f, e, &mesh->faceHead);
    return e;
}

bool tessMeshSplice(Mesh* mesh, MeshEdge* eOrg, MeshEdge* eDst) {
    // Splicing an edge with itself changes nothing.
    if (eOrg == eDst) return true;
    bool joiningVertices = false;
    bool joiningLoops = false;
    // Different origins merge into one ring: eDst's vertex goes and its edges take eOrg's origin.
    // This runs before Splice so that the walk covers only eDst's ring.
    if (eDst->Org != eOrg->Org) {
        joiningVertices = true;
        KillVertex(mesh, eDst->Org, eOrg->Org);
    }
    if (eDst->Lface != eOrg->Lface) {
        joiningLoops = true;
        JoinFaces(mesh, eDst, eOrg);
    }
    Splice(eDst, eOrg);
    if (!joiningVertices) {
        // The origin ring was split in two: eDst's half gets a new vertex.
        MeshVertex* v = static_cast<MeshVertex*>(bucketAlloc(mesh->vertexPool));
        if (!v) return false;
        MakeVertex(v, eDst, eOrg->Org);
        // eOrg's vertex may have named an edge that now sits in eDst's ring.
        eOrg->Org->anEdge = eOrg;
    }
    // A single face before the splice means its loop has just been split in two, so a new face is
    // needed.
    if (!joiningLoops) {
        MeshFace* f = static_cast<MeshFace*>(bucketAlloc(mesh->facePool));
        if (!f) return false;
        SplitFace(mesh, f, eDst, eOrg, eOrg->Lface);
    }
    return true;
}

bool tessMeshDelete(Mesh* mesh, MeshEdge* eDel) {
    MeshEdge* eDelSym = eDel->Sym;
    bool joiningLoops = false;
    // The faces on the two sides merge into one before the edge is taken out.
    if (eDel->Lface != eDel->Rface()) {
        joiningLoops = true;
        JoinFaces(mesh, eDel, eDelSym);
    }
    // When eDel is alone at its origin, the vertex goes with it.
    if (eDel->Onext == eDel) {
        KillVertex(mesh, eDel->Org, nullptr);
    } else {
        // Both anEdge fields move to edges that stay after eDel leaves the ring: eDel->Oprev()
        // lies on the right face's loop and Onext on the origin's ring.
        eDel->Rface()->anEdge = eDel->Oprev();
        eDel->Org->anEdge = eDel->Onext;
        Splice(eDel, eDel->Oprev());
        if (!joiningLoops) {
            // Removing the edge splits one loop into two.
            MeshFace* f = static_cast<MeshFace*>(bucketAlloc(mesh->facePool));
            if (!f) return false;
            SplitFace(mesh, f, eDel, eDel->Rface()->anEdge, eDel->Lface);
        }
    }
    // With both ends free, the two halves form a loop of their own, and its face holds nothing
    // else.
    if (eDelSym->Onext == eDelSym) {
        KillVertex(mesh, eDelSym->Org, nullptr);
        KillFace(mesh, eDelSym->Lface, nullptr);
    } else {
        // eDelSym->Oprev() is eDel->Lnext, which stays on the left loop.
        eDel->Lface->anEdge = eDelSym->Oprev();
        eDelSym->Org->anEdge = eDelSym->Onext;
        Splice(eDelSym, eDelSym->Oprev());
    }
    KillEdge(mesh, eDel);
    return true;
}

// Adds an edge from eOrg's destination to a new vertex, hanging inside eOrg's left face: the loop
// grows by two half-edges and no face is made.
MeshEdge* tessMeshAddEdgeVertex(Mesh* mesh, MeshEdge* eOrg) {
    MeshEdge* eNew = MakeEdge(mesh, eOrg);
    if (!eNew) return nullptr;
    MeshEdge* eNewSym = eNew->Sym;
    // This makes the left loop run eOrg, eNew, eNew->Sym, and then eOrg's old Lnext.
    Splice(eNew, eOrg->Lnext);
    eNew->Org = eOrg->Dst();
    MeshVertex* v = static_cast<MeshVertex*>(bucketAlloc(mesh->vertexPool));
    if (!v) return nullptr;
    MakeVertex(v, eNewSym, eNew->Org);
    eNew->Lface = eNewSym->Lface = eOrg->Lface;
    return eNew;
}

// Example: eOrg from A to B becomes A to V, and the returned eNew runs from V to B on the same
// faces with the same winding.
MeshEdge* tessMeshSplitEdge(Mesh* mesh, MeshEdge* eOrg) {
    MeshEdge* tempHalfEdge = tessMeshAddEdgeVertex(mesh, eOrg);
    if (!tempHalfEdge) return nullptr;
    MeshEdge* eNew = tempHalfEdge->Sym;
    // Move eOrg's destination over to the end of eNew.
    Splice(eOrg->Sym, eOrg->Sym->Oprev());
    Splice(eOrg->Sym, eNew);
    eOrg->Dst() = eNew->Org;
    // B's anEdge may have been eOrg->Sym, which now starts at V.
    eNew->Dst()->anEdge = eNew->Sym;
    eNew->Rface() = eOrg->Rface();
    eNew->winding = eOrg->winding;
    eNew->Sym->winding = eOrg->Sym->winding;
    return eNew;
}

// Adds an edge from eOrg's destination to eDst's origin; the returned eNew leaves from
// eOrg->Dst().
MeshEdge* tessMeshConnect(Mesh* mesh, MeshEdge* eOrg, MeshEdge* eDst) {
    MeshEdge* eNew = MakeEdge(mesh, eOrg);
    if (!eNew) return nullptr;
    MeshEdge* eNewSym = eNew->Sym;
    bool joiningLoops = false;
    if (eDst->Lface != eOrg->Lface) {
        joiningLoops = true;
        JoinFaces(mesh, eDst, eOrg);
    }
    // Afterwards the left loops run eOrg, eNew, eDst and eDst's old predecessor, eNewSym, eOrg's
    // old successor.
    Splice(eNew, eOrg->Lnext);
    Splice(eNewSym, eDst);
    eNew->Org = eOrg->Dst();
    eNewSym->Org = eDst->Org;
    eNew->Lface = eNewSym->Lface = eOrg->Lface;
    // Points the kept face at a half-edge of the new edge; SplitFace may still hand that loop to
    // the new face and repoint this one.
    eOrg->Lface->anEdge = eNewSym;
    if (!joiningLoops) {
        MeshFace* f = static_cast<MeshFace*>(bucketAlloc(mesh->facePool));
        if (!f) return nullptr;
        SplitFace(mesh, f, eNew, eNewSym, eOrg->Lface);
    }
    return eNew;
}

// Removes the face: each edge of its loop loses this side, and an edge left with no face on either
// side is unlinked from both rings and freed, along with any vertex it leaves without edges.
void tessMeshZapFace(Mesh* mesh, MeshFace* fZap) {
    MeshEdge* eStart = fZap->anEdge;
    MeshEdge* eNext = eStart->Lnext;
    MeshEdge* e;
    // Starting after eStart and stopping once eStart is handled keeps eStart available for the end
    // test until last; eNext is read before e can be freed.
    do {
        e = eNext;
        eNext = e->Lnext;
        e->Lface = nullptr;
        if (e->Rface() == nullptr) {
            // Neither side has a face left: the edge goes.
            if (e->Onext == e) {
                KillVertex(mesh, e->Org, nullptr);
            } else {
                e->Org->anEdge = e->Onext;
                Splice(e, e->Oprev());
            }
            MeshEdge* eSym = e->Sym;
            if (eSym->Onext == eSym) {
                KillVertex(mesh, eSym->Org, nullptr);
            } else {
                eSym->Org->anEdge = eSym->Onext;
                Splice(eSym, eSym->Oprev());
            }
            KillEdge(mesh, e);
        }
    } while (e != eStart);

    MeshFace* fPrev = fZap->prev;
    MeshFace* fNext = fZap->next;
    fNext->prev = fPrev;
    fPrev->next = fNext;
    bucketFree(mesh->facePool, fZap);
}

// The bucket sizes in the allocator record are clamped and written back before the three pools are
// made; if any pool fails, the others and the mesh record are released.
Mesh* tessMeshNewMesh(TessAllocator* allocator) {
    Mesh* mesh = static_cast<Mesh*>(allocator->allocate(allocator->userData, sizeof(Mesh)));
    if (!mesh) return nullptr;
    // Loop walks are counted only when a caller points this at a counter.
    mesh->loopSteps = nullptr;

    allocator->edgesPerBucket = clampItemsPerBucket(allocator->edgesPerBucket);
    allocator->verticesPerBucket = clampItemsPerBucket(allocator->verticesPerBucket);
    allocator->facesPerBucket = clampItemsPerBucket(allocator->facesPerBucket);

    mesh->edgePool = createBucketAlloc(allocator, "Mesh Edges", sizeof(EdgePair),
                                       static_cast<unsigned int>(allocator->edgesPerBucket));
    mesh->vertexPool = createBucketAlloc(allocator, "Mesh Vertices", sizeof(MeshVertex),
                                         static_cast<unsigned int>(allocator->verticesPerBucket));
    mesh->facePool = createBucketAlloc(allocator, "Mesh Faces", sizeof(MeshFace),
                                       static_cast<unsigned int>(allocator->facesPerBucket));
    if (!mesh->edgePool || !mesh->vertexPool || !mesh->facePool) {
        if (mesh->edgePool) deleteBucketAlloc(mesh->edgePool);
        if (mesh->vertexPool) deleteBucketAlloc(mesh->vertexPool);
        if (mesh->facePool) deleteBucketAlloc(mesh->facePool);
        allocator->release(allocator->userData, mesh);
        return nullptr;
    }

    MeshVertex* v = &mesh->vertexHead;
    v->next = v->prev = v;
    v->anEdge = nullptr;
    v->coordinates[0] = v->coordinates[1] = v->coordinates[2] = 0;
    v->s = v->t = 0;
    v->queueHandle = 0;
    v->outputIndex = v->inputIndex = NoIndex;

    MeshFace* f = &mesh->faceHead;
    f->next = f->prev = f;
    f->anEdge = nullptr;
    f->outputIndex = NoIndex;
    f->isInterior = 0;

    // The edge head is a pair of its own: edgeHead starts the forward list and eHeadSym the
    // backward one, with no rings, origin or face.
    MeshEdge* e = &mesh->edgeHead;
    MeshEdge* eSym = &mesh->eHeadSym;
    e->next = e;
    eSym->next = eSym;
    resetHalfEdge(e, eSym, nullptr, nullptr);
    resetHalfEdge(eSym, e, nullptr, nullptr);
    return mesh;
}

// Copies the elements listed after head, in list order, into elements
// taken from pool; each source element notes its position in outputIndex
// (its copy keeps the old value, to give back). Returns how many were
// copied; complete turns false when the pool runs out (and nothing is
// copied when it already is).
template <class Element>
static int copyInListOrder(Element* head, BucketPool* pool, Element** copies, bool& complete) {
    int i = 0;
    for (Element* element = head->next; element != head && complete; element = element->next, ++i) {
        copies[i] = static_cast<Element*>(bucketAlloc(pool));
        if (!copies[i]) {
            complete = false;
            break;
        }
        *copies[i] = *element;
        // Set after the copy, so the copy keeps the old number for giveBackOutputIndices.
        element->outputIndex = i;
    }
    return i;
}

// The first count elements after head take their output numbers back from
// their copies.
template <class Element>
static void giveBackOutputIndices(Element* head, Element* const* copies, int count) {
    Element* element = head->next;
    for (int i = 0; i < count; ++i, element = element->next) element->outputIndex = copies[i]->outputIndex;
}

// The copy's elements are found from the source's through their list
// positions, which the copy lends to the source's scratch fields (vertex and
// face output numbers, each half-edge's queue mark) and gives back.
Mesh* tessMeshCopy(TessAllocator* allocator, Mesh* source) {
    Mesh* copy = tessMeshNewMesh(allocator);
    if (!copy) return nullptr;
    MeshVertex* vHead = &source->vertexHead;
    MeshFace* fHead = &source->faceHead;
    MeshEdge* eHead = &source->edgeHead;
    // Room for as many elements as the pools hold, which bounds the list
    // lengths without walking the lists an extra time.
    const unsigned long long vertexSlots = bucketPoolCapacity(source->vertexPool);
    const unsigned long long faceSlots = bucketPoolCapacity(source->facePool);
    const unsigned long long pairSlots = bucketPoolCapacity(source->edgePool);
    const unsigned long long slots = vertexSlots + faceSlots + pairSlots + 1;
    // The table size must fit the allocator's unsigned int size.
    if (slots * sizeof(void*) > 0xffffffffULL) {
        tessMeshDeleteMesh(allocator, copy);
        return nullptr;
    }
    void** table = static_cast<void**>(
        allocator->allocate(allocator->userData, static_cast<unsigned int>(slots * sizeof(void*))));
    if (!table) {
        tessMeshDeleteMesh(allocator, copy);
        return nullptr;
    }
    MeshVertex** vertices = reinterpret_cast<MeshVertex**>(table);
    // One allocation is split into three consecutive arrays: vertices, faces, then edge pairs.
    MeshFace** faces = reinterpret_cast<MeshFace**>(table + vertexSlots);
    EdgePair** pairs = reinterpret_cast<EdgePair**>(table + vertexSlots + faceSlots);

    // Copies in list order; each source element notes its position.
    bool complete = true;
    const int copiedVertices = copyInListOrder(vHead, copy->vertexPool, vertices, complete);
    const int copiedFaces = copyInListOrder(fHead, copy->facePool, faces, complete);
    int i = 0;
    for (MeshEdge* e = eHead->next; e != eHead && complete; e = e->next, ++i) {
        pairs[i] = static_cast<EdgePair*>(bucketAlloc(copy->edgePool));
        if (!pairs[i]) {
            complete = false;
            break;
        }
        pairs[i]->e = *e;
        pairs[i]->eSym = *e->Sym;
        // Each half notes its own place, so a lookup reads no partner.
        e->queued = 2 * i;
        e->Sym->queued = 2 * i + 1;
    }
    const int copiedPairs = i;

    auto vertexOf = [&](MeshVertex* v) -> MeshVertex* {
        if (!v) return nullptr;
        // The list head maps to the copy's head; any other vertex maps to the copy at the position
        // it noted.
        return v == vHead ? &copy->vertexHead : vertices[v->outputIndex];
    };
    auto faceOf = [&](MeshFace* f) -> MeshFace* {
        if (!f) return nullptr;
        return f == fHead ? &copy->faceHead : faces[f->outputIndex];
    };
    auto edgeOf = [&](MeshEdge* e) -> MeshEdge* {
        if (!e) return nullptr;
        if (e == eHead) return &copy->edgeHead;
        if (e == &source->eHeadSym) return &copy->eHeadSym;
        EdgePair* pair = pairs[e->queued >> 1];
        return (e->queued & 1) ? &pair->eSym : &pair->e;
    };
    auto relinkEdge = [&](MeshEdge* to, const MeshEdge* from) {
        to->next = edgeOf(from->next);
        to->Sym = edgeOf(from->Sym);
        to->Onext = edgeOf(from->Onext);
        to->Lnext = edgeOf(from->Lnext);
        to->Org = vertexOf(from->Org);
        to->Lface = faceOf(from->Lface);
        // The copy's half-edges start with no sweep region.
        to->sweepRegion = nullptr;
    };
    // Every element has noted its position only when all copies succeeded, so links are rebuilt
    // only then.
    if (complete) {
        copy->vertexHead.next = vertexOf(vHead->next);
        copy->vertexHead.prev = vertexOf(vHead->prev);
        copy->faceHead.next = faceOf(fHead->next);
        copy->faceHead.prev = faceOf(fHead->prev);
        relinkEdge(&copy->edgeHead, eHead);
        relinkEdge(&copy->eHeadSym, &source->eHeadSym);
        i = 0;
        for (MeshVertex* v = vHead->next; v != vHead; v = v->next, ++i) {
            vertices[i]->next = vertexOf(v->next);
            vertices[i]->prev = vertexOf(v->prev);
            vertices[i]->anEdge = edgeOf(v->anEdge);
        }
        i = 0;
        for (MeshFace* f = fHead->next; f != fHead; f = f->next, ++i) {
            faces[i]->next = faceOf(f->next);
            faces[i]->prev = faceOf(f->prev);
            faces[i]->anEdge = edgeOf(f->anEdge);
        }
        i = 0;
        for (MeshEdge* e = eHead->next; e != eHead; e = e->next, ++i) {
            relinkEdge(&pairs[i]->e, e);
            relinkEdge(&pairs[i]->eSym, e->Sym);
        }
    }

    // The source gets its scratch fields back from the copies.
    giveBackOutputIndices(vHead, vertices, copiedVertices);
    giveBackOutputIndices(fHead, faces, copiedFaces);
    i = 0;
    // Walks from the list start for exactly as many pairs as were marked.
    for (MeshEdge* e = eHead->next; i < copiedPairs; e = e->next, ++i) {
        e->queued = pairs[i]->e.queued;
        e->Sym->queued = pairs[i]->eSym.queued;
    }
    allocator->release(allocator->userData, table);
    if (!complete) {
        // The copy's lists are still those of an empty mesh: its pools go.
        tessMeshDeleteMesh(allocator, copy);
        return nullptr;
    }
    return copy;
}

// Appends mesh2's faces, vertices and edge pairs to the end of mesh1's lists and takes over
// mesh2's pool buckets; mesh2's record is released and returns mesh1.
Mesh* tessMeshUnion(TessAllocator* allocator, Mesh* mesh1, Mesh* mesh2) {
    MeshFace* f1 = &mesh1->faceHead;
    MeshVertex* v1 = &mesh1->vertexHead;
    MeshEdge* e1 = &mesh1->edgeHead;
    MeshFace* f2 = &mesh2->faceHead;
    MeshVertex* v2 = &mesh2->vertexHead;
    MeshEdge* e2 = &mesh2->edgeHead;

    if (f2->next != f2) {
        f1->prev->next = f2->next;
        f2->next->prev = f1->prev;
        f2->prev->next = f1;
        f1->prev = f2->prev;
    }
    if (v2->next != v2) {
        v1->prev->next = v2->next;
        v2->next->prev = v1->prev;
        v2->prev->next = v1;
        v1->prev = v2->prev;
    }
    if (e2->next != e2) {
        // e1->Sym->next is mesh1's last pair, reached through the backward links of second halves.
        e1->Sym->next->Sym->next = e2->next;
        e2->next->Sym->next = e1->Sym->next;
        e2->Sym->next->Sym->next = e1;
        e1->Sym->next = e2->Sym->next;
    }
    // The moved elements live in mesh2's buckets: mesh1 takes the buckets over.
    bucketAdoptPool(mesh1->edgePool, mesh2->edgePool);
    bucketAdoptPool(mesh1->vertexPool, mesh2->vertexPool);
    bucketAdoptPool(mesh1->facePool, mesh2->facePool);
    // Released directly rather than through tessMeshDeleteMesh, since bucketAdoptPool has already
    // released its pool records.
    allocator->release(allocator->userData, mesh2);
    return mesh1;
}

void tessMeshDeleteMesh(TessAllocator* allocator, Mesh* mesh) {
    deleteBucketAlloc(mesh->edgePool);
    deleteBucketAlloc(mesh->vertexPool);
    deleteBucketAlloc(mesh->facePool);
    allocator->release(allocator->userData, mesh);
}

// Counts the half-edges around the face's loop, which equals its corners.
int CountFaceVerts(MeshFace* face) {
    MeshEdge* eCur = face->anEdge;
    int n = 0;
    do {
        ++n;
        eCur = eCur->Lnext;
    } while (eCur != face->anEdge);
    return n;
}

// Deletes each edge between two interior faces when the merged face would have at most maxVertices
// corners and stay convex at both ends of the edge; returns false only when a deletion fails.
bool tessMeshMergeConvexFaces(Mesh* mesh, int maxVertices) {
    MeshEdge* eHead = &mesh->edgeHead;
    MeshEdge* eNext;
    for (MeshEdge* e = eHead->next; e != eHead; e = eNext) {
        eNext = e->next;
        MeshEdge* eSym = e->Sym;
        if (!e->Lface || !e->Lface->isInterior) continue;
        if (!eSym->Lface || !eSym->Lface->isInterior) continue;

        const int leftCount = CountFaceVerts(e->Lface);
        const int rightCount = CountFaceVerts(eSym->Lface);
        // The shared edge's two endpoints are counted in both faces. Example: two triangles give 3
        // + 3 - 2 = 4 corners.
        if (leftCount + rightCount - 2 > maxVertices) continue;

        // The merged face must stay convex at both ends of the edge.
        MeshVertex* va = e->leftPrev()->Org;
        MeshVertex* vb = e->Org;
        MeshVertex* vc = e->Sym->Lnext->Dst();
        MeshVertex* vd = e->Sym->leftPrev()->Org;
        MeshVertex* ve = e->Sym->Org;
        MeshVertex* vf = e->Lnext->Dst();
        if (tesvertCCW(va, vb, vc) && tesvertCCW(vd, ve, vf)) {
            // eNext must not lie in the pair about to be freed.
            if (e == eNext || e == eNext->Sym) eNext = eNext->next;
            if (!tessMeshDelete(mesh, e)) return false;
        }
    }
    return true;
}

// Replaces the diagonal shared by two triangles with the other diagonal: the edge then runs
// between the two opposite vertices, and each face keeps one old side of its own plus one from the
// other. Both faces must be triangles.
void tessMeshFlipEdge(Mesh*, MeshEdge* edge) {
    MeshEdge* a0 = edge;
    MeshEdge* a1 = a0->Lnext;
    MeshEdge* a2 = a1->Lnext;
    MeshEdge* b0 = edge->Sym;
    MeshEdge* b1 = b0->Lnext;
    MeshEdge* b2 = b1->Lnext;

    MeshVertex* aOrg = a0->Org;
    MeshVertex* aOpp = a2->Org;
    MeshVertex* bOrg = b0->Org;
    MeshVertex* bOpp = b2->Org;
    MeshFace* fa = a0->Lface;
    MeshFace* fb = b0->Lface;

    a0->Org = bOpp;
    a0->Onext = b1->Sym;
    b0->Org = aOpp;
    b0->Onext = a1->Sym;
    a2->Onext = b0;
    b2->Onext = a0;
    b1->Onext = a2->Sym;
    a1->Onext = b2->Sym;

    a0->Lnext = a2;
    a2->Lnext = b1;
    b1->Lnext = a0;
    b0->Lnext = b2;
    b2->Lnext = a1;
    a1->Lnext = b0;

    a1->Lface = fb;
    b1->Lface = fa;
    fa->anEdge = a0;
    fb->anEdge = b0;
    // Only the old endpoints lose an edge; the opposite vertices keep all of theirs, so their
    // anEdge needs no change.
    if (aOrg->anEdge == a0) aOrg->anEdge = b1;
    if (bOrg->anEdge == b0) bOrg->anEdge = a1;
}

// Edges between an interior and an exterior face get winding value when their left face is
// interior, and -value otherwise. Other edges are zeroed, or deleted when keepOnlyBoundary is set.
// eNext is read first because a deletion frees e.
bool tessMeshSetWindingNumber(Mesh* mesh, int value, bool keepOnlyBoundary) {
    MeshEdge* eNext;
    for (MeshEdge* e = mesh->edgeHead.next; e != &mesh->edgeHead; e = eNext) {
        eNext = e->next;
        if (e->Rface()->isInterior != e->Lface->isInterior) {
            e->winding = e->Lface->isInterior ? value : -value;
        } else if (!keepOnlyBoundary) {
            e->winding = 0;
        } else if (!tessMeshDelete(mesh, e)) {
            return false;
        }
    }
    return true;
}

// Each exterior face is zapped; next is read first because the zap frees f.
void tessMeshDiscardExterior(Mesh* mesh) {
    MeshFace* next;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = next) {
        next = f->next;
        if (!f->isInterior) tessMeshZapFace(mesh, f);
    }
}

// Sym must be a true pairing, and Lnext and Onext must agree: stepping along either and back
// around the other returns to e.
static bool edgeIdentitiesHold(MeshEdge* e) {
    return e->Sym != e && e->Sym->Sym == e && e->Lnext->Onext->Sym == e && e->Onext->Sym->Lnext == e;
}

// Walks the face, vertex and edge lists. It checks that back links match, every element names an
// edge, every loop and ring keeps the edge identities and names its face or vertex, and the heads
// carry no edge, origin or face.
bool tessMeshCheckMesh(Mesh* mesh) {
    MeshFace* fHead = &mesh->faceHead;
    MeshVertex* vHead = &mesh->vertexHead;
    MeshEdge* eHead = &mesh->edgeHead;

    MeshFace* fPrev = fHead;
    MeshFace* f;
    for (fPrev = fHead; (f = fPrev->next) != fHead; fPrev = f) {
        if (f->prev != fPrev || !f->anEdge) return false;
        MeshEdge* e = f->anEdge;
        do {
            if (!edgeIdentitiesHold(e) || e->Lface != f) return false;
            e = e->Lnext;
        } while (e != f->anEdge);
    }
    if (f->prev != fPrev || f->anEdge != nullptr) return false;

    MeshVertex* vPrev = vHead;
    MeshVertex* v;
    for (vPrev = vHead; (v = vPrev->next) != vHead; vPrev = v) {
        if (v->prev != vPrev || !v->anEdge) return false;
        MeshEdge* e = v->anEdge;
        do {
            if (!edgeIdentitiesHold(e) || e->Org != v) return false;
            e = e->Onext;
        } while (e != v->anEdge);
    }
    if (v->prev != vPrev || v->anEdge != nullptr) return false;

    MeshEdge* ePrev = eHead;
    MeshEdge* e;
    for (ePrev = eHead; (e = ePrev->next) != eHead; ePrev = e) {
        if (e->Sym->next != ePrev->Sym) return false;
        if (!edgeIdentitiesHold(e)) return false;
        if (!e->Org || !e->Dst()) return false;
    }
    // The walk ends on the head, which must pair with eHeadSym and carry no vertex or face.
    return e->Sym->next == ePrev->Sym && e->Sym == &mesh->eHeadSym && e->Sym->Sym == e && e->Org == nullptr &&
           e->Dst() == nullptr && e->Lface == nullptr && e->Rface() == nullptr;
}

}  // namespace tess2
