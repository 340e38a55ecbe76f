// compare_sound_files A B: whether two sound files hold the same samples,
// value for value (read as floats by libsndfile, so a float file's samples
// are its own bits; -0 and +0 count as equal, as they sound). Prints the
// frames, the channels and how many samples differ, and the first few that
// do; exit 0 when none do, 1 when some do or the shapes differ, 2 when a
// file cannot be read.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

bool readAll(const char* path, SF_INFO& info, std::vector<float>& samples) {
    info = {};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (!file) {
        std::fprintf(stderr, "compare_sound_files: %s: %s\n", path, sf_strerror(nullptr));
        return false;
    }
    samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        std::fprintf(stderr, "compare_sound_files: %s: %lld of %lld frames read\n", path, static_cast<long long>(read),
                     static_cast<long long>(info.frames));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_sound_files A B\n");
        return 2;
    }
    SF_INFO a, b;
    std::vector<float> as, bs;
    if (!readAll(argv[1], a, as) || !readAll(argv[2], b, bs)) return 2;
    if (a.frames != b.frames || a.channels != b.channels) {
        std::printf("shapes differ: %lld frames of %d channels, %lld frames of %d channels\n",
                    static_cast<long long>(a.frames), a.channels, static_cast<long long>(b.frames), b.channels);
        return 1;
    }
    size_t differing = 0;
    double largest = 0.0;
    for (size_t i = 0; i < as.size(); ++i) {
        if (as[i] == bs[i]) continue;
        if (++differing <= 5)
            std::printf("frame %zu channel %zu: %.9g and %.9g\n", i / static_cast<size_t>(a.channels),
                        i % static_cast<size_t>(a.channels), as[i], bs[i]);
        largest = std::fmax(largest, std::fabs(static_cast<double>(as[i]) - bs[i]));
    }
    std::printf("%lld frames of %d channels, %zu samples differ (largest difference %.9g)\n",
                static_cast<long long>(a.frames), a.channels, differing, largest);
    return differing == 0 ? 0 : 1;
}
