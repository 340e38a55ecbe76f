/*
 * Widens and narrows text between 8 and 16 bits, stopping one short of the bound so that a
 * terminator fits.
 */
#include "vst3/utf16_text.h"

namespace vst3 {

void copyUtf16(TChar* out, const char* text) {
    int32_t i = 0;
    for (; text && text[i] && i < 127; ++i) out[i] = static_cast<unsigned char>(text[i]);
    for (; i < 128; ++i) out[i] = 0;
}

bool readAscii(const TChar* text, char* out, int32_t size) {
    int32_t i = 0;
    for (; i < size - 1 && text[i]; ++i) {
        if (text[i] > 0x7F) {
            out[i] = 0;
            return false;
        }
        out[i] = static_cast<char>(text[i]);
    }
    out[i] = 0;
    // With size 4, "abc" passes, but "abcd" is cut to "abc" and gives false.
    return i < size - 1 || !text[i];
}

}  // namespace vst3
