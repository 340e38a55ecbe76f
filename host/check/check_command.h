// The `check` command, declared apart from command.h so that adding it
// touches no other command's files.
#pragma once

#include "host/common/command.h"

namespace vsthost {

extern const Command checkCommand;

}  // namespace vsthost
