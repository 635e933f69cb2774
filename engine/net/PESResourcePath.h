#pragma once
// The resource folder: the downloaded content (fonts, presets, packs) lives
// in "_res/" inside the preference folder.
#include <string>

// Builds the resource folder path and creates the folder when missing;
// safe to call repeatedly.
void __pes_resource_path_init();
// The resource folder, ending with "/".
std::string getPESResourcePath();
