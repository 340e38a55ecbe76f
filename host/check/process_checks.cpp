// processReplacing at the block sizes hosts use, odd ones included, in place
// and apart, for every kind of input a host may pass on.
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/process_run.h"

namespace vsthost {
namespace {

constexpr int32_t kBlockSizes[] = {0, 1, 7, 8, 9, 13, 64, 1023, 4096, kCheckMaxBlock};
const InputSignal* const kSignals[] = {&kSilence, &kFullScale, &kDenormals, &kNaNInput, &kInfinityInput};

void checkProcess(CheckContext& context, const InputSignal& signal, bool inPlace) {
    CheckInstance instance(context);
    instance.open();
    instance.startProcessing();
    for (int32_t frames : kBlockSizes) {
        processOnce(context, instance, signal, frames, inPlace);
    }
    instance.stopProcessing();
    context.remark(std::to_string(std::size(kBlockSizes)) + " block sizes, 0 to " + std::to_string(kCheckMaxBlock));
}

}  // namespace

std::vector<CheckDef> processChecks() {
    std::vector<CheckDef> checks;
    for (const InputSignal* signal : kSignals) {
        for (bool inPlace : {false, true}) {
            checks.push_back({std::string("process: ") + signal->name + (inPlace ? ", in place" : ", out of place"),
                              [signal, inPlace](CheckContext& context) { checkProcess(context, *signal, inPlace); }});
        }
    }
    return checks;
}

}  // namespace vsthost
