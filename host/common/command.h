// What vsthost knows about each of its commands; main() dispatches on these.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/common/args.h"

namespace vsthost {

struct Command {
    std::string_view name;
    std::string_view arguments;  // the positionals, as shown in the usage text
    std::size_t positionalCount;
    std::string_view summary;
    std::vector<OptionDef> options;
    int (*run)(const ParsedArgs& args);  // returns the exit status or throws HostError
};

extern const Command infoCommand;
extern const Command renderCommand;
extern const Command editorCommand;

}  // namespace vsthost
