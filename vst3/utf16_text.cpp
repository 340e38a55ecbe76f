/*
 * Converts engine strings to the host's fixed 128-character fields and host text back to UTF-8,
 * holding back room for a terminator both ways.
 */
#include "vst3/utf16_text.h"

namespace vst3 {

void copyUtf16(TChar* out, const char* text) {
    int32_t i = 0;
    // Through unsigned char, a byte above 0x7F stays positive instead of being sign-extended into
    // 0xFFxx.
    for (; text && text[i] && i < 127; ++i) out[i] = static_cast<unsigned char>(text[i]);
    for (; i < 128; ++i) out[i] = 0;
}

bool readUtf8(const TChar* text, char* out, int32_t size) {
    if (size <= 0) return false;
    int32_t n = 0;
    auto put = [&](uint32_t byte) {
        if (n >= size - 1) return false;
        out[n++] = static_cast<char>(byte);
        return true;
    };
    bool fits = true;
    for (int32_t i = 0; fits && text[i]; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            fits = false;
        } else if (c < 0x80) {
            fits = put(c);
            continue;
        } else if (c < 0x800) {
            // Five bits, then six: U+00B0 becomes 0xC2 0xB0.
            fits = put(0xC0 | (c >> 6)) && put(0x80 | (c & 0x3F));
            continue;
        } else {
            fits = put(0xE0 | (c >> 12)) && put(0x80 | ((c >> 6) & 0x3F)) && put(0x80 | (c & 0x3F));
            continue;
        }
        if (fits)
            fits = put(0xF0 | (c >> 18)) && put(0x80 | ((c >> 12) & 0x3F)) && put(0x80 | ((c >> 6) & 0x3F)) &&
                   put(0x80 | (c & 0x3F));
    }
    out[n] = 0;
    return fits;
}

}  // namespace vst3
