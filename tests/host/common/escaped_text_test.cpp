// How vsthost shows a plug-in's bytes: every well-formed UTF-8 sequence at
// the edges of its length passes as it is, and every byte of a sequence that
// is no UTF-8 (overlong of any length, a surrogate, past U+10FFFF, cut short)
// becomes one U+FFFD.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "host/common/escaped_text.h"

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

std::string replacements(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += kReplacement;
    return out;
}

// Shown with its bytes in hex, as a failure names the case.
std::string hexBytes(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X ", c);
        out += byte;
    }
    return out;
}

TEST(EscapedText, NoUtf8BecomesOneReplacementPerByte) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"two-byte overlong slash", "\xC0\xAF"},
        {"two-byte overlong NUL", "\xC0\x80"},
        {"largest two-byte overlong (U+007F)", "\xC1\xBF"},
        {"three-byte overlong slash", "\xE0\x80\xAF"},
        {"largest three-byte overlong (U+07FF)", "\xE0\x9F\xBF"},
        {"four-byte overlong slash", "\xF0\x80\x80\xAF"},
        {"largest four-byte overlong (U+FFFF)", "\xF0\x8F\xBF\xBF"},
        {"first high surrogate", "\xED\xA0\x80"},
        {"last low surrogate", "\xED\xBF\xBF"},
        {"a surrogate pair as two sequences", "\xED\xA0\xBD\xED\xB2\xA9"},
        {"U+110000", "\xF4\x90\x80\x80"},
        {"largest four-byte form (U+1FFFFF)", "\xF7\xBF\xBF\xBF"},
        {"five-byte form", "\xF8\x88\x80\x80\x80"},
        {"six-byte form", "\xFC\x84\x80\x80\x80\x80"},
        {"lone continuation", "\x80"},
        {"FE", "\xFE"},
        {"FF", "\xFF"},
        {"two-byte form cut short", "\xC3"},
        {"three-byte form cut short", "\xE2\x82"},
        {"four-byte form cut short", "\xF0\x9F\x8E"},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.bytes.size());
        EXPECT_EQ(vsthost::escapedText(c.bytes), replacements(count)) << c.what << ": " << hexBytes(c.bytes);
        // Inside a text, the neighbours stay as they are.
        EXPECT_EQ(vsthost::escapedText("a" + c.bytes + "b"), "a" + replacements(count) + "b")
            << c.what << ": " << hexBytes(c.bytes);
    }
}

// A text ends where its view ends, even when the bytes after it would finish
// the sequence.
TEST(EscapedText, ASequenceCutByTheEndOfTheViewIsNoText) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string rocket = "\xF0\x9F\x9A\x80";
    for (const std::string& whole : {euro, rocket}) {
        for (std::size_t cut = 1; cut < whole.size(); ++cut) {
            EXPECT_EQ(vsthost::escapedText(std::string_view(whole).substr(0, cut)), replacements(static_cast<int>(cut)))
                << hexBytes(whole) << "cut after " << cut;
        }
        EXPECT_EQ(vsthost::escapedText(whole), whole);
    }
}

TEST(EscapedText, WellFormedSequencesAtTheEdgesPassAsTheyAre) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"U+007E", "~", "~"},
        {"U+0080, a C1 control", "\xC2\x80", "\\u0080"},
        {"U+009F, the last C1 control", "\xC2\x9F", "\\u009f"},
        {"U+00A0", "\xC2\xA0", "\xC2\xA0"},
        {"U+07FF", "\xDF\xBF", "\xDF\xBF"},
        {"U+0800", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"U+D7FF", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"U+E000", "\xEE\x80\x80", "\xEE\x80\x80"},
        {"U+FFFD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {"U+10000", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
        {"U+1F3B5", "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(vsthost::escapedText(c.bytes), c.shown) << c.what;
}

}  // namespace
