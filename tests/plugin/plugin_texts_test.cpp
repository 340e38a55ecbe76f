// Parameter names, units and value texts through the dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/plugin_host.h"

namespace {

// The fixture loads the module through a fresh host for each test, and requests for text go to one
// instance, with a caller's buffer to write into. Filling that buffer with the sentinel first lets
// the checks tell a byte the plug-in left alone from a zero it wrote. The value tests set a
// parameter through the record's own function pointer, then read its text back through the
// dispatcher.
constexpr char kSentinel = 0x55;

// The text a request writes into a 9-byte buffer, checking the bytes after it.
std::string paramText(AEffect* e, int32_t opcode, int32_t index) {
    char buffer[32];
    std::memset(buffer, kSentinel, sizeof buffer);
    TestHost::dispatch(e, opcode, index, 0, buffer);
    for (size_t i = 9; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], kSentinel) << "byte " << i;
    // At most eight characters fit: "SideGain" takes bytes 0 to 7 and leaves byte 8 for the zero,
    // while after "Pan" bytes 3 to 8 must all be zero.
    EXPECT_EQ(buffer[8], 0) << "terminator";
    const size_t length = std::strlen(buffer);
    for (size_t i = length; i < 9; ++i) EXPECT_EQ(buffer[i], 0) << "zero fill at " << i;
    return buffer;
}

class PluginTexts : public testing::Test {
protected:
    // Must stay declared before e, whose initialiser calls it, because members are initialised in
    // declaration order.
    TestHost host;
    AEffect* e = host.create();
};

TEST_F(PluginTexts, NamesAndLabels) {
    const char* names[] = {"SWAP", "Mid Gain", "SideGain", "Pan", "PanField", "OutLevel"};
    const char* labels[] = {"SWAP", "dB", "dB", "pan", "degree", "dB"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(paramText(e, effGetParamName, i), names[i]);
        EXPECT_EQ(paramText(e, effGetParamLabel, i), labels[i]);
    }
}

TEST_F(PluginTexts, ValueTexts) {
    struct DisplayCase {
        int32_t index;
        float value;
        const char* text;
    };
    // Digits beyond the eighth character are cut, not rounded: 0.7f lies just below 0.7 and reads
    // 0.699999. Index 4 shows 45 + 135 * value, so a third gives 90 and 2.0 gives 315. The gains
    // show 20 * log10(2 * value), so 0.25 gives -6.02059. Values outside 0 to 1 are kept, not
    // clamped.
    const DisplayCase cases[] = {
        {0, 0.0f, "0.000000"},  {3, 0.5f, "0.500000"}, {0, 0.7f, "0.699999"},  {4, 1.0f / 3.0f, "90.00000"},
        {4, 1.0f, "180.0000"},  {4, 0.0f, "45.00000"}, {5, 0.0f, "-oo"},       {5, 1.0f, "6.020599"},
        {1, 0.25f, "-6.02059"}, {5, 1.5f, "9.542425"}, {1, 0.5f, "0.000000"},  {2, 1.0f, "6.020599"},
        {2, 0.0f, "-oo"},       {4, 2.0f, "315.0000"}, {3, -0.5f, "-0.50000"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.text);
        e->setParameter(e, c.index, c.value);
        EXPECT_EQ(paramText(e, effGetParamDisplay, c.index), c.text);
        EXPECT_EQ(e->getParameter(e, c.index), c.value) << "normalised value comes back unchanged";
    }
}

TEST_F(PluginTexts, ValueTextsAfterCreation) {
    const char* texts[] = {"0.000000", "0.000000", "0.000000", "0.500000", "90.00000", "0.000000"};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(paramText(e, effGetParamDisplay, i), texts[i]) << i;
}

TEST_F(PluginTexts, OutOfRangeIndicesLeaveTheBufferAndStateUntouched) {
    for (int32_t index : {-1, 6, 100}) {
        for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            char buffer[16];
            std::memset(buffer, kSentinel, sizeof buffer);
            TestHost::dispatch(e, opcode, index, 0, buffer);
            for (char c : buffer) EXPECT_EQ(c, kSentinel);
        }
        e->setParameter(e, index, 0.9f);
        EXPECT_EQ(e->getParameter(e, index), 0.0f);
    }
    // No parameter starts at 0.9, so finding it here would mean that a write with a bad index
    // landed in a real one.
    for (int32_t i = 0; i < 6; ++i) EXPECT_NE(e->getParameter(e, i), 0.9f);
}

// A host's generic editor may type a value; only a whole number is taken.
TEST_F(PluginTexts, TypedValues) {
    struct TypedCase {
        const char* text;
        int32_t index;
        intptr_t taken;
        float value;
    };
    const TypedCase cases[] = {
        {"0.75", 3, 1, 0.75f}, {" 0.25 ", 1, 1, 0.25f}, {"1", 5, 1, 1.0f},    {"+0.5", 0, 1, 0.5f},
        {"-0", 2, 1, 0.0f},    {"abc", 3, 0, 0.0f},     {"0.5x", 3, 0, 0.0f}, {"", 3, 0, 0.0f},
        {"nan", 3, 0, 0.0f},   {"inf", 3, 0, 0.0f},     {"0.5", 6, 0, 0.0f},  {"0.5", -1, 0, 0.0f},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one instance, so a refused text must leave what an earlier row stored:
        // "abc" at index 3 has to leave the 0.75 of the first row.
        const float before = e->getParameter(e, c.index);
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(TestHost::dispatch(e, effString2Parameter, c.index, 0, text), c.taken);
        EXPECT_EQ(e->getParameter(e, c.index), c.taken ? c.value : before);
    }
    EXPECT_EQ(TestHost::dispatch(e, effString2Parameter, 0, 0, nullptr), 0) << "hosts probe with a null text";
}

}  // namespace
