/*
 * Turns an effect's flag bits and category number into text with the help of two fixed tables.
 * Values the tables do not cover still give something printable: leftover bits in hex, an unknown
 * category as "?".
 */
#include "host/effect_names.h"

#include <array>
#include <utility>

#include "host/common/four_char.h"
#include "vst/plugin_abi.h"

namespace vsthost {
namespace {

// Includes the bits VST 2.4 retired, which old plug-ins still set.
constexpr std::array<std::pair<int32_t, const char*>, 11> kFlagNames{{
    {effFlagsHasEditor, "HasEditor"},
    {1 << 1, "HasClip"},
    {1 << 2, "HasVu"},
    {1 << 3, "CanMono"},
    {effFlagsCanReplacing, "CanReplacing"},
    {effFlagsProgramChunks, "ProgramChunks"},
    {effFlagsIsSynth, "IsSynth"},
    {effFlagsNoSoundInStop, "NoSoundInStop"},
    {1 << 10, "ExtIsAsync"},
    {1 << 11, "ExtHasBuffer"},
    {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
}};

// Indexed by the category number itself, so the order matters: 2 gives "Synth".
constexpr std::array<const char*, 12> kCategoryNames{
    "Unknown", "Effect",     "Synth",       "Analysis",       "Mastering", "Spacializer",
    "RoomFx",  "SurroundFx", "Restoration", "OfflineProcess", "Shell",     "Generator",
};

}  // namespace

std::string flagNames(int32_t flags) {
    std::string names;
    auto add = [&](const std::string& name) { names += (names.empty() ? "" : " ") + name; };
    int32_t rest = flags;
    for (const auto& [bit, name] : kFlagNames) {
        if ((flags & bit) != 0) {
            add(name);
            // Named bits are cleared so that only unnamed ones reach the hex text. Flags of 6 add
            // HasClip and HasVu while rest goes from 6 to 4 to 0, and no hex follows.
            rest &= ~bit;
        }
    }
    if (rest != 0) {
        add(hexText(rest));
    }
    return names;
}

std::string categoryName(intptr_t category) {
    // The test is made on the signed value, since a negative number would turn into a huge index
    // in the cast.
    if (category >= 0 && category < static_cast<intptr_t>(kCategoryNames.size())) {
        return kCategoryNames[static_cast<std::size_t>(category)];
    }
    return "?";
}

}  // namespace vsthost
