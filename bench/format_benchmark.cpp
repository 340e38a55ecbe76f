// Each format's module beside the VST 2.4 module and the plainest loop of the
// kernel's operations, at a host's small and large block sizes, with no
// events: what each format adds per call. Every contender runs on the same
// four channels. Timed in alternating rounds (each contender in turn, the
// first changing each round) and reported as the medians of the per-round
// ratios with their middle half (quartiles), so both sides of a ratio meet
// the same load on a shared machine.
//
//   format_benchmark [ROUNDS]            the table
//   format_benchmark --layouts [ROUNDS]  the ratios to VST 2.4 again with the
//                                        channels moved by each of
//                                        kLayoutShifts floats, and their
//                                        median and range over the layouts:
//                                        what the buffers' placement moves
//   format_benchmark --calls NAME FRAMES COUNT
//                                        COUNT calls of one contender alone,
//                                        inside runCalls, for callgrind's
//                                        --toggle-collect=runCalls
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

// Floats by which the four channels move between layouts: a host's buffers
// lie wherever its allocator put them, and a ratio measured at one layout
// alone says as much about that layout as about the module.
constexpr size_t kLayoutShifts[] = {0, 16, 32, 96, 256, 400, 768};

// Four channels in one aligned block, spaced so that no input load shares its
// address bits below 4 KiB with a recent output store (process_benchmark.cpp
// says why); `shift` moves every channel by that many floats.
class Channels {
public:
    // A whole 4 KiB more than the largest shift keeps the spacing's low bits.
    static constexpr size_t kStride = kMaxFrames + 800 + 1024;
    static_assert(kStride * sizeof(float) % 4096 == 3200 && kLayoutShifts[std::size(kLayoutShifts) - 1] < 1024);
    explicit Channels(size_t shift = 0) : storage(new (std::align_val_t(64)) float[4 * kStride]) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (size_t i = 0; i < 4 * kStride; ++i) storage[i] = unit(rng);
        float* at = storage + shift;
        buffers = {{at, at + kStride}, {at + 2 * kStride, at + 3 * kStride}};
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

int callsARound(int32_t frames) { return std::max(1, 65536 / frames); }

// Each contender's time for each round, the contenders in turn and the first
// changing each round.
std::vector<std::vector<double>> timeRounds(const std::vector<Contender>& list, int32_t frames, int rounds) {
    const int calls = callsARound(frames);
    std::vector<std::vector<double>> times(list.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t j = 0; j < list.size(); ++j) {
            const size_t which = (round + j) % list.size();
            times[which].push_back(timeRound(list[which], frames, calls));
        }
    return times;
}

struct Spread {
    double low, median, high;  // the first quartile, the median, the third
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 4], v[v.size() / 2], v[v.size() * 3 / 4]};
}

// The per-round ratios of contender a's times to contender b's.
Spread ratio(const std::vector<std::vector<double>>& times, size_t a, size_t b) {
    std::vector<double> r;
    for (size_t round = 0; round < times[a].size(); ++round) r.push_back(times[a][round] / times[b][round]);
    return spread(r);
}

int indexOf(const std::vector<Contender>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void printTable(const std::vector<Contender>& list, int rounds) {
    const int vst2 = indexOf(list, "vst2"), plain = indexOf(list, "plain");
    std::printf("%d alternating rounds of about 64k frames each; medians of the rounds, [quartiles]\n", rounds);
    std::printf("%6s %-6s %10s %10s %22s %10s\n", "frames", "", "ns a call", "ns a frame", "÷ vst2", "÷ plain");
    for (int32_t frames : kFrameCounts) {
        const auto times = timeRounds(list, frames, rounds);
        for (size_t i = 0; i < list.size(); ++i) {
            const double perCall = median(times[i]) / callsARound(frames) * 1e9;
            const Spread v = vst2 >= 0 ? ratio(times, i, vst2) : Spread{};
            const double p = plain >= 0 ? ratio(times, i, plain).median : 0.0;
            std::printf("%6d %-6s %10.2f %10.4f %8.3fx [%.3f %.3f] %9.3fx\n", frames, list[i].name.c_str(), perCall,
                        perCall / frames, v.median, v.low, v.high, p);
        }
    }
}

// Every contender made again on channels at each shift; per frame count and
// contender, the median ratio to VST 2.4 at each layout, then the median and
// the range of those over the layouts.
int printLayouts(int rounds) {
    std::vector<std::unique_ptr<Channels>> channels;
    std::vector<std::unique_ptr<FormatModule>> modules;
    std::vector<std::vector<Contender>> lists;
    for (size_t shift : kLayoutShifts) {
        channels.push_back(std::make_unique<Channels>(shift));
        lists.push_back(contenders(*channels.back(), modules));
    }
    const std::vector<Contender>& first = lists.front();
    const int vst2 = indexOf(first, "vst2");
    if (vst2 < 0) return 1;
    std::printf("%zu layouts (channels moved by", std::size(kLayoutShifts));
    for (size_t shift : kLayoutShifts) std::printf(" %zu", shift);
    std::printf(" floats), %d rounds each; ÷ vst2: median over the layouts [lowest highest]\n", rounds);
    for (int32_t frames : kFrameCounts) {
        std::vector<std::vector<double>> byLayout(first.size());
        for (const std::vector<Contender>& list : lists) {
            const auto times = timeRounds(list, frames, rounds);
            for (size_t i = 0; i < list.size(); ++i) byLayout[i].push_back(ratio(times, i, vst2).median);
        }
        for (size_t i = 0; i < first.size(); ++i) {
            const auto [lowest, highest] = std::minmax_element(byLayout[i].begin(), byLayout[i].end());
            std::printf("%6d %-6s %8.3fx [%.3f %.3f]\n", frames, first[i].name.c_str(), median(byLayout[i]), *lowest,
                        *highest);
        }
    }
    return 0;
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
    if (argc >= 2 && std::strcmp(argv[1], "--layouts") == 0) {
        try {
            return printLayouts(argc > 2 ? std::atoi(argv[2]) : 101);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "format_benchmark: %s\n", e.what());
            return 1;
        }
    }
    printTable(list, argc > 1 ? std::atoi(argv[1]) : 301);
    return 0;
}
