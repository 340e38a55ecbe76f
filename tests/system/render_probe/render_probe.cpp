// Renders one generated stereo signal through a plug-in module and writes the
// rotation coefficients of a pan x field grid, so that the Linux module and the
// Windows DLL can be compared bit for bit:
//   render_probe write MODULE DIR     writes DIR/render.bin and DIR/grid.bin
//   render_probe compare MODULE DIR   renders and computes the same here and
//                                     compares with what another build wrote
// The last line says "render_probe: PASSED ..." or "render_probe: FAILED ...".
// The grid may differ between platforms (their sine and cosine may differ in
// the last bit); the compare counts the pairs that differ, and requires one
// unit in the last place at most and equal pairs for every rendered setting.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/stereo_parameters.h"
#include "tests/support/float_bits.h"
#include "tests/support/loaded_module.h"
#include "vst/plugin_abi.h"

namespace {

constexpr int32_t kGridSteps = 351;  // the pan and field sliders' pixel positions
constexpr int32_t kFrames = 4099;
// Block sizes a host might use, the vector step's tail included.
constexpr int32_t kBlocks[] = {1, 7, 8, 64, 333, 1024, 2048};

struct Setting {
    int32_t program;  // factory program to select, or -1 for the values below
    float values[6];  // kSwap .. kOutLevel
};

float gridValue(int32_t step) { return static_cast<float>(step) / static_cast<float>(kGridSteps - 1); }

// The four programs, then off-centre pans and fields whose rotation pairs are
// the same on Linux and Windows (compare checks that they are).
const Setting kSettings[] = {
    {0, {}},
    {1, {}},
    {2, {}},
    {3, {}},
    {-1, {0.25f, 0.8f, 0.3f, gridValue(100), gridValue(200), 0.6f}},
    {-1, {0.0f, 0.5f, 1.0f, gridValue(300), gridValue(50), 0.5f}},
    {-1, {0.7f, 0.2f, 0.9f, gridValue(20), gridValue(350), 0.9f}},
    {-1, {1.0f, 1.0f, 0.0f, gridValue(250), gridValue(0), 0.25f}},
};

// A signal both platforms make alike: integers scaled by powers of two.
std::vector<float> signal(uint32_t seed) {
    std::vector<float> s(kFrames);
    uint32_t x = seed;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(static_cast<int32_t>(x) >> 8) * 0x1p-23f;
    }
    return s;
}

struct Rotation {
    float rotCos, rotSin;
};

Rotation rotationAt(float pan, float panField) {
    StereoParameters p;
    applyParameter(p, kPanField, panField);
    applyParameter(p, kPan, pan);
    return {p.rotCos, p.rotSin};
}

std::vector<uint32_t> grid() {
    std::vector<uint32_t> bits;
    for (int32_t i = 0; i < kGridSteps; ++i)
        for (int32_t j = 0; j < kGridSteps; ++j) {
            const Rotation r = rotationAt(gridValue(i), gridValue(j));
            bits.push_back(bitsOf(r.rotCos));
            bits.push_back(bitsOf(r.rotSin));
        }
    return bits;
}

intptr_t VST_CALLBACK hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Module {
public:
    explicit Module(const char* path) : loaded(path), entry(loaded.symbol<Entry>("VSTPluginMain")) {}
    AEffect* create() const { return entry ? entry(&hostCallback) : nullptr; }

private:
    using Entry = AEffect* (*)(audioMasterCallback);
    testsupport::LoadedModule loaded;
    Entry entry;
};

// Every setting's left and right output, one after the other; empty if the
// module could not be used.
std::vector<uint32_t> render(const Module& module) {
    const std::vector<float> left = signal(1), right = signal(2);
    std::vector<uint32_t> bits;
    for (const Setting& s : kSettings) {
        AEffect* e = module.create();
        if (!e) return {};
        if (s.program >= 0) {
            e->dispatcher(e, effSetProgram, 0, s.program, nullptr, 0.0f);
        } else {
            for (int32_t i = 0; i < kNumParams; ++i) e->setParameter(e, i, s.values[i]);
        }
        e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
        std::vector<float> inL = left, inR = right, outL(kFrames), outR(kFrames);
        int32_t done = 0;
        for (size_t b = 0; done < kFrames; ++b) {
            const int32_t n = std::min<int32_t>(kBlocks[b % std::size(kBlocks)], kFrames - done);
            float* in[2] = {inL.data() + done, inR.data() + done};
            float* out[2] = {outL.data() + done, outR.data() + done};
            e->processReplacing(e, in, out, n);
            done += n;
        }
        e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
        for (float v : outL) bits.push_back(bitsOf(v));
        for (float v : outR) bits.push_back(bitsOf(v));
    }
    return bits;
}

bool writeFile(const std::string& path, const std::vector<uint32_t>& bits) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size() * 4));
    return static_cast<bool>(out);
}

std::vector<uint32_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> bits(bytes.size() / 4);
    std::memcpy(bits.data(), bytes.data(), bits.size() * 4);
    return bits;
}

int failed(const std::string& why) {
    std::printf("render_probe: FAILED %s\n", why.c_str());
    return 1;
}

int write(const Module& module, const std::string& dir) {
    const std::vector<uint32_t> rendered = render(module);
    if (rendered.empty()) return failed("the module gave no instance");
    if (!writeFile(dir + "/render.bin", rendered) || !writeFile(dir + "/grid.bin", grid()))
        return failed("cannot write into " + dir);
    std::printf("render_probe: PASSED wrote %zu settings and %d grid pairs\n", std::size(kSettings),
                kGridSteps * kGridSteps);
    return 0;
}

int compare(const Module& module, const std::string& dir) {
    const std::vector<uint32_t> otherGrid = readFile(dir + "/grid.bin");
    const std::vector<uint32_t> ownGrid = grid();
    if (otherGrid.size() != ownGrid.size()) return failed("no grid of the other build in " + dir);
    int32_t differing = 0;
    for (size_t k = 0; k < ownGrid.size(); k += 2) {
        const bool same = ownGrid[k] == otherGrid[k] && ownGrid[k + 1] == otherGrid[k + 1];
        if (same) continue;
        ++differing;
        for (size_t m : {k, k + 1}) {
            const int64_t ulps = static_cast<int64_t>(ownGrid[m]) - static_cast<int64_t>(otherGrid[m]);
            if (ulps > 1 || ulps < -1)
                return failed("grid pair " + std::to_string(k / 2) + " differs by more than one unit");
        }
    }
    for (const Setting& s : kSettings) {
        if (s.program >= 0) continue;
        const Rotation r = rotationAt(s.values[kPan], s.values[kPanField]);
        const auto at = [&](float v) { return static_cast<size_t>(v * (kGridSteps - 1) + 0.5f); };
        const size_t k = 2 * (at(s.values[kPan]) * kGridSteps + at(s.values[kPanField]));
        if (otherGrid[k] != bitsOf(r.rotCos) || otherGrid[k + 1] != bitsOf(r.rotSin))
            return failed("a rendered setting's rotation pair differs between the builds");
    }

    const std::vector<uint32_t> otherRender = readFile(dir + "/render.bin");
    const std::vector<uint32_t> ownRender = render(module);
    if (ownRender.empty()) return failed("the module gave no instance");
    if (otherRender.size() != ownRender.size()) return failed("no render of the other build in " + dir);
    for (size_t k = 0; k < ownRender.size(); ++k) {
        if (ownRender[k] == otherRender[k]) continue;
        const size_t perSetting = 2 * static_cast<size_t>(kFrames);
        return failed("setting " + std::to_string(k / perSetting) + ", sample " + std::to_string(k % perSetting) +
                      " differs");
    }
    std::printf("render_probe: PASSED %zu settings x %d frames equal bit for bit; %d of %d grid pairs differ\n",
                std::size(kSettings), kFrames, differing, kGridSteps * kGridSteps);
    return 0;
}

}  // namespace

#if defined(_WIN32)
// Under Wine a crash's exit code is unreliable: end with a line of our own.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* info) {
    std::printf("render_probe: FAILED crashed with exception 0x%08lx\n", info->ExceptionRecord->ExceptionCode);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(reportCrash);
#endif
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_probe write|compare MODULE DIR\n");
        return 2;
    }
    const Module module(argv[2]);
    const std::string mode = argv[1];
    if (mode == "write") return write(module, argv[3]);
    if (mode == "compare") return compare(module, argv[3]);
    std::fprintf(stderr, "render_probe: unknown mode %s\n", argv[1]);
    return 2;
}
