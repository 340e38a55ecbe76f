// What the processor offers the kernel, asked once. Internal to the kernel.
#pragma once

#include <cstdint>

#include "engine/stereo_kernel.h"

enum class ProcessorVendor {
    Other,
    Intel,
    Amd
};

struct ProcessorFeatures {
    bool avx = false;     // AVX and FMA, with the operating system saving the 256-bit state
    bool avx512 = false;  // AVX-512F, with the operating system saving the 512-bit state
    bool neon = false;    // AArch64 Advanced SIMD (every AArch64 processor)
    ProcessorVendor vendor = ProcessorVendor::Other;
    uint32_t family = 0;  // display family and model, as the vendors document them
    uint32_t model = 0;
};

// [any] This processor's features; all false on a processor the build has no vector path for.
ProcessorFeatures readProcessorFeatures();

// [any] Whether 512-bit work runs without lowering the clock for the rest of
// the core. Intel's Skylake, Cascade Lake and Cooper Lake server and
// workstation parts, Cannon Lake, Ice Lake, Tiger Lake and Rocket Lake drop to
// a lower clock while 512-bit multiplies and fused multiply-adds run (and stay
// there for some milliseconds), which slows the host's other work on that
// core: they take the 256-bit path. Sapphire Rapids and later Intel parts and
// AMD's (Zen 4 on) keep their clock. Other vendors are not assumed to.
bool avx512KeepsClock(ProcessorVendor vendor, uint32_t family, uint32_t model);

// [any] The path for these features: `forced` (a path's name, or null) where
// they run it, else the widest path they run well.
KernelPath chooseKernelPath(const ProcessorFeatures& f, const char* forced);
