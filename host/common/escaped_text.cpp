/*
 * Makes arbitrary bytes fit for a JSON string. escapedText walks the input one UTF-8 sequence at a
 * time: utf8Length checks and decodes it, and the code point then decides whether it is escaped or
 * copied. Bytes that fail the check are replaced one by one.
 */
#include "host/common/escaped_text.h"

#include <cstdio>

namespace vsthost {
namespace {

// The code point of the UTF-8 sequence at text[i] and its length, or length
// 0 when it is not one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t utf8Length(std::string_view text, std::size_t i, unsigned int& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out, as they could only spell values below 0x80 in overlong
        // form.
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop reads past it.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Lead and continuation bytes can look right and still be wrong: 0xE0 0x80 0x80 decodes to 0,
    // and lead 0xF4 can reach 0x13FFFF.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned int code = 0;
        const std::size_t length = utf8Length(text, i, code);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Skipping a single byte keeps what follows a broken lead: 0xC3 0x41 gives U+FFFD and
            // then "A".
            ++i;
            continue;
        }
        switch (code) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
                    char escape[16];
                    std::snprintf(escape, sizeof escape, "\\u%04x", code);
                    out += escape;
                } else {
                    out.append(text.substr(i, length));
                }
        }
        i += length;
    }
    return out;
}

std::string quotedText(std::string_view text) { return "\"" + escapedText(text) + "\""; }

}  // namespace vsthost
