// Host threads change parameters and programs while the audio thread
// processes. Run under ThreadSanitizer in the sanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/plugin_host.h"

namespace {

TEST(PluginConcurrency, SettersOnTwoThreadsWhileProcessing) {
    TestHost host;
    AEffect* e = host.create();
    std::atomic<bool> stop{false};
    auto setter = [&](unsigned seed, bool selectPrograms) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        std::uniform_int_distribution<int> index(0, 5);
        for (int i = 0; i < 20000; ++i) {
            e->setParameter(e, index(rng), value(rng));
            if (selectPrograms && i % 100 == 0) TestHost::dispatch(e, effSetProgram, 0, i / 100 % 4);
        }
    };
    bool allFinite = true;
    std::thread audio([&] {
        std::vector<float> inL(133), inR(133), outL(133), outR(133);
        for (size_t i = 0; i < inL.size(); ++i) inL[i] = std::sin(0.1f * i), inR[i] = std::cos(0.07f * i);
        float* in[] = {inL.data(), inR.data()};
        float* out[] = {outL.data(), outR.data()};
        while (!stop.load()) {
            e->processReplacing(e, in, out, 133);
            for (size_t i = 0; i < outL.size(); ++i)
                allFinite = allFinite && std::isfinite(outL[i]) && std::isfinite(outR[i]);
        }
    });
    std::thread first(setter, 1u, false), second(setter, 2u, true);
    first.join();
    second.join();
    stop = true;
    audio.join();
    EXPECT_TRUE(allFinite);
    for (int i = 0; i < 6; ++i) {
        const float v = e->getParameter(e, i);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << i;
    }
}

// One thread renames the current program back and forth while another reads
// its name both ways, until the reader has seen the name change many times:
// every read is one whole name that somebody set.
TEST(PluginConcurrency, NamesReadDuringRenamesAreWhole) {
    TestHost host;
    AEffect* e = host.create();
    char longName[] = "AAAAAAAAAAAAAAAAAAAAAAA";  // 23 characters, the most a name holds
    char shortName[] = "bb";
    const std::set<std::string> setNames{"Init", longName, shortName};
    std::atomic<bool> seenEnough{false};
    int reads = 0, changes = 0, torn = 0;
    std::string example;
    std::thread reader([&] {
        std::string previous = "Init";
        while (changes < 2000) {
            for (const std::string& read :
                 {TestHost::text(e, effGetProgramName), TestHost::text(e, effGetProgramNameIndexed, 0)}) {
                ++reads;
                if (setNames.count(read) == 0 && ++torn == 1) example = read;
                if (read != previous) ++changes;
                previous = read;
            }
        }
        seenEnough = true;
    });
    while (!seenEnough.load(std::memory_order_relaxed)) {
        TestHost::dispatch(e, effSetProgramName, 0, 0, longName);
        TestHost::dispatch(e, effSetProgramName, 0, 0, shortName);
    }
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads, for example \"" << example << "\"";
}

}  // namespace
