/*
 * Turns a command line into a ParsedArgs and offers the lookups that commands make on it.
 * parseArgs walks the arguments once, and findOption ties each option to its declaration, which
 * decides whether it takes a value and may be repeated. Values stay plain text here: a command
 * fetches one with value() or values() and converts it itself, for instance with parseNumber.
 * Mistakes in the options are thrown as UsageError, but the number of positionals is not checked.
 */
#include "host/common/args.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

// The result refers to an element of known, so it is valid only as long as that vector is.
const OptionDef& findOption(const std::string& name, const std::vector<OptionDef>& known) {
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const OptionDef& option) { return option.name == name; });
    if (found == known.end()) {
        std::string accepted;
        for (const OptionDef& option : known) {
            accepted += (accepted.empty() ? "" : ", ") + ("--" + std::string(option.name));
        }
        throw UsageError("unknown option --" + name +
                         (known.empty() ? " (this command takes none but --help)" : " (accepted: " + accepted + ")"));
    }
    return *found;
}

}  // namespace

std::optional<double> parseNumber(const std::string& text) {
    // strtod would skip leading blanks and read hexadecimal.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Text that is no number leaves end at its start, so this test catches it along with trailing
    // characters. A value out of range, such as "1e999", sets errno, which is why errno is cleared
    // first.
    if (*end != '\0' || errno != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool ParsedArgs::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

// The last one given wins if an option was repeated. An empty string is still a value, and a flag
// that was given has one, so compare with nullopt to tell whether the option is there.
std::optional<std::string> ParsedArgs::value(std::string_view name) const {
    std::optional<std::string> result;
    for (const auto& option : options) {
        if (option.first == name) {
            result = option.second;
        }
    }
    return result;
}

std::vector<std::string> ParsedArgs::values(std::string_view name) const {
    std::vector<std::string> result;
    for (const auto& option : options) {
        if (option.first == name) {
            result.push_back(option.second);
        }
    }
    return result;
}

ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& known) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A single dash does not start an option: "-" and "-5" are positionals, and so is
        // everything after "--", a second "--" included.
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            parsed.positionals.push_back(arg);
            continue;
        }
        const auto equals = arg.find('=');
        // For "--timeout=5" the sign is at 9, so 7 characters from offset 2 give "timeout". Only
        // the first "=" splits: in "--name=a=b" the value is "a=b".
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionDef& option = findOption(name, known);
        if (!option.repeatable && parsed.has(name)) {
            throw UsageError("--" + name + " given more than once");
        }
        std::string value;
        if (option.valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError("--" + name + " takes no value");
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, even one that starts with "--", and
            // moves i past it so that it is not parsed again.
            value = args[++i];
        } else {
            throw UsageError("--" + name + " needs a value (" + std::string(option.valueName) + ")");
        }
        parsed.options.emplace_back(name, std::move(value));
    }
    return parsed;
}

}  // namespace vsthost
