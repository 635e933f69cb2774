#pragma once
// Pictures of a design written off screen with the window's renderer (the
// members PESData::saveAsHoopPNG and saveAsPNG), and the PES-to-PNG
// converter built on them.
#include <string>

// The hoop picture's largest side, pixels (one per design unit: 409.6 mm).
constexpr int kHoopPictureMaxSide = 4096;
constexpr int kHoopPictureJpegQuality = 70;

class PESData;
struct SDL_Texture;

// The main window's hoop-picture export: PESData::saveAsHoopPNG on design.
bool PES_SaveHoopPicture(PESData& design, const std::string& path, int width, int height, SDL_Texture* background,
                         bool transparent);

// Reads a PES file and writes the picture of its stitches, centred, fitted
// into width x height. False (logged, nothing written) for an unreadable file.
bool pes2png(std::string pesPath, std::string pngPath, int width, int height, bool flip);
