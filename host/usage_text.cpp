// vsthost's usage text, printed from the tables the manual page is also made from.
#include "host/usage_text.h"

#include <string>

#include "host/check/check_command.h"

namespace vsthost {
namespace {

// Only addresses are taken here, so the table does not depend on the commands, defined in other
// sources, being initialised first.
const Command* const kCommandTable[] = {&infoCommand, &renderCommand, &editorCommand, &checkCommand};

const UsageLine kGeneralTable[] = {
    {"help COMMAND", "one command's usage (also vsthost COMMAND --help)"},
    {"--version", "print vsthost's version"},
    {"--help", "print this usage"},
};

const ExitStatus kExitTable[] = {
    {0, "success"},
    {2, "a usage error (a bad option or value, an unknown parameter or program)"},
    {1, "anything else (files, the plug-in failing or crashing)"},
};

// Statuses run on one line, and on under the first past this width.
constexpr std::size_t kExitStatusWidth = 100;

}  // namespace

// These views own nothing; the tables behind them last as long as the program. A const at
// namespace scope is local to its source unless declared extern, which the header does for these.
const std::span<const Command* const> kCommands{kCommandTable};
const std::span<const UsageLine> kGeneralUsage{kGeneralTable};
const std::span<const ExitStatus> kExitStatuses{kExitTable};
const std::string_view kProgramSummary = "a command-line host for VST 2.4 plug-ins";

void printCommandUsage(std::FILE* out, const Command& command) {
    // A string_view need not end in a null character, so each is printed with its length as the
    // precision, which printf takes as an int.
    std::fprintf(out, "  vsthost %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.arguments.size()), command.arguments.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
    for (const OptionDef& option : command.options) {
        std::string left = "--" + std::string(option.name);
        if (!option.valueName.empty()) {
            left += " " + std::string(option.valueName);
        }
        // Pads the option to 26 columns; a longer one is not cut but pushes its help text to the
        // right.
        std::fprintf(out, "      %-26s %.*s\n", left.c_str(), static_cast<int>(option.help.size()), option.help.data());
    }
}

void printExitStatuses(std::FILE* out) {
    const std::string lead = "exit status: ";
    std::string text = lead;
    // Where the current line begins in text, so that the width is measured per line and not over
    // the whole string.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < kExitStatuses.size(); ++i) {
        const std::string item = std::to_string(kExitStatuses[i].code) + " " + std::string(kExitStatuses[i].meaning) +
                                 (i + 1 < kExitStatuses.size() ? ";" : "");
        if (i > 0) {
            // The 1 is the blank before the item. The lead and the first item make 13 + 10 = 23
            // characters; the second brings that to 23 + 1 + 73 = 97 and stays, while the third
            // would need 97 + 1 + 56 = 154 and starts a new line.
            if (text.size() - lineStart + 1 + item.size() > kExitStatusWidth) {
                text += "\n";
                lineStart = text.size();
                // Indented by the length of the lead, so the items line up under the first one.
                text += std::string(lead.size(), ' ');
            } else {
                text += " ";
            }
        }
        text += item;
    }
    std::fprintf(out, "%s\n", text.c_str());
}

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const Command* command : kCommands) {
        printCommandUsage(out, *command);
    }
    for (const UsageLine& line : kGeneralUsage) {
        std::fprintf(out, "  vsthost %-18.*s %.*s\n", static_cast<int>(line.arguments.size()), line.arguments.data(),
                     static_cast<int>(line.summary.size()), line.summary.data());
    }
    printExitStatuses(out);
}

}  // namespace vsthost
