/*
 * Turns a SavedState into bytes and back. decodeState goes by the first four bytes: kTag leads to
 * a list of symbol and value pairs, any other tag to decodeFixed and the layouts stored by
 * position. Both start from defaults(), pass values through takeValue and fill a local copy,
 * assigned to the caller's state only after the last check.
 */
#include "engine/state_codec.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/little_endian.h"
#include "engine/parameter_model.h"

namespace {

constexpr unsigned char kTag[4] = {'W', 'd', 'n', 'S'};

// The earlier layouts kept the first six parameters by position.
constexpr const char* kFirstSymbols[] = {"swap", "mid_gain", "side_gain", "pan", "pan_field", "out_level"};
constexpr std::size_t kFirstCount = sizeof kFirstSymbols / sizeof kFirstSymbols[0];

struct FixedLayout {
    unsigned char tag[4];
    bool hasProgram;
};
constexpr FixedLayout kFixedLayouts[] = {{{'W', 'd', 'O', 'n'}, false}, {{'W', 'd', 'n', '3'}, true}};

// Reads forward through the bytes, never past their end.
class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t size) : at(bytes), left(size) {}

    bool word(uint32_t& out) {
        if (left < 4) return false;
        out = getLittleEndian(at);
        skip(4);
        return true;
    }
    bool byte(uint8_t& out) {
        if (left < 1) return false;
        out = *at;
        skip(1);
        return true;
    }
    const unsigned char* take(std::size_t n) {
        // Compares sizes before moving the pointer, so a length larger than what is left never
        // forms an address past the end.
        if (left < n) return nullptr;
        const unsigned char* taken = at;
        skip(n);
        return taken;
    }
    bool done() const { return left == 0; }

private:
    void skip(std::size_t n) { at += n, left -= n; }
    const unsigned char* at;
    std::size_t left;
};

void putWord(std::vector<unsigned char>& out, uint32_t word) {
    unsigned char bytes[4];
    putLittleEndian(bytes, word);
    out.insert(out.end(), bytes, bytes + 4);
}

// The starting point of both decoders: a parameter the bytes leave out keeps the value set here.
SavedState defaults() {
    SavedState state;
    for (int32_t i = 0; i < kNumParams; ++i) state.values[i] = parameterDefault(i);
    return state;
}

void takeValue(SavedState& state, int32_t index, uint32_t bits) {
    // parameterOfSymbol gives -1 for an unknown symbol; its value has been read by then, so the
    // reader already stands at the next pair.
    if (index < 0) return;
    const float v = std::bit_cast<float>(bits);
    if (std::isfinite(v)) state.values[index] = clampToRange(index, v);
}

int32_t programOf(uint32_t word) {
    // The word 0xFFFFFFFF becomes -1 here, which is how encodeState writes kNoProgram.
    const auto program = static_cast<int32_t>(word);
    return program >= 0 && program < kNumPrograms ? program : kNoProgram;
}

bool decodeFixed(const unsigned char* bytes, std::size_t size, SavedState& state) {
    for (const FixedLayout& layout : kFixedLayouts) {
        // Tag and version take 8 bytes and the six values 24: 32 in all, or 36 with a program.
        if (size != 8 + (layout.hasProgram ? 4 : 0) + 4 * kFirstCount || std::memcmp(bytes, layout.tag, 4) != 0)
            continue;
        Reader in(bytes + 4, size - 4);
        uint32_t version = 0, word = 0;
        if (!in.word(version) || version != 1) return false;
        SavedState read = defaults();
        if (layout.hasProgram && in.word(word)) read.program = programOf(word);
        // Position gives the symbol and the symbol gives the index, so old states stay readable if
        // the table's rows change order.
        for (const char* symbol : kFirstSymbols)
            if (in.word(word)) takeValue(read, parameterOfSymbol(symbol, std::strlen(symbol)), word);
        state = read;
        return true;
    }
    return false;
}

}  // namespace

std::vector<unsigned char> encodeState(const SavedState& state) {
    std::vector<unsigned char> out(kTag, kTag + 4);
    putWord(out, kSavedStateVersion);
    putWord(out, static_cast<uint32_t>(state.program));
    putWord(out, static_cast<uint32_t>(kNumParams));
    for (int32_t i = 0; i < kNumParams; ++i) {
        const char* symbol = parameterRow(i).symbol;
        const std::size_t length = std::strlen(symbol);
        // The length fits one byte because symbolsAreDistinct refuses symbols over 255 characters
        // at compile time.
        out.push_back(static_cast<unsigned char>(length));
        out.insert(out.end(), symbol, symbol + length);
        putWord(out, std::bit_cast<uint32_t>(state.values[i]));
    }
    return out;
}

bool decodeState(const unsigned char* bytes, std::size_t size, SavedState& state) {
    if (!bytes || size < 4) return false;
    if (std::memcmp(bytes, kTag, 4) != 0) return decodeFixed(bytes, size, state);
    Reader in(bytes + 4, size - 4);
    uint32_t version = 0, program = 0, count = 0;
    if (!in.word(version) || version != kSavedStateVersion || !in.word(program) || !in.word(count)) return false;
    SavedState read = defaults();
    read.program = programOf(program);
    // A count larger than the bytes can hold ends at the first read that fails; nothing is
    // allocated from it.
    for (uint32_t pair = 0; pair < count; ++pair) {
        uint8_t length = 0;
        uint32_t bits = 0;
        const unsigned char* symbol = nullptr;
        // The order is the layout's: length, symbol, value. The symbol is a pointer into bytes,
        // not a copy.
        if (!in.byte(length) || !(symbol = in.take(length)) || !in.word(bits)) return false;
        takeValue(read, parameterOfSymbol(reinterpret_cast<const char*>(symbol), length), bits);
    }
    if (!in.done()) return false;
    state = read;
    return true;
}
