// Reads the fuzzer's bytes as the numbers, floats and texts of host
// requests; past the end every read gives zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    bool empty() const { return used >= size; }

    uint8_t byte() { return empty() ? 0 : data[used++]; }

    template <typename T>
    T bits() {
        T value{};
        uint8_t raw[sizeof(T)] = {};
        for (uint8_t& b : raw) b = byte();
        std::memcpy(&value, raw, sizeof value);
        return value;
    }

    int32_t int32() { return bits<int32_t>(); }
    uint16_t uint16() { return bits<uint16_t>(); }
    // Any bit pattern: NaNs, infinities and subnormals included.
    float anyFloat() { return bits<float>(); }

    // Up to maxLength characters, never a NUL inside.
    std::string text(std::size_t maxLength) {
        const std::size_t length = byte() % (maxLength + 1);
        std::string result;
        for (std::size_t i = 0; i < length && !empty(); ++i) {
            const char c = static_cast<char>(byte());
            result += c == '\0' ? ' ' : c;
        }
        return result;
    }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t used = 0;
};
