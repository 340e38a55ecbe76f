// Draws the editor's images and writes them as PNG files:
//   generate_images OUTPUT_DIR
// writes OUTPUT_DIR/background.png, slider_track.png and slider_handle.png,
// and each again at 2x and 3x (background_2x.png, ..., slider_handle_3x.png)
// for screens of higher density. The denser drawings are the same picture at
// more pixels: every n x n block averages exactly to the 1x pixel it stands
// for, the grain's finer detail adding up to nothing and the shapes' edges
// on block boundaries, except the handle's soft edges, which become ramps of
// the same mean. The noise comes from our own fixed-seed generator and
// nothing depends on the clock or the machine, so a rerun rewrites the
// committed files with the same pixels (and, with the same zlib, the same
// bytes).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 32-bit xorshift (Marsaglia): tiny, and the same sequence everywhere.
class XorShift32 {
public:
    explicit XorShift32(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1], from the top 24 bits so the steps are exact in a double.
    double symmetric() { return static_cast<double>(next() >> 8) / 8388607.5 - 1.0; }

private:
    uint32_t state;
};

struct Rgb {
    int r, g, b;
};

uint8_t clampToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The golden-brown grain: one brightness offset per pixel (a triangular
// distribution, which reads as grain rather than static) shared by the three
// channels in proportion to their level, plus a little colour noise of each
// channel's own. Every offset is symmetric about zero, so the mean colour is
// `mean` to within a fraction of a unit.
void grain(XorShift32& rng, Rgb mean, uint8_t* rgb) {
    const double light = 0.5 * (rng.symmetric() + rng.symmetric());
    rgb[0] = clampToByte(mean.r + 28.0 * light + 5.0 * rng.symmetric());
    rgb[1] = clampToByte(mean.g + 22.0 * light + 4.0 * rng.symmetric());
    rgb[2] = clampToByte(mean.b + 12.0 * light + 3.0 * rng.symmetric());
}

// Dark parts of the track: near-black brown, each channel far below 60 so
// they never pass for texture.
void dark(XorShift32& rng, uint8_t* rgb) {
    const double light = rng.symmetric();
    rgb[0] = clampToByte(38.0 + 4.0 * light);
    rgb[1] = clampToByte(25.0 + 3.0 * light);
    rgb[2] = clampToByte(10.0 + 2.0 * light);
}

struct Image {
    int width;
    int height;
    int channels;  // 3: RGB, 4: RGBA
    std::vector<uint8_t> samples;

    Image(int w, int h, int c) : width(w), height(h), channels(c), samples(size_t(w) * h * c, 0) {}
    uint8_t* at(int x, int y) { return &samples[(size_t(y) * width + x) * channels]; }
};

Image drawBackground() {
    Image image(512, 384, 3);
    XorShift32 rng(0x57494445u);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) grain(rng, {170, 129, 60}, image.at(x, y));
    return image;
}

// A band of the texture in rows 6-41 with dark ends and a dark line along the
// bottom, from which tick marks rise at the eighths; the centre mark is wider
// and taller.
Image drawSliderTrack() {
    constexpr int kBandTop = 6, kBandBottom = 41, kLineTop = 40, kEndWidth = 4;
    struct Mark {
        int left, width, top;
    };
    constexpr Mark kMarks[] = {{43, 2, 20},  {88, 2, 20},  {133, 2, 20}, {177, 5, 15},
                               {223, 2, 20}, {268, 2, 20}, {313, 2, 20}};
    Image image(360, 48, 4);
    XorShift32 rng(0x54524143u);
    for (int y = kBandTop; y <= kBandBottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool isDark = x < kEndWidth || x >= image.width - kEndWidth || y >= kLineTop;
            for (const Mark& m : kMarks) isDark = isDark || (x >= m.left && x < m.left + m.width && y >= m.top);
            uint8_t* p = image.at(x, y);
            if (isDark)
                dark(rng, p);
            else
                grain(rng, {168, 128, 59}, p);
            p[3] = 255;
        }
    }
    return image;
}

// A bar of dark orange, lit from the middle, between two black caps whose
// outer columns and outer rows are half transparent so the edges look soft.
Image drawSliderHandle() {
    constexpr Rgb kShade[] = {{83, 44, 6}, {176, 97, 21}, {225, 145, 67}, {176, 97, 21}, {83, 44, 6}};
    constexpr int kBarLeft = 2, kBarTop = 7, kBarBottom = 39;
    constexpr int kCapTops[] = {3, 41};
    constexpr int kCapHeight = 4;
    Image image(9, 48, 4);
    for (int y = kBarTop; y <= kBarBottom; ++y) {
        for (int i = 0; i < 5; ++i) {
            uint8_t* p = image.at(kBarLeft + i, y);
            p[0] = uint8_t(kShade[i].r);
            p[1] = uint8_t(kShade[i].g);
            p[2] = uint8_t(kShade[i].b);
            p[3] = 255;
        }
    }
    for (int top : kCapTops) {
        for (int y = top; y < top + kCapHeight; ++y) {
            const bool edgeRow = y == top || y == top + kCapHeight - 1;
            for (int x = 0; x < image.width; ++x) {
                const bool edgeColumn = x == 0 || x == image.width - 1;
                const int alpha = (edgeRow ? 128 : 255) * (edgeColumn ? 128 : 255) / 255;
                image.at(x, y)[3] = uint8_t(alpha);  // colour stays black
            }
        }
    }
    return image;
}

// The 1x image at n times its pixels: each pixel becomes an n x n block of
// its own colour plus finer grain, offsets in pairs of opposite sign so the
// block's mean is the pixel's exactly. Transparent pixels stay flat; the
// track's dark parts get a finer grain of their own, a quarter as strong.
Image denser(const Image& base, int n, uint32_t seed) {
    Image image(base.width * n, base.height * n, base.channels);
    XorShift32 rng(seed);
    const int count = n * n;
    std::vector<double> offsets(size_t(count), 0.0);
    for (int by = 0; by < base.height; ++by) {
        for (int bx = 0; bx < base.width; ++bx) {
            const uint8_t* source = const_cast<Image&>(base).at(bx, by);
            for (int k = 0; k + 1 < count; k += 2) {
                const double d = rng.symmetric();
                offsets[size_t(k)] = d;
                offsets[size_t(k) + 1] = -d;
            }
            if (count % 2) offsets[size_t(count) - 1] = 0.0;
            for (int k = count - 1; k > 0; --k) std::swap(offsets[size_t(k)], offsets[rng.next() % uint32_t(k + 1)]);
            const bool flat = base.channels == 4 && source[3] == 0;
            const bool darkPart = source[0] < 60 && source[1] < 60 && source[2] < 60;
            const double strength = flat ? 0.0 : darkPart ? 0.25 : 1.0;
            const double amplitude[3] = {10.0 * strength, 8.0 * strength, 4.0 * strength};
            for (int k = 0; k < count; ++k) {
                uint8_t* p = image.at(bx * n + k % n, by * n + k / n);
                for (int c = 0; c < base.channels; ++c) {
                    const long offset = c < 3 ? std::lround(amplitude[c] * offsets[size_t(k)]) : 0;
                    p[c] = clampToByte(source[c] + static_cast<double>(offset));
                }
            }
        }
    }
    return image;
}

// The handle's half-transparent outer rows and columns at n times the
// pixels: a ramp from the outside in whose mean is the 1x edge's 128.
int edgeAlpha(int step, int n) { return 256 * (2 * step + 1) / (2 * n); }

Image drawSliderHandleAt(int n) {
    if (n == 1) return drawSliderHandle();
    const Image base = drawSliderHandle();
    Image image(base.width * n, base.height * n, 4);
    constexpr int kCapTops[] = {3, 41};
    constexpr int kCapHeight = 4;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int bx = x / n, by = y / n;
            const uint8_t* source = const_cast<Image&>(base).at(bx, by);
            uint8_t* p = image.at(x, y);
            for (int c = 0; c < 4; ++c) p[c] = source[c];
            for (int top : kCapTops) {
                if (by < top || by >= top + kCapHeight) continue;
                // Steps counted from the image's outside edge inwards.
                const int rowStep = by == top                    ? y - top * n
                                    : by == top + kCapHeight - 1 ? (top + kCapHeight) * n - 1 - y
                                                                 : -1;
                const int columnStep = bx == 0 ? x : bx == base.width - 1 ? image.width - 1 - x : -1;
                const int rowAlpha = rowStep >= 0 ? edgeAlpha(rowStep, n) : 255;
                const int columnAlpha = columnStep >= 0 ? edgeAlpha(columnStep, n) : 255;
                p[3] = uint8_t(std::min(255, rowAlpha * columnAlpha / 255));
            }
        }
    }
    return image;
}

// libpng reports errors by long-jumping back here; nothing with a destructor
// lives in this frame.
bool encode(png_structp png, png_infop info, FILE* file, const Image& image) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const size_t stride = size_t(image.width) * image.channels;
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.samples.data() + stride * y);
    png_write_end(png, nullptr);
    return true;
}

bool writePng(const Image& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && encode(png, info, file, image);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "generate_images: could not write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_images OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = writePng(drawBackground(), dir + "/background.png") &&
              writePng(drawSliderTrack(), dir + "/slider_track.png") &&
              writePng(drawSliderHandle(), dir + "/slider_handle.png");
    for (int n : {2, 3}) {
        const std::string suffix = "_" + std::to_string(n) + "x.png";
        ok = ok && writePng(denser(drawBackground(), n, 0x42470000u + uint32_t(n)), dir + "/background" + suffix) &&
             writePng(denser(drawSliderTrack(), n, 0x54520000u + uint32_t(n)), dir + "/slider_track" + suffix) &&
             writePng(drawSliderHandleAt(n), dir + "/slider_handle" + suffix);
    }
    return ok ? 0 : 1;
}
