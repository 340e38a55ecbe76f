/*
 * Resamples an image in two passes, first along the rows and then down the columns, which costs
 * far less than weighing a whole square of source pixels for each result. Both passes take their
 * weights from tapsFor, computed once per axis. Samples stay as floats between the passes and
 * become bytes only at the end.
 */
#include "gui/image_filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Catmull-Rom: the cubic through the neighbours' values, support 2.
double cubic(double x) {
    x = std::fabs(x);
    // The weight is 1 at distance 0 and 0 at 1 and 2; at 0.5 it is 0.5625 and at 1.5 it is
    // -0.0625, so results can overshoot the source's range.
    if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

// For each output position along one axis, the first source index and the
// normalised weights of the source pixels it draws from.
struct Taps {
    std::vector<int32_t> first;
    std::vector<int32_t> count;
    std::vector<float> weights;  // `width` a position
    int32_t width = 0;
};

// Both lengths must be positive, which resizedImage checks first.
Taps tapsFor(int32_t from, int32_t to) {
    Taps taps;
    const double ratio = static_cast<double>(to) / from;
    const double stretch = std::max(1.0, 1.0 / ratio);  // the filter widened when shrinking
    const double support = 2.0 * stretch;
    // Room for the longest run from lo to hi, with both ends rounded outwards: shrinking 8 to 4
    // gives support 4 and width 10.
    taps.width = static_cast<int32_t>(std::ceil(support)) * 2 + 2;
    taps.first.resize(to);
    taps.count.resize(to);
    taps.weights.assign(static_cast<size_t>(to) * taps.width, 0.0f);
    for (int32_t i = 0; i < to; ++i) {
        // Pixel centres lie at halves: enlarging 4 to 8, position 0 has its centre at 0.25 and
        // draws on source pixels 0 to 2.
        const double centre = (i + 0.5) / ratio;
        const auto lo = std::max<int32_t>(0, static_cast<int32_t>(std::floor(centre - support)));
        const auto hi = std::min<int32_t>(from, static_cast<int32_t>(std::ceil(centre + support)));
        double sum = 0.0;
        std::vector<double> w;
        for (int32_t j = lo; j < hi; ++j) {
            w.push_back(cubic((j + 0.5 - centre) / stretch));
            // Dividing by this sum makes the weights add up to 1 even where the image's edge cuts
            // the run short, so flat areas keep their level up to the border.
            sum += w.back();
        }
        const int32_t n = std::min<int32_t>(static_cast<int32_t>(w.size()), taps.width);
        taps.first[i] = lo;
        taps.count[i] = n;
        for (int32_t k = 0; k < n; ++k)
            taps.weights[static_cast<size_t>(i) * taps.width + k] = static_cast<float>(sum != 0.0 ? w[k] / sum : 0.0);
    }
    return taps;
}

// Rounds first, then limits, because overshoot can leave 0..255: -3.2 becomes 0 and 260 becomes
// 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

PixelImage resizedImage(const PixelImage& source, int32_t width, int32_t height) {
    PixelImage out;
    // The buffer's length is checked too, since the loops below index it by stride and height
    // alone.
    if (source.isEmpty() || width <= 0 || height <= 0 ||
        source.bgra.size() < static_cast<size_t>(source.stride()) * source.height)
        return out;
    const Taps across = tapsFor(source.width, width);
    const Taps down = tapsFor(source.height, height);

    // Across first, into floats, then down.
    std::vector<float> rows(static_cast<size_t>(width) * 4 * source.height);
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* in = source.bgra.data() + static_cast<size_t>(y) * source.stride();
        float* row = rows.data() + static_cast<size_t>(y) * width * 4;
        for (int32_t x = 0; x < width; ++x) {
            const float* w = &across.weights[static_cast<size_t>(x) * across.width];
            const uint8_t* p = in + static_cast<size_t>(across.first[x]) * 4;
            float b = 0, g = 0, r = 0, a = 0;
            for (int32_t k = 0; k < across.count[x]; ++k, p += 4) {
                b += w[k] * p[0];
                g += w[k] * p[1];
                r += w[k] * p[2];
                a += w[k] * p[3];
            }
            row[x * 4 + 0] = b, row[x * 4 + 1] = g, row[x * 4 + 2] = r, row[x * 4 + 3] = a;
        }
    }

    // Width is set before the buffer is sized, as stride() is computed from it.
    out.width = width;
    out.height = height;
    out.bgra.resize(static_cast<size_t>(out.stride()) * height);
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int32_t y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = &down.weights[static_cast<size_t>(y) * down.width];
        // Adds whole weighted rows into sum, so memory is read in order instead of column by
        // column.
        for (int32_t k = 0; k < down.count[y]; ++k) {
            const float* row = rows.data() + static_cast<size_t>(down.first[y] + k) * width * 4;
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += w[k] * row[i];
        }
        uint8_t* o = out.bgra.data() + static_cast<size_t>(y) * out.stride();
        for (int32_t x = 0; x < width; ++x) {
            // Alpha comes first because it caps the colours: a blue of 104 under alpha 100 is
            // stored as 100.
            const uint8_t alpha = toByte(sum[x * 4 + 3]);
            o[x * 4 + 3] = alpha;
            // The filter's negative lobes must not leave colour without cover.
            for (int c = 0; c < 3; ++c) o[x * 4 + c] = std::min(toByte(sum[x * 4 + c]), alpha);
        }
    }
    return out;
}
