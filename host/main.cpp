// vsthost: a small command-line host for VST 2.4 effects.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/check_command.h"
#include "host/command.h"
#include "host/host_error.h"

namespace vsthost {
namespace {

// New commands only need an entry here.
const Command* const kCommands[] = {&infoCommand, &renderCommand, &editorCommand, &checkCommand};

void printCommandUsage(std::FILE* out, const Command& command) {
    std::fprintf(out, "  vsthost %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()),
                 command.name.data(), static_cast<int>(command.arguments.size()), command.arguments.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
    for (const OptionDef& option : command.options) {
        std::string left = "--" + std::string(option.name);
        if (!option.valueName.empty()) {
            left += " " + std::string(option.valueName);
        }
        std::fprintf(out, "      %-26s %.*s\n", left.c_str(), static_cast<int>(option.help.size()),
                     option.help.data());
    }
}

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const Command* command : kCommands) {
        printCommandUsage(out, *command);
    }
    std::fprintf(out, "  vsthost --help\n");
}

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

const Command& findCommand(const std::string& name) {
    for (const Command* command : kCommands) {
        if (command->name == name) {
            return *command;
        }
    }
    throw UsageError("unknown command \"" + name + "\" (see vsthost --help)");
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (isHelp(args.front())) {
        printUsage(stdout);
        return 0;
    }
    const Command& command = findCommand(args.front());
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (rest.size() == 1 && isHelp(rest.front())) {
        printCommandUsage(stdout, command);
        return 0;
    }
    const ParsedArgs parsed = parseArgs(rest, command.options);
    if (parsed.positionals.size() != command.positionalCount) {
        throw UsageError(std::string(command.name) + " takes " + std::string(command.arguments) +
                         " (see vsthost --help)");
    }
    return command.run(parsed);
}

// The report is one line whatever the message holds.
void reportError(std::string message) {
    for (char& c : message) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::fprintf(stderr, "vsthost: %s\n", message.c_str());
}

}  // namespace
}  // namespace vsthost

int main(int argc, char** argv) {
    try {
        return vsthost::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const vsthost::HostError& error) {
        vsthost::reportError(error.what());
        return error.exitCode();
    } catch (const std::exception& error) {
        vsthost::reportError(error.what());
        return vsthost::kExitFailure;
    }
}
