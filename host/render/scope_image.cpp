#include "host/render/scope_image.h"

#include <cmath>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

struct Rgba {
    double r, g, b, a;
};

constexpr Rgba kBackground{0.08, 0.09, 0.12, 1.0};
constexpr Rgba kAxis{0.35, 0.35, 0.35, 1.0};
constexpr Rgba kOutline{0.22, 0.22, 0.22, 1.0};
constexpr Rgba kLabel{0.85, 0.85, 0.85, 1.0};
// Translucent, so where the sound dwells shows brighter.
constexpr Rgba kDot{0.25, 1.0, 0.45, 0.35};
constexpr double kDotSize = 1.5;

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void text(cairo_t* cr, double x, double y, const char* words, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, words);
}

// Lines on whole pixels plus a half, so each is one pixel wide and sharp.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, std::floor(x0) + 0.5, std::floor(y0) + 0.5);
    cairo_line_to(cr, std::floor(x1) + 0.5, std::floor(y1) + 0.5);
    cairo_stroke(cr);
}

void drawAxes(cairo_t* cr, double cx, double cy) {
    const double r = kScopeFullScale;
    cairo_set_line_width(cr, 1.0);
    setColor(cr, kOutline);
    // Full scale on either channel alone: the diamond |side| + |mid| = full.
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r, cy);
    cairo_close_path(cr);
    cairo_stroke(cr);
    setColor(cr, kAxis);
    line(cr, cx, cy - r, cx, cy + r);  // mid
    line(cr, cx - r, cy, cx + r, cy);  // side
    // As mix engineers read it: left alone up and to the left, right alone up and to the right.
    const double d = r / 2.0;
    line(cr, cx - d, cy + d, cx + d, cy - d);
    line(cr, cx - d, cy - d, cx + d, cy + d);
    setColor(cr, kLabel);
    text(cr, cx - 3, cy - r - 2, "M", 9);
    text(cr, cx + r + 2, cy + 3, "S", 9);
    text(cr, cx - d - 8, cy - d - 2, "L", 9);
    text(cr, cx + d + 2, cy - d - 2, "R", 9);
}

// Each point at (side, mid) with side = (R - L)/sqrt2 and mid = (L + R)/sqrt2,
// scaled so that a full-scale channel reaches kScopeFullScale.
void drawPoints(cairo_t* cr, double cx, double cy, const std::vector<StereoPoint>& points) {
    const double scale = kScopeFullScale / std::sqrt(2.0);
    setColor(cr, kDot);
    for (const StereoPoint& p : points) {
        const double side = (static_cast<double>(p.right) - p.left) / std::sqrt(2.0);
        const double mid = (static_cast<double>(p.left) + p.right) / std::sqrt(2.0);
        if (!std::isfinite(side) || !std::isfinite(mid)) {
            continue;
        }
        cairo_rectangle(cr, cx + side * scale - kDotSize / 2, cy - mid * scale - kDotSize / 2, kDotSize, kDotSize);
        cairo_fill(cr);  // one at a time, so overlapping dots add up
    }
}

void drawPanel(cairo_t* cr, int left, const char* title, const std::vector<StereoPoint>& points) {
    cairo_save(cr);
    cairo_rectangle(cr, left, 0, kScopePanelSize, kScopePanelSize);
    cairo_clip(cr);
    setColor(cr, kBackground);
    cairo_paint(cr);
    const double cx = left + kScopePanelSize / 2.0;
    const double cy = kScopePanelSize / 2.0 + kScopeLabelHeight / 2.0;
    drawAxes(cr, cx, cy);
    drawPoints(cr, cx, cy, points);
    setColor(cr, kLabel);
    text(cr, left + 8, 15, title, 13);
    cairo_restore(cr);
}

}  // namespace

ScopeSurface drawScope(const std::vector<StereoPoint>& input, const std::vector<StereoPoint>& output) {
    ScopeSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScopeWidth, kScopeHeight));
    cairo_t* cr = cairo_create(surface.get());
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawPanel(cr, 0, "input", input);
    drawPanel(cr, kScopePanelSize, "output", output);
    // The seam between the two.
    cairo_set_source_rgb(cr, kOutline.r, kOutline.g, kOutline.b);
    cairo_rectangle(cr, kScopePanelSize - 1, 0, 1, kScopeHeight);
    cairo_fill(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw HostError(std::string("cannot draw the scope: ") + cairo_status_to_string(status));
    }
    return surface;
}

}  // namespace vsthost
