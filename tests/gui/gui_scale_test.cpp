// The kit at a scale: rounding, the images for a scale, and a slider whose
// drags, fine drags, Ctrl-clicks and wheel mean at scale s what they mean at
// 1x with the pointer's travel divided by s. Headless frames, driven as the
// window back ends drive them.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/bitmap.h"
#include "gui/control_listener.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "gui/image_filter.h"
#include "gui/platform_window.h"
#include "resources/resource_ids.h"

namespace {

constexpr CImageSet kTrack{kSliderTrackId, kSliderTrack2xId, kSliderTrack3xId};
constexpr CImageSet kHandle{kSliderHandleId, kSliderHandle2xId, kSliderHandle3xId};
constexpr double kScales[] = {1.0, 1.5, 2.0, 3.0};

TEST(GuiScale, FactorsOutsideOneToFourAreTheNearestEnd) {
    struct Case {
        double given, taken;
    };
    const Case cases[] = {{1.0, 1.0},  {1.5, 1.5}, {4.0, 4.0}, {0.5, 1.0},     {0.0, 1.0},
                          {-2.0, 1.0}, {9.0, 4.0}, {NAN, 1.0}, {INFINITY, 4.0}};
    for (const Case& c : cases) EXPECT_EQ(CScale(c.given).factor(), c.taken) << c.given;
    EXPECT_TRUE(CScale::accepts(1.0) && CScale::accepts(4.0) && CScale::accepts(2.5));
    EXPECT_FALSE(CScale::accepts(0.99) || CScale::accepts(4.01) || CScale::accepts(NAN));
}

TEST(GuiScale, RectanglesRoundEachEdgeSoTouchingOnesStillTouch) {
    struct Case {
        double scale;
        CRect slider, title;
    };
    // The editor's first slider (76, 28, 436, 76) and the title above it (10, 4, 120, 28).
    const Case cases[] = {{1.0, {76, 28, 436, 76}, {10, 4, 120, 28}},
                          {1.5, {114, 42, 654, 114}, {15, 6, 180, 42}},
                          {1.25, {95, 35, 545, 95}, {13, 5, 150, 35}},
                          {3.0, {228, 84, 1308, 228}, {30, 12, 360, 84}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const CScale scale(c.scale);
        EXPECT_EQ(scale.rect({76, 28, 436, 76}), c.slider);
        EXPECT_EQ(scale.rect({10, 4, 120, 28}), c.title);
        EXPECT_EQ(scale.rect({10, 4, 120, 28}).bottom, scale.rect({76, 28, 436, 76}).top);
    }
}

// The picture for each scale: the 1x layout size, the pixels at the scale;
// a density the module carries is its own drawing, shared, not a copy.
TEST(GuiScale, BitmapsForAScale) {
    struct Case {
        double scale;
        int width, height;
    };
    const Case cases[] = {{1.0, 360, 48},  {1.5, 540, 72},   {2.0, 720, 96},
                          {2.5, 900, 120}, {3.0, 1080, 144}, {4.0, 1440, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CBitmap* track = new CBitmap(kTrack, CScale(c.scale));
        EXPECT_EQ(track->getWidth(), 360);
        EXPECT_EQ(track->getHeight(), 48);
        EXPECT_EQ(track->image().width, c.width);
        EXPECT_EQ(track->image().height, c.height);
        track->forget();
    }
    CBitmap* first = new CBitmap(kHandle, CScale(2.0));
    CBitmap* second = new CBitmap(kHandle, CScale(2.0));
    EXPECT_EQ(first->image().bgra.data(), second->image().bgra.data()) << "decoded once for the module";
    first->forget();
    second->forget();
    // A module without the denser drawings scales its 1x one.
    CBitmap* only1x = new CBitmap(CImageSet{kSliderHandleId}, CScale(2.0));
    EXPECT_EQ(only1x->getWidth(), 9);
    EXPECT_EQ(only1x->image().width, 18);
    EXPECT_EQ(only1x->image().height, 96);
    only1x->forget();
}

TEST(GuiScale, FilteredImagesKeepAFlatColourAndTheirColourWithinTheirAlpha) {
    PixelImage flat;
    flat.width = 40, flat.height = 30;
    for (int i = 0; i < flat.width * flat.height; ++i) flat.bgra.insert(flat.bgra.end(), {60, 129, 170, 255});
    for (auto [w, h] : {std::pair{30, 23}, {20, 15}, {53, 40}}) {
        const PixelImage resized = resizedImage(flat, w, h);
        ASSERT_EQ(resized.width, w);
        ASSERT_EQ(resized.height, h);
        for (size_t i = 0; i < resized.bgra.size(); i += 4) {
            ASSERT_EQ(resized.bgra[i], 60);
            ASSERT_EQ(resized.bgra[i + 1], 129);
            ASSERT_EQ(resized.bgra[i + 2], 170);
            ASSERT_EQ(resized.bgra[i + 3], 255);
        }
    }
    CBitmap* handle = new CBitmap(kHandle, CScale(1.5));  // soft edges filtered from the 2x drawing
    const PixelImage& image = handle->image();
    for (size_t i = 0; i < image.bgra.size(); i += 4)
        for (int c = 0; c < 3; ++c) ASSERT_LE(image.bgra[i + c], image.bgra[i + 3]) << "premultiplied";
    handle->forget();
    EXPECT_TRUE(resizedImage(PixelImage{}, 10, 10).isEmpty());
    EXPECT_TRUE(resizedImage(flat, 0, 10).isEmpty());
}

class Values : public CControlListener {
public:
    void valueChanged(CControl* control) override { last = control->getValue(), ++changes; }
    float last = -1.0f;
    int changes = 0;
};

// The editor's first slider in a headless frame at a scale.
struct ScaledSlider {
    explicit ScaledSlider(double s) : scale(s) {
        frame = new CFrame(CRect(0, 0, 512, 384), nullptr, nullptr, scale);
        CBitmap* track = new CBitmap(kTrack, scale);
        CBitmap* handle = new CBitmap(kHandle, scale);
        slider = new CHorizontalSlider(CRect(76, 28, 436, 76), &values, 0, 77, 427, handle, track, CPoint{});
        frame->addView(slider);
        track->forget();
        handle->forget();
    }
    ~ScaledSlider() { delete frame; }
    // A 1x frame coordinate in this frame's pixels.
    int32_t px(int32_t x) const { return scale.pixels(x); }

    CScale scale;
    Values values;
    CFrame* frame;
    CHorizontalSlider* slider;
};

TEST(GuiScale, SliderGeometryScales) {
    for (double s : kScales) {
        SCOPED_TRACE(s);
        ScaledSlider one(1.0), scaled(s);
        EXPECT_EQ(scaled.slider->getViewSize(), CScale(s).rect({76, 28, 436, 76}));
        EXPECT_EQ(scaled.frame->surface().width(), std::lround(512 * s));
        EXPECT_EQ(scaled.frame->surface().height(), std::lround(384 * s));
        for (float v : {0.0f, 0.25f, 0.5f, 1.0f}) {
            one.slider->setValue(v);
            scaled.slider->setValue(v);
            EXPECT_NEAR(scaled.slider->handleLeft(), s * one.slider->handleLeft(), 1.0) << v;
        }
    }
}

// A press and a drag of d physical pixels at scale s give the values a press
// and a drag of d / s give at 1x.
TEST(GuiScale, DragOfDPixelsAtScaleSMovesAsDOverSAtOne) {
    struct Drag {
        int32_t press, to;  // 1x frame x, even so that 1.5 times it is whole
        uint32_t moveButtons;
    };
    const Drag drags[] = {{150, 210, kLButton},
                          {300, 120, kLButton},
                          {78, 428, kLButton},
                          {200, 380, kLButton | kShift},
                          {420, 20, kLButton}};
    for (const Drag& d : drags) {
        ScaledSlider one(1.0);
        one.frame->onMouseDown({d.press, 50}, kLButton);
        const float pressed1x = one.values.last;
        one.frame->onMouseMoved({d.to, 50}, d.moveButtons);
        const float dragged1x = one.values.last;
        for (double s : kScales) {
            SCOPED_TRACE(testing::Message() << "scale " << s << ", press " << d.press << " to " << d.to);
            ScaledSlider scaled(s);
            const int32_t press = scaled.px(d.press);
            scaled.frame->onMouseDown({press, scaled.px(50)}, kLButton);
            EXPECT_FLOAT_EQ(scaled.values.last, pressed1x);
            const int32_t dragged = scaled.px(d.to) - press;  // d pixels here, d / s at 1x
            scaled.frame->onMouseMoved({press + dragged, scaled.px(50)}, d.moveButtons);
            EXPECT_FLOAT_EQ(scaled.values.last, dragged1x);
            scaled.frame->onMouseUp({press + dragged, scaled.px(50)}, 0);
        }
    }
}

// Ctrl-click resets, the wheel steps: as at 1x, wherever on the slider.
TEST(GuiScale, CtrlClickAndWheelMeanTheSameAtEveryScale) {
    for (double s : kScales) {
        SCOPED_TRACE(s);
        ScaledSlider scaled(s);
        scaled.slider->setValue(0.8f);
        scaled.frame->onMouseDown({scaled.px(300), scaled.px(50)}, kLButton | kControl);
        EXPECT_EQ(scaled.values.last, 0.5f);
        scaled.frame->onWheel({scaled.px(400), scaled.px(40)}, 1.0f, 0);
        EXPECT_FLOAT_EQ(scaled.values.last, 0.6f);
        scaled.frame->onWheel({scaled.px(100), scaled.px(70)}, -1.0f, kShift);
        EXPECT_FLOAT_EQ(scaled.values.last, 0.59f);
    }
}

}  // namespace
