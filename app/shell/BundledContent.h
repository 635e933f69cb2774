#pragma once
// The fonts and presets that ship with the program ("content/" beside the
// executable: scalable fonts, their list icons, stitch-glyph packs,
// presets) copied into the resource folder where the font lists look, so a
// first start without a network already has fonts to type with. A file
// already in the resource folder (a download, a user's own) is never
// replaced.
#include <string>

// The shipped content folder: "content/" beside the executable.
std::string PES_BundledContentFolder();
// Copies every file of content missing from resources; the number of files
// copied, -1 when a copy failed (logged).
int PES_InstallBundledContent(const std::string& content, const std::string& resources);
