// Splits a command's arguments into positionals and --options, checked
// against the options that command declares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vsthost {

struct OptionDef {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for a flag
    bool repeatable = false;
    std::string_view help;
};

struct ParsedArgs {
    std::vector<std::string> positionals;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;
};

// An option's number: the whole text one finite decimal number ("1", "0.5",
// "2e3"), none for anything else (blanks, "inf", "nan", a trailing unit).
// The caller checks the range and says what the option takes.
std::optional<double> parseNumber(const std::string& text);

// Accepts "--name value" and "--name=value"; "--" ends the options.
// Throws UsageError for unknown, repeated or value-less options.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& known);

}  // namespace vsthost
