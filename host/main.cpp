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
    std::fprintf(out, "  vsthost %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.arguments.size()), command.arguments.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
    for (const OptionDef& option : command.options) {
        std::string left = "--" + std::string(option.name);
        if (!option.valueName.empty()) {
            left += " " + std::string(option.valueName);
        }
        std::fprintf(out, "      %-26s %.*s\n", left.c_str(), static_cast<int>(option.help.size()), option.help.data());
    }
}

constexpr const char* kExitStatusText =
    "exit status: 0 success; 2 a usage error (a bad option or value, an unknown parameter or program);\n"
    "             1 anything else (files, the plug-in failing or crashing)\n";

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const Command* command : kCommands) {
        printCommandUsage(out, *command);
    }
    std::fprintf(out, "  vsthost help COMMAND   (or vsthost COMMAND --help): one command's usage\n");
    std::fprintf(out, "  vsthost --version\n");
    std::fprintf(out, "  vsthost --help\n");
    std::fprintf(out, "%s", kExitStatusText);
}

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

bool isVersion(const std::string& arg) { return arg == "--version" || arg == "-V"; }

// --help among a command's options, before any "--".
bool asksForHelp(const std::vector<std::string>& args) {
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

const Command& findCommand(const std::string& name) {
    for (const Command* command : kCommands) {
        if (command->name == name) {
            return *command;
        }
    }
    throw UsageError("unknown command \"" + name + "\" (the commands: " + commandNames() + "; see vsthost --help)");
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
    if (isVersion(args.front())) {
        std::printf("vsthost %s\n", VSTHOST_VERSION);
        return 0;
    }
    if (args.front() == "help") {
        if (args.size() == 1) {
            printUsage(stdout);
            return 0;
        }
        if (args.size() > 2) {
            throw UsageError("help takes one command (the commands: " + commandNames() + ")");
        }
        printCommandUsage(stdout, findCommand(args[1]));
        std::printf("%s", kExitStatusText);
        return 0;
    }
    const Command& command = findCommand(args.front());
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (asksForHelp(rest)) {
        printCommandUsage(stdout, command);
        std::printf("%s", kExitStatusText);
        return 0;
    }
    const ParsedArgs parsed = parseArgs(rest, command.options);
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
