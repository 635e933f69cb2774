#pragma once
// Background picture layers: a PNG shown behind the design on the canvas,
// sewn by nobody. The layer keeps the file's bytes (stored in projects) and
// the texture made from them.
#include <string>

class PESData;

// Opens the picture dialog ("png"); the chosen file becomes a picture layer.
void AddBackgroundLayer();
// Reads the file into a new picture layer (importPNGData); false when the
// file is missing or no PNG.
bool importPNG(std::string path);
// Makes the object a picture layer from its picture bytes and inserts it
// after the selected layer (first when none is selected), selected. False,
// with the document unchanged, when the bytes do not decode as PNG, declare
// more than kPictureSideLimit pixels a side or more than the design's
// pictures have room for, or the design is full; but for a full design a
// message box names the file (name) and the cause.
bool importPNGData(PESData* object, const std::string& name);
// The picture texture of the object from its stored PNG bytes; false
// (logged) when they do not decode.
bool PES_LoadPictureTexture(PESData& object);
// Replaces the object's picture bytes by a PNG of its texture as shown;
// false (logged, bytes kept) without a texture or when encoding fails.
bool PES_EncodePicture(PESData& object);
