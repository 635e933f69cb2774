#pragma once
// Conversions between SDL surfaces and the tracing maps. Surfaces are read
// composited over white (a transparent pixel is white whatever its colour);
// surfaces made from maps are 32-bit RGBA (red in the low byte of a pixel
// value), opaque. Every function returns null for a null argument, for a
// picture the tracer refuses (TraceMapSize.h) and on failure; the caller owns
// what is returned.
struct SDL_Surface;
class GrayMap;
class RgbMap;
class IndexedMap;
class PackedPixelMap;

// Each pixel 3 x (255 - a) + (((r + g + b) x a) >> 8): opaque white is 762.
GrayMap* sdlSurfaceToGrayMap(SDL_Surface* surface);
// Each channel c x a / 256 + (255 - a): opaque white is (254, 254, 254).
RgbMap* sdlSurfaceToRgbMap(SDL_Surface* surface);
PackedPixelMap* sdlSurfaceToPackedPixelMap(SDL_Surface* surface);

// Gray value / 3 in red, green and blue.
SDL_Surface* grayMapToSDLSurface(GrayMap* map);
// Each pixel's palette colour, except the last colour in use (the
// background), which is shown black.
SDL_Surface* indexedMapTosdlSurface(IndexedMap* map);
