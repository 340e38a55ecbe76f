// libFuzzer target: each input is one run of host requests against a fresh
// instance. The first byte of each step picks the kind of request.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_host.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    FuzzHost host;
    if (!host.alive()) return 0;
    while (!in.empty()) {
        switch (in.byte() % 8) {
            case 0:
            case 1:
            case 2: host.dispatch(in); break;
            case 3:
            case 4: host.setParameter(in); break;
            case 5: host.getParameter(in); break;
            default: host.process(in); break;
        }
    }
    return 0;
}
