/*
 * Percent-encodes strings at two strengths. url_encode keeps only ASCII letters, digits and six
 * punctuation bytes, while GUI_EncodeRequestPath escapes only spaces, control bytes and bytes from
 * 0x7F up. Both write their escapes through appendEscaped.
 */
#include "engine/net/UrlEncode.h"

#include <cctype>

namespace {

// Example: byte 0xE9 gives "%E9", with E taken from byte >> 4 and 9 from byte & 0x0F.
void appendEscaped(std::string& out, unsigned char byte) {
    static const char kHexDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

std::string url_encode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char byte : text) {
        // The < 0x80 test stops a locale-dependent isalnum result for a high byte from letting
        // that byte through unescaped.
        if (std::isalnum(byte) && byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        switch (byte) {
            case '-':
            case '_':
            case '.':
            case '~':
            case '/':
            case ':':
                out += static_cast<char>(byte);
                break;
            default:
                appendEscaped(out, byte);
        }
    }
    return out;
}

std::string GUI_EncodeRequestPath(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (const unsigned char byte : path) {
        if (byte <= 0x20 || byte >= 0x7F) {
            appendEscaped(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}
