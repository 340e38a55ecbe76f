// The record a plug-in's entry point returns: what a host reads before it
// makes a single call.
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/common/four_char.h"

namespace vsthost {
namespace {

// Beyond these a count is far more likely garbage than a real plug-in.
constexpr int32_t kMaxSaneCount = 16384;
constexpr int32_t kMaxSaneChannels = 128;

// A fresh record straight from the entry point, closed afterwards only if it
// is trustworthy enough to call.
class FreshRecord {
public:
    explicit FreshRecord(CheckContext& context) {
        CheckModule& module = context.module();
        context.step("calling the entry point");
        effect = module.create();
        if (effect == nullptr) {
            // Relies on abort not returning: the destructor and operator* use the record without
            // testing it for null.
            context.abort("the entry point returned no record");
        }
    }
    ~FreshRecord() {
        // The magic is tested first, because without it the memory may be no record and its
        // dispatcher field no function. A record that fails either test is left as it is, since
        // there is no other way to close it.
        if (effect->magic == kEffectMagic && effect->dispatcher != nullptr) {
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        }
    }
    FreshRecord(const FreshRecord&) = delete;
    FreshRecord& operator=(const FreshRecord&) = delete;

    const AEffect& operator*() const { return *effect; }

private:
    AEffect* effect = nullptr;
};

bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Both bounds are allowed values, so a count of exactly 16384 programs passes and 16385 fails.
void requireCount(CheckContext& context, const char* name, int32_t value, int32_t low, int32_t high) {
    if (!inRange(value, low, high)) {
        context.fail(std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
                     std::to_string(high));
    }
}

}  // namespace

void checkEntryPoint(CheckContext& context) {
    const FreshRecord record(context);
    context.remark("uniqueID " + fourCharText((*record).uniqueID) + ", version " + std::to_string((*record).version));
}

// Works on the bare record because CheckInstance would abort on an unusable one, before the wrong
// magic could be reported. The value is shown both as hex and as characters, so a swapped byte
// order is easy to see.
void checkRecordMagic(CheckContext& context) {
    const FreshRecord record(context);
    if ((*record).magic != kEffectMagic) {
        context.fail("magic is " + hexText((*record).magic) + " (" + fourCharText((*record).magic) + "), not " +
                     fourCharText(kEffectMagic));
    }
}

void checkRecordFunctions(CheckContext& context) {
    const FreshRecord record(context);
    const std::pair<const char*, bool> functions[] = {
        {"dispatcher", (*record).dispatcher != nullptr},
        {"setParameter", (*record).setParameter != nullptr},
        {"getParameter", (*record).getParameter != nullptr},
        {"processReplacing", (*record).processReplacing != nullptr},
    };
    // Goes through the whole list after a failure, so each missing function is named, not just the
    // first.
    for (const auto& [name, present] : functions) {
        if (!present) {
            context.fail(std::string(name) + " is null");
        }
    }
}

void checkRecordReplacingFlag(CheckContext& context) {
    const FreshRecord record(context);
    // Tests the one bit only; the other flags have no influence on the result.
    if (((*record).flags & effFlagsCanReplacing) == 0) {
        context.fail(
            "effFlagsCanReplacing is clear; VST 2.4 hosts call only "
            "processReplacing");
    }
}

void checkRecordCounts(CheckContext& context) {
    const FreshRecord record(context);
    requireCount(context, "numPrograms", (*record).numPrograms, 0, kMaxSaneCount);
    requireCount(context, "numParams", (*record).numParams, 0, kMaxSaneCount);
    // The delay is in samples and gets a wider limit than the counts: 1 << 24 is 16777216, over
    // six minutes at 44100 Hz.
    requireCount(context, "initialDelay", (*record).initialDelay, 0, 1 << 24);
    context.remark(std::to_string((*record).numParams) + " parameters, " + std::to_string((*record).numPrograms) +
                   " programs");
}

void checkRecordChannels(CheckContext& context) {
    const FreshRecord record(context);
    requireCount(context, "numInputs", (*record).numInputs, 0, kMaxSaneChannels);
    // An instrument may have no inputs, so 0 is accepted above, but a plug-in without outputs
    // fails.
    requireCount(context, "numOutputs", (*record).numOutputs, 1, kMaxSaneChannels);
    context.remark(std::to_string((*record).numInputs) + " in, " + std::to_string((*record).numOutputs) + " out");
}

}  // namespace vsthost
