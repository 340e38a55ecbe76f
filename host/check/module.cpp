/*
 * Wraps the loaded plug-in library and the life of one instance made from it. CheckInstance takes
 * a record from the entry point, announces its risky calls through the context's step, and closes
 * the record when it goes out of scope.
 */
#include "host/check/module.h"

#include "host/check/callback.h"
#include "host/check/context.h"
#include "host/common/four_char.h"
#include "host/common/host_callback.h"

namespace vsthost {

void CheckModule::load() { library.emplace(path); }

// Needs a loaded library; CheckContext::module sees to that before it hands the module out.
AEffect* CheckModule::create() const { return library->create(checkHostCallback); }

void CheckModule::unload() { library.reset(); }

CheckInstance::CheckInstance(CheckContext& context) : checkContext(context) {
    CheckModule& module = context.module();
    context.step("creating an instance through the entry point");
    AEffect* effect = module.create();
    if (effect == nullptr) {
        context.abort("the entry point returned no record");
    }
    if (effect->magic != kEffectMagic || effect->dispatcher == nullptr) {
        context.abort("the entry point returned a record with magic " + hexText(effect->magic) +
                      (effect->dispatcher == nullptr ? " and no dispatcher" : ""));
    }
    // Stored only after the tests above. abort throws out of the constructor, so a rejected record
    // is never sent effClose.
    record = effect;
}

CheckInstance::~CheckInstance() {
    if (record != nullptr) {
        close();
    }
}

intptr_t CheckInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) const {
    return record->dispatcher(record, opcode, index, value, ptr, opt);
}

void CheckInstance::open() {
    checkContext.step("effOpen");
    dispatch(effOpen);
}

// The host's own rate and block size are set before the plug-in is told of them, so they are in
// place if it asks during these calls.
void CheckInstance::startProcessing(int32_t blockSize) {
    setHostSampleRate(kCheckSampleRate);
    setHostBlockSize(blockSize);
    checkContext.step("effSetSampleRate, effSetBlockSize, effMainsChanged 1, effStartProcess");
    dispatch(effSetSampleRate, 0, 0, nullptr, kCheckSampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    processing = true;
}

void CheckInstance::stopProcessing() {
    checkContext.step("effStopProcess, effMainsChanged 0");
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    processing = false;
}

void CheckInstance::close() {
    // Processing is stopped while record is still set, because stopProcessing dispatches through
    // it.
    if (processing) {
        stopProcessing();
    }
    checkContext.step("effClose");
    AEffect* effect = record;
    // Cleared before effClose so that the destructor does not close a second time. dispatch must
    // not be used after this, which is why the call below goes through the local pointer.
    record = nullptr;
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace vsthost
