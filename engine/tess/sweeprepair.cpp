#include "engine/tess/sweeprepair.h"

#include <algorithm>
#include <cassert>

#include "engine/tess/dict.h"
#include "engine/tess/geom.h"
#include "engine/tess/mesh.h"
#include "engine/tess/priorityq.h"
#include "engine/tess/sweep.h"
#include "engine/tess/tesscontext.h"

namespace tess2 {

bool CheckForRightSplice(TessContext* tess, Region* regUp) {
    Region* regLo = RegionBelow(regUp);
    MeshEdge* eUp = regUp->eUp;
    MeshEdge* eLo = regLo->eUp;
    Mesh* mesh = tess->pendingMesh;

    if (VertLeq(eUp->Org, eLo->Org)) {
        if (tesedgeSign(eLo->Dst(), eUp->Org, eLo->Org) > 0) return false;
        // eUp->Org lies on or below eLo: splice it into eLo.
        if (!VertEq(eUp->Org, eLo->Org)) {
            if (!tessMeshSplitEdge(mesh, eLo->Sym)) tessAbandonRun(tess);
            if (!tessMeshSplice(mesh, eUp, eLo->Oprev())) tessAbandonRun(tess);
            regUp->needsCheck = regLo->needsCheck = true;
        } else if (eUp->Org != eLo->Org) {
            // Same position, different vertices: merge them.
            pqDelete(tess->eventQueue, eUp->Org->queueHandle);
            SpliceMergeVertices(tess, eLo->Oprev(), eUp);
        }
    } else {
        // eLo->Org lying exactly on eUp is spliced too, as in the first
        // branch: left alone, two collinear edges from one vertex stay
        // unmerged and their windings go wrong.
        if (tesedgeSign(eUp->Dst(), eLo->Org, eUp->Org) < 0) return false;
        // eLo->Org lies above eUp or on it: splice it into eUp.
        RegionAbove(regUp)->needsCheck = regUp->needsCheck = true;
        if (!tessMeshSplitEdge(mesh, eUp->Sym)) tessAbandonRun(tess);
        if (!tessMeshSplice(mesh, eLo->Oprev(), eUp)) tessAbandonRun(tess);
    }
    return true;
}

bool CheckForLeftSplice(TessContext* tess, Region* regUp) {
    Region* regLo = RegionBelow(regUp);
    MeshEdge* eUp = regUp->eUp;
    MeshEdge* eLo = regLo->eUp;
    Mesh* mesh = tess->pendingMesh;
    assert(!VertEq(eUp->Dst(), eLo->Dst()));

    if (VertLeq(eUp->Dst(), eLo->Dst())) {
        if (tesedgeSign(eUp->Dst(), eLo->Dst(), eUp->Org) < 0) return false;
        // eLo->Dst lies above eUp or on it: splice it into eUp.
        RegionAbove(regUp)->needsCheck = regUp->needsCheck = true;
        MeshEdge* e = tessMeshSplitEdge(mesh, eUp);
        if (!e) tessAbandonRun(tess);
        if (!tessMeshSplice(mesh, eLo->Sym, e)) tessAbandonRun(tess);
        e->Lface->isInterior = static_cast<unsigned char>(regUp->isInterior ? 1 : 0);
    } else {
        if (tesedgeSign(eLo->Dst(), eUp->Dst(), eLo->Org) > 0) return false;
        // eUp->Dst lies below eLo or on it: splice it into eLo.
        regUp->needsCheck = regLo->needsCheck = true;
        MeshEdge* e = tessMeshSplitEdge(mesh, eLo);
        if (!e) tessAbandonRun(tess);
        if (!tessMeshSplice(mesh, eUp->Lnext, eLo->Sym)) tessAbandonRun(tess);
        e->Rface()->isInterior = static_cast<unsigned char>(regUp->isInterior ? 1 : 0);
    }
    return true;
}

void VertexWeights(MeshVertex* isect, MeshVertex* org, MeshVertex* dst) {
    const double t1 = VertL1dist(org, isect);
    const double t2 = VertL1dist(dst, isect);
    double w0 = 0.25;
    double w1 = 0.25;
    // A crossing at both ends of a zero-length edge splits the weight evenly.
    if (t1 + t2 > 0) {
        w0 = 0.5 * t2 / (t1 + t2);
        w1 = 0.5 * t1 / (t1 + t2);
    }
    for (int i = 0; i < 3; ++i) isect->coordinates[i] += w0 * org->coordinates[i] + w1 * dst->coordinates[i];
}

void GetIntersectData(MeshVertex* isect, MeshVertex* orgUp, MeshVertex* dstUp, MeshVertex* orgLo,
                      MeshVertex* dstLo) {
    isect->coordinates[0] = isect->coordinates[1] = isect->coordinates[2] = 0;
    isect->inputIndex = NoIndex;
    VertexWeights(isect, orgUp, dstUp);
    VertexWeights(isect, orgLo, dstLo);
}

// Gives the vertex made by splitting an edge at the event the event's place.
static void placeAtEvent(MeshVertex* v, const MeshVertex* event) {
    v->s = event->s;
    v->t = event->t;
    v->coordinates[0] = event->coordinates[0];
    v->coordinates[1] = event->coordinates[1];
    v->coordinates[2] = event->coordinates[2];
}

// True when value lies strictly between the values of the two ends.
static bool strictlyBetween(double value, double end1, double end2) {
    return std::min(end1, end2) < value && value < std::max(end1, end2);
}

// Puts a crossing on the float grid of the input where it can: two
// computations of one crossing (through overlapping collinear edges) then
// agree, and the sweep does not see two vertices a rounding error apart.
// Each coordinate is rounded only when the rounded value stays strictly
// inside both edges' ranges of that coordinate: an edge one float step from
// vertical (or horizontal) has no grid value between its ends, and its
// crossings keep their double position. Nor may rounding move the crossing
// onto or behind the sweep line.
static void snapToFloatGrid(MeshVertex* isect, const MeshVertex* event, const MeshVertex* orgUp,
                            const MeshVertex* dstUp, const MeshVertex* orgLo, const MeshVertex* dstLo) {
    MeshVertex rounded = *isect;
    const double s = static_cast<float>(isect->s);
    const double t = static_cast<float>(isect->t);
    if (strictlyBetween(s, orgUp->s, dstUp->s) && strictlyBetween(s, orgLo->s, dstLo->s)) rounded.s = s;
    if (strictlyBetween(t, orgUp->t, dstUp->t) && strictlyBetween(t, orgLo->t, dstLo->t)) rounded.t = t;
    if (VertLeq(&rounded, event)) return;
    isect->s = rounded.s;
    isect->t = rounded.t;
}

bool CheckForIntersect(TessContext* tess, Region* regUp) {
    tessCountStep(tess);
    Region* regLo = RegionBelow(regUp);
    MeshEdge* eUp = regUp->eUp;
    MeshEdge* eLo = regLo->eUp;
    MeshVertex* orgUp = eUp->Org;
    MeshVertex* orgLo = eLo->Org;
    MeshVertex* dstUp = eUp->Dst();
    MeshVertex* dstLo = eLo->Dst();
    MeshVertex* event = tess->event;
    Mesh* mesh = tess->pendingMesh;

    assert(!VertEq(dstLo, dstUp));
    assert(tesedgeSign(dstUp, event, orgUp) <= 0);
    assert(tesedgeSign(dstLo, event, orgLo) >= 0);
    assert(orgUp != event && orgLo != event);
    assert(!regUp->fixUpperEdge && !regLo->fixUpperEdge);

    if (orgUp == orgLo) return false;  // right ends already joined

    const double tMinUp = std::min(orgUp->t, dstUp->t);
    const double tMaxLo = std::max(orgLo->t, dstLo->t);
    if (tMinUp > tMaxLo) return false;  // t ranges do not overlap

    if (VertLeq(orgUp, orgLo)) {
        if (tesedgeSign(dstLo, orgUp, orgLo) > 0) return false;
    } else {
        if (tesedgeSign(dstUp, orgLo, orgUp) < 0) return false;
    }

    // The edges cross: compute where.
    MeshVertex isect{};
    tesedgeIntersect(dstUp, orgUp, dstLo, orgLo, &isect);
    assert(std::min(orgUp->t, dstUp->t) <= isect.t);
    assert(isect.t <= std::max(orgLo->t, dstLo->t));
    assert(std::min(dstLo->s, dstUp->s) <= isect.s);
    assert(isect.s <= std::max(orgLo->s, orgUp->s));

    snapToFloatGrid(&isect, event, orgUp, dstUp, orgLo, dstLo);
    if (VertLeq(&isect, event)) {
        // Float error put the crossing left of the sweep line: move it onto
        // the event, the closest point the sweep can still handle.
        isect.s = event->s;
        isect.t = event->t;
    }
    MeshVertex* orgMin = VertLeq(orgUp, orgLo) ? orgUp : orgLo;
    if (VertLeq(orgMin, &isect)) {
        // Beyond the nearer right end: move it back onto that end.
        isect.s = orgMin->s;
        isect.t = orgMin->t;
    }

    if (VertEq(&isect, orgUp) || VertEq(&isect, orgLo)) {
        // Easy case: splice the end into the other edge.
        (void)CheckForRightSplice(tess, regUp);
        return false;
    }

    if ((!VertEq(dstUp, event) && tesedgeSign(dstUp, event, &isect) >= 0) ||
        (!VertEq(dstLo, event) && tesedgeSign(dstLo, event, &isect) <= 0)) {
        // The new pieces would pass on the wrong side of the event or through it.
        if (dstLo == event) {
            // Splice dstLo into eUp and process the new region(s).
            if (!tessMeshSplitEdge(mesh, eUp->Sym)) tessAbandonRun(tess);
            if (!tessMeshSplice(mesh, eLo->Sym, eUp)) tessAbandonRun(tess);
            regUp = TopLeftRegion(tess, regUp);
            if (!regUp) tessAbandonRun(tess);
            eUp = RegionBelow(regUp)->eUp;
            FinishLeftRegions(tess, RegionBelow(regUp), regLo);
            AddRightEdges(tess, regUp, eUp->Oprev(), eUp, eUp, true);
            return true;
        }
        if (dstUp == event) {
            // Splice dstUp into eLo and process the new region(s).
            if (!tessMeshSplitEdge(mesh, eLo->Sym)) tessAbandonRun(tess);
            if (!tessMeshSplice(mesh, eUp->Lnext, eLo->Oprev())) tessAbandonRun(tess);
            regLo = regUp;
            regUp = TopRightRegion(regUp);
            MeshEdge* e = RegionBelow(regUp)->eUp->rightPrev();
            regLo->eUp = eLo->Oprev();
            eLo = FinishLeftRegions(tess, regLo, nullptr);
            AddRightEdges(tess, regUp, eLo->Onext, eUp->rightPrev(), e, true);
            return true;
        }
        // Split one or both edges at the event; the caller
        // (ConnectRightVertex) splices the new ends into the event.
        if (tesedgeSign(dstUp, event, &isect) >= 0) {
            RegionAbove(regUp)->needsCheck = regUp->needsCheck = true;
            if (!tessMeshSplitEdge(mesh, eUp->Sym)) tessAbandonRun(tess);
            placeAtEvent(eUp->Org, event);
        }
        if (tesedgeSign(dstLo, event, &isect) <= 0) {
            regUp->needsCheck = regLo->needsCheck = true;
            if (!tessMeshSplitEdge(mesh, eLo->Sym)) tessAbandonRun(tess);
            placeAtEvent(eLo->Org, event);
        }
        return false;
    }

    // General case: split both edges and join them at one new vertex,
    // which is then swept like any other.
    if (!tessMeshSplitEdge(mesh, eUp->Sym)) tessAbandonRun(tess);
    if (!tessMeshSplitEdge(mesh, eLo->Sym)) tessAbandonRun(tess);
    if (!tessMeshSplice(mesh, eLo->Oprev(), eUp)) tessAbandonRun(tess);
    eUp->Org->s = isect.s;
    eUp->Org->t = isect.t;
    eUp->Org->queueHandle = pqInsert(&tess->allocator, tess->eventQueue, eUp->Org);
    if (eUp->Org->queueHandle == INV_HANDLE) tessAbandonRun(tess);
    GetIntersectData(eUp->Org, orgUp, dstUp, orgLo, dstLo);
    RegionAbove(regUp)->needsCheck = regUp->needsCheck = regLo->needsCheck = true;
    return false;
}

void WalkDirtyRegions(TessContext* tess, Region* regUp) {
    Mesh* mesh = tess->pendingMesh;
    Region* regLo = RegionBelow(regUp);
    for (;;) {
        // Find the lowest dirty region (we walk from the bottom up).
        while (regLo->needsCheck) {
            regUp = regLo;
            regLo = RegionBelow(regLo);
        }
        if (!regUp->needsCheck) {
            regLo = regUp;
            regUp = RegionAbove(regUp);
            if (regUp == nullptr || !regUp->needsCheck) return;  // all clean
        }
        regUp->needsCheck = false;
        MeshEdge* eUp = regUp->eUp;
        MeshEdge* eLo = regLo->eUp;

        if (eUp->Dst() != eLo->Dst()) {
            // Check the left ends first: they may be out of order.
            if (CheckForLeftSplice(tess, regUp)) {
                // A temporary edge whose end was spliced into a real edge goes.
                if (regLo->fixUpperEdge) {
                    DeleteRegion(tess, regLo);
                    if (!tessMeshDelete(mesh, eLo)) tessAbandonRun(tess);
                    regLo = RegionBelow(regUp);
                    eLo = regLo->eUp;
                } else if (regUp->fixUpperEdge) {
                    DeleteRegion(tess, regUp);
                    if (!tessMeshDelete(mesh, eUp)) tessAbandonRun(tess);
                    regUp = RegionAbove(regLo);
                    eUp = regUp->eUp;
                }
            }
        }
        if (eUp->Org != eLo->Org) {
            if (eUp->Dst() != eLo->Dst() && !regUp->fixUpperEdge && !regLo->fixUpperEdge &&
                (eUp->Dst() == tess->event || eLo->Dst() == tess->event)) {
                // Only edges that end at the event can cross to its right
                // without having been found before.
                if (CheckForIntersect(tess, regUp)) return;  // the walk was re-run
            } else {
                (void)CheckForRightSplice(tess, regUp);
            }
        }
        if (eUp->Org == eLo->Org && eUp->Dst() == eLo->Dst()) {
            // A loop of two edges: merge them into one.
            AddWinding(eLo, eUp);
            DeleteRegion(tess, regUp);
            if (!tessMeshDelete(mesh, eUp)) tessAbandonRun(tess);
            regUp = RegionAbove(regLo);
        }
    }
}

}  // namespace tess2
