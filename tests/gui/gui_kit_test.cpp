// The kit's own rules: references, ownership by the frame, drawing order and
// what missing images do to a slider.
#include <gtest/gtest.h>

#include "gui/bitmap.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "gui/text_label.h"

namespace {

// A view that counts its drawings and its deletion.
class CountingView : public CView {
public:
    CountingView(const CRect& size, int* deleted, std::vector<int>* order, int id)
        : CView(size), deleted(deleted), order(order), id(id) {}
    void draw(DrawContext&) override { order->push_back(id); }

private:
    // The destructor is private, so a test can neither put the view on the stack nor delete it
    // through this type; the count rises only when its owner releases it.
    ~CountingView() override { ++*deleted; }
    int* deleted;
    std::vector<int>* order;
    int id;
};

TEST(GuiKit, FrameDrawsInOrderRedrawsOnlyDirtyViewsAndDeletesThem) {
    int deleted = 0;
    std::vector<int> order;
    auto* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    CView* views[3];
    for (int i = 0; i < 3; ++i) {
        // The rectangles do not overlap: view 1 spans 30 to 50 and view 2 starts at 60. Redrawing
        // one therefore gives no reason to redraw its neighbours.
        views[i] = new CountingView(CRect(0, 30 * i, 100, 30 * i + 20), &deleted, &order, i);
        frame->addView(views[i]);
    }
    frame->idle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    order.clear();
    frame->idle();
    EXPECT_TRUE(order.empty()) << "nothing changed";
    views[1]->setDirty();
    frame->idle();
    EXPECT_EQ(order, (std::vector<int>{1}));
    delete frame;
    EXPECT_EQ(deleted, 3);
}

TEST(GuiKit, BitmapsLiveAsLongAsTheirLastReference) {
    // The count covers the whole process, so the test compares against a starting value instead of
    // expecting zero.
    const int before = CBitmap::liveCount();
    CBitmap* handle = new CBitmap(102);
    CBitmap* track = new CBitmap(101);
    auto* frame = new CFrame(CRect(0, 0, 400, 100), nullptr, nullptr);
    frame->setBackground(track);
    frame->addView(new CHorizontalSlider(CRect(0, 0, 360, 48), nullptr, 0, 1, 351, handle, track, CPoint{}));
    // The test gives up the references it got from new. The track is still held twice, as
    // background and by the slider, yet counts once, because bitmaps are counted and not
    // references.
    handle->forget();
    track->forget();
    EXPECT_EQ(CBitmap::liveCount(), before + 2) << "the frame and the slider hold them";
    delete frame;
    EXPECT_EQ(CBitmap::liveCount(), before);
}

// Images that are missing decode as 0 x 0: the slider has no travel, draws
// nothing and its gestures stay within 0..1.
TEST(GuiKit, SliderWithMissingImages) {
    CBitmap* missing = new CBitmap(999);
    EXPECT_EQ(missing->getWidth(), 0);
    EXPECT_EQ(missing->getHeight(), 0);
    const int32_t minPos = 77;
    // With both widths 0 this is 77 + 0 - 0 - 1 = 76, one below minPos, so the slider gets a range
    // of negative length.
    const int32_t maxPos = minPos + missing->getWidth() - missing->getWidth() - 1;
    auto* frame = new CFrame(CRect(0, 0, 512, 384), nullptr, nullptr);
    auto* slider = new CHorizontalSlider(CRect(76, 28, 76, 28), nullptr, 0, minPos, maxPos, missing, missing, CPoint{});
    frame->addView(slider);
    missing->forget();
    slider->setValue(0.7f);
    frame->idle();
    EXPECT_EQ(slider->handleLeft(), 77);
    EXPECT_EQ(slider->pointerValue(300), 0.0f);
    const PixelImage image = frame->surface().snapshot();
    for (uint8_t byte : image.bgra) ASSERT_EQ(byte, 0) << "nothing drawn";
    frame->onWheel({76, 28}, 1.0f, 0);
    delete frame;
}

TEST(GuiKit, LabelTextIsCopiedAndAnEqualTextChangesNothing) {
    char text[] = "abc";
    auto* frame = new CFrame(CRect(0, 0, 64, 25), nullptr, nullptr);
    auto* label = new CTextLabel(CRect(0, 0, 64, 25), text);
    frame->addView(label);
    text[0] = 'x';
    EXPECT_STREQ(label->getText(), "abc");
    // A newly added view is waiting to be drawn. This pass clears that state, so that the flag
    // read below reflects setText alone.
    frame->idle();
    label->setText("abc");
    EXPECT_FALSE(label->isDirty());
    label->setText("abd");
    EXPECT_TRUE(label->isDirty());
    delete frame;
}

}  // namespace
