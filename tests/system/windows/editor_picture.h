// What the editor's window shows, read back as a host would see it: its
// pixels as 0xRRGGBB rows, how many of them differ from another picture, and
// the picture written as a PNG file for the comparison with the Linux render.
#pragma once

#include <windows.h>

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wintest {

// The editor's size, in pixels.
constexpr int kEditorWidth = 512;
constexpr int kEditorHeight = 384;
constexpr size_t kEditorPixels = static_cast<size_t>(kEditorWidth) * kEditorHeight;

// The window's editor-sized picture (or width x height, for the editor at a
// scale), read from its DC, or asked of it with PrintWindow (which only
// works if it answers WM_PRINTCLIENT); the buffer starts as `background`, so
// a window that draws nothing shows. Empty for no window or an unreadable one.
inline std::vector<uint32_t> picture(HWND window, bool printed = false, uint32_t background = 0,
                                     int width = kEditorWidth, int height = kEditorHeight) {
    std::vector<uint32_t> rgb;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC windowDC = GetDC(window);
    const HDC memory = CreateCompatibleDC(windowDC);
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (window && dib && bits) {
        auto* pixels = static_cast<uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i) pixels[i] = background;
        const HGDIOBJ old = SelectObject(memory, dib);
        if (printed)
            PrintWindow(window, memory, PW_CLIENTONLY);
        else
            BitBlt(memory, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
        GdiFlush();
        rgb.assign(pixels, pixels + width * height);
        for (uint32_t& p : rgb) p &= 0xffffff;
        SelectObject(memory, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, windowDC);
    return rgb;
}

// How many pixels of two pictures differ: all of them if either is missing
// or they differ in size.
inline size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return kEditorPixels;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

// A picture written as an RGB PNG file; false if it is not the editor's size
// (or width x height) or the file could not be written.
inline bool writePng(const std::vector<uint32_t>& rgb, const char* path, int width = kEditorWidth,
                     int height = kEditorHeight) {
    std::vector<uint8_t> bytes;
    for (uint32_t p : rgb) {
        bytes.push_back(static_cast<uint8_t>(p >> 16));
        bytes.push_back(static_cast<uint8_t>(p >> 8));
        bytes.push_back(static_cast<uint8_t>(p));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return bytes.size() == static_cast<size_t>(width) * height * 3 &&
           png_image_write_to_file(&image, path, 0, bytes.data(), width * 3, nullptr) != 0;
}

}  // namespace wintest
