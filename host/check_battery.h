// The checks of `vsthost check`, in the order they run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vsthost {

class CheckContext;

struct CheckDef {
    std::string name;
    std::function<void(CheckContext&)> run;
    // When this one fails the later checks cannot trust the record.
    bool essential = false;
};

const std::vector<CheckDef>& checkBattery();

}  // namespace vsthost
