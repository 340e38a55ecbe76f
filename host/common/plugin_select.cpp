/*
 * Turns what the user typed for a parameter or program into its index, and switches programs.
 * findParameter and findProgram collect the names from the plug-in and pass them to find, which
 * tries the key as a number first and as a name second. A key that fits nothing, or more than one
 * name, ends in a UsageError that shows the choices.
 */
#include "host/common/plugin_select.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "host/common/host_error.h"
#include "host/common/plugin_text.h"

namespace vsthost {
namespace {

std::optional<int32_t> asIndex(const std::string& key) {
    // Nine digits reach at most 999999999, which fits an int32_t, so the conversion cannot
    // overflow. Longer numbers, signs and fractions are left to be matched as names.
    if (key.empty() || key.size() > 9 ||
        !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return static_cast<int32_t>(std::stol(key));
}

// 0 "Gain", 1 "Invert": names with the indexes that also select them.
std::string nameList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : ", ") + std::to_string(i) + " \"" + trimmed(names[i]) + "\"";
    }
    return list;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because std::equal reads as many characters from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// An exact name wins; otherwise a single case-insensitive match will do.
std::optional<int32_t> matchName(const std::string& key, const std::vector<std::string>& names,
                                 const std::string& what) {
    const std::string wanted = trimmed(key);
    std::vector<int32_t> loose;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = trimmed(names[i]);
        if (name == wanted) {
            // Returns even when loose matches were found earlier. Of several identical names, the
            // lowest index wins.
            return static_cast<int32_t>(i);
        }
        if (sameIgnoringCase(name, wanted)) {
            loose.push_back(static_cast<int32_t>(i));
        }
    }
    // With "Gain" and "GAIN" in the list, "gain" fits both and is refused, while "GAIN" is exact
    // and gives the second.
    if (loose.size() > 1) {
        throw UsageError("ambiguous " + what + " name \"" + key + "\" (" + nameList(names) + ")");
    }
    if (loose.empty()) {
        return std::nullopt;
    }
    return loose.front();
}

int32_t find(const std::string& key, int32_t count, const std::vector<std::string>& names, const std::string& what) {
    if (const auto index = asIndex(key)) {
        // asIndex never gives a negative number, so the upper bound is the only one to check. A
        // numeric key is settled here: with five parameters "7" fails, even if one of them is
        // named "7".
        if (*index >= count) {
            throw UsageError("no " + what + " " + key + " (the plug-in has " + std::to_string(count) +
                             (count > 0 ? ": " + nameList(names) : "") + ")");
        }
        return *index;
    }
    if (const auto index = matchName(key, names, what)) {
        return *index;
    }
    throw UsageError("unknown " + what + " \"" + key + "\" (" +
                     (names.empty() ? "the plug-in has none" : "the plug-in has " + nameList(names)) + ")");
}

}  // namespace

int32_t findParameter(const Plugin& plugin, const std::string& key) {
    const int32_t count = plugin.effect().numParams;
    std::vector<std::string> names;
    // A count of zero or less leaves the list empty, and find then reports that there is nothing
    // to choose from.
    for (int32_t i = 0; i < count; ++i) {
        names.push_back(parameterName(plugin, i));
    }
    return find(key, count, names, "parameter");
}

int32_t findProgram(const Plugin& plugin, const std::string& key) {
    const int32_t count = plugin.effect().numPrograms;
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        // A program without a name still takes its place in the list, so that positions stay equal
        // to program indexes.
        names.push_back(programName(plugin, i).value_or(""));
    }
    return find(key, count, names, "program");
}

void selectProgram(const Plugin& plugin, int32_t index) {
    // The change is framed by begin and end, so the order matters. The program number travels in
    // the value argument, and the index argument stays 0.
    plugin.dispatch(effBeginSetProgram);
    plugin.dispatch(effSetProgram, 0, index);
    plugin.dispatch(effEndSetProgram);
}

}  // namespace vsthost
