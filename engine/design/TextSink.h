#pragma once
// Where a text writer puts its output piece by piece: a file being written,
// or a buffer that gathers the whole text. A large design's text can then
// go to its file without ever being held whole.
#include <cstddef>
#include <functional>

using PES_TextSink = std::function<void(const char* text, size_t length)>;
