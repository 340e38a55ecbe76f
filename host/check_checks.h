// Every check the battery lists, grouped by the file that holds it.
#pragma once

#include <vector>

#include "host/check_battery.h"

namespace vsthost {

// check_record_checks.cpp
void checkEntryPoint(CheckContext& context);
// Functions of this shape fit CheckDef::run as they stand; those that return a vector build their
// own entries, names included.
void checkRecordMagic(CheckContext& context);
void checkRecordFunctions(CheckContext& context);
void checkRecordReplacingFlag(CheckContext& context);
void checkRecordCounts(CheckContext& context);
void checkRecordChannels(CheckContext& context);

// check_lifetime_checks.cpp
void checkOpenClose(CheckContext& context);
// The supervisor runs each battery entry in a forked child, so what one check does to the
// plug-in's memory does not reach the next.
void checkCallsBeforeOpen(CheckContext& context);
void checkCreateCloseCycles(CheckContext& context);
void checkUnload(CheckContext& context);

// check_text_checks.cpp
std::vector<CheckDef> textChecks();

// check_parameter_checks.cpp
std::vector<CheckDef> parameterValueChecks();
void checkAutomationEcho(CheckContext& context);

// check_program_checks.cpp
void checkProgramsListed(CheckContext& context);
// The order of these declarations has no effect: the checks run in the order of the vector that
// checkBattery() returns.
void checkProgramsSelected(CheckContext& context);
void checkProgramRenamed(CheckContext& context);

// check_process_checks.cpp
std::vector<CheckDef> processChecks();

// check_state_checks.cpp
void checkMainsOrder(CheckContext& context);
void checkZeroRateAndBlock(CheckContext& context);

// check_editor_check.cpp
void checkEditor(CheckContext& context);

}  // namespace vsthost
