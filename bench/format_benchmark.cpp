// Each format's module beside the VST 2.4 module and the plainest loop of the
// kernel's operations, at a host's small and large block sizes, with no
// events: what each format adds per call. Timed in alternating rounds (each
// contender in turn, the first changing each round) and reported as the
// medians of the per-round ratios, so both sides of a ratio meet the same
// load on a shared machine.
//
//   format_benchmark [ROUNDS]            the table
//   format_benchmark --calls NAME FRAMES COUNT
//                                        COUNT calls of one contender alone,
//                                        inside runCalls, for callgrind's
//                                        --toggle-collect=runCalls
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/format_modules.h"
#include "engine/parameter_ids.h"
#include "engine/stereo_kernel.h"
#ifdef WIDEON_BENCH_X86
#include "bench/plain_avx512_loop.h"
#endif

namespace {

constexpr int32_t kMaxFrames = 4096;
constexpr int32_t kFrameCounts[] = {32, 64, 512, 4096};

// Four channels in one aligned block, spaced so that no input load shares its
// address bits below 4 KiB with a recent output store (process_benchmark.cpp
// says why).
class Channels {
public:
    static constexpr size_t kStride = kMaxFrames + 800;
    Channels() : storage(new (std::align_val_t(64)) float[4 * kStride]) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (size_t i = 0; i < 4 * kStride; ++i) storage[i] = unit(rng);
        buffers = {{storage, storage + kStride}, {storage + 2 * kStride, storage + 3 * kStride}};
    }
    ~Channels() { operator delete[](storage, std::align_val_t(64)); }
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;
    StereoBuffers buffers;

private:
    float* storage;
};

struct Contender {
    std::string name;
    std::function<void(int32_t)> run;
};

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

std::vector<Contender> contenders(const Channels& c, std::vector<std::unique_ptr<FormatModule>>& modules) {
    std::vector<Contender> list;
    // The default values, as every module starts with them.
    static StereoParameters p;
    static WideonProgram record;
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(p, record, i, record.value(i));
    const StereoBuffers b = c.buffers;
    // The kernel called directly, on the path the modules take: what a call
    // costs with nothing around it.
    const KernelPath path = detectKernelPath();
    list.push_back({"kernel", [b, path](int32_t n) { processStereo(p, b.in, b.out, n, path); }});
#ifdef WIDEON_BENCH_X86
    if (path == KernelPath::Avx512) {
        // The coefficients as the block step forms them.
        const float k[] = {p.swapAmount, p.midGain * MidSideScale, p.sideGain * MidSideScale, p.rotCos * p.outGain,
                           p.rotSin * p.outGain};
        list.push_back({"plain", [k, b](int32_t n) {
                            plainAvx512Loop(k[0], k[1], k[2], k[3], k[4], b.in[0], b.in[1], b.out[0], b.out[1], n);
                        }});
    }
#endif
    for (const FormatEntry& entry : formatEntries()) {
        modules.push_back(entry.load(c.buffers, kMaxFrames));
        FormatModule* module = modules.back().get();
        list.push_back({entry.name, [module](int32_t n) { module->process(n); }});
    }
    return list;
}

// Kept out of line, so that callgrind can count what is inside it alone.
__attribute__((noinline)) void runCalls(const Contender& contender, int32_t frames, long count) {
    for (long i = 0; i < count; ++i) contender.run(frames);
}

double timeRound(const Contender& contender, int32_t frames, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) contender.run(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printTable(const std::vector<Contender>& list, int rounds) {
    auto index = [&](const char* name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const int vst2 = index("vst2"), plain = index("plain");
    std::printf("%d alternating rounds of about 64k frames each; medians of the rounds\n", rounds);
    std::printf("%6s %-6s %12s %12s %10s %10s\n", "frames", "", "ns a call", "ns a frame", "÷ vst2", "÷ plain");
    for (int32_t frames : kFrameCounts) {
        const int calls = std::max(1, 65536 / frames);
        std::vector<std::vector<double>> times(list.size());
        for (int round = 0; round < rounds; ++round)
            for (size_t j = 0; j < list.size(); ++j) {
                const size_t which = (round + j) % list.size();
                times[which].push_back(timeRound(list[which], frames, calls));
            }
        auto ratio = [&](size_t a, int b) {
            if (b < 0) return 0.0;
            std::vector<double> r;
            for (int round = 0; round < rounds; ++round) r.push_back(times[a][round] / times[b][round]);
            return median(r);
        };
        for (size_t i = 0; i < list.size(); ++i) {
            const double perCall = median(times[i]) / calls * 1e9;
            std::printf("%6d %-6s %12.2f %12.4f %9.3fx %9.3fx\n", frames, list[i].name.c_str(), perCall,
                        perCall / frames, ratio(i, vst2), ratio(i, plain));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Channels channels;
    std::vector<std::unique_ptr<FormatModule>> modules;
    std::vector<Contender> list;
    try {
        list = contenders(channels, modules);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "format_benchmark: %s\n", e.what());
        return 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "--calls") == 0) {
        for (const Contender& c : list)
            if (c.name == argv[2]) {
                runCalls(c, std::atoi(argv[3]), std::atol(argv[4]));
                return 0;
            }
        std::fprintf(stderr, "format_benchmark: no contender %s\n", argv[2]);
        return 1;
    }
    printTable(list, argc > 1 ? std::atoi(argv[1]) : 301);
    return 0;
}
