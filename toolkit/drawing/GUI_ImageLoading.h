#pragma once
// Pictures as textures and surfaces: from the data folder (relative paths),
// from absolute paths and from PNG bytes in memory. The caller owns every
// texture and surface returned.
#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// The working folder; empty when it cannot be read.
std::string GUI_GetCurrentPath();
SDL_Texture* GUI_LoadTexture(const std::string& path, SDL_Renderer* renderer);
// As GUI_LoadTexture, but at a scale other than 1 every ".png" of the path
// becomes "@2x.png" (the double-resolution picture).
SDL_Texture* GUI_LoadDITexture(const std::string& path, SDL_Renderer* renderer);
SDL_Surface* GUI_LoadImageAsSurface(const std::string& path);
// PNG bytes as a texture on GUI_renderer; null (with one log line) when the
// bytes do not decode, so a damaged picture payload never ends the program,
// or when their header declares more than kPictureSideLimit pixels a side.
SDL_Texture* GUI_LoadTextureFromBuffer(const unsigned char* bytes, int length);
// Picture bytes in any format SDL_image reads (downloaded pictures and
// thumbnails) as a surface; null (with one log line) when they do not
// decode, or when their PNG, JPEG, GIF or BMP header declares more than
// kPictureSideLimit pixels a side.
SDL_Surface* GUI_DecodePicture(const unsigned char* bytes, size_t length);
// The file a picture path names: absolute paths as they are, others in the data folder.
std::string GUI_PicturePath(const std::string& path);
