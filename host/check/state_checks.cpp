// Switching processing off and on in unusual orders, and the rate and block
// size hosts send while they know neither yet.
#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/process_run.h"
#include "host/common/host_callback.h"

namespace vsthost {
namespace {

constexpr int32_t kBlock = 512;

void mains(CheckContext& context, const CheckInstance& instance, int value) {
    context.step("effMainsChanged " + std::to_string(value));
    instance.dispatch(effMainsChanged, 0, value);
}

}  // namespace

void checkMainsOrder(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    setHostBlockSize(kBlock);
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, kCheckSampleRate);
    instance.dispatch(effSetBlockSize, 0, kBlock);
    mains(context, instance, 0);
    mains(context, instance, 1);
    mains(context, instance, 1);
    processOnce(context, instance, kFullScale, 64, false);
    mains(context, instance, 0);
    mains(context, instance, 0);
}

void checkZeroRateAndBlock(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    context.step("effSetSampleRate 0, effSetBlockSize 0");
    setHostSampleRate(0.0);
    setHostBlockSize(0);
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, 0.0f);
    instance.dispatch(effSetBlockSize, 0, 0);
    mains(context, instance, 1);
    processOnce(context, instance, kFullScale, 0, false);
    mains(context, instance, 0);
    // The plug-in must recover once real values arrive.
    instance.startProcessing(kBlock);
    processOnce(context, instance, kFullScale, 64, false);
}

}  // namespace vsthost
