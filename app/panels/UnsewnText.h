#pragma once
// The word the program gives when a font cannot sew a name: the characters
// it lacks, or the font a text is in that is not installed, in the user's
// language. The name is then neither added nor applied, so nothing is sewn
// with a letter left out or in another font's letters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/design/CSVImport.h"

// "The font cannot sew these characters: ..." with the characters filled in.
std::string PES_UnsewnCharactersText(const std::vector<uint32_t>& unsewn);
// True when nothing is missing; otherwise shows name and the characters in
// the program's message box and returns false.
bool PES_CheckSewable(const std::string& name, const std::vector<uint32_t>& unsewn);

// "Layer 2, tagged Name, is in scalable font 4242, which is not installed"
// for row `layer` of the document.
std::string PES_FontNotInstalledText(int layer);
// True when every scalable text the name-list row fills has its font
// installed; otherwise shows name and the first layer that has not in the
// program's message box and returns false: laid out, the name would take
// another font's letters.
bool PES_CheckFontsInstalled(const std::string& name, const CSVRow& row);
