#pragma once
// Pictures as textures and surfaces: from the data folder (relative paths),
// from absolute paths and from bytes in memory. The caller owns every
// texture and surface returned. Every one of them is checked from its
// header before it is decoded: a PNG, JPEG, GIF or BMP of at most
// kPictureSideLimit pixels a side (engine/design/PictureLimit.h) is
// decoded, anything else refused with one log line.
#include <cstddef>
#include <string>

struct FileReport;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// The working folder; empty when it cannot be read.
std::string GUI_GetCurrentPath();
SDL_Texture* GUI_LoadTexture(const std::string& path, SDL_Renderer* renderer);
// As GUI_LoadTexture, but at a scale other than 1 every ".png" of the path
// becomes "@2x.png" (the double-resolution picture).
SDL_Texture* GUI_LoadDITexture(const std::string& path, SDL_Renderer* renderer);
// The picture file as a surface; null when it is missing, refused or does
// not decode, with the cause in report when given (PictureTooLarge or
// Unreadable, naming the path as given).
SDL_Surface* GUI_LoadImageAsSurface(const std::string& path, FileReport* report = nullptr);
// PNG bytes as a texture on GUI_renderer; null (logged) when the bytes are
// no PNG, do not decode or are refused, so a damaged picture payload never
// ends the program. The cause goes to report when given, with its file
// kept as the name of the bytes.
SDL_Texture* GUI_LoadTextureFromBuffer(const unsigned char* bytes, int length, FileReport* report = nullptr);
// PNG, JPEG, GIF or BMP bytes (downloaded pictures and thumbnails) as a
// surface; null (logged) when they are refused or do not decode.
SDL_Surface* GUI_DecodePicture(const unsigned char* bytes, size_t length);
// The file a picture path names: absolute paths as they are, others in the data folder.
std::string GUI_PicturePath(const std::string& path);
