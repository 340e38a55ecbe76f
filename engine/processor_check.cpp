#include "engine/internal/processor_check.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

ProcessorFeatures readProcessorFeatures() {
    ProcessorFeatures f;
#if defined(__x86_64__)
    // These also check that the operating system saves the vector registers.
    __builtin_cpu_init();
    f.avx = __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
    f.avx512 = f.avx && __builtin_cpu_supports("avx512f");
    if (__builtin_cpu_is("intel")) f.vendor = ProcessorVendor::Intel;
    if (__builtin_cpu_is("amd")) f.vendor = ProcessorVendor::Amd;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        const uint32_t baseFamily = (eax >> 8) & 0xF, baseModel = (eax >> 4) & 0xF;
        f.family = baseFamily == 0xF ? baseFamily + ((eax >> 20) & 0xFF) : baseFamily;
        f.model = baseFamily == 0x6 || baseFamily == 0xF ? baseModel | (((eax >> 16) & 0xF) << 4) : baseModel;
    }
#elif defined(__aarch64__)
    f.neon = true;
#endif
    return f;
}

bool avx512KeepsClock(ProcessorVendor vendor, uint32_t family, uint32_t model) {
    if (vendor == ProcessorVendor::Amd) return true;
    if (vendor != ProcessorVendor::Intel) return false;
    if (family != 6) return true;
    // Intel family 6 parts with AVX-512 whose clock drops under 512-bit work.
    constexpr uint32_t kSlowed[] = {
        0x55,        // Skylake-SP/X, Cascade Lake, Cooper Lake
        0x57, 0x85,  // Knights Landing, Knights Mill
        0x66,        // Cannon Lake
        0x6A, 0x6C,  // Ice Lake server
        0x7D, 0x7E,  // Ice Lake client
        0x8C, 0x8D,  // Tiger Lake
        0xA7,        // Rocket Lake
    };
    for (uint32_t slowed : kSlowed)
        if (model == slowed) return false;
    return true;
}
