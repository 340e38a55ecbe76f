// vsthost's usage: the commands, their options and the exit statuses, as
// --help and `vsthost help COMMAND` print them. The manual page (vsthost.1,
// written at build time by manual_page.cpp) is made from the same tables.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "host/common/command.h"

namespace vsthost {

// Every command, in the order the usage lists them; main() dispatches on
// these, so a new command only needs an entry here.
extern const std::span<const Command* const> kCommands;

// The lines of the whole usage that are not a command's.
struct UsageLine {
    std::string_view arguments;  // after "vsthost "
    std::string_view summary;
};
extern const std::span<const UsageLine> kGeneralUsage;

struct ExitStatus {
    int code;
    std::string_view meaning;
};
extern const std::span<const ExitStatus> kExitStatuses;

// One line for the manual page's NAME section.
extern const std::string_view kProgramSummary;

void printCommandUsage(std::FILE* out, const Command& command);
void printExitStatuses(std::FILE* out);
// Every command's usage, the general lines, and the exit statuses.
void printUsage(std::FILE* out);

}  // namespace vsthost
