// Which kernel path a processor takes, and forcing one by the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/internal/processor_check.h"
#include "engine/stereo_kernel.h"

namespace {

// Intel's family 6 parts with AVX-512 whose clock drops under 512-bit work.
struct SlowedModel {
    uint32_t model;
    const char* name;
};
constexpr SlowedModel kSlowedIntel[] = {
    {0x55, "Skylake-SP/X, Cascade Lake, Cooper Lake"},
    {0x57, "Knights Landing"},
    {0x85, "Knights Mill"},
    {0x66, "Cannon Lake"},
    {0x6A, "Ice Lake server (SP)"},
    {0x6C, "Ice Lake server (D)"},
    {0x7D, "Ice Lake client"},
    {0x7E, "Ice Lake client (mobile)"},
    {0x8C, "Tiger Lake (mobile)"},
    {0x8D, "Tiger Lake (H)"},
    {0xA7, "Rocket Lake"},
};

bool isSlowed(uint32_t model) {
    return std::any_of(std::begin(kSlowedIntel), std::end(kSlowedIntel),
                       [&](const SlowedModel& s) { return s.model == model; });
}

// Every slowed model takes the 256-bit path, each one named; the models next
// to each (not slowed themselves) keep the 512-bit one, so neither a model
// left out nor a range where a list belongs passes.
TEST(KernelPath, EverySlowedIntelModelAndItsNeighbours) {
    for (const SlowedModel& s : kSlowedIntel) {
        EXPECT_FALSE(avx512KeepsClock(ProcessorVendor::Intel, 6, s.model)) << std::hex << s.model << " " << s.name;
        // The same model number in another family is another part.
        EXPECT_TRUE(avx512KeepsClock(ProcessorVendor::Intel, 0x13, s.model)) << std::hex << s.model;
        EXPECT_FALSE(avx512KeepsClock(ProcessorVendor::Other, 6, s.model)) << std::hex << s.model;
        for (const uint32_t neighbour : {s.model - 1, s.model + 1}) {
            if (isSlowed(neighbour)) continue;
            EXPECT_TRUE(avx512KeepsClock(ProcessorVendor::Intel, 6, neighbour))
                << std::hex << neighbour << ", next to " << s.name;
        }
    }
}

TEST(KernelPath, Avx512OnlyWhereItKeepsTheClock) {
    struct ClockCase {
        ProcessorVendor vendor;
        uint32_t family, model;
        bool keeps;
    };
    const ClockCase cases[] = {
        {ProcessorVendor::Amd, 0x19, 0x61, true},    // Zen 4
        {ProcessorVendor::Amd, 0x1A, 0x02, true},    // Zen 5
        {ProcessorVendor::Amd, 6, 0x55, true},       // AMD never drops its clock
        {ProcessorVendor::Intel, 6, 0x8F, true},     // Sapphire Rapids
        {ProcessorVendor::Intel, 6, 0xCF, true},     // Emerald Rapids
        {ProcessorVendor::Intel, 6, 0xAD, true},     // Granite Rapids
        {ProcessorVendor::Intel, 0x13, 0x01, true},  // a later family
        {ProcessorVendor::Other, 6, 0x8F, false},
    };
    for (const ClockCase& c : cases)
        EXPECT_EQ(avx512KeepsClock(c.vendor, c.family, c.model), c.keeps) << std::hex << c.family << " " << c.model;
}

TEST(KernelPath, ChoiceByFeaturesAndByName) {
    ProcessorFeatures zen4;
    zen4.avx = zen4.avx512 = true, zen4.vendor = ProcessorVendor::Amd, zen4.family = 0x19, zen4.model = 0x61;
    // Copying zen4 keeps both feature flags set, so only the vendor, family and model can account
    // for the different unforced choice below.
    ProcessorFeatures skylakeX = zen4;
    skylakeX.vendor = ProcessorVendor::Intel, skylakeX.family = 6, skylakeX.model = 0x55;
    ProcessorFeatures haswell;
    haswell.avx = true, haswell.vendor = ProcessorVendor::Intel, haswell.family = 6, haswell.model = 0x3C;
    ProcessorFeatures arm;
    arm.neon = true;
    const ProcessorFeatures old;
    struct ChoiceCase {
        const char* processor;
        ProcessorFeatures f;
        const char* forced;
        KernelPath expected;
    };
    // With no name given, skylake-x gets Avx although its avx512 flag is set, because its model
    // fails the clock rule. Forcing "avx512" overrides that rule but not the features: haswell
    // lacks the flag and stays on Avx. A name that can't be used falls back to the automatic
    // choice rather than to Scalar, so zen4 forced to "neon" still gives Avx512.
    const ChoiceCase cases[] = {
        {"zen4", zen4, nullptr, KernelPath::Avx512},
        {"zen4", zen4, "avx", KernelPath::Avx},
        {"zen4", zen4, "scalar", KernelPath::Scalar},
        {"zen4", zen4, "neon", KernelPath::Avx512},  // not runnable here: ignored
        {"zen4", zen4, "AVX", KernelPath::Avx512},   // names are lower case
        {"zen4", zen4, "", KernelPath::Avx512},
        {"skylake-x", skylakeX, nullptr, KernelPath::Avx},
        {"skylake-x", skylakeX, "avx512", KernelPath::Avx512},
        {"haswell", haswell, nullptr, KernelPath::Avx},
        {"haswell", haswell, "avx512", KernelPath::Avx},
        {"arm", arm, nullptr, KernelPath::Neon},
        {"arm", arm, "scalar", KernelPath::Scalar},
        {"no vectors", old, nullptr, KernelPath::Scalar},
        {"no vectors", old, "avx", KernelPath::Scalar},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(chooseKernelPath(c.f, c.forced), c.expected)
            << c.processor << " forced " << (c.forced ? c.forced : "(none)");
    }
}

// The process's own choice follows WIDEON_KERNEL where this processor runs
// the named path; ctest runs this once for each path's name.
TEST(KernelPath, EnvironmentForcesARunnablePath) {
    const char* forced = std::getenv("WIDEON_KERNEL");
    // Leaving here also keeps a null pointer out of the strcmp below.
    if (!forced) GTEST_SKIP() << "WIDEON_KERNEL is not set";
    const std::vector<KernelPath> runnable = runnableKernelPaths();
    const auto named = std::find_if(runnable.begin(), runnable.end(),
                                    [&](KernelPath p) { return std::strcmp(kernelPathName(p), forced) == 0; });
    // A name that is unknown or not runnable is ignored by the choice, so the comparison below
    // would fail without showing any fault in the forcing.
    if (named == runnable.end()) GTEST_SKIP() << forced << " does not run here";
    EXPECT_STREQ(kernelPathName(detectKernelPath()), forced);
}

TEST(KernelPath, ScalarRunsEverywhereAndNamesAreDistinct) {
    const std::vector<KernelPath> runnable = runnableKernelPaths();
    // A count of exactly one checks both that Scalar is offered and that it isn't listed twice.
    EXPECT_EQ(std::count(runnable.begin(), runnable.end(), KernelPath::Scalar), 1);
    EXPECT_NE(std::find(runnable.begin(), runnable.end(), detectKernelPath()), runnable.end());
    // All 16 ordered pairs are compared, equal ones included. Forcing finds a path by its name, so
    // two paths sharing one would make the request ambiguous.
    for (KernelPath a : {KernelPath::Avx512, KernelPath::Avx, KernelPath::Neon, KernelPath::Scalar})
        for (KernelPath b : {KernelPath::Avx512, KernelPath::Avx, KernelPath::Neon, KernelPath::Scalar})
            EXPECT_EQ(std::strcmp(kernelPathName(a), kernelPathName(b)) == 0, a == b);
}

}  // namespace
