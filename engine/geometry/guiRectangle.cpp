/*
 * Implements the float rectangle: every setter funnels into set(x, y, width, height), and the
 * queries and transforms read the edges from getMinX to getMaxY, so negative sizes need no special
 * case. Intersection, union and growToInclude build their result from min and max edges, which
 * gives non-negative sizes for finite input. The position member is a cache that only getPosition
 * writes.
 */
#include "engine/geometry/guiRectangle.h"

#include <cmath>
#include <ostream>

guiRectangle::guiRectangle(float x, float y, float width, float height)
    : x(x), y(y), width(width), height(height) {}

// The SDL rectangle's integer fields are cast to float and go through the same setter as every
// other form.
guiRectangle::guiRectangle(const SDL_Rect& rect) { set(rect); }

void guiRectangle::set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void guiRectangle::set(const SDL_Rect& rect) {
    set(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
        static_cast<float>(rect.h));
}

void guiRectangle::set(const SDL_Rect* rect) { set(*rect); }

void guiRectangle::set(const guiRectangle& rect) { set(rect.x, rect.y, rect.width, rect.height); }

void guiRectangle::set(const ofVec3f& p, float newWidth, float newHeight) {
    set(p.x, p.y, newWidth, newHeight);
}

// Example: centre (10, 10) with size 4 by 6 gives x = 8, y = 7.
void guiRectangle::setFromCenter(float cx, float cy, float newWidth, float newHeight) {
    set(cx - 0.5f * newWidth, cy - 0.5f * newHeight, newWidth, newHeight);
}

void guiRectangle::setFromCenter(const ofVec3f& c, float newWidth, float newHeight) {
    setFromCenter(c.x, c.y, newWidth, newHeight);
}

// Non-const because it writes the cached position; the cache's z is left as it was.
ofVec3f guiRectangle::getPosition() {
    position.x = x;
    position.y = y;
    return position;
}

ofVec3f guiRectangle::getCenter() const { return ofVec3f(x + width * 0.5f, y + height * 0.5f, 0); }

bool guiRectangle::inside(float px, float py) const {
    return px > getMinX() && py > getMinY() && px < getMaxX() && py < getMaxY();
}

bool guiRectangle::intersects(const guiRectangle& r) const {
    return getMinX() < r.getMaxX() && getMaxX() > r.getMinX() && getMinY() < r.getMaxY() &&
           getMaxY() > r.getMinY();
}

bool guiRectangle::intersects(const guiVec2f& p1, const guiVec2f& p2) const {
    const guiVec2f topLeft(getMinX(), getMinY());
    const guiVec2f topRight(getMaxX(), getMinY());
    const guiVec2f bottomRight(getMaxX(), getMaxY());
    const guiVec2f bottomLeft(getMinX(), getMaxY());

    if (inside(p1.x, p1.y) || inside(p2.x, p2.y)) {
        return true;
    }
    guiVec2f crossing;  // not needed, only whether there is one
    return guiLineSegmentIntersection(p1, p2, topLeft, topRight, crossing) ||
           guiLineSegmentIntersection(p1, p2, topRight, bottomRight, crossing) ||
           guiLineSegmentIntersection(p1, p2, bottomRight, bottomLeft, crossing) ||
           guiLineSegmentIntersection(p1, p2, bottomLeft, topLeft, crossing);
}

guiRectangle guiRectangle::getIntersection(const guiRectangle& r) const {
    const float x0 = std::fmax(getMinX(), r.getMinX());
    const float x1 = std::fmin(getMaxX(), r.getMaxX());
    const float w = x1 - x0;
    // A negative overlap means the rectangles are apart and gives the default (0, 0, 0, 0).
    // Touching edges give a zero-width strip instead: (0, 0, 10, 10) with (10, 0, 5, 5) gives (10,
    // 0, 0, 5).
    if (w < 0) {
        return guiRectangle();
    }
    const float y0 = std::fmax(getMinY(), r.getMinY());
    const float y1 = std::fmin(getMaxY(), r.getMaxY());
    const float h = y1 - y0;
    if (h < 0) {
        return guiRectangle();
    }
    return guiRectangle(x0, y0, w, h);
}

guiRectangle guiRectangle::getUnion(const guiRectangle& r) const {
    guiRectangle united(*this);
    united.growToInclude(r);
    return united;
}

bool guiRectangle::isStandardized() const { return width >= 0 && height >= 0; }

guiRectangle guiRectangle::getStandardized() const {
    guiRectangle copy(*this);
    if (!copy.isStandardized()) {
        copy.standardize();
    }
    return copy;
}

// Absolute sizes, so a rectangle and its mirrored form have the same area and perimeter.
float guiRectangle::getArea() const { return std::fabs(width) * std::fabs(height); }

float guiRectangle::getPerimeter() const { return 2 * std::fabs(width) + 2 * std::fabs(height); }

// A zero height gives infinity, or NaN when the width is also zero.
float guiRectangle::getAspectRatio() const { return std::fabs(width) / std::fabs(height); }

bool guiRectangle::isEmpty() const {
    return std::fabs(width) <= kGuiFloatEpsilon && std::fabs(height) <= kGuiFloatEpsilon;
}

SDL_Rect guiRectangle::toSDL() const {
    // Each field is rounded on its own, so the right edge can move: x = 0.5, width = 0.5 gives x =
    // 1, w = 1, an edge at 2 instead of 1.
    return SDL_Rect{guiRoundToInt(x), guiRoundToInt(y), guiRoundToInt(width), guiRoundToInt(height)};
}

void guiRectangle::translate(float dx, float dy) {
    x += dx;
    y += dy;
}

// Scales about (x, y), not the centre: (2, 2, 4, 4) scaled by 2 becomes (2, 2, 8, 8).
void guiRectangle::scale(float sx, float sy) {
    width *= sx;
    height *= sy;
}

void guiRectangle::scaleFromCenter(float sx, float sy) {
    if (sx == 1 && sy == 1) {
        return;  // keeps the rectangle bit-for-bit as it was
    }
    const float newWidth = width * sx;
    const float newHeight = height * sy;
    // Example: (0, 0, 10, 10) scaled by 2 keeps centre (5, 5) and becomes (-5, -5, 20, 20).
    const ofVec3f c = getCenter();
    x = c.x - newWidth / 2;
    y = c.y - newHeight / 2;
    width = newWidth;
    height = newHeight;
}

void guiRectangle::scaleInTo(const guiRectangle& target) {
    if (std::fabs(width) < kGuiFloatEpsilon && std::fabs(height) < kGuiFloatEpsilon) {
        return;
    }
    const float widthRatio = std::fabs(target.width) / std::fabs(width);
    const float heightRatio = std::fabs(target.height) / std::fabs(height);
    // The smaller ratio makes both sides fit: 10 by 20 into 30 by 30 gives ratios 3 and 1.5, so s
    // = 1.5 and the result is 15 by 30. A single zero size gives an infinite ratio, which the
    // other ratio beats.
    const float s = heightRatio < widthRatio ? heightRatio : widthRatio;
    scaleFromCenter(s, s);
}

void guiRectangle::standardize() {
    // Example: (10, 0, -4, 3) becomes (6, 0, 4, 3); the edges do not move.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
}

void guiRectangle::growToInclude(const guiRectangle& r) {
    // Uses the edges of both rectangles, so either one may have negative sizes.
    const float newMinX = guiFloatMin(getMinX(), r.getMinX());
    const float newMaxX = guiFloatMax(getMaxX(), r.getMaxX());
    const float newMinY = guiFloatMin(getMinY(), r.getMinY());
    const float newMaxY = guiFloatMax(getMaxY(), r.getMaxY());
    set(newMinX, newMinY, newMaxX - newMinX, newMaxY - newMinY);
}

std::ostream& operator<<(std::ostream& out, const guiRectangle& rect) {
    return out << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height;
}
