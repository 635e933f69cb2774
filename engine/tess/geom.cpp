/*
 * Double-precision geometry for the sweep: vertex orders, edge evaluations along s and along t,
 * orientation and in-circle tests, and the crossing of two edges. tesedgeIntersect runs one
 * routine twice through a per-axis table of functions: once in sweep order for s and once in
 * transposed order for t. Each coordinate is therefore bounded by the range the two edges share
 * along that axis.
 */
#include "engine/tess/geom.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace tess2 {

double VertL1dist(const MeshVertex* u, const MeshVertex* v) {
    return std::fabs(u->s - v->s) + std::fabs(u->t - v->t);
}

bool tesvertLeq(const MeshVertex* u, const MeshVertex* v) { return VertLeq(u, v); }

// Example: u=(0,0), v=(1,2), w=(4,0) gives gapL 1 and gapR 3, so the first branch returns 2 +
// 0*0.25 = 2, meaning v lies 2 above the edge.
double tesedgeEval(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w) {
    assert(VertLeq(u, v) && VertLeq(v, w));
    const double gapL = v->s - u->s;
    const double gapR = w->s - v->s;
    if (gapL + gapR > 0) {
        // Interpolate from the nearer endpoint so the edge's value stays
        // between u.t and w.t.
        if (gapL < gapR) return (v->t - u->t) + (u->t - w->t) * (gapL / (gapL + gapR));
        return (v->t - w->t) + (w->t - u->t) * (gapR / (gapL + gapR));
    }
    return 0;  // vertical edge
}

double tesedgeSign(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w) {
    assert(VertLeq(u, v) && VertLeq(v, w));
    const double gapL = v->s - u->s;
    const double gapR = w->s - v->s;
    // This is tesedgeEval multiplied by gapL + gapR, which is positive here, so the sign matches.
    if (gapL + gapR > 0) return (v->t - w->t) * gapL + (v->t - u->t) * gapR;
    return 0;
}

double testransEval(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w) {
    assert(TransLeq(u, v) && TransLeq(v, w));
    const double gapL = v->t - u->t;
    const double gapR = w->t - v->t;
    if (gapL + gapR > 0) {
        if (gapL < gapR) return (v->s - u->s) + (u->s - w->s) * (gapL / (gapL + gapR));
        return (v->s - w->s) + (w->s - u->s) * (gapR / (gapL + gapR));
    }
    return 0;
}

double testransSign(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w) {
    assert(TransLeq(u, v) && TransLeq(v, w));
    const double gapL = v->t - u->t;
    const double gapR = w->t - v->t;
    if (gapL + gapR > 0) return (v->s - w->s) * gapL + (v->s - u->s) * gapR;
    return 0;
}

bool tesvertCCW(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w) {
    // Twice the signed area of the triangle; collinear points give zero, which counts as
    // counter-clockwise.
    return (u->s * (v->t - w->t) + v->s * (w->t - u->t) + w->s * (u->t - v->t)) >= 0;
}

double Interpolate(double a, double x, double b, double y) {
    a = (a < 0) ? 0 : a;
    b = (b < 0) ? 0 : b;
    // Each branch scales by the smaller weight over the sum, which is at most one half, and
    // measures from the end with the smaller weight. Example: a=1, x=0, b=3, y=4 gives 0 + 4*0.25
    // = 1; both weights zero give the midpoint.
    if (a <= b) {
        if (b == 0) return (x + y) / 2;
        return x + (y - x) * (a / (a + b));
    }
    return y + (x - y) * (b / (a + b));
}

// One coordinate of the crossing, computed in the order of one axis: leq
// orders the vertices, eval and sign measure along that order, coordinate
// picks the result.
struct SweepAxis {
    bool (*leq)(const MeshVertex*, const MeshVertex*);
    double (*eval)(const MeshVertex*, const MeshVertex*, const MeshVertex*);
    double (*sign)(const MeshVertex*, const MeshVertex*, const MeshVertex*);
    double MeshVertex::*coordinate;
};

static double intersectAlong(const SweepAxis& axis, const MeshVertex* o1, const MeshVertex* d1,
                             const MeshVertex* o2, const MeshVertex* d2) {
    // Order the endpoints of each edge, then the edges by their first end.
    if (!axis.leq(o1, d1)) std::swap(o1, d1);
    if (!axis.leq(o2, d2)) std::swap(o2, d2);
    // After these swaps, o1 <= d1, o2 <= d2 and o1 <= o2 in the axis order.
    if (!axis.leq(o1, o2)) {
        std::swap(o1, o2);
        std::swap(d1, d2);
    }
    const double MeshVertex::*c = axis.coordinate;
    if (!axis.leq(o2, d1)) {
        // The ranges do not overlap: a best effort between them.
        return (o2->*c + d1->*c) / 2;
    }
    double z1, z2;
    const MeshVertex* far;
    // In either case z1 and z2 are signed offsets of the overlap's two ends, o2 and far, from an
    // edge. Interpolate then places the crossing between o2 and far in proportion to them, so it
    // stays inside both edges' ranges along the axis.
    if (axis.leq(d1, d2)) {
        // Interpolate between o2 and d1.
        z1 = axis.eval(o1, o2, d1);
        z2 = axis.eval(o2, d1, d2);
        far = d1;
    } else {
        // Interpolate between o2 and d2.
        z1 = axis.sign(o1, o2, d1);
        z2 = -axis.sign(o1, d2, d1);
        far = d2;
    }
    // Flipping both signs keeps their ratio and makes the sum non-negative.
    if (z1 + z2 < 0) {
        z1 = -z1;
        z2 = -z2;
    }
    return Interpolate(z1, o2->*c, z2, far->*c);
}

static bool transLeq(const MeshVertex* u, const MeshVertex* v) { return TransLeq(u, v); }

void tesedgeIntersect(const MeshVertex* o1, const MeshVertex* d1, const MeshVertex* o2, const MeshVertex* d2,
                      MeshVertex* out) {
    static const SweepAxis kSweepOrder = {tesvertLeq, tesedgeEval, tesedgeSign, &MeshVertex::s};
    static const SweepAxis kTransposedOrder = {transLeq, testransEval, testransSign, &MeshVertex::t};
    out->s = intersectAlong(kSweepOrder, o1, d1, o2, d2);
    out->t = intersectAlong(kTransposedOrder, o1, d1, o2, d2);
}

double inCircle(const MeshVertex* p, const MeshVertex* a, const MeshVertex* b, const MeshVertex* c) {
    const double adx = a->s - p->s;
    const double ady = a->t - p->t;
    const double bdx = b->s - p->s;
    const double bdy = b->t - p->t;
    const double cdx = c->s - p->s;
    const double cdy = c->t - p->t;
    // The 3x3 determinant of a, b and c taken relative to p, with each point's squared distance
    // from p as its third column.
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
           (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

bool tesedgeIsLocallyDelaunay(MeshEdge* e) {
    // The arguments are, in turn, the third vertex of e's right triangle, e's destination, the
    // third vertex of its left triangle and e's origin; both faces must be triangles for these to
    // be those vertices.
    return inCircle(e->Sym->Lnext->Lnext->Org, e->Lnext->Org, e->Lnext->Lnext->Org, e->Org) < 0;
}

}  // namespace tess2
