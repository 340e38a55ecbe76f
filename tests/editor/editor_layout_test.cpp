// The opened editor drawn off-screen, checked pixel by pixel where the
// layout is exact.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor/wideon_gui.h"
#include "gui/bitmap.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "plugin/wideon.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

// The bytes lie in blue, green, red, alpha order, so they are picked out of sequence to fill r, g,
// b, a. The caller must keep x and y inside the image, as nothing here checks them.
Pixel at(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.bgra.data() + y * image.stride() + x * 4;
    return {p[2], p[1], p[0], p[3]};
}

// The tolerance applies to each colour channel separately, but alpha must be exactly 255, so a
// pixel that is not fully opaque never matches.
bool isColour(Pixel p, int r, int g, int b, int tolerance = 0) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance &&
           p.a == 255;
}

// An effect with its editor open off-screen (no parent window).
class EditorLayout : public testing::Test {
protected:
    void SetUp() override {
        effect = std::make_unique<Wideon>(nullptr);
        editor = effect->editorPanel();
        // A failed open ends the test here, before its body asks the editor for a frame.
        ASSERT_TRUE(effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
    }
    PixelImage drawn() {
        // Idling comes before the snapshot, so parameters set since the last draw have had their
        // chance to reach the surface.
        effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
        return editor->getFrame()->surface().snapshot();
    }
    // Frame x of the handle's leftmost shaded bar column (83, 44, 6) in row i.
    static int barLeft(const PixelImage& image, int row) {
        const int y = 28 + 54 * row + 20;
        for (int x = 76; x < 436; ++x)
            if (isColour(at(image, x, y), 83, 44, 6)) return x;
        // No expected column is negative, so a missing bar fails the comparison instead of passing
        // unnoticed.
        return -1;
    }
    std::unique_ptr<Wideon> effect;
    WideonGui* editor = nullptr;
};

TEST_F(EditorLayout, HandlePositionFollowsTheValue) {
    struct HandleCase {
        float value;
        int handleLeft;
    };
    // The handle's bar starts two columns into the handle image.
    const HandleCase cases[] = {{0.0f, 77}, {1.0f, 426}, {0.5f, 251}, {0.25f, 163}, {-3.0f, 77}, {7.0f, 426}};
    // The 0.25 and 0.5 cases fit 76 + 350 * value rounded down: 76 + 87 = 163 and 76 + 175 = 251.
    // Value 0 is expected at 77, not 76, and values outside 0 to 1 land where the nearer end does.
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.value);
        for (int row = 0; row < 6; ++row) effect->setParameter(row, c.value);
        const PixelImage image = drawn();
        for (int row = 0; row < 6; ++row) EXPECT_EQ(barLeft(image, row), c.handleLeft + 2) << "row " << row;
    }
}

// Every view of the open editor lies inside the panel and overlaps no other,
// and each slider is as large as its track image: a row more than the panel
// holds, or one moved onto another, fails here.
TEST_F(EditorLayout, ViewsFitThePanelWithoutOverlapping) {
    const CFrame* frame = editor->getFrame();
    ERect* given = nullptr;  // the panel the host is told of
    ASSERT_EQ(effect->dispatcher(effEditGetRect, 0, 0, &given, 0.0f), 1);
    const CRect panel(given->left, given->top, given->right, given->bottom);
    CBitmap* track = new CBitmap(101);
    const CRect trackSize(0, 0, track->getWidth(), track->getHeight());
    track->forget();
    ASSERT_EQ(frame->viewCount(), 3u * kNumParams + 1) << "a name, a slider and a value a row, and the title";
    int sliders = 0;
    for (size_t i = 0; i < frame->viewCount(); ++i) {
        const CRect& view = frame->getView(i)->getViewSize();
        SCOPED_TRACE(testing::Message() << "view " << i << " at " << view.left << "," << view.top);
        EXPECT_FALSE(view.isEmpty());
        EXPECT_EQ(view.intersection(panel), view) << "inside the panel";
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(view.intersection(frame->getView(j)->getViewSize()).isEmpty()) << "overlaps view " << j;
        if (dynamic_cast<const CHorizontalSlider*>(frame->getView(i)) == nullptr) continue;
        ++sliders;
        EXPECT_EQ(view.width(), trackSize.width());
        EXPECT_EQ(view.height(), trackSize.height());
    }
    EXPECT_EQ(sliders, kNumParams);
}

// At 0.5 the handle's five-pixel bar covers the track's centre mark exactly.
TEST_F(EditorLayout, CentreValueCoversTheCentreTick) {
    effect->setParameter(kSwap, 0.5f);
    const PixelImage image = drawn();
    const int y = 28 + 20;
    // Column 253 is the handle's left edge at 251 plus 2. The bar then covers 253 to 257, and the
    // next two checks pin its last column and the first one past it.
    EXPECT_EQ(barLeft(image, 0), 76 + 177);
    EXPECT_TRUE(isColour(at(image, 76 + 181, y), 83, 44, 6));
    EXPECT_FALSE(isColour(at(image, 76 + 182, y), 83, 44, 6));
}

TEST_F(EditorLayout, LabelFillsAndOutlines) {
    const PixelImage image = drawn();
    for (int row = 0; row < 6; ++row) {
        // Rows are 54 pixels apart and the labels 25 high, so the label in row 5 covers y 310 to
        // 334.
        const int top = 40 + 54 * row;
        // Name and value labels: black outline and black fill at their corners.
        for (int x : {6, 69, 442, 505}) {
            EXPECT_TRUE(isColour(at(image, x, top), 0, 0, 0)) << x << "," << top;
            EXPECT_TRUE(isColour(at(image, x, top + 24), 0, 0, 0)) << x << "," << top + 24;
        }
        EXPECT_TRUE(isColour(at(image, 8, top + 2), 0, 0, 0));
        // Just outside: the background's texture, not black.
        EXPECT_FALSE(isColour(at(image, 5, top), 0, 0, 0, 20));
        // Here the tolerance makes the check stricter: an opaque pixel must differ from black by
        // more than 20 in at least one channel.
        EXPECT_FALSE(isColour(at(image, 70, top), 0, 0, 0, 20));
    }
}

// The title's grey at half opacity over the background.
TEST_F(EditorLayout, TitleOnHalfTransparentGrey) {
    const PixelImage image = drawn();
    CBitmap* background = new CBitmap(100);
    const PixelImage& bg = background->image();
    // Integer source-over blending: the grey adds 64 and the background keeps 127/255 of its
    // value. A background of 200 gives 64 + 99 = 163, and a second layer over that gives 64 + 81 =
    // 145.
    auto blend = [](int dst) { return 64 + dst * (255 - 128) / 255; };
    // Inside, the fill once; on the outline, the frame colour over the fill.
    struct Probe {
        CPoint p;
        int layers;
    };
    // The two-layer probes are opposite corners of the outline; the one-layer probes sit two
    // pixels further in.
    for (const Probe& probe : {Probe{{12, 6}, 1}, Probe{{117, 25}, 1}, Probe{{10, 4}, 2}, Probe{{119, 27}, 2}}) {
        const Pixel under = at(bg, probe.p.x, probe.p.y);
        const Pixel shown = at(image, probe.p.x, probe.p.y);
        auto expected = [&](int dst) { return probe.layers == 1 ? blend(dst) : blend(blend(dst)); };
        EXPECT_NEAR(shown.r, expected(under.r), 2) << probe.p.x << "," << probe.p.y;
        EXPECT_NEAR(shown.g, expected(under.g), 2);
        EXPECT_NEAR(shown.b, expected(under.b), 2);
        EXPECT_EQ(shown.a, 255);
    }
    // Released only after the last probe has read bg. The live bitmap count is shared by all tests
    // in the process, so keeping this one would upset the tests that expect exact counts.
    background->forget();
    int titlePixels = 0;
    for (int y = 4; y < 28; ++y)
        for (int x = 10; x < 120; ++x) titlePixels += isColour(at(image, x, y), 160, 24, 48, 30);
    EXPECT_GT(titlePixels, 20) << "the title text in its colour";
}

// The extremes start inverted so that the first match sets all four sides. With no match they stay
// inverted, so check count before using the box.
struct InkBox {
    int left = 10000, right = -1, top = 10000, bottom = -1;
    int count = 0;
};

// The bounding box of pixels of one colour family inside a rectangle.
template <typename Match>
InkBox ink(const PixelImage& image, const CRect& r, Match match) {
    InkBox box;
    // The rectangle's right and bottom are exclusive, while the box's sides are the last matching
    // pixels themselves.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (match(at(image, x, y))) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

TEST_F(EditorLayout, NamesCentredInWhiteValuesRightAlignedInGreen) {
    const PixelImage image = drawn();
    auto white = [](Pixel p) { return p.r > 128 && p.g > 128 && p.b > 128; };
    // The low red limit keeps white text from counting as green.
    auto green = [](Pixel p) { return p.g > 128 && p.r < 64; };
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const CRect name(6, 40 + 54 * row, 70, 65 + 54 * row);
        const InkBox n = ink(image, name, white);
        ASSERT_GT(n.count, 10);
        // The last pixel is one before name.right, hence the - 1: columns 6 to 69 have their
        // centre at 37.5. Three pixels of slack allow for uneven glyph shapes.
        EXPECT_NEAR((n.left + n.right) / 2.0, (name.left + name.right - 1) / 2.0, 3.0);
        EXPECT_NEAR((n.top + n.bottom) / 2.0, (name.top + name.bottom - 1) / 2.0, 3.0);
        const CRect value(442, 40 + 54 * row, 506, 65 + 54 * row);
        const InkBox v = ink(image, value, green);
        ASSERT_GT(v.count, 10);
        EXPECT_GE(v.right, value.right - 5) << "right-aligned";
        EXPECT_GT(v.left, value.left + 4);
    }
}

TEST_F(EditorLayout, ReopeningShowsValuesChangedWhileClosed) {
    effect->dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    // With no frame, drawn() can't be called until the editor is open again.
    EXPECT_EQ(editor->getFrame(), nullptr);
    effect->setParameter(kPan, 1.0f);
    effect->setParameter(kOutLevel, 1.0f);
    ASSERT_TRUE(effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
    const PixelImage image = drawn();
    EXPECT_EQ(barLeft(image, kPan), 426 + 2);
    // The row left alone must still show value 0, so the reopened editor has not mixed up the
    // parameters.
    EXPECT_EQ(barLeft(image, kSwap), 77 + 2);
}

TEST_F(EditorLayout, RepeatedOpenAndCloseLeavesNoImageBehind) {
    for (int i = 0; i < 1000; ++i) {
        effect->dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
        ASSERT_EQ(CBitmap::liveCount(), 0) << "cycle " << i;
        effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
        ASSERT_EQ(CBitmap::liveCount(), 3);
        ASSERT_EQ(editor->getFrame()->viewCount(), 3u * kNumParams + 1);
    }
}

TEST_F(EditorLayout, SecondOpenWithoutCloseReplacesTheFrame) {
    effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    // Three again, not six: the first frame's images must be gone.
    EXPECT_EQ(CBitmap::liveCount(), 3);
}

TEST_F(EditorLayout, EffectClosedWithItsEditorOpen) {
    // The editor pointer must not be used after this, because the effect it came from no longer
    // exists.
    effect.reset();
    EXPECT_EQ(CBitmap::liveCount(), 0);
}

}  // namespace
