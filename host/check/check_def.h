// One check of `vsthost check`: its name, what it runs, and whether the later
// checks depend on it.
#pragma once

#include <functional>
#include <string>

namespace vsthost {

class CheckContext;

struct CheckDef {
    std::string name;
    std::function<void(CheckContext&)> run;
    // When this one fails the later checks cannot trust the record.
    bool essential = false;
};

}  // namespace vsthost
