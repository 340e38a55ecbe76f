/*
 * Drives one plug-in instance the way a host would, with requests, parameters and audio decoded
 * from fuzz input. The constructor opens the effect and announces rate and block size, the public
 * operations may then follow in any order, and the destructor shuts it down. The resumed and
 * editorOpen flags track what the plug-in has been told, and the block size is mirrored in a
 * global for the host callback. A text reply that overruns its limit or a bad editor rectangle
 * aborts the run.
 */
#include "fuzz/fuzz_host.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "plugin/entry_point.h"
#include "vst/audio_effect.h"
#include "vst/text_requests.h"

namespace {

constexpr int32_t kLastOpcode = 80;
constexpr int32_t kMaxBlock = 4096;
constexpr std::size_t kTextBuffer = 256;

// Globals, because the callback has no route back to a FuzzHost; two hosts alive at once would
// share these answers.
float gSampleRate = 44100.0f;
int32_t gBlockSize = 512;

intptr_t VST_CALLBACK hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    switch (opcode) {
        case audioMasterVersion: return 2400;
        case audioMasterGetSampleRate: return static_cast<intptr_t>(gSampleRate);
        case audioMasterGetBlockSize: return gBlockSize;
        default: return 0;
    }
}

// The plug-in promises limit + 1 bytes at most, terminated; the rest of the
// zeroed buffer must stay zero.
void requireFits(const char* buffer, int32_t limit) {
    // For limit 8 the terminator must lie in bytes 0 to 8, and bytes 9 to 255 must still be zero.
    const auto size = static_cast<std::size_t>(limit) + 1;
    if (std::memchr(buffer, 0, size) == nullptr) std::abort();
    for (std::size_t i = size; i < kTextBuffer; ++i) {
        if (buffer[i] != 0) std::abort();
    }
}

// The -1 for a request that is not in the text table makes requestText skip the check.
int32_t textLimit(int32_t opcode) {
    const TextRequest* request = findTextRequest(opcode);
    return request ? request->maxLength : -1;
}

}  // namespace

FuzzHost::FuzzHost() {
    // Reset before the instance is created, so a callback during creation does not get an earlier
    // run's values.
    gSampleRate = 44100.0f;
    gBlockSize = blockSize;
    AudioEffect* instance = createEffectInstance(hostCallback);
    if (instance == nullptr) return;
    effect = instance->getAeffect();
    call(effOpen);
    call(effSetSampleRate, 0, 0, nullptr, gSampleRate);
    call(effSetBlockSize, 0, blockSize);
}

// Order matters: the editor closes first, then processing stops, and effClose comes last because
// the effect must not be used after it.
FuzzHost::~FuzzHost() {
    if (effect == nullptr) return;
    if (editorOpen) call(effEditClose);
    suspend();
    call(effClose);
}

// Does not check effect, so it must not be reached after a failed creation.
intptr_t FuzzHost::call(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// The flag means the plug-in hears of a change only when the state really changes; effMainsChanged
// in dispatch goes through here too, so the flag stays true to it.
void FuzzHost::suspend() {
    if (resumed) call(effMainsChanged, 0, 0);
    resumed = false;
}

void FuzzHost::resume() {
    if (!resumed) call(effMainsChanged, 0, 1);
    resumed = true;
}

// Mostly a real parameter, sometimes any index at all.
int32_t FuzzHost::parameterIndex(FuzzInput& in) {
    const uint8_t choice = in.byte();
    // With six parameters, choice % 8 - 1 gives -1 to 6, one invalid index on either side. The 32
    // byte values from 224 up take an arbitrary integer instead.
    return choice < 224 ? choice % (effect->numParams + 2) - 1 : in.int32();
}

void FuzzHost::requestText(int32_t opcode, int32_t index, intptr_t value, float opt, int32_t limit) {
    char buffer[kTextBuffer] = {};
    call(opcode, index, value, buffer, opt);
    if (limit >= 0) requireFits(buffer, limit);
}

void FuzzHost::requestWithText(int32_t opcode, int32_t index, intptr_t value, float opt, FuzzInput& in) {
    // At most 255 characters, in a local string, so the plug-in gets a terminated buffer that
    // lasts only for the call.
    std::string text = in.text(kTextBuffer - 1);
    call(opcode, index, value, text.data(), opt);
}

void FuzzHost::dispatch(FuzzInput& in) {
    // The byte wraps into 0 to 80: 200 becomes 38. Index, value and opt are drawn for every
    // opcode, even where the case ignores them.
    const auto opcode = static_cast<int32_t>(in.byte() % (kLastOpcode + 1));
    const int32_t index = parameterIndex(in);
    const intptr_t value = in.int32();
    // Any float for any request: some hosts leave garbage where none is taken.
    const float opt = in.anyFloat();
    switch (opcode) {
        case effOpen:
        case effClose:
            // Once each, at the start and the end of the run.
            call(effGetProgram);
            return;
        case effSetSampleRate:
            // The host changes these only while processing is off.
            suspend();
            // Adding 1 keeps the rate above zero. The global changes before the call, so a
            // callback made during it already gets the new rate.
            gSampleRate = static_cast<float>(1 + in.uint16() % 384000);
            call(effSetSampleRate, 0, 0, nullptr, gSampleRate);
            return;
        case effSetBlockSize:
            suspend();
            // Zero is a possible size, and 4096 the largest.
            blockSize = in.uint16() % (kMaxBlock + 1);
            gBlockSize = blockSize;
            call(effSetBlockSize, 0, blockSize);
            return;
        // Only the lowest bit decides: 2 suspends, 3 resumes.
        case effMainsChanged: (value & 1) != 0 ? resume() : suspend(); return;
        case effSetProgramName:
        case effString2Parameter:
        case effCanDo: requestWithText(opcode, index, value, opt, in); return;
        case effEditGetRect: {
            ERect* rect = nullptr;
            // A nonzero reply must come with a rectangle whose right edge is not left of its left
            // edge; zero width passes.
            if (call(effEditGetRect, 0, 0, &rect) != 0 && (rect == nullptr || rect->right < rect->left)) std::abort();
            return;
        }
        case effEditOpen:
            // No parent window: the editor draws off-screen.
            call(effEditOpen, 0, 0, nullptr);
            // Set whatever the request returned, so the destructor sends a matching close.
            editorOpen = true;
            return;
        case effEditClose:
            call(effEditClose);
            editorOpen = false;
            return;
        case effEditKeyDown:
        case effEditKeyUp:
            // index the character, value the virtual key, opt the modifiers.
            call(opcode, index, in.byte() % (VKEY_EQUALS + 1), nullptr, static_cast<float>(in.byte() % 16));
            return;
        case effGetChunk: {
            void* chunk = nullptr;
            call(effGetChunk, index, value, &chunk);
            return;
        }
        case effSetChunk: {
            // From 0 to 4095 arbitrary bytes; an empty chunk may be passed with a null pointer.
            std::vector<uint8_t> chunk(in.uint16() % 4096);
            for (uint8_t& b : chunk) b = in.byte();
            call(effSetChunk, index, static_cast<intptr_t>(chunk.size()), chunk.data());
            return;
        }
        case effGetInputProperties:
        case effGetOutputProperties: {
            VstPinProperties properties{};
            call(opcode, index, value, &properties, opt);
            return;
        }
        case effSetSpeakerArrangement: {
            // Both value and ptr point to arrangements.
            char input[kTextBuffer] = {};
            char output[kTextBuffer] = {};
            call(opcode, index, reinterpret_cast<intptr_t>(input), output, opt);
            return;
        }
        case effGetSpeakerArrangement: {
            // The addresses of these pointers are passed, so the plug-in can hand back its
            // arrangements through both.
            void* input = nullptr;
            void* output = nullptr;
            call(opcode, index, reinterpret_cast<intptr_t>(&input), &output, opt);
            return;
        }
        default:
            // Texts are checked against their limits; every other request gets a
            // zeroed block big enough for any record it may take.
            requestText(opcode, index, value, opt, textLimit(opcode));
            return;
    }
}

void FuzzHost::setParameter(FuzzInput& in) {
    const int32_t index = parameterIndex(in);
    // The index may be out of range and the value NaN or infinite; neither is filtered here.
    effect->setParameter(effect, index, in.anyFloat());
}

void FuzzHost::getParameter(FuzzInput& in) {
    const int32_t index = parameterIndex(in);
    volatile float value = effect->getParameter(effect, index);
    (void)value;
}

void FuzzHost::process(FuzzInput& in) {
    // At most the announced block, while processing is on.
    const int32_t frames = in.uint16() % (blockSize + 1);
    const bool inPlace = (in.byte() & 1) != 0;
    float pattern[16];
    for (float& sample : pattern) sample = in.anyFloat();
    // Needed for each block, since a rate or block size change leaves processing off.
    resume();
    // Each channel exactly as long as the block, so the sanitizer sees any
    // access past it.
    std::unique_ptr<float[]> channels[4];
    // Zero frames still gives a valid, non-null pointer to an empty array.
    for (auto& channel : channels) channel.reset(new float[static_cast<std::size_t>(frames)]);
    for (int32_t c = 0; c < 2; ++c) {
        // The second channel starts five samples into the pattern, so the sides can differ: frame
        // 0 takes entries 0 and 5, frame 11 takes 11 and 0.
        for (int32_t i = 0; i < frames; ++i) channels[c][i] = pattern[(i + 5 * c) % 16];
    }
    float* inputs[2] = {channels[0].get(), channels[1].get()};
    // In place, each output is its own side's input array, and the last two channels go unused.
    float* outputs[2] = {inPlace ? channels[0].get() : channels[2].get(),
                         inPlace ? channels[1].get() : channels[3].get()};
    effect->processReplacing(effect, inputs, outputs, frames);
}
