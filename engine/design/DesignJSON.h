#pragma once
// Converters to the JSON design summary (PESData::toJSON).
#include <string>

// Reads a PES file and writes its summary to jsonPath (".json" appended
// when missing). False, with the reader's error line logged, when the file
// cannot be read; nothing is written then.
bool pes2json(std::string pesPath, std::string jsonPath);
