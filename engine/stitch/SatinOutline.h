#pragma once

// Satin outlines: a band of a given width laid along a polyline as two rails,
// one on each side, with one rail point per input point and mitred corners;
// and the renderers that walk both rails together, emitting points
// alternately on `side1` and `side2` (one satin stitch across the band per
// step). Coordinates are the caller's units; nothing keeps state between
// calls.
//
// Offsets use the left normal N = (d.y, -d.x) / |d| of each segment (left of
// the direction of travel on screen, y pointing down): `side1` lies at
// shift + width/2 along N, `side2` at shift - width/2.

#include <cstdint>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/ofVec3f.h"

// A satin stroke's outer corner is mitred up to this many times the rail's
// offset from the outline, bevelled beyond.
constexpr float kSatinMiterLimit = 1.5f;

// The two rails of a satin band. Only the first `length` entries of each
// rail are rail points.
struct SatinOutline_ {
    int32_t length = 0;
    std::vector<guiVec2f> side1;  // left of the direction of travel
    std::vector<guiVec2f> side2;  // right of the direction of travel
};

// The same band with three-component rail points (z always 0).
struct ofxSatinOutline_ {
    int32_t length = 0;
    std::vector<ofVec3f> side1;
    std::vector<ofVec3f> side2;
};

// Open point list; corners are miters, or with segmentCorners the crossing of
// the two offset segments (the miter where they do not cross).
void satinOutlineGenerate(const std::vector<guiVec2f>& points, float width, SatinOutline_& out,
                          bool segmentCorners);
// Simplifies the polyline in place (tolerance 0.2) first; the band is centred
// at `shift` along the left normal. Open or closed.
void satinOutlineGenerate2(GUI_Polyline& polyline, float width, float shift, SatinOutline_& out);
// As satinOutlineGenerate2 without shift, joining corners by the crossing of
// offset segments extended by width * sqrt(2).
void satinOutlineGenerate3(GUI_Polyline& polyline, float width, SatinOutline_& out);
// Without simplification, for the text-effect borders. Open or closed.
void ofxSatinOutlineGenerate(const GUI_Polyline& polyline, float width, float shift, ofxSatinOutline_& out);

// Steps per segment: the midline length * density / 200, truncated; a
// segment without steps adds nothing.
std::vector<guiVec2f> satinOutlineRenderStitches(const SatinOutline_& outline, float density);
// Steps per segment: the longest of both rails and the midline / spacing,
// to the nearest integer, at least 1.
std::vector<guiVec2f> satinOutlineRenderStitches2(const SatinOutline_& outline, float spacing);

// Satin points of a stroke along the polyline (simplified in place with
// tolerance 0.2, open or closed): a band `width` wide centred at `shift`
// along the left normal, `spacing` apart. Stitches stand square to each
// edge; at a corner the inner side meets where its offset lines cross and
// the outer side is mitred, or bevelled where the miter would reach farther
// than kSatinMiterLimit times the side's offset from the outline.
std::vector<guiVec2f> satinStrokeStitches(GUI_Polyline& polyline, float width, float shift, float spacing);

// The corner point of the lines p1p2 and p3p4; the midpoint of p2 and p3
// when they are (nearly) parallel or reversed.
void line_intersectionPoint(guiVec2f p1, guiVec2f p2, guiVec2f p3, guiVec2f p4, guiVec2f* out);
// x and y of the crossing of the lines p1p2 and p3p4, or (-10000, -10000)
// for parallel lines; z is not written.
void ofx_line_intersectionPoint(const ofVec3f& p1, const ofVec3f& p2, const ofVec3f& p3, const ofVec3f& p4,
                                ofVec3f* out);
