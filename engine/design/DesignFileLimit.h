#pragma once
// The largest design file the program reads, one limit for the batch pass
// and the converter. No design file comes near it: a PES of a million
// stitches is a few megabytes, and a project of the most layers, each a
// picture of the largest size a trace takes (16 M pixels) stored raw, stays
// below it. A larger input is refused before anything reads it, and an input
// of no known size (a pipe, a device) is read no further than this.
#include <cstdint>

constexpr std::uintmax_t kMaxDesignFileBytes = std::uintmax_t(256) << 20;  // 256 MiB
