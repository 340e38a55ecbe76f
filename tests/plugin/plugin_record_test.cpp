// The record and the fixed answers as a host sees them through the module.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/plugin_host.h"

namespace {

// Nonzero, so bytes the plugin clears can be told from bytes it never wrote.
constexpr char kSentinel = 0x55;

// Looks names up as a host's loader does. Both entry names must resolve to one function, while the
// internal creation function must stay hidden from the module's symbol table.
TEST(PluginRecord, ExportsOnlyTheTwoEntryNamesAtOneAddress) {
    TestHost host;
    void* entry = host.symbol("VSTPluginMain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(host.symbol("main"), entry);
    EXPECT_EQ(host.symbol("createEffectInstance"), nullptr);
}

TEST(PluginRecord, FieldsAfterCreation) {
    TestHost host;
    AEffect* e = host.create();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, 0x56737450);
    EXPECT_EQ(e->numPrograms, 4);
    EXPECT_EQ(e->numParams, 6);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    // Compared as a whole, so one more flag fails too. No chunk flag is set, in keeping with the
    // chunk requests that answer 0 below.
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsCanReplacing);
    EXPECT_EQ(e->resvd1, 0);
    EXPECT_EQ(e->resvd2, 0);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->realQualities, 0);
    EXPECT_EQ(e->offQualities, 0);
    EXPECT_EQ(e->ioRatio, 1.0f);
    EXPECT_NE(e->object, nullptr);
    EXPECT_EQ(e->user, nullptr);
    // Hosts find the plugin for a saved project by this number, so changing it would orphan
    // existing projects.
    EXPECT_EQ(e->uniqueID, 0x5671376B);
    EXPECT_EQ(e->version, 1);
    // Even processDoubleReplacing must be set, although the flags do not announce double
    // precision, so a host that calls it regardless does not jump to null.
    for (auto* fn : {reinterpret_cast<void*>(e->dispatcher), reinterpret_cast<void*>(e->process),
                     reinterpret_cast<void*>(e->setParameter), reinterpret_cast<void*>(e->getParameter),
                     reinterpret_cast<void*>(e->processReplacing), reinterpret_cast<void*>(e->processDoubleReplacing)})
        EXPECT_NE(fn, nullptr);
    // Sized from the field itself, so the whole reserved area is compared.
    const char zeros[sizeof e->future] = {};
    EXPECT_EQ(std::memcmp(e->future, zeros, sizeof zeros), 0);
    EXPECT_TRUE(host.calls.empty()) << "creation tells the host nothing but asks its version";
}

TEST(PluginRecord, FixedAnswers) {
    struct Answer {
        const char* what;
        int32_t opcode;
        int32_t index;
        intptr_t expected;
    };
    // Requests the plugin has no use for, and numbers outside the known range on either side, all
    // get 0 as their answer.
    const Answer answers[] = {
        {"plug category", effGetPlugCategory, 0, 0},
        {"interface version", effGetVstVersion, 0, 2400},
        {"tail size", effGetTailSize, 0, 0},
        {"automatable 0", effCanBeAutomated, 0, 1},
        {"automatable 5", effCanBeAutomated, 5, 1},
        {"current program", effGetProgram, 0, 0},
        {"vendor version", effGetVendorVersion, 0, 1},
        {"chunk", effGetChunk, 0, 0},
        {"chunk set", effSetChunk, 0, 0},
        {"events", effProcessEvents, 0, 0},
        {"unknown request", 200, 0, 0},
        {"negative request", -3, 0, 0},
    };
    TestHost host;
    AEffect* e = host.create();
    for (const Answer& a : answers) {
        // Every request gets the address of a real pointer, so one that stores a result through it
        // has somewhere valid to write.
        void* chunk = nullptr;
        EXPECT_EQ(TestHost::dispatch(e, a.opcode, a.index, 0, &chunk), a.expected) << a.what;
    }
    // In VST 2 an answer of 0 means "don't know", while -1 would be a definite no. Even "2in2out"
    // gets 0, though the plugin has two inputs and two outputs.
    for (const char* text :
         {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "bypass", "plugAsChannelInsert", "2in2out", ""}) {
        char copy[64];
        std::strcpy(copy, text);
        EXPECT_EQ(TestHost::dispatch(e, effCanDo, 0, 0, copy), 0) << text;
    }
}

// Each identification text fills exactly its limit plus one byte.
TEST(PluginRecord, IdentificationTextsWriteExactByteCounts) {
    struct IdCase {
        int32_t opcode;
        int32_t limit;
        const char* expected;
    };
    // The limit is the longest text without its terminator. For the vendor, 13 characters are
    // followed by zeros in bytes 13 to 64, and bytes 65 to 127 keep the sentinel.
    const IdCase cases[] = {{effGetEffectName, 32, "wideon (Optimized)"},
                            {effGetVendorString, 64, "Tessel studio"},
                            {effGetProductString, 64, "wideon (Optimized)"}};
    TestHost host;
    AEffect* e = host.create();
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.expected);
        char buffer[128];
        std::memset(buffer, kSentinel, sizeof buffer);
        EXPECT_EQ(TestHost::dispatch(e, c.opcode, 0, 0, buffer), 1);
        EXPECT_STREQ(buffer, c.expected);
        // Runs up to and including the limit, the byte that would hold the terminator of a text of
        // full length.
        for (int i = static_cast<int>(std::strlen(c.expected)); i <= c.limit; ++i) EXPECT_EQ(buffer[i], 0) << i;
        for (size_t i = c.limit + 1; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], kSentinel) << i;
    }
}

TEST(PluginRecord, HostWithoutVersionGetsNothing) {
    TestHost host;
    // Has to be set before create(), since the version is asked for during creation; an answer of
    // 0 makes creation return null.
    host.versionAnswer = 0;
    EXPECT_EQ(host.create(), nullptr);
    EXPECT_TRUE(host.calls.empty());
}

TEST(PluginRecord, InstancesAreIndependent) {
    TestHost host;
    AEffect* a = host.create();
    AEffect* b = host.create();
    ASSERT_NE(a, b);
    // Both a parameter and the program of the first instance change; the second must still show
    // its own start values.
    a->setParameter(a, 1, 0.9f);
    TestHost::dispatch(a, effSetProgram, 0, 3);
    EXPECT_EQ(b->getParameter(b, 1), 0.5f);
    EXPECT_EQ(TestHost::dispatch(b, effGetProgram), 0);
    // Closing one instance in the middle shows that the other's values and program names do not
    // live in memory the first one owned.
    EXPECT_EQ(host.close(a), 1);
    EXPECT_EQ(b->getParameter(b, 4), 1.0f / 3.0f);
    EXPECT_EQ(TestHost::text(b, effGetProgramNameIndexed, 3), "LR Swap");
}

// Scanners query before effOpen; hosts switch processing off without having
// switched it on, and report a rate and block size of 0.
TEST(PluginRecord, ImpoliteHostsChangeNoParameter) {
    TestHost host;
    AEffect* e = host.create();
    // A snapshot taken before any other request, compared exactly at the end, so even a change by
    // rounding would fail.
    float before[6];
    for (int i = 0; i < 6; ++i) before[i] = e->getParameter(e, i);
    // The text is asked for before effOpen and must already be right: the field's 1/3 reads as 90
    // degrees.
    EXPECT_EQ(TestHost::text(e, effGetParamDisplay, 4), "90.00000");
    // The order is deliberately wrong: off before on, rate and block size 0, on twice, open only
    // after that, then off twice. Answers are not checked, only that the parameters, the program
    // and its name stay as they were and the host is not called.
    TestHost::dispatch(e, effMainsChanged, 0, 0);
    TestHost::dispatch(e, effSetSampleRate, 0, 0, nullptr, 0.0f);
    TestHost::dispatch(e, effSetBlockSize, 0, 0);
    TestHost::dispatch(e, effMainsChanged, 0, 1);
    TestHost::dispatch(e, effMainsChanged, 0, 1);
    TestHost::dispatch(e, effOpen);
    TestHost::dispatch(e, effMainsChanged, 0, 0);
    TestHost::dispatch(e, effMainsChanged, 0, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e->getParameter(e, i), before[i]) << i;
    EXPECT_EQ(TestHost::dispatch(e, effGetProgram), 0);
    EXPECT_EQ(TestHost::text(e, effGetProgramName), "Init");
    EXPECT_TRUE(host.calls.empty());
}

// Requests whose buffer a careless host leaves null are ignored, not written through.
TEST(PluginRecord, NullBuffersAreIgnored) {
    TestHost host;
    AEffect* e = host.create();
    // The answer matters as well as surviving the call: several of these requests answer 1 when
    // given a buffer, so 0 tells the host that nothing was filled in.
    for (int32_t opcode : {effGetProgramName, effSetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName,
                           effEditGetRect, effString2Parameter, effGetProgramNameIndexed, effGetInputProperties,
                           effGetOutputProperties, effGetEffectName, effGetVendorString, effGetProductString})
        EXPECT_EQ(TestHost::dispatch(e, opcode, 0, 0, nullptr), 0) << opcode;
}

TEST(PluginRecord, StereoPinsWithNames) {
    struct PinCase {
        int32_t opcode;
        int32_t index;
        const char* label;
    };
    const PinCase cases[] = {{effGetInputProperties, 0, "Left In"},
                             {effGetInputProperties, 1, "Right In"},
                             {effGetOutputProperties, 0, "Left Out"},
                             {effGetOutputProperties, 1, "Right Out"}};
    TestHost host;
    AEffect* e = host.create();
    for (const PinCase& c : cases) {
        VstPinProperties pin;
        // Filled with a nonzero pattern, so a field the plugin forgets to set keeps it and fails
        // the checks below.
        std::memset(&pin, kSentinel, sizeof pin);
        EXPECT_EQ(TestHost::dispatch(e, c.opcode, c.index, 0, &pin), 1);
        EXPECT_STREQ(pin.label, c.label);
        EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
        EXPECT_EQ(pin.arrangementType, kSpeakerArrStereo);
        // The short label must end inside its own field; without a terminator a host would read on
        // into the next one.
        EXPECT_EQ(pin.shortLabel[sizeof pin.shortLabel - 1], 0);
    }
    for (int32_t opcode : {effGetInputProperties, effGetOutputProperties}) {
        // One below and one above the two valid pins. The request must be refused with 0 and must
        // leave the label's first byte as it was.
        for (int32_t index : {-1, 2}) {
            VstPinProperties pin;
            std::memset(&pin, kSentinel, sizeof pin);
            EXPECT_EQ(TestHost::dispatch(e, opcode, index, 0, &pin), 0);
            EXPECT_EQ(pin.label[0], kSentinel);
        }
    }
}

TEST(PluginRecord, EditorRectangleBeforeTheFirstOpen) {
    TestHost host;
    AEffect* e = host.create();
    // The request takes the address of this pointer, and the plugin points it at a rectangle of
    // its own. Starting from null shows whether it was set.
    ERect* rect = nullptr;
    EXPECT_EQ(TestHost::dispatch(e, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    // Hosts size their window from this before opening the editor, so it must be valid without
    // one. The 512 by 384 pixels are also the size the LV2 UI asks its host for.
    EXPECT_EQ(rect->bottom, 384);
    EXPECT_EQ(rect->right, 512);
}

}  // namespace
