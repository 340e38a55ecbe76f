// vsthost: a small command-line host for VST 2.4 effects.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/common/command.h"
#include "host/common/host_error.h"
#include "host/usage_text.h"

namespace vsthost {
namespace {

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

bool isVersion(const std::string& arg) { return arg == "--version" || arg == "-V"; }

// --help among a command's options, before any "--".
bool asksForHelp(const std::vector<std::string>& args) {
    // This looks at the raw arguments, before parseArgs, so a -h standing as an option's value
    // counts too.
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (isHelp(arg)) {
            return true;
        }
    }
    return false;
}

std::string commandNames() {
    std::string names;
    for (const Command* command : kCommands) {
        names += (names.empty() ? "" : ", ") + std::string(command->name);
    }
    return names;
}

// An unknown name throws instead of returning, so callers can use the reference unchecked.
const Command& findCommand(const std::string& name) {
    for (const Command* command : kCommands) {
        if (command->name == name) {
            return *command;
        }
    }
    throw UsageError("unknown command \"" + name + "\" (the commands: " + commandNames() + "; see vsthost --help)");
}

int run(const std::vector<std::string>& args) {
    // No arguments is a usage error, so the text goes to stderr with kExitUsage; the same text
    // asked for goes to stdout with status 0.
    if (args.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (isHelp(args.front())) {
        printUsage(stdout);
        return 0;
    }
    if (isVersion(args.front())) {
        std::printf("vsthost %s\n", VSTHOST_VERSION);
        return 0;
    }
    // Taken before the lookup in kCommands. Alone it prints the general usage, with one name that
    // command's.
    if (args.front() == "help") {
        if (args.size() == 1) {
            printUsage(stdout);
            return 0;
        }
        if (args.size() > 2) {
            throw UsageError("help takes one command (the commands: " + commandNames() + ")");
        }
        // findCommand runs before anything is printed, so an unknown name leaves stdout empty.
        printCommandUsage(stdout, findCommand(args[1]));
        printExitStatuses(stdout);
        return 0;
    }
    const Command& command = findCommand(args.front());
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Asked before parseArgs and the count check, so help works on an otherwise incomplete command
    // line.
    if (asksForHelp(rest)) {
        printCommandUsage(stdout, command);
        printExitStatuses(stdout);
        return 0;
    }
    const ParsedArgs parsed = parseArgs(rest, command.options);
    // The count must match exactly: a missing or an extra argument stops here, before the command
    // runs.
    if (parsed.positionals.size() != command.positionalCount) {
        throw UsageError(std::string(command.name) + " takes " + std::string(command.arguments) +
                         " (see vsthost help " + std::string(command.name) + ")");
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
    // Handlers are tried in order, so a HostError keeps the exit code it carries and other
    // standard exceptions end with kExitFailure.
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
