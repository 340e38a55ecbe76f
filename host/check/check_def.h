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
    // Its faults may show only now and then (memory used after it is freed,
    // races with the plug-in's own threads), so `--repeat` runs it again.
    bool repeated = false;
};

}  // namespace vsthost
