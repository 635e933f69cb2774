#pragma once
// Percent-encoding of request paths and URLs.
#include <string>

// Keeps ASCII letters, digits and - _ . ~ / : ; every other byte (0x80 and
// up included) becomes "%" and two upper-case hex digits.
std::string url_encode(const std::string& text);

// Encodes only what cannot stand in a request line as it is: spaces,
// control bytes and bytes from 0x80 up. Everything else (an existing "%20",
// "?", "&") passes unchanged.
std::string GUI_EncodeRequestPath(const std::string& path);
