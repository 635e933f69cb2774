#pragma once

// Float axis-aligned rectangle. Width and height may be negative (the
// rectangle then extends towards smaller x or y); every query works on the
// derived edges, so a rectangle and its standardized form answer alike.

#include <SDL_rect.h>

#include <iosfwd>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/ofVec3f.h"

// std::fmin and std::fmax as the C library computes them on this machine
// (a NaN argument gives the other one; of two equal values, zeros of either
// sign included, the first), written out so that a bounds loop runs without
// a library call per vertex.
inline float guiFloatMin(float a, float b) { return (b < a || a != a) ? b : a; }
inline float guiFloatMax(float a, float b) { return (b > a || a != a) ? b : a; }

class guiRectangle {
public:
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    // Refreshed from x and y by getPosition().
    ofVec3f position;

    guiRectangle() = default;
    guiRectangle(float x, float y, float width, float height);
    guiRectangle(const SDL_Rect& rect);
    guiRectangle(const guiRectangle&) = default;
    guiRectangle& operator=(const guiRectangle&) = default;
    virtual ~guiRectangle() = default;

    void set(float x, float y, float width, float height);
    void set(const SDL_Rect& rect);
    void set(const SDL_Rect* rect);
    // Copies x, y, width and height, not position.
    void set(const guiRectangle& rect);
    void set(const ofVec3f& p, float width, float height);
    void setFromCenter(float cx, float cy, float width, float height);
    void setFromCenter(const ofVec3f& c, float width, float height);

    float getMinX() const { return guiFloatMin(x, x + width); }
    float getMaxX() const { return guiFloatMax(x, x + width); }
    float getMinY() const { return guiFloatMin(y, y + height); }
    float getMaxY() const { return guiFloatMax(y, y + height); }
    ofVec3f getPosition();
    ofVec3f getCenter() const;

    // Strict on all four sides: points on an edge are outside.
    bool inside(float px, float py) const;
    // Strict: rectangles sharing only an edge or a corner do not intersect.
    bool intersects(const guiRectangle& r) const;
    // Does the segment p1-p2 reach the interior?
    bool intersects(const guiVec2f& p1, const guiVec2f& p2) const;
    guiRectangle getIntersection(const guiRectangle& r) const;
    guiRectangle getUnion(const guiRectangle& r) const;
    bool isStandardized() const;
    guiRectangle getStandardized() const;
    float getArea() const;
    float getPerimeter() const;
    float getAspectRatio() const;
    // Both sizes within float epsilon of 0; a line-shaped rectangle is not empty.
    bool isEmpty() const;
    // Rounded halves away from zero; values beyond the int range saturate.
    SDL_Rect toSDL() const;

    void translate(float dx, float dy);
    void scale(float sx, float sy);
    void scaleFromCenter(float sx, float sy);
    // Uniform scaling to fit the target's size; the centre stays put.
    void scaleInTo(const guiRectangle& target);
    void standardize();
    // Inline: bounds of a polyline grow vertex by vertex.
    void growToInclude(float px, float py) {
        // The point wins ties, so the comparison is written with it first.
        const float minX = getMinX();
        const float maxX = getMaxX();
        const float minY = getMinY();
        const float maxY = getMaxY();
        const float newMinX = px <= minX ? px : minX;
        const float newMaxX = px >= maxX ? px : maxX;
        const float newMinY = py <= minY ? py : minY;
        const float newMaxY = py >= maxY ? py : maxY;
        x = newMinX;
        y = newMinY;
        width = newMaxX - newMinX;
        height = newMaxY - newMinY;
    }
    void growToInclude(const ofVec3f& p) { growToInclude(p.x, p.y); }
    void growToInclude(const guiRectangle& r);
};

// "x, y, width, height" in the stream's float format.
std::ostream& operator<<(std::ostream& out, const guiRectangle& rect);
