#pragma once
// The text part of a project file as both project readers see it.
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"

enum class DataMarker {
    None,  // no marker line: settings only, no payloads
    Vorn,  // "[VORNDATA]": #VORN, PNG and SVG payloads
    PES,   // "[PESDATA]": whole PES files for the stitch layers
};

struct ProjectText {
    std::vector<std::string> lines;  // up to the marker, empty lines left out
    DataMarker marker = DataMarker::None;
    size_t dataStart = 0;  // the byte after the marker line's end
};

// Lines end at LF, CR, CR LF or a NUL that is the buffer's last byte.
ProjectText PES_ReadProjectText(const wkBuffer& buffer);

enum class ProjectPayload {
    Taken,    // the payload is in hand
    Missing,  // no byte from position on begins one: the file ends before it
    PastEnd,  // it begins, but its length reaches past the buffer's end
};

// The length bytes of a payload that begins at the first `first` byte from
// position on; position moves past them. Anything but Taken is logged under
// module.
ProjectPayload PES_TakeProjectPayload(const wkBuffer& buffer, size_t& position, char first, long long length,
                                      int layer, wkBuffer& payload, const char* module);
