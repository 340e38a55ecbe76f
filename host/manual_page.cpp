// The manual page in the man macros: one section per command with its
// options as tagged paragraphs, then the general usage lines and the exit
// statuses, all from the usage text's tables.
#include "host/manual_page.h"

#include "host/usage_text.h"

namespace vsthost {
namespace {

// Text as roff reads it literally: backslashes escaped, a "-" that starts a
// word (an option, "-" for standard input) kept a minus sign rather than a
// hyphen (every "-" in a literal: an option's name), and a line that would
// start with a control character protected.
std::string roff(std::string_view text, bool literal = false) {
    std::string out;
    char previous = ' ';
    for (char c : text) {
        const bool wordStart = literal || previous == ' ' || previous == '(' || previous == '-' || previous == '|';
        previous = c;
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && wordStart) {
            out += "\\-";
        } else if (c == '"') {
            out += "\\(dq";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// A heading's text, quoted so that its spaces keep it one argument.
std::string quoted(std::string_view text) { return "\"" + roff(text) + "\""; }

std::string commandLine(std::string_view name, std::string_view arguments) {
    std::string line = "vsthost " + std::string(name);
    if (!arguments.empty()) line += " " + std::string(arguments);
    return line;
}

}  // namespace

std::string manualPage(std::string_view version, std::string_view date) {
    std::string page;
    page += ".\\\" Written at build time from vsthost's usage text (host/usage_text.cpp and the\n";
    page += ".\\\" commands' option tables): edit those, not this.\n";
    page += ".TH VSTHOST 1 " + quoted(date) + " " + quoted("vsthost " + std::string(version)) + " \"User Commands\"\n";
    page += ".SH NAME\nvsthost \\- " + roff(kProgramSummary) + "\n";

    page += ".SH SYNOPSIS\n.nf\n";
    for (const Command* command : kCommands) {
        page += "\\fBvsthost " + roff(command->name) + "\\fR [\\fIoptions\\fR] " + roff(command->arguments) + "\n";
    }
    for (const UsageLine& line : kGeneralUsage) {
        page += "\\fBvsthost\\fR " + roff(line.arguments) + "\n";
    }
    page += ".fi\n";

    page += ".SH COMMANDS\n";
    for (const Command* command : kCommands) {
        page += ".SS " + quoted(commandLine(command->name, command->arguments)) + "\n";
        page += roff(command->summary) + "\n";
        for (const OptionDef& option : command->options) {
            page += ".TP\n\\fB\\-\\-" + roff(option.name, true) + "\\fR";
            if (!option.valueName.empty()) page += " \\fI" + roff(option.valueName, true) + "\\fR";
            page += "\n" + roff(option.help) + "\n";
        }
    }
    for (const UsageLine& line : kGeneralUsage) {
        page += ".SS " + quoted(commandLine(line.arguments, "")) + "\n";
        page += roff(line.summary) + "\n";
    }

    page += ".SH \"EXIT STATUS\"\n";
    for (const ExitStatus& status : kExitStatuses) {
        page += ".TP\n.B " + std::to_string(status.code) + "\n" + roff(status.meaning) + "\n";
    }
    return page;
}

}  // namespace vsthost
