#pragma once
// The resource folder: the downloaded content (fonts, presets, packs) lives
// in "_res/" inside the preference folder. Defined with the rest of the
// resource update in PESResource.cpp.
#include <string>

// Builds the path from the preference folder and creates the folder (an
// error is logged when it cannot be made); without a preference folder, or
// with one too long to hold, the path stays empty.
void __pes_resource_path_init();
// The resource folder, always ending in '/'; empty before the first
// initialisation or without a preference folder.
std::string getPESResourcePath();
