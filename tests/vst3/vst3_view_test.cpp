// The editor view as a host meets it before showing it, with no display:
// asked for by name, one at a time, the interfaces it answers to, the one
// window type, the fixed size, the frame it keeps, and its reference on the
// controller, so the two may be released in either order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

// The window type of this platform's hosts, and another platform's.
#if defined(_WIN32)
constexpr const char* kOwnType = "HWND";
constexpr const char* kOtherPlatformsType = "X11EmbedWindowID";
#else
constexpr const char* kOwnType = "X11EmbedWindowID";
constexpr const char* kOtherPlatformsType = "HWND";
#endif

class Vst3View : public Vst3Test {
protected:
    // The caller owns the reference the view comes with. Each test gives it back through release,
    // and the 0 that release then returns shows that no other reference on the view is left.
    static IPlugView* createView(IEditController* e, const char* name) {
        return static_cast<IPlugView*>(e->vtbl->createView(e, name));
    }
};

TEST_F(Vst3View, CreatedForTheEditorNameAloneAndOneAtATime) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    // The cast on nullptr is needed because the braced list must deduce one element type, and
    // nullptr beside string literals would not. "editor " and "editorial" would pass a comparison
    // of the first six characters only, and "Editor" one that ignores case.
    for (const char* name : {static_cast<const char*>(nullptr), "", "Editor", "editor ", "editorial", "view"})
        EXPECT_EQ(createView(e, name), nullptr) << (name ? name : "null");
    IPlugView* view = createView(e, "editor");
    ASSERT_NE(view, nullptr);
    // Only a null result is expected here, so there is no second reference to give back; the first
    // view must still be held at this point for the refusal to mean anything.
    EXPECT_EQ(createView(e, "editor"), nullptr) << "a second view while the first lives";
    EXPECT_EQ(view->vtbl->release(view), 0u);
    IPlugView* again = createView(e, "editor");
    ASSERT_NE(again, nullptr) << "a view after the first was released";
    EXPECT_EQ(again->vtbl->release(again), 0u);
}

TEST_F(Vst3View, AnswersToItsOwnInterfacesAlone) {
    Instance instance(createComponent());
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    // A successful query adds a reference: the count goes from 1 at creation to 2, and the release
    // brings it back to 1, so each round starts from the same count.
    for (const TUID& iid : {kFUnknownIid, kIPlugViewIid}) {
        void* obj = nullptr;
        ASSERT_EQ(view->vtbl->queryInterface(view, iid, &obj), kResultOk);
        EXPECT_EQ(obj, view);
        EXPECT_EQ(view->vtbl->release(view), 1u);
    }
    void* scale = nullptr;
    ASSERT_EQ(view->vtbl->queryInterface(view, kIPlugViewContentScaleSupportIid, &scale), kResultOk);
    ASSERT_NE(scale, nullptr);
    auto* support = static_cast<IPlugViewContentScaleSupport*>(scale);
    void* back = nullptr;
    // Third reference on the one count: creation, the scale query, and this query back through the
    // scale face. The releases below therefore return 2, then 1, and the last one 0, whichever
    // face they go through.
    ASSERT_EQ(support->vtbl->queryInterface(support, kIPlugViewIid, &back), kResultOk);
    EXPECT_EQ(back, view) << "one object behind both";
    EXPECT_EQ(view->vtbl->release(view), 2u);
    EXPECT_EQ(support->vtbl->release(support), 1u);
    for (const TUID& iid :
         {kIEditControllerIid, kIComponentIid, kIPlugFrameIid, kIRunLoopIid, kIEventHandlerIid, kITimerHandlerIid}) {
        // Starts as a non-null pointer so that the check for null proves the view wrote it on
        // refusal, rather than left it untouched.
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(view->vtbl->queryInterface(view, iid, &obj), kNoInterface);
        EXPECT_EQ(obj, nullptr);
    }
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

TEST_F(Vst3View, TakesItsPlatformsWindowTypeAlone) {
    Instance instance(createComponent());
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->vtbl->isPlatformTypeSupported(view, kOwnType), kResultTrue);
    // One character too many and one too few, to catch a comparison that stops at the end of
    // either string. Both are named variables because the loop below holds only pointers into
    // them.
    const std::string longer = std::string(kOwnType) + " ";
    const std::string shorter = std::string(kOwnType).substr(0, std::strlen(kOwnType) - 1);
    for (const char* type : {static_cast<const char*>(nullptr), "", kOtherPlatformsType, "NSView", "UIView",
                             "x11embedwindowid", "hwnd", longer.c_str(), shorter.c_str()})
        EXPECT_EQ(view->vtbl->isPlatformTypeSupported(view, type), kResultFalse) << (type ? type : "null");
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

// 512 x 384 and no other: the host may ask, and is told the one size.
TEST_F(Vst3View, HasOneSize) {
    Instance instance(createComponent());
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    // Filled with -1 so that a left and top of 0 can only have come from getSize.
    ViewRect size{-1, -1, -1, -1};
    ASSERT_EQ(view->vtbl->getSize(view, &size), kResultOk);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, 512);
    EXPECT_EQ(size.bottom, 384);
    EXPECT_EQ(view->vtbl->canResize(view), kResultFalse);

    // accepted is what onSize should answer for the asked rectangle; constrained is what
    // checkSizeConstraint should turn it into.
    struct Case {
        ViewRect asked;
        bool accepted;
        ViewRect constrained;
    };
    // Only width and height decide: 20,30 to 532,414 is 512 by 384 and is taken away from the
    // origin. A wrong size keeps its left and top and has the other two edges moved: 10,5 to
    // 100,50 becomes 10,5 to 522,389, as 10 + 512 = 522 and 5 + 384 = 389.
    const Case cases[] = {
        {{0, 0, 512, 384}, true, {0, 0, 512, 384}},   {{20, 30, 532, 414}, true, {20, 30, 532, 414}},
        {{0, 0, 513, 384}, false, {0, 0, 512, 384}},  {{0, 0, 512, 383}, false, {0, 0, 512, 384}},
        {{0, 0, 1024, 768}, false, {0, 0, 512, 384}}, {{10, 5, 100, 50}, false, {10, 5, 522, 389}},
        {{0, 0, 0, 0}, false, {0, 0, 512, 384}},
    };
    for (const Case& c : cases) {
        // A copy, since checkSizeConstraint rewrites the rectangle in place.
        ViewRect asked = c.asked;
        SCOPED_TRACE(std::to_string(asked.left) + "," + std::to_string(asked.top) + " " + std::to_string(asked.right) +
                     "," + std::to_string(asked.bottom));
        // Comes before checkSizeConstraint, which would already have corrected the rectangle that
        // onSize is to judge.
        EXPECT_EQ(view->vtbl->onSize(view, &asked), c.accepted ? kResultTrue : kResultFalse);
        ASSERT_EQ(view->vtbl->checkSizeConstraint(view, &asked), kResultTrue);
        EXPECT_EQ(asked.left, c.constrained.left);
        EXPECT_EQ(asked.top, c.constrained.top);
        EXPECT_EQ(asked.right, c.constrained.right);
        EXPECT_EQ(asked.bottom, c.constrained.bottom);
    }
    EXPECT_EQ(view->vtbl->getSize(view, nullptr), kInvalidArgument);
    EXPECT_EQ(view->vtbl->onSize(view, nullptr), kInvalidArgument);
    EXPECT_EQ(view->vtbl->checkSizeConstraint(view, nullptr), kInvalidArgument);
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

// The host's scale for the content, 1 to 4, refused outside: the one size is
// the panel's at it. Not attached, nothing is resized through the frame.
TEST_F(Vst3View, SizeFollowsTheContentScale) {
    Instance instance(createComponent());
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    HostFrame host;
    // The frame is set so that a resizeView call would be recorded in host.resizes, which is
    // checked to be empty at the end.
    ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    void* obj = nullptr;
    ASSERT_EQ(view->vtbl->queryInterface(view, kIPlugViewContentScaleSupportIid, &obj), kResultOk);
    auto* support = static_cast<IPlugViewContentScaleSupport*>(obj);
    struct Case {
        float scale;
        tresult answer;
        int32_t width, height;  // after it
    };
    // The cases run in order on one view, and a refused scale must leave the last accepted size:
    // 0.5 after 2.0 still gives 1024 by 768. At 1.5 the size is 512 * 1.5 = 768 by 384 * 1.5 =
    // 576. NAN has its own case because it compares false with both limits, so a check for below 1
    // or above 4 alone would let it through.
    const Case cases[] = {{2.0f, kResultOk, 1024, 768},    {0.5f, kResultFalse, 1024, 768},
                          {1.5f, kResultOk, 768, 576},     {4.5f, kResultFalse, 768, 576},
                          {3.0f, kResultOk, 1536, 1152},   {4.0f, kResultOk, 2048, 1536},
                          {NAN, kResultFalse, 2048, 1536}, {1.0f, kResultOk, 512, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(support->vtbl->setContentScaleFactor(support, c.scale), c.answer);
        ViewRect size{-1, -1, -1, -1};
        ASSERT_EQ(view->vtbl->getSize(view, &size), kResultOk);
        EXPECT_EQ(size.right - size.left, c.width);
        EXPECT_EQ(size.bottom - size.top, c.height);
        // onSize has to follow the scale as well: the size getSize now reports must be one the
        // view accepts.
        ViewRect asked{0, 0, c.width, c.height};
        EXPECT_EQ(view->vtbl->onSize(view, &asked), kResultTrue);
    }
    EXPECT_TRUE(host.resizes.empty());
    // This gives back the reference from the query; without it the view's last release below would
    // return 1.
    support->vtbl->release(support);
    view->vtbl->setFrame(view, nullptr);
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

// The view keeps a reference on the frame it was given until another comes
// or it ends.
TEST_F(Vst3View, KeepsItsFrame) {
    Instance instance(createComponent());
    HostFrame first, second;
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->vtbl->setFrame(view, first.frame()), kResultOk);
    EXPECT_EQ(first.frameRefs, 1);
    // Replacing a frame must both release the old one and take a reference on the new one, so both
    // counts are checked.
    ASSERT_EQ(view->vtbl->setFrame(view, second.frame()), kResultOk);
    EXPECT_EQ(first.frameRefs, 0);
    EXPECT_EQ(second.frameRefs, 1);
    ASSERT_EQ(view->vtbl->setFrame(view, nullptr), kResultOk);
    EXPECT_EQ(second.frameRefs, 0);
    // Set once more and left in place, so that the view's last release has a frame to give back by
    // itself.
    ASSERT_EQ(view->vtbl->setFrame(view, first.frame()), kResultOk);
    EXPECT_EQ(view->vtbl->release(view), 0u);
    EXPECT_EQ(first.frameRefs, 0) << "the frame is still held after the view's end";
    // The run loop's references are counted apart from the frame's, so one the view had asked for
    // and kept would show only here.
    EXPECT_EQ(first.runLoopRefs, 0);
}

// A host may release the controller first: the view keeps it alive, and
// its own last release frees both (valgrind's run of this suite sees that
// nothing is left).
TEST_F(Vst3View, ReleasedAfterItsController) {
    // Set up by hand rather than through Instance, because the test chooses the order of the
    // releases itself.
    IComponent* c = createComponent();
    void* obj = nullptr;
    ASSERT_EQ(c->vtbl->queryInterface(c, kIEditControllerIid, &obj), kResultOk);
    auto* e = static_cast<IEditController*>(obj);
    ASSERT_EQ(c->vtbl->initialize(c, nullptr), kResultOk);
    RecordingHandler handler;
    ASSERT_EQ(e->vtbl->setComponentHandler(e, &handler), kResultOk);
    IPlugView* view = createView(e, "editor");
    ASSERT_NE(view, nullptr);
    // Terminated while the view is still open; the view has to outlast this as well as the two
    // releases that follow.
    ASSERT_EQ(c->vtbl->terminate(c), kResultOk);
    EXPECT_EQ(handler.refs, 0) << "the handler is still held after terminate";
    // Component and controller share one count, which stands at 3 here: creation, the controller
    // query and the view. This release leaves 2 and the component's leaves 1, the view's own.
    EXPECT_EQ(e->vtbl->release(e), 2u);
    EXPECT_EQ(c->vtbl->release(c), 1u) << "the view's reference on the controller";
    // From here c and e must not be used: the test has given up its references, and only the view
    // keeps the object behind them alive.
    ViewRect size{};
    EXPECT_EQ(view->vtbl->getSize(view, &size), kResultOk);
    EXPECT_EQ(size.right, 512);
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

TEST_F(Vst3View, RefusesToAttachToNothing) {
    Instance instance(createComponent());
    HostFrame host;
    IPlugView* view = createView(instance.controller, "editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    // The window type is the platform's own, so the null parent is the only reason left to refuse.
    EXPECT_EQ(view->vtbl->attached(view, nullptr, kOwnType), kInvalidArgument);
    EXPECT_EQ(view->vtbl->removed(view), kResultFalse) << "removed while never attached";
    // The frame offers a run loop that accepts registrations, so a handler or timer left over from
    // the refused attach would be listed here.
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.runLoopRefs, 0);
    EXPECT_EQ(view->vtbl->release(view), 0u);
}

}  // namespace
}  // namespace vst3test
