/*
 * Builds indented JSON text by appending to out as the calls arrive. A stack of levels, one per
 * open object or array, remembers how many entries each has and whether a key is waiting for its
 * value; the commas, line breaks and two-space indents follow from that. key() needs an open
 * object and must be followed by one value or container, and each begin call needs its matching
 * end. Strings pass through appendQuoted, which also replaces bytes that are not UTF-8.
 */
#include "host/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vsthost {
namespace {

// The length of the UTF-8 sequence at text[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int code = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5
        // upwards (only values past U+10FFFF).
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = utf8Length(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Skips one byte only, so what follows a bad lead is still read: E9 61 becomes U+FFFD
            // and "a".
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

void JsonWriter::beforeValue() {
    if (levels.empty()) {
        return;
    }
    Level& level = levels.back();
    // key() has already written the separator and indent, so the value stays on the key's line.
    if (level.afterKey) {
        level.afterKey = false;
        return;
    }
    // A value in an array.
    out += level.count++ == 0 ? "\n" : ",\n";
    out.append(levels.size() * 2, ' ');
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out += bracket;
    levels.push_back({bracket});
}

void JsonWriter::close(char bracket) {
    // Read before the pop discards it; an empty container closes on the same line, as []. After
    // the pop the indent is the parent's, which lines the bracket up with the line that opened it.
    const bool empty = levels.back().count == 0;
    levels.pop_back();
    if (!empty) {
        out += '\n';
        out.append(levels.size() * 2, ' ');
    }
    out += bracket;
    if (levels.empty()) {
        out += '\n';
    }
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    Level& level = levels.back();
    out += level.count++ == 0 ? "\n" : ",\n";
    out.append(levels.size() * 2, ' ');
    appendQuoted(out, name);
    out += ": ";
    level.afterKey = true;
    return *this;
}

void JsonWriter::scalar(std::string_view token) {
    beforeValue();
    out.append(token);
    if (levels.empty()) {
        out += '\n';
    }
}

JsonWriter& JsonWriter::value(std::string_view text) {
    std::string quoted;
    appendQuoted(quoted, text);
    scalar(quoted);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(number)) {
        return null();
    }
    char digits[32];
    // The shortest digits that read back as the same double, at most 24 characters. to_chars adds
    // no NUL, so the length comes from result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    scalar(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    scalar(std::to_string(number));
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    scalar(truth ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    scalar("null");
    return *this;
}

}  // namespace vsthost
