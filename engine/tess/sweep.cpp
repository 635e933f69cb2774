#include "engine/tess/sweep.h"

#include <cassert>
#include <cmath>

#include "engine/tess/bucketalloc.h"
#include "engine/tess/dict.h"
#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"
#include "engine/tess/priorityq.h"
#include "engine/tess/sweeprepair.h"
#include "engine/tess/tesscontext.h"

namespace tess2 {

// Sentinels lie this far outside the vertices' bounds (in s, t units), so
// they stay apart even when all vertices coincide.
static constexpr double kSentinelMargin = 0.01;
static constexpr int kMinExtraQueueSlots = 8;

Region* RegionBelow(Region* reg) { return dictKey(dictPred(reg->dictEntry)); }
Region* RegionAbove(Region* reg) { return dictKey(dictSucc(reg->dictEntry)); }

void AddWinding(MeshEdge* eDst, MeshEdge* eSrc) {
    eDst->winding += eSrc->winding;
    eDst->Sym->winding += eSrc->Sym->winding;
}

void SpliceMergeVertices(TessContext* tess, MeshEdge* e1, MeshEdge* e2) {
    if (!tessMeshSplice(tess->pendingMesh, e1, e2)) tessAbandonRun(tess);
}

// True when reg1's upper edge lies at or below reg2's at the current event.
static bool EdgeLeq(TessContext* tess, Region* reg1, Region* reg2) {
    MeshVertex* event = tess->event;
    MeshEdge* e1 = reg1->eUp;
    MeshEdge* e2 = reg2->eUp;
    if (e1->Dst() == event) {
        if (e2->Dst() == event) {
            // Both edges start at the event: order them by slope.
            if (VertLeq(e1->Org, e2->Org)) return tesedgeSign(e2->Dst(), e1->Org, e2->Org) <= 0;
            return tesedgeSign(e1->Dst(), e2->Org, e1->Org) >= 0;
        }
        return tesedgeSign(e2->Dst(), event, e2->Org) <= 0;
    }
    if (e2->Dst() == event) return tesedgeSign(e1->Dst(), event, e1->Org) >= 0;
    const double t1 = tesedgeEval(e1->Dst(), event, e1->Org);
    const double t2 = tesedgeEval(e2->Dst(), event, e2->Org);
    return t1 >= t2;
}

void DeleteRegion(TessContext* tess, Region* reg) {
    // A temporary edge never changes the winding.
    assert(!reg->fixUpperEdge || reg->eUp->winding == 0);
    reg->eUp->sweepRegion = nullptr;
    dictDelete(tess->dict, reg->dictEntry);
    bucketFree(tess->regionPool, reg);
}

bool FixUpperEdge(TessContext* tess, Region* reg, MeshEdge* newEdge) {
    assert(reg->fixUpperEdge);
    if (!tessMeshDelete(tess->pendingMesh, reg->eUp)) return false;
    reg->fixUpperEdge = false;
    reg->eUp = newEdge;
    newEdge->sweepRegion = reg;
    return true;
}

Region* TopLeftRegion(TessContext* tess, Region* reg) {
    MeshVertex* org = reg->eUp->Org;
    do {
        reg = RegionAbove(reg);
    } while (reg->eUp->Org == org);

    // A temporary upper edge is replaced by a real edge from org.
    if (reg->fixUpperEdge) {
        MeshEdge* e = tessMeshConnect(tess->pendingMesh, RegionBelow(reg)->eUp->Sym, reg->eUp->Lnext);
        if (!e) return nullptr;
        if (!FixUpperEdge(tess, reg, e)) return nullptr;
        reg = RegionAbove(reg);
    }
    return reg;
}

Region* TopRightRegion(Region* reg) {
    MeshVertex* dst = reg->eUp->Dst();
    do {
        reg = RegionAbove(reg);
    } while (reg->eUp->Dst() == dst);
    return reg;
}

Region* AddRegionBelow(TessContext* tess, Region* regAbove, MeshEdge* eNewUp) {
    Region* regNew = static_cast<Region*>(bucketAlloc(tess->regionPool));
    if (!regNew) tessAbandonRun(tess);
    regNew->eUp = eNewUp;
    regNew->windingNumber = 0;
    regNew->isInterior = false;
    regNew->fixUpperEdge = false;
    regNew->isSentinel = false;
    regNew->needsCheck = false;
    regNew->dictEntry = dictInsertBefore(tess->dict, regAbove->dictEntry, regNew);
    if (!regNew->dictEntry) {
        bucketFree(tess->regionPool, regNew);
        tessAbandonRun(tess);
    }
    eNewUp->sweepRegion = regNew;
    return regNew;
}

bool IsWindingInside(TessContext* tess, int n) {
    switch (tess->windingRuleOfRun) {
        case 0:
            return (n & 1) != 0;  // odd
        case 1:
            return n != 0;  // non-zero
        case 2:
            return n > 0;  // positive
        case 3:
            return n < 0;  // negative
        case 4:
            return n >= 2 || n <= -2;  // absolute value at least two
    }
    assert(!"winding rule out of range");
    return false;
}

void ComputeWinding(TessContext* tess, Region* reg) {
    reg->windingNumber = RegionAbove(reg)->windingNumber + reg->eUp->winding;
    reg->isInterior = IsWindingInside(tess, reg->windingNumber);
}

void FinishRegion(TessContext* tess, Region* reg) {
    MeshEdge* e = reg->eUp;
    MeshFace* f = e->Lface;
    f->isInterior = static_cast<unsigned char>(reg->isInterior ? 1 : 0);
    f->anEdge = e;  // the triangulation starts on the upper chain
    DeleteRegion(tess, reg);
}

MeshEdge* FinishLeftRegions(TessContext* tess, Region* regFirst, Region* regLast) {
    Region* regPrev = regFirst;
    MeshEdge* ePrev = regFirst->eUp;
    while (regPrev != regLast) {
        regPrev->fixUpperEdge = false;
        Region* reg = RegionBelow(regPrev);
        MeshEdge* e = reg->eUp;
        if (e->Org != ePrev->Org) {
            if (!reg->fixUpperEdge) {
                // Not one of the event's left-going edges: the last region.
                FinishRegion(tess, regPrev);
                break;
            }
            // A temporary edge is replaced by one to the event.
            e = tessMeshConnect(tess->pendingMesh, ePrev->leftPrev(), e->Sym);
            if (!e) tessAbandonRun(tess);
            if (!FixUpperEdge(tess, reg, e)) tessAbandonRun(tess);
        }
        // Relink so that the edges appear in order around the event.
        if (ePrev->Onext != e) {
            if (!tessMeshSplice(tess->pendingMesh, e->Oprev(), e)) tessAbandonRun(tess);
            if (!tessMeshSplice(tess->pendingMesh, ePrev, e)) tessAbandonRun(tess);
        }
        FinishRegion(tess, regPrev);
        ePrev = reg->eUp;
        regPrev = reg;
    }
    return ePrev;
}

void AddRightEdges(TessContext* tess, Region* regUp, MeshEdge* eFirst, MeshEdge* eLast, MeshEdge* eTopLeft,
                   bool cleanUp) {
    // Insert the new right-going edges, counter-clockwise from eFirst.
    MeshEdge* e = eFirst;
    do {
        assert(VertLeq(e->Org, e->Dst()));
        AddRegionBelow(tess, regUp, e->Sym);
        e = e->Onext;
    } while (e != eLast);

    if (eTopLeft == nullptr) eTopLeft = RegionBelow(regUp)->eUp->rightPrev();

    // Walk down the new regions, fixing the ring order and the windings.
    Region* regPrev = regUp;
    MeshEdge* ePrev = eTopLeft;
    bool firstTime = true;
    Region* reg;
    for (;;) {
        reg = RegionBelow(regPrev);
        e = reg->eUp->Sym;
        if (e->Org != ePrev->Org) break;
        if (e->Onext != ePrev) {
            if (!tessMeshSplice(tess->pendingMesh, e->Oprev(), e)) tessAbandonRun(tess);
            if (!tessMeshSplice(tess->pendingMesh, ePrev->Oprev(), e)) tessAbandonRun(tess);
        }
        reg->windingNumber = regPrev->windingNumber - e->winding;
        reg->isInterior = IsWindingInside(tess, reg->windingNumber);
        regPrev->needsCheck = true;
        if (!firstTime && CheckForRightSplice(tess, regPrev)) {
            // Two right-going edges with the same slope become one.
            AddWinding(e, ePrev);
            DeleteRegion(tess, regPrev);
            if (!tessMeshDelete(tess->pendingMesh, ePrev)) tessAbandonRun(tess);
        }
        firstTime = false;
        regPrev = reg;
        ePrev = e;
    }
    regPrev->needsCheck = true;
    assert(regPrev->windingNumber - e->winding == reg->windingNumber);
    if (cleanUp) WalkDirtyRegions(tess, regPrev);
}

// The event lies exactly on regUp's upper edge: split the edge there.
static void ConnectLeftDegenerate(TessContext* tess, Region* regUp, MeshVertex* vEvent) {
    MeshEdge* e = regUp->eUp;
    if (VertEq(e->Org, vEvent)) {
        // Cannot happen: coinciding vertices are merged before they are swept.
        assert(!"event on the origin of the edge above it");
        SpliceMergeVertices(tess, e, vEvent->anEdge);
        return;
    }
    if (VertEq(e->Dst(), vEvent)) {
        // Cannot happen either (the destination was swept and merged already).
        assert(!"event on the destination of the edge above it");
        tessAbandonRun(tess);
    }
    if (!tessMeshSplitEdge(tess->pendingMesh, e->Sym)) tessAbandonRun(tess);
    if (regUp->fixUpperEdge) {
        // The part beyond the split is no longer needed.
        if (!tessMeshDelete(tess->pendingMesh, e->Onext)) tessAbandonRun(tess);
        regUp->fixUpperEdge = false;
    }
    if (!tessMeshSplice(tess->pendingMesh, vEvent->anEdge, e)) tessAbandonRun(tess);
    SweepEvent(tess, vEvent);
}

// Every edge of the event goes right: find its region and, when that region
// is interior, connect the event to the region's processed end.
static void ConnectLeftVertex(TessContext* tess, MeshVertex* vEvent) {
    Region probe{};
    probe.eUp = vEvent->anEdge->Sym;
    Region* regUp = dictKey(dictSearch(tess->dict, &probe));
    if (!regUp) return;
    Region* regLo = RegionBelow(regUp);
    if (!regLo) return;
    MeshEdge* eUp = regUp->eUp;
    MeshEdge* eLo = regLo->eUp;

    if (tesedgeSign(eUp->Dst(), vEvent, eUp->Org) == 0) {
        ConnectLeftDegenerate(tess, regUp, vEvent);
        return;
    }

    // Connect to the later of the two left ends.
    Region* reg = VertLeq(eLo->Dst(), eUp->Dst()) ? regUp : regLo;
    if (regUp->isInterior || reg->fixUpperEdge) {
        MeshEdge* eNew;
        if (reg == regUp) {
            eNew = tessMeshConnect(tess->pendingMesh, vEvent->anEdge->Sym, eUp->Lnext);
            if (!eNew) tessAbandonRun(tess);
        } else {
            MeshEdge* tempHalfEdge = tessMeshConnect(tess->pendingMesh, eLo->dstNext(), vEvent->anEdge);
            if (!tempHalfEdge) tessAbandonRun(tess);
            eNew = tempHalfEdge->Sym;
        }
        if (reg->fixUpperEdge) {
            if (!FixUpperEdge(tess, reg, eNew)) tessAbandonRun(tess);
        } else {
            ComputeWinding(tess, AddRegionBelow(tess, regUp, eNew));
        }
        SweepEvent(tess, vEvent);  // the event now has a left-going edge
    } else {
        // An exterior region needs no connection.
        AddRightEdges(tess, regUp, vEvent->anEdge, vEvent->anEdge, nullptr, true);
    }
}

// The event has only left-going edges; regUp is the region above them.
static void ConnectRightVertex(TessContext* tess, Region* regUp, MeshEdge* eBottomLeft) {
    MeshEdge* eTopLeft = eBottomLeft->Onext;
    Region* regLo = RegionBelow(regUp);
    MeshEdge* eUp = regUp->eUp;
    MeshEdge* eLo = regLo->eUp;
    bool degenerate = false;

    if (eUp->Dst() != eLo->Dst()) (void)CheckForIntersect(tess, regUp);

    // A crossing may have moved an edge end onto the event: join it.
    if (VertEq(eUp->Org, tess->event)) {
        if (!tessMeshSplice(tess->pendingMesh, eTopLeft->Oprev(), eUp)) tessAbandonRun(tess);
        regUp = TopLeftRegion(tess, regUp);
        if (!regUp) tessAbandonRun(tess);
        eTopLeft = RegionBelow(regUp)->eUp;
        FinishLeftRegions(tess, RegionBelow(regUp), regLo);
        degenerate = true;
    }
    if (VertEq(eLo->Org, tess->event)) {
        if (!tessMeshSplice(tess->pendingMesh, eBottomLeft, eLo->Oprev())) tessAbandonRun(tess);
        eBottomLeft = FinishLeftRegions(tess, regLo, nullptr);
        degenerate = true;
    }
    if (degenerate) {
        AddRightEdges(tess, regUp, eBottomLeft->Onext, eTopLeft, eTopLeft, true);
        return;
    }

    // A temporary edge to the leftmost of the two right ends keeps the
    // region monotone until the next vertex in it replaces the edge.
    MeshEdge* eNew = VertLeq(eLo->Org, eUp->Org) ? eLo->Oprev() : eUp;
    eNew = tessMeshConnect(tess->pendingMesh, eBottomLeft->leftPrev(), eNew);
    if (!eNew) tessAbandonRun(tess);
    AddRightEdges(tess, regUp, eNew, eNew->Onext, eNew->Onext, false);
    eNew->Sym->sweepRegion->fixUpperEdge = true;
    WalkDirtyRegions(tess, regUp);
}

void SweepEvent(TessContext* tess, MeshVertex* vEvent) {
    tessCountStep(tess);
    tess->event = vEvent;

    // Look for a left-going edge, one that is already some region's upper edge.
    MeshEdge* e = vEvent->anEdge;
    while (e->sweepRegion == nullptr) {
        e = e->Onext;
        if (e == vEvent->anEdge) {
            ConnectLeftVertex(tess, vEvent);
            return;
        }
    }

    Region* regUp = TopLeftRegion(tess, e->sweepRegion);
    if (!regUp) tessAbandonRun(tess);
    Region* reg = RegionBelow(regUp);
    MeshEdge* eTopLeft = reg->eUp;
    MeshEdge* eBottomLeft = FinishLeftRegions(tess, reg, nullptr);

    if (eBottomLeft->Onext == eTopLeft) {
        ConnectRightVertex(tess, regUp, eBottomLeft);
    } else {
        AddRightEdges(tess, regUp, eBottomLeft->Onext, eTopLeft, eTopLeft, true);
    }
}

static void AddSentinel(TessContext* tess, double smin, double smax, double t) {
    Region* reg = static_cast<Region*>(bucketAlloc(tess->regionPool));
    if (!reg) tessAbandonRun(tess);
    MeshEdge* e = tessMeshMakeEdge(tess->pendingMesh);
    if (!e) {
        bucketFree(tess->regionPool, reg);
        tessAbandonRun(tess);
    }
    e->Org->s = smax;
    e->Org->t = t;
    e->Dst()->s = smin;
    e->Dst()->t = t;
    tess->event = e->Dst();

    reg->eUp = e;
    reg->windingNumber = 0;
    reg->isInterior = false;
    reg->fixUpperEdge = false;
    reg->isSentinel = true;
    reg->needsCheck = false;
    reg->dictEntry = dictInsert(tess->dict, reg);
    if (!reg->dictEntry) {
        bucketFree(tess->regionPool, reg);
        tessAbandonRun(tess);
    }
    e->sweepRegion = reg;
}

// A bound strictly outside x by at least margin where the precision
// allows; at large magnitudes the margin alone would round away.
static double boundBelow(double x, double margin) {
    double v = x - margin;
    if (!(v < x)) v = x - std::fabs(x) * (1.0 / 1024.0);
    return v;
}
static double boundAbove(double x, double margin) {
    double v = x + margin;
    if (!(v > x)) v = x + std::fabs(x) * (1.0 / 1024.0);
    return v;
}

static void InitEdgeDict(TessContext* tess) {
    tess->dict = dictNewDict(&tess->allocator, tess, EdgeLeq);
    if (!tess->dict) tessAbandonRun(tess);
    const double w = (tess->maxST[0] - tess->minST[0]) + kSentinelMargin;
    const double h = (tess->maxST[1] - tess->minST[1]) + kSentinelMargin;
    const double smin = boundBelow(tess->minST[0], w);
    const double smax = boundAbove(tess->maxST[0], w);
    const double tmin = boundBelow(tess->minST[1], h);
    const double tmax = boundAbove(tess->maxST[1], h);
    AddSentinel(tess, smin, smax, tmin);
    AddSentinel(tess, smin, smax, tmax);
}

static void DoneEdgeDict(TessContext* tess) {
#ifndef NDEBUG
    int fixedEdges = 0;
#endif
    Region* reg;
    while ((reg = dictKey(dictMin(tess->dict))) != nullptr) {
        // At most one temporary edge may be left besides the sentinels.
#ifndef NDEBUG
        if (!reg->isSentinel) {
            assert(reg->fixUpperEdge);
            assert(++fixedEdges == 1);
        }
#endif
        assert(reg->windingNumber == 0);
        DeleteRegion(tess, reg);
    }
    dictDeleteDict(&tess->allocator, tess->dict);
    tess->dict = nullptr;
}

// Zero-length edges and contours of one or two edges go before the sweep.
static void RemoveDegenerateEdges(TessContext* tess) {
    Mesh* mesh = tess->pendingMesh;
    MeshEdge* eHead = &mesh->edgeHead;
    MeshEdge* eNext;
    for (MeshEdge* e = eHead->next; e != eHead; e = eNext) {
        eNext = e->next;
        MeshEdge* eLnext = e->Lnext;

        if (VertEq(e->Org, e->Dst()) && e->Lnext->Lnext != e) {
            SpliceMergeVertices(tess, eLnext, e);
            if (!tessMeshDelete(mesh, e)) tessAbandonRun(tess);
            e = eLnext;
            eLnext = e->Lnext;
        }
        if (eLnext->Lnext == e) {
            if (eLnext != e) {
                if (eLnext == eNext || eLnext == eNext->Sym) eNext = eNext->next;
                if (!tessMeshDelete(mesh, eLnext)) tessAbandonRun(tess);
            }
            if (e == eNext || e == eNext->Sym) eNext = eNext->next;
            if (!tessMeshDelete(mesh, e)) tessAbandonRun(tess);
        }
    }
}

static bool InitPriorityQ(TessContext* tess) {
    MeshVertex* vHead = &tess->pendingMesh->vertexHead;
    long long vertexCount = 0;
    for (MeshVertex* v = vHead->next; v != vHead; v = v->next) ++vertexCount;
    const int extra = tess->allocator.extraQueueSlots > kMinExtraQueueSlots ? tess->allocator.extraQueueSlots
                                                                            : kMinExtraQueueSlots;
    vertexCount += extra;
    if (vertexCount >= INV_HANDLE) return false;

    EventQueue* queue = pqNewPriorityQ(&tess->allocator, static_cast<int>(vertexCount), tesvertLeq);
    tess->eventQueue = queue;
    if (!queue) return false;

    MeshVertex* v;
    for (v = vHead->next; v != vHead; v = v->next) {
        v->queueHandle = pqInsert(&tess->allocator, queue, v);
        if (v->queueHandle == INV_HANDLE) break;
    }
    if (v != vHead || !pqInit(&tess->allocator, queue)) {
        pqDeletePriorityQ(&tess->allocator, queue);
        tess->eventQueue = nullptr;
        return false;
    }
    return true;
}

static void DonePriorityQ(TessContext* tess) {
    pqDeletePriorityQ(&tess->allocator, tess->eventQueue);
    tess->eventQueue = nullptr;
}

// Faces of two edges are left where edges overlapped: fold them into one
// edge carrying both windings.
static bool RemoveDegenerateFaces(Mesh* mesh) {
    MeshFace* fNext;
    for (MeshFace* f = mesh->faceHead.next; f != &mesh->faceHead; f = fNext) {
        fNext = f->next;
        MeshEdge* e = f->anEdge;
        assert(e->Lnext != e);
        if (e->Lnext->Lnext == e) {
            AddWinding(e->Onext, e);
            if (!tessMeshDelete(mesh, e)) return false;
        }
    }
    return true;
}

bool tessComputeInterior(TessContext* tess) {
    RemoveDegenerateEdges(tess);
    if (!InitPriorityQ(tess)) return false;
    InitEdgeDict(tess);

    MeshVertex* v;
    while ((v = pqExtractMin(tess->eventQueue)) != nullptr) {
        // Vertices at the same position become one before they are swept.
        for (;;) {
            MeshVertex* vNext = pqMinimum(tess->eventQueue);
            if (vNext == nullptr || !VertEq(vNext, v)) break;
            vNext = pqExtractMin(tess->eventQueue);
            SpliceMergeVertices(tess, v->anEdge, vNext->anEdge);
        }
        SweepEvent(tess, v);
    }

    tess->event = dictKey(dictMin(tess->dict))->eUp->Org;
    DoneEdgeDict(tess);
    DonePriorityQ(tess);

    if (!RemoveDegenerateFaces(tess->pendingMesh)) return false;
    assert(tessMeshCheckMesh(tess->pendingMesh));
    return true;
}

}  // namespace tess2
