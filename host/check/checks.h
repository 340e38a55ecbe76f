// Every check the battery lists, grouped by the file that holds it.
#pragma once

#include <vector>

#include "host/check/check_def.h"

namespace vsthost {

// record_checks.cpp
void checkEntryPoint(CheckContext& context);
void checkRecordMagic(CheckContext& context);
void checkRecordFunctions(CheckContext& context);
void checkRecordReplacingFlag(CheckContext& context);
void checkRecordCounts(CheckContext& context);
void checkRecordChannels(CheckContext& context);

// lifetime_checks.cpp
void checkOpenClose(CheckContext& context);
// Uses the instance before effOpen and opens it only at the end; the CheckInstance destructor then
// closes it.
void checkCallsBeforeOpen(CheckContext& context);
// Each cycle makes a fresh instance in the same process and closes it by leaving scope.
void checkCreateCloseCycles(CheckContext& context);
// Loads the module through the context first, so a load failure is reported as this check's
// failure. The child leaves through _exit, which would not unload it.
void checkUnload(CheckContext& context);

// text_checks.cpp
std::vector<CheckDef> textChecks();

// parameter_checks.cpp
std::vector<CheckDef> parameterValueChecks();
void checkAutomationEcho(CheckContext& context);

// program_checks.cpp
void checkProgramsListed(CheckContext& context);
void checkProgramsSelected(CheckContext& context);
void checkProgramRenamed(CheckContext& context);

// process_checks.cpp
std::vector<CheckDef> processChecks();

// state_checks.cpp
void checkMainsOrder(CheckContext& context);
void checkZeroRateAndBlock(CheckContext& context);

// editor_check.cpp
void checkEditor(CheckContext& context);

}  // namespace vsthost
