/*
 * Fetches strings through a plug-in's dispatcher and trims them. The queries all end in askText,
 * which owns the buffer the plug-in writes into. The public functions only choose the opcode and
 * value, and programName alone also looks at what the dispatcher returned.
 */
#include "host/common/plugin_text.h"

#include <array>

namespace vsthost {
namespace {

constexpr std::size_t kTextBufferSize = 256;

std::string askText(const Plugin& plugin, int32_t opcode, int32_t index, intptr_t value, bool* answered) {
    std::array<char, kTextBufferSize> buffer{};
    const intptr_t result = plugin.dispatch(opcode, index, value, buffer.data());
    if (answered != nullptr) {
        *answered = result != 0;
    }
    // A plug-in that fills all 256 bytes leaves no terminator, so the last byte is forced to NUL
    // and the text ends after 255 characters at most.
    buffer.back() = '\0';
    return buffer.data();
}

}  // namespace

std::string dispatchText(const Plugin& plugin, int32_t opcode, int32_t index, intptr_t value) {
    return askText(plugin, opcode, index, value, nullptr);
}

std::string parameterName(const Plugin& plugin, int32_t index) { return dispatchText(plugin, effGetParamName, index); }

std::string parameterLabel(const Plugin& plugin, int32_t index) {
    return dispatchText(plugin, effGetParamLabel, index);
}

std::string parameterDisplay(const Plugin& plugin, int32_t index) {
    return dispatchText(plugin, effGetParamDisplay, index);
}

std::optional<std::string> programName(const Plugin& plugin, int32_t index) {
    bool answered = false;
    // value -1: any category.
    std::string name = askText(plugin, effGetProgramNameIndexed, index, -1, &answered);
    // The return value decides, not the text: an answered query that left the buffer empty still
    // gives a present, empty name.
    if (!answered) {
        return std::nullopt;
    }
    return name;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // For "  Gain " first is 2 and the last non-blank is at 5, so 5 - 2 + 1 = 4 characters are
    // kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace vsthost
