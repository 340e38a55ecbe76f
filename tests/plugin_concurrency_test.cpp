// Host threads change parameters and programs while the audio thread
// processes. Run under ThreadSanitizer in the sanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "tests/plugin_host.h"

namespace {

// Two setter threads write random parameters, one of them also selecting programs, while a third
// thread processes the same 133-sample block over and over. The main thread joins the setters
// before it stops the audio thread, so processing runs until the last write is done. Only then
// does it check the output flag and the final parameter values.
TEST(PluginConcurrency, SettersOnTwoThreadsWhileProcessing) {
    TestHost host;
    AEffect* e = host.create();
    std::atomic<bool> stop{false};
    auto setter = [&](unsigned seed, bool selectPrograms) {
        // Each thread owns its generator, which is not safe to share, and a fixed seed repeats its
        // sequence.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        std::uniform_int_distribution<int> index(0, 5);
        for (int i = 0; i < 20000; ++i) {
            e->setParameter(e, index(rng), value(rng));
            // Every hundredth step selects the next of programs 0 to 3: step 500 gives 5 % 4 = 1.
            if (selectPrograms && i % 100 == 0) TestHost::dispatch(e, effSetProgram, 0, i / 100 % 4);
        }
    };
    // Needs no atomic: only the audio thread touches it until join, which makes its last write
    // visible here.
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

}  // namespace
