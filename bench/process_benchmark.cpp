// Cost per frame of processReplacing as a host calls it, against a plain copy
// of the same two channels into the same output buffers.
#include <benchmark/benchmark.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/internal/block_step.h"
#include "engine/parameter_ids.h"
#include "engine/stereo_kernel.h"
#include "tests/support/loaded_module.h"
#include "vst/plugin_abi.h"
#ifdef WIDEON_BENCH_X86
#include "bench/plain_avx512_loop.h"
#endif
#ifdef WIDEON_LV2_DSP_PATH
#include <lv2/core/lv2.h>
#endif

namespace {

// The longest block registered below; the channels are filled to this length, so no benchmark may
// ask for more frames.
constexpr int kMaxFrames = 4096;

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The module stays loaded for the whole run.
AEffect* loadPlugin() {
    // Static, so it is loaded once, whereas each call of loadPlugin makes a new effect from it.
    static const testsupport::LoadedModule module(WIDEON_PLUGIN_PATH);
    auto entry = module.symbol<AEffect* (*)(audioMasterCallback)>("VSTPluginMain");
    return entry ? entry(hostCallback) : nullptr;
}

// What the input holds, since the time an arithmetic instruction takes can depend on its operands,
// denormals above all.
enum class Signal {
    Audio,
    Silence,
    Denormal,
    FullScale
};

// Four channels in one 64-byte-aligned block, as hosts usually allocate
// them, spaced so that an input load never shares its address bits below
// 4 KiB with a recent output store: the processor would take the load for a
// read of that store and make it wait. Channels k and k + 1, 2, 3 lie 3200,
// 2304 and 1408 bytes apart modulo 4 KiB, so the last store that looks like
// a load's address was made hundreds of positions earlier.
struct Channels {
    // 4096 floats are 16384 bytes, a whole number of 4 KiB pages, so the extra 800 floats alone
    // make the 3200-byte offset.
    static constexpr size_t kStride = kMaxFrames + 800;
    static_assert(kStride * sizeof(float) % 4096 == 3200);

    // The generator's seed is fixed, so each run and each contender meets the same samples. Only
    // the first kMaxFrames floats of a channel are filled; the gaps between channels stay unset.
    explicit Channels(Signal signal) : storage(new (std::align_val_t(64)) float[4 * kStride]) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        float* inL = channel(0);
        float* inR = channel(1);
        for (int i = 0; i < kMaxFrames; ++i) {
            switch (signal) {
                case Signal::Audio: inL[i] = unit(rng), inR[i] = unit(rng); break;
                case Signal::Silence: inL[i] = inR[i] = 0.0f; break;
                // The smallest normal float is about 1.18e-38, so products of at most 1e-39 and
                // 1e-40 in size lie below it.
                case Signal::Denormal: inL[i] = unit(rng) * 1e-39f, inR[i] = unit(rng) * 1e-40f; break;
                // The sides are opposite in every frame (-1 and 1, then 1 and -1), so their sum is
                // zero and the whole signal is in their difference.
                case Signal::FullScale: inL[i] = i % 2 ? 1.0f : -1.0f, inR[i] = -inL[i]; break;
            }
        }
        in[0] = channel(0), in[1] = channel(1);
        out[0] = channel(2), out[1] = channel(3);
        // Writing the outputs here also brings their memory pages in before the timing, so a first
        // touch is not charged to whatever runs first.
        std::fill(out[0], out[0] + kMaxFrames, 0.0f);
        std::fill(out[1], out[1] + kMaxFrames, 0.0f);
    }
    // Memory from the aligned new has to go back through the delete that names the same alignment.
    ~Channels() { operator delete[](storage, std::align_val_t(64)); }
    // A copy would share the storage and free it a second time.
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    float* channel(size_t k) { return storage + k * kStride; }

    float* storage;
    float* in[2] = {};
    float* out[2] = {};
};

// Counts frames as items, so items_per_second is frames a second, the figure RatioReporter turns
// into nanoseconds per frame.
void setFrames(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * state.range(0)); }

// The baseline: the least work that moves two channels from the inputs to the outputs.
void Copy(benchmark::State& state) {
    Channels c(Signal::Audio);
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::memcpy(c.out[0], c.in[0], n * sizeof(float));
        std::memcpy(c.out[1], c.in[1], n * sizeof(float));
        // Makes the compiler assume the outputs are read, so that it cannot drop the copies.
        benchmark::ClobberMemory();
    }
    setFrames(state);
}

// Most hosts run plug-ins with denormals flushed (FTZ and DAZ set on the
// audio thread); the kernel leaves that mode as it finds it.
class FlushDenormals {
public:
    // 0x8000 is the flush-to-zero bit and 0x0040 the denormals-are-zero bit; the other bits of the
    // control register stay as they were.
    FlushDenormals() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040); }
    // The register belongs to the thread, so without this the mode would carry over into the
    // benchmarks that follow.
    ~FlushDenormals() { _mm_setcsr(saved); }

private:
    unsigned saved;
};

void PluginProcess(benchmark::State& state, Signal signal) {
    // One effect serves every signal and block size. Its parameters are set again on each entry,
    // before the timed loop.
    static AEffect* effect = loadPlugin();
    if (!effect) {
        state.SkipWithError("plug-in did not load");
        return;
    }
    effect->setParameter(effect, 0, 0.3f);
    effect->setParameter(effect, 3, 0.7f);
    Channels c(signal);
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        effect->processReplacing(effect, c.in, c.out, n);
        benchmark::ClobberMemory();
    }
    setFrames(state);
}

void PluginProcessFlushed(benchmark::State& state, Signal signal) {
    // Lives until PluginProcess has returned, by its early exit too.
    FlushDenormals flushed;
    PluginProcess(state, signal);
}

// Calls the kernel without a plug-in around it, on a path the caller names instead of the one
// detection would choose.
void EngineProcess(benchmark::State& state, KernelPath path) {
    // Running a path the processor lacks would end the whole program with an illegal instruction,
    // so it is skipped with a message.
    const std::vector<KernelPath> runnable = runnableKernelPaths();
    if (std::find(runnable.begin(), runnable.end(), path) == runnable.end()) {
        state.SkipWithError("this processor does not run that path");
        return;
    }
    StereoParameters p;
    // In the order of the parameter indices; the assertion below stops the build if a parameter is
    // added without a value here.
    const float values[] = {0.3f, 0.5f, 0.5f, 0.7f, 1.0f / 3.0f, 0.5f};
    static_assert(std::size(values) == kNumParams);
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(p, i, values[i]);
    Channels c(Signal::Audio);
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        processStereo(p, c.in, c.out, n, path);
        benchmark::ClobberMemory();
    }
    setFrames(state);
}

#ifdef WIDEON_LV2_DSP_PATH
// The LV2 plug-in's run() as a host calls it: ports applied where their bits
// changed, then the same kernel.
void Lv2Run(benchmark::State& state) {
    static const testsupport::LoadedModule module(WIDEON_LV2_DSP_PATH);
    auto entry = module.symbol<const LV2_Descriptor* (*)(uint32_t)>("lv2_descriptor");
    const LV2_Descriptor* descriptor = entry ? entry(0) : nullptr;
    const LV2_Feature* none[] = {nullptr};
    LV2_Handle instance = descriptor ? descriptor->instantiate(descriptor, 48000.0, "", none) : nullptr;
    if (!instance) {
        state.SkipWithError("LV2 plug-in did not load");
        return;
    }
    // The ports point straight at these locals, so the instance has to be cleaned up before the
    // function returns.
    float controls[] = {0.3f, 0.5f, 0.5f, 0.7f, 1.0f / 3.0f, 0.5f};
    for (uint32_t i = 0; i < std::size(controls); ++i) descriptor->connect_port(instance, i, &controls[i]);
    Channels c(Signal::Audio);
    // The audio ports come after the six controls: 6 and 7 in, 8 and 9 out.
    for (uint32_t k = 0; k < 2; ++k) {
        descriptor->connect_port(instance, 6 + k, c.in[k]);
        descriptor->connect_port(instance, 8 + k, c.out[k]);
    }
    descriptor->activate(instance);
    const auto n = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        descriptor->run(instance, n);
        benchmark::ClobberMemory();
    }
    setFrames(state);
    // LV2 wants an active instance deactivated before its cleanup. The module itself stays loaded
    // for the next block size.
    descriptor->deactivate(instance);
    descriptor->cleanup(instance);
}
#endif

// Keeps each benchmark's time per frame, then prints how processing compares with the copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The base class prints its usual table first; this adds only the bookkeeping for Finalize.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the medians stand for their runs.
        for (const Run& run : runs) {
            // Means and deviations are passed over. A median carries the same run_name as its
            // single runs, so its figure replaces theirs in the map.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto rate = run.counters.find("items_per_second");
            // A skipped benchmark has no rate and leaves no entry. Otherwise 2e9 frames a second,
            // for example, become 0.5 ns a frame.
            if (rate != run.counters.end() && rate->second.value > 0)
                perFrameNs[run.run_name.str()] = 1e9 / rate->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nns per frame, and the ratio to the two-channel copy:\n");
        for (int frames : {64, 512, 4096}) {
            // The library appends the argument to the name, so the keys read "Copy/64" or
            // "PluginProcess/audio/64".
            const std::string suffix = "/" + std::to_string(frames);
            const double copy = perFrameNs["Copy" + suffix];
            std::printf("%5d frames: copy %.3f", frames, copy);
            for (const char* name :
                 {"PluginProcess/audio", "PluginProcess/silence", "PluginProcess/denormal", "PluginProcess/fullscale",
                  "PluginProcessFlushed/denormal_ftz", "EngineProcess/scalar", "Lv2Run"}) {
                // Looking up a name that did not run adds an entry of 0, which the test below
                // leaves out of the line.
                const double t = perFrameNs[std::string(name) + suffix];
                if (copy > 0 && t > 0) std::printf(", %s %.3f (%.2fx)", name, t, t / copy);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> perFrameNs;
};

// The machine's load drifts over a run, so the copy and the processing are
// also timed in alternation, in short rounds of about 64k frames each, and
// the median of the per-round ratios printed: both sides of a ratio then
// meet the same load.
template <class Work>
double timeRound(int repetitions, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repetitions; ++r) {
        work();
        benchmark::ClobberMemory();
    }
    // The steady clock is read once on each side of the round, so its own cost is spread over all
    // the repetitions.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One contender of the alternating rounds.
struct Contender {
    std::string name;
    // Every contender, the copy included, is reached through the same kind of wrapper, so that
    // overhead lies on both sides of a ratio.
    std::function<void(int32_t)> run;
};

// Takes a copy because nth_element reorders it. Of 301 values it returns the one at index 150;
// with an even count it would be the upper of the middle two. The list must not be empty.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Builds the contenders this processor can run, names the pairs worth comparing, then times all
// contenders in turn at each block size. They share one set of channels, so buffer placement does
// not differ between them.
void printAlternatingRatios() {
    AEffect* effect = loadPlugin();
    if (!effect) return;
    effect->setParameter(effect, 0, 0.3f);
    effect->setParameter(effect, 3, 0.7f);
    Channels c(Signal::Audio);
    // The engine's own runs take the values the module has.
    StereoParameters p;
    // Read back from the module, so the kernel called directly and processReplacing work with the
    // same settings.
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(p, i, effect->getParameter(effect, i));
    // Formed once, for the plain loop alone; the three-stage contender forms its own in each call,
    // as its comment says.
    const BlockCoefficients k{p.swapAmount, p.midGain * MidSideScale, p.sideGain * MidSideScale, p.rotCos * p.outGain,
                              p.rotSin * p.outGain};
    const std::vector<KernelPath> paths = runnableKernelPaths();
    auto runs = [&](KernelPath path) { return std::find(paths.begin(), paths.end(), path) != paths.end(); };

    // The copy has to stay first: the pairs below start after it, and the printed time per frame
    // reads times[0].
    std::vector<Contender> contenders = {
        {"copy",
         [&](int32_t n) {
             std::memcpy(c.out[0], c.in[0], n * sizeof(float));
             std::memcpy(c.out[1], c.in[1], n * sizeof(float));
         }},
        {"processReplacing", [&](int32_t n) { effect->processReplacing(effect, c.in, c.out, n); }},
    };
    // The path is captured by value, since the loop variable is gone when the contender runs. The
    // name it gets here is the one the pairs below are matched against.
    for (KernelPath path : paths)
        contenders.push_back({kernelPathName(path), [&, path](int32_t n) { processStereo(p, c.in, c.out, n, path); }});
#ifdef WIDEON_BENCH_X86
    if (runs(KernelPath::Avx)) {
        // As processStereo runs a path: coefficients formed in the call, the
        // block step reached through a pointer.
        static BlockSteps volatile threeStage = blockStepsAvxThreeStage;
        // Reading the volatile pointer on each call keeps the compiler from calling the function
        // directly or inlining it. The last argument counts blocks of eight frames: 64 frames are
        // 8 blocks.
        contenders.push_back({"avx three-stage", [&](int32_t n) {
                                  const BlockCoefficients kc{p.swapAmount, p.midGain * MidSideScale,
                                                             p.sideGain * MidSideScale, p.rotCos * p.outGain,
                                                             p.rotSin * p.outGain};
                                  threeStage(kc, c.in[0], c.in[1], c.out[0], c.out[1], n / 8);
                              }});
    }
    if (runs(KernelPath::Avx512)) {
        // The loop needs a multiple of 16 frames, which 64, 512 and 4096 all are.
        contenders.push_back({"plain avx512", [&](int32_t n) {
                                  plainAvx512Loop(k.swapAmount, k.midK, k.sideK, k.cosG, k.sinG, c.in[0], c.in[1],
                                                  c.out[0], c.out[1], n);
                              }});
    }
#endif
    // The ratios printed: numerator, denominator.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 1; i < contenders.size(); ++i) pairs.push_back({contenders[i].name, "copy"});
    const char* against[][2] = {{"processReplacing", "plain avx512"},
                                {"avx512", "plain avx512"},
                                {"avx512", "avx"},
                                {"avx", "avx three-stage"},
                                {"avx", "scalar"},
                                {"neon", "scalar"},
                                {"avx512", "scalar"}};
    // Gives -1 for a name that is not among the contenders, as for a path this processor does not
    // run.
    auto index = [&](const std::string& name) {
        for (size_t i = 0; i < contenders.size(); ++i)
            if (contenders[i].name == name) return static_cast<int>(i);
        return -1;
    };
    // Only pairs with both sides present are kept, so the lookups in the printing loop cannot give
    // -1.
    for (auto& a : against)
        if (index(a[0]) >= 0 && index(a[1]) >= 0) pairs.push_back({a[0], a[1]});

    // Odd, so the median is the middle round's own ratio.
    constexpr int kRounds = 301;
    std::printf(
        "\nalternating rounds (%d, each contender in turn, the first changing each round), "
        "median of the per-round ratios; processReplacing takes %s:\n",
        kRounds, kernelPathName(detectKernelPath()));
    for (int frames : {64, 512, 4096}) {
        // Each round covers 65536 frames whatever the block size: 1024 calls of 64, 128 of 512 or
        // 16 of 4096.
        const int repetitions = 65536 / frames;
        std::vector<std::vector<double>> times(contenders.size());
        for (int round = 0; round < kRounds; ++round) {
            for (size_t j = 0; j < contenders.size(); ++j) {
                // With four contenders, round 0 runs 0, 1, 2, 3 and round 1 runs 1, 2, 3, 0, so
                // none keeps the place after the same pause. Times are filed by contender, not by
                // turn, so equal indices still mean the same round.
                const size_t which = (round + j) % contenders.size();
                times[which].push_back(timeRound(repetitions, [&] { contenders[which].run(frames); }));
            }
        }
        std::printf("%5d frames: copy %.3f ns a frame\n", frames, median(times[0]) * 1e9 / (repetitions * frames));
        for (const auto& [num, den] : pairs) {
            const int a = index(num), b = index(den);
            std::vector<double> ratios;
            // Divided round by round before the median is taken; a ratio of two medians could pair
            // a quiet moment with a busy one.
            for (int round = 0; round < kRounds; ++round) ratios.push_back(times[a][round] / times[b][round]);
            std::printf("      %-16s / %-16s %.3fx\n", num.c_str(), den.c_str(), median(ratios));
        }
    }
}

}  // namespace

BENCHMARK(Copy)->Arg(64)->Arg(512)->Arg(4096);
// The second argument becomes part of the name, and RatioReporter looks for exactly these names,
// so a change here has to be made there too.
BENCHMARK_CAPTURE(PluginProcess, audio, Signal::Audio)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(PluginProcess, silence, Signal::Silence)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(PluginProcess, denormal, Signal::Denormal)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(PluginProcess, fullscale, Signal::FullScale)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(PluginProcessFlushed, denormal_ftz, Signal::Denormal)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(EngineProcess, avx512, KernelPath::Avx512)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(EngineProcess, avx, KernelPath::Avx)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(EngineProcess, scalar, KernelPath::Scalar)->Arg(64)->Arg(512)->Arg(4096);
#ifdef WIDEON_LV2_DSP_PATH
BENCHMARK(Lv2Run)->Arg(64)->Arg(512)->Arg(4096);
#endif

// The alternating rounds come after the registered benchmarks and take no notice of the command
// line, so a filter shortens only the first part.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printAlternatingRatios();
    benchmark::Shutdown();
    return 0;
}
