#pragma once
// Tile patterns (".pas") and motifs (".pmf"): small text files of open
// polylines in the "Pattern" folder of the data folder. A tile pattern is
// drawn in a 1024-unit square tile, a motif in a 1024-unit square whose
// point (0, 512) is its start; callers scale by their size / 1024.
//
//   .pas   @TILE <count>                 header (count >= 1)
//          @TILELINE <tile> <n> x y ...  one polyline of n points
//   .pmf   @VERSION <version>            header (version >= 10000)
//          @LINE <n> x y ...             one polyline of n points
//
// A line ending in a backslash continues on the next line.
#include <string>

#include "engine/geometry/GUI_Path.h"

// By the ending: ".pas"/".PAS" -> LoadPAS, ".pmf"/".PMF" -> LoadPMF, anything
// else an empty path.
GUI_Path LoadPattern(const std::string& path);
GUI_Path LoadPAS(const std::string& path);
GUI_Path LoadPMF(const std::string& path);

// Relative folder (inside the data folder) of the pattern files.
constexpr const char* kPatternFolder = "Pattern";

// Loads the pattern or motif named in a design object ("pat01",
// "motif001"): a plain file name, joined under the "Pattern" folder with the
// safe-join helper and given the extension ("pas" or "pmf"). Any other name
// (a folder part, "..", an absolute path, empty) gives an empty path and an
// error line.
GUI_Path LoadNamedPattern(const std::string& name, const std::string& extension);
