// A program's name read while several host threads rename it. Run under
// ThreadSanitizer in the sanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/program_name.h"

namespace {

// One whole name: 23 times the same letter.
bool whole(const char* name) {
    for (int i = 1; i < 23; ++i) {
        if (name[i] != name[0]) return false;
    }
    return name[0] != '\0' && name[23] == '\0';
}

// Writers that never pause go round the copies while the reader reads one,
// which one writer pausing between renames hardly ever does. Each rename
// takes the next letter, so a copy refilled under the reader always gives a
// mixed name. The run lasts a fixed time; only what was read is judged.
TEST(ProgramNameConcurrency, SeveralWritersNeverTearARead) {
    constexpr int kWriters = 3;
    constexpr auto kRunTime = std::chrono::milliseconds(500);
    ProgramName name(std::string(23, 'A').c_str());
    std::atomic<bool> stop{false};
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) names.emplace_back(23, letter);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (std::size_t i = static_cast<std::size_t>(w); !stop.load(std::memory_order_relaxed); ++i) {
                name.set(names[i % names.size()].c_str());
            }
        });
    }
    long reads = 0, torn = 0;
    std::string example;
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    char read[kProgramNameSize];
    while (std::chrono::steady_clock::now() < end) {
        for (int k = 0; k < 100; ++k, ++reads) {
            name.copy(read);
            if (!whole(read) && ++torn == 1) example = read;
        }
    }
    stop = true;
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads, for example \"" << example << "\"";
}

}  // namespace
