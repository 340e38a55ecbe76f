/*
 * Builds the list of checks once, on first use, and hands out the same list from then on.
 * runCheckChild picks its check by position in it, so an index means the same check only while the
 * order stays the same for whoever passes it and for the child. Single entries and the groups
 * returned by textChecks, parameterValueChecks and processChecks are joined in order.
 */
#include "host/check/battery.h"

#include "host/check/checks.h"

namespace vsthost {
namespace {

// Takes the group by value so that its entries, each with a string and a std::function, can be
// moved out.
void append(std::vector<CheckDef>& battery, std::vector<CheckDef> more) {
    for (CheckDef& check : more) {
        battery.push_back(std::move(check));
    }
}

std::vector<CheckDef> buildBattery() {
    // The two trailing flags are essential, then repeated; left out, both are false. An entry that
    // is only repeated must therefore spell out the false before it.
    std::vector<CheckDef> battery{
        {"load: entry point", checkEntryPoint, true},
        {"record: magic", checkRecordMagic, true},
        {"record: function pointers", checkRecordFunctions, true},
        {"record: effFlagsCanReplacing", checkRecordReplacingFlag},
        {"record: counts", checkRecordCounts, true},
        {"record: inputs and outputs", checkRecordChannels, true},
        {"lifetime: effOpen and effClose", checkOpenClose, false, true},
        {"lifetime: calls before effOpen", checkCallsBeforeOpen, false, true},
    };
    append(battery, textChecks());
    append(battery, parameterValueChecks());
    battery.push_back({"params: setParameter again from audioMasterAutomate", checkAutomationEcho});
    battery.push_back({"programs: listed", checkProgramsListed});
    battery.push_back({"programs: selected", checkProgramsSelected});
    battery.push_back({"programs: renamed", checkProgramRenamed});
    append(battery, processChecks());
    battery.push_back({"state: effMainsChanged 0 first, then 1 twice", checkMainsOrder});
    battery.push_back({"state: effSetSampleRate 0 and effSetBlockSize 0", checkZeroRateAndBlock});
    battery.push_back({"lifetime: 200 create/close cycles", checkCreateCloseCycles, false, true});
    battery.push_back({"editor", checkEditor, false, true});
    battery.push_back({"module: unload", checkUnload, false, true});
    return battery;
}

}  // namespace

const std::vector<CheckDef>& checkBattery() {
    static const std::vector<CheckDef> battery = buildBattery();
    return battery;
}

}  // namespace vsthost
