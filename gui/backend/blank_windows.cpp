// Windows until its window and drawing back ends exist: surfaces that keep
// their cleared pixels and draw nothing, and headless windows only (the
// editor base refuses a real parent window on Windows meanwhile).
#include "gui/backend.h"
#include "gui/backend/headless_window.h"
#include "gui/draw_context.h"

namespace {

class BlankContext final : public DrawContext {
public:
    void fillRect(const CRect&, CColor) override {}
    void frameRect(const CRect&, CColor) override {}
    void drawImage(const PixelImage&, const CRect&, CPoint) override {}
    void drawText(const char*, const CRect&, const CFontDesc&, CColor, CHoriTxtAlign) override {}
};

class BlankSurface final : public DrawSurface {
public:
    BlankSurface(int32_t width, int32_t height) {
        pixels.width = width > 0 ? width : 0;
        pixels.height = height > 0 ? height : 0;
        pixels.bgra.assign(static_cast<size_t>(pixels.width) * 4 * static_cast<size_t>(pixels.height), 0);
    }
    DrawContext& context() override { return blank; }
    PixelImage snapshot() override { return pixels; }
    int32_t width() const override { return pixels.width; }
    int32_t height() const override { return pixels.height; }

private:
    BlankContext blank;
    PixelImage pixels;
};

}  // namespace

std::unique_ptr<DrawSurface> createDrawSurface(int32_t width, int32_t height) {
    return std::make_unique<BlankSurface>(width, height);
}

std::unique_ptr<PlatformWindow> createPlatformWindow(void*, int32_t, int32_t, WindowEvents&) {
    return std::make_unique<HeadlessWindow>();
}
