#pragma once

// Geometric predicates of the sweep, on vertices projected to (s, t). They
// stay consistent despite rounding error: evaluations interpolate from the
// nearer endpoint, signs need no division, and a computed crossing lies in
// both edges' bounding boxes. All arithmetic is in doubles:
// float input leaves edges one float step from vertical after a rotation,
// and in float a crossing with such an edge rounds onto the sweep event.

#include "engine/tess/mesh.h"

namespace tess2 {

// Sweep order: by s, then by t.
inline bool VertLeq(const MeshVertex* u, const MeshVertex* v) {
    return u->s < v->s || (u->s == v->s && u->t <= v->t);
}
inline bool VertEq(const MeshVertex* u, const MeshVertex* v) { return u->s == v->s && u->t == v->t; }
// The transposed order: by t, then by s.
inline bool TransLeq(const MeshVertex* u, const MeshVertex* v) {
    return u->t < v->t || (u->t == v->t && u->s <= v->s);
}
inline bool EdgeGoesLeft(MeshEdge* e) { return VertLeq(e->Dst(), e->Org); }
inline bool EdgeGoesRight(MeshEdge* e) { return VertLeq(e->Org, e->Dst()); }
double VertL1dist(const MeshVertex* u, const MeshVertex* v);

// VertLeq as an order function for the event queue.
bool tesvertLeq(const MeshVertex* u, const MeshVertex* v);

// Signed t-distance of v from the edge uw at v.s; needs u <= v <= w (VertLeq).
double tesedgeEval(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w);
// Same sign as tesedgeEval, without division.
double tesedgeSign(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w);
// The same with s and t exchanged; needs u <= v <= w (TransLeq).
double testransEval(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w);
double testransSign(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w);

// Counter-clockwise or collinear.
bool tesvertCCW(const MeshVertex* u, const MeshVertex* v, const MeshVertex* w);

// Weighted mean of x and y with weights b and a (negative weights count as 0);
// the result always lies between x and y.
double Interpolate(double a, double x, double b, double y);

// Crossing point of edges o1-d1 and o2-d2, written into out->s and out->t.
void tesedgeIntersect(const MeshVertex* o1, const MeshVertex* d1, const MeshVertex* o2, const MeshVertex* d2,
                      MeshVertex* out);

// Positive when p lies inside the circle through the counter-clockwise a, b, c.
double inCircle(const MeshVertex* p, const MeshVertex* a, const MeshVertex* b, const MeshVertex* c);

// True when the vertex opposite e in its right triangle lies outside the
// circle through its left triangle.
bool tesedgeIsLocallyDelaunay(MeshEdge* e);

}  // namespace tess2
