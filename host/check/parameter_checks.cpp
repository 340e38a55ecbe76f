// Parameters at the values hosts send by mistake or on purpose, and set
// again from inside the plug-in's own automation call.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/check/callback.h"
#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/text_probe.h"

namespace vsthost {
namespace {

struct TestValue {
    const char* name;
    float value;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The first two are the ends of the usual 0..1 range; the others lie outside it or are no numbers
// at all. The array has static storage, so the checks built from it can hold references to its
// elements.
const TestValue kTestValues[] = {
    {"0", 0.0f},
    {"1", 1.0f},
    {"-1", -1.0f},
    {"2", 2.0f},
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"+infinity", kInfinity},
    {"-infinity", -kInfinity},
};

// Gives one value to every parameter of a new instance, so that a NaN stuck in one instance's
// state does not carry over into the check of the next value. What getParameter returns is not
// judged, since a plug-in may clamp or keep such a value.
void checkValue(CheckContext& context, const TestValue& test) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    for (int32_t i = 0; i < effect.numParams; ++i) {
        const std::string which = "parameter " + std::to_string(i) + " at " + test.name;
        context.step("setParameter, getParameter and effGetParamDisplay for " + which);
        effect.setParameter(&effect, i, test.value);
        effect.getParameter(&effect, i);
        readText(effect, effGetParamDisplay, i, 0);
    }
    context.remark(std::to_string(effect.numParams) + " parameters");
}

// Any NaN matches any other, whatever its payload, and the rest must match bit for bit. A plain ==
// would call NaN unequal to itself and would take -0.0 for 0.0.
bool sameValue(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// Echoing is switched off again however the check ends.
class EchoOn {
public:
    EchoOn() { setAutomationEcho(true); }
    ~EchoOn() { setAutomationEcho(false); }
    EchoOn(const EchoOn&) = delete;
    EchoOn& operator=(const EchoOn&) = delete;
};

}  // namespace

std::vector<CheckDef> parameterValueChecks() {
    std::vector<CheckDef> checks;
    for (const TestValue& test : kTestValues) {
        checks.push_back({std::string("params: set to ") + test.name,
                          [&test](CheckContext& context) { checkValue(context, test); }});
    }
    return checks;
}

// A host may answer audioMasterAutomate by setting the parameter again: the
// plug-in must neither deadlock nor recurse without end, and the value must
// end as it would without the echo.
void checkAutomationEcho(CheckContext& context) {
    constexpr float kTarget = 0.25f;
    constexpr float kOther = 0.75f;
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    resetAutomationLog();
    for (int32_t i = 0; i < effect.numParams; ++i) {
        const std::string which = "parameter " + std::to_string(i);
        context.step("setParameter " + which + " without echo");
        effect.setParameter(&effect, i, kTarget);
        // The plug-in's own answer is the yardstick, not 0.25: one that rounds to steps may read
        // 0.3 both times and still pass.
        const float expected = effect.getParameter(&effect, i);
        // Moves the parameter away first; were it still at the target, a set lost during the echo
        // would read back as correct.
        effect.setParameter(&effect, i, kOther);
        context.step("setParameter " + which + ", echoed from audioMasterAutomate");
        float echoed;
        {
            // The scope takes in the read as well and ends before the comparison, so the next
            // parameter's plain set runs without echo.
            const EchoOn echo;
            effect.setParameter(&effect, i, kTarget);
            echoed = effect.getParameter(&effect, i);
        }
        if (!sameValue(echoed, expected)) {
            context.fail(which + " reads " + std::to_string(echoed) + " after the echoed set, " +
                         std::to_string(expected) + " without the echo");
        }
    }
    // Covers the sets without echo too, as the log was reset only once, before the loop.
    const AutomationLog log = automationLog();
    if (log.automations == 0) {
        context.remark("the plug-in sent no audioMasterAutomate");
    } else {
        context.remark(std::to_string(log.reentries) + " echoed, " + std::to_string(log.refused) +
                       " nested automations not echoed");
    }
}

}  // namespace vsthost
