// The bundle's X11 UI opened by a small host of ours in a real X server: a
// child of our parent window driven by the idle interface; a real pointer
// drag reaches the write function between touch brackets, as the ports'
// quantities (factors, degrees); port events in those units move the sliders
// without a write back, and events of another format are no values; the
// picture is the VST editor's. Where no window can be made, there is no UI
// rather than an empty one.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/parameter_units.h"
#include "lv2/port_layout.h"
#include "plugin/wideon.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_test.h"
#include "tests/support/loaded_module.h"

namespace editortest {
namespace {

// Never closed, as a host keeps a UI library it may use again.
const testsupport::LoadedModule& uiLibrary() {
    static const auto* library = new testsupport::LoadedModule(WIDEON_LV2_BUNDLE "/wideon_ui.so", RTLD_NOW);
    return *library;
}

const LV2UI_Descriptor* uiDescriptor() {
    auto entry = uiLibrary().symbol<const LV2UI_Descriptor* (*)(uint32_t)>("lv2ui_descriptor");
    return entry ? entry(0) : nullptr;
}

// What the UI told its host, in order: "touch 2 on", "write 2 0.200000", ...
struct HostLog {
    std::vector<std::string> calls;
    int width = 0, height = 0;
};

void writeToPlugin(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer) {
    char line[64];
    float value = 0.0f;
    if (size == sizeof value) std::memcpy(&value, buffer, sizeof value);
    std::snprintf(line, sizeof line, "write %u %f%s", port, value, size == sizeof value && protocol == 0 ? "" : " ?");
    static_cast<HostLog*>(controller)->calls.push_back(line);
}

void touchPort(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
    static_cast<HostLog*>(handle)->calls.push_back("touch " + std::to_string(port) + (grabbed ? " on" : " off"));
}

int resizeUi(LV2UI_Feature_Handle handle, int width, int height) {
    static_cast<HostLog*>(handle)->width = width;
    static_cast<HostLog*>(handle)->height = height;
    return 0;
}

class Lv2UiWindow : public XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_NE(uiDescriptor(), nullptr) << uiLibrary().error();
        parent = createTopLevel(0, 0, 512, 384);
        touch = {&log, touchPort};
        resize = {&log, resizeUi};
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
        const LV2_Feature touchFeature{LV2_UI__touch, &touch};
        const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Feature* features[] = {&parentFeature, &idleFeature, &touchFeature, &resizeFeature, nullptr};
        LV2UI_Widget widget = nullptr;
        ui = uiDescriptor()->instantiate(uiDescriptor(), "urn:tessel-studio:wideon", WIDEON_LV2_BUNDLE "/",
                                         writeToPlugin, &log, &widget, features);
        ASSERT_NE(ui, nullptr);
        child = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
        idleInterface = static_cast<const LV2UI_Idle_Interface*>(uiDescriptor()->extension_data(LV2_UI__idleInterface));
        ASSERT_NE(idleInterface, nullptr);
    }
    void TearDown() override {
        if (ui) uiDescriptor()->cleanup(ui);
        XServerTest::TearDown();
    }

    void idle(int times = 3) {
        for (int i = 0; i < times; ++i) ASSERT_EQ(idleInterface->idle(ui), 0);
    }
    // The host sends parameter `index`'s port quantity.
    void portEvent(int32_t index, float value) {
        uiDescriptor()->port_event(ui, controlPort(index), sizeof value, 0, &value);
    }
    void pointerTo(int x, int y) {
        int rx = 0, ry = 0;
        Window ignored;
        XTranslateCoordinates(display(), child, root(), x, y, &rx, &ry, &ignored);
        XTestFakeMotionEvent(display(), DefaultScreen(display()), rx, ry, CurrentTime);
        XSync(display(), False);
        idle();
    }
    void button(bool down) {
        XTestFakeButtonEvent(display(), 1, down ? True : False, CurrentTime);
        XSync(display(), False);
        idle();
    }
    // Idles until the window shows the VST editor's picture for that state;
    // the number of pixels still differing.
    size_t differingFromVst(void (*prepare)(Wideon&)) {
        const std::vector<uint32_t> expected = offscreenRender(prepare);
        size_t differing = 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            idle(1);
            XSync(display(), False);
            differing = differingPixels(shown(display(), child), expected);
            if (differing == 0) break;
        }
        return differing;
    }

    HostLog log;
    LV2UI_Touch touch{};
    LV2UI_Resize resize{};
    Window parent = 0, child = 0;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
};

TEST_F(Lv2UiWindow, AChildOfTheParentSizedAndDrawnAsTheVstEditor) {
    ASSERT_NE(child, 0u);
    Window rootReturn = 0, parentReturn = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display(), child, &rootReturn, &parentReturn, &children, &count));
    if (children) XFree(children);
    EXPECT_EQ(parentReturn, parent);
    EXPECT_EQ(log.width, 512);
    EXPECT_EQ(log.height, 384);
    // The host sends the current port values after instantiating.
    for (int32_t i = 0; i < kNumParams; ++i) portEvent(i, unitValue(i, Wideon(nullptr).getParameter(i)));
    EXPECT_EQ(differingFromVst([](Wideon&) {}), 0u);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(Lv2UiWindow, DragWritesBetweenTouchesAndPortEventsAreNotWrittenBack) {
    const int row2 = 28 + 2 * 54 + 24;
    idle();
    pointerTo(79 + 70, row2);  // value 0.2
    button(true);
    for (int x = 200; x <= 480; x += 70) pointerTo(x, row2);
    button(false);
    ASSERT_GE(log.calls.size(), 4u);
    EXPECT_EQ(log.calls.front(), "touch 2 on");
    // The side gain's factor: twice the slider's value.
    EXPECT_EQ(log.calls[1], "write 2 0.400000");
    EXPECT_EQ(log.calls[log.calls.size() - 2], "write 2 2.000000");
    EXPECT_EQ(log.calls.back(), "touch 2 off");
    for (size_t i = 1; i + 1 < log.calls.size(); ++i) EXPECT_EQ(log.calls[i].rfind("write 2 ", 0), 0u) << log.calls[i];

    // The host moves two other rows: shown with their texts, nothing written.
    log.calls.clear();
    portEvent(kPan, 1.0f);
    portEvent(kPanField, 45.0f);
    EXPECT_EQ(differingFromVst([](Wideon& effect) {
                  effect.setParameter(kSideGain, 1.0f);
                  effect.setParameter(kPan, 1.0f);
                  effect.setParameter(kPanField, 0.0f);
              }),
              0u);
    EXPECT_TRUE(log.calls.empty());
}

// Port events a host may send besides plain floats (format 0): an atom
// transfer, and four bytes under another format. None is a value.
TEST_F(Lv2UiWindow, EventsOfAnotherFormatAreNotValues) {
    idle();
    LV2_Atom_Float atom{{sizeof(float), 5}, 0.0f};
    const float zero = 0.0f;
    struct OtherFormat {
        const char* what;
        uint32_t size;
        uint32_t format;
        const void* buffer;
    };
    const OtherFormat events[] = {
        {"an atom:Float in an event transfer", sizeof atom, 3, &atom},
        {"an atom body alone", sizeof atom.body, 3, &atom.body},
        {"a float under a format that is not 0", sizeof zero, 7, &zero},
    };
    for (const OtherFormat& e : events) {
        SCOPED_TRACE(e.what);
        for (int32_t index : {kMidGain, kOutLevel})
            uiDescriptor()->port_event(ui, controlPort(index), e.size, e.format, e.buffer);
        EXPECT_EQ(differingFromVst([](Wideon&) {}), 0u);
    }
    EXPECT_TRUE(log.calls.empty());
}

// The host cleans the UI up while the button is still held on a slider:
// the touch it gave is taken back, once, for that port only.
TEST_F(Lv2UiWindow, CleanupMidDragEndsTheTouchOnce) {
    const int row2 = 28 + 2 * 54 + 24;
    idle();
    pointerTo(79 + 70, row2);
    button(true);
    pointerTo(250, row2);
    ASSERT_FALSE(log.calls.empty());
    ASSERT_EQ(log.calls.front(), "touch 2 on");
    uiDescriptor()->cleanup(ui);
    ui = nullptr;
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XSync(display(), False);
    int on = 0, off = 0;
    for (const std::string& call : log.calls) {
        if (call.rfind("touch ", 0) != 0) continue;
        EXPECT_EQ(call.rfind("touch 2 ", 0), 0u) << call;
        on += call == "touch 2 on";
        off += call == "touch 2 off";
    }
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    EXPECT_EQ(log.calls.back(), "touch 2 off");
}

// A parent the UI cannot reach, as the host hands it over.
struct Unreachable {
    const char* what;
    bool parentDestroyed;
    bool displayUnset;
};
const Unreachable kUnreachable[] = {
    {"a parent that no longer exists", true, false},
    {"no display", false, true},
};

// A URID map of the host's: each URI its place in the list, from 1.
LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    auto& uris = *static_cast<std::vector<std::string>*>(handle);
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri) return static_cast<LV2_URID>(i + 1);
    uris.push_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

using Lv2UiScale = XServerTest;

// The host's ui:scaleFactor at instantiate: the window and the size told
// through ui:resize are the panel's at it (outside 1 to 4, the nearest end);
// an option of another type is none.
TEST_F(Lv2UiScale, TheScaleFactorOptionSizesTheUi) {
    ASSERT_NE(uiDescriptor(), nullptr) << uiLibrary().error();
    struct Case {
        float factor;
        bool asFloat;
        int width, height;
    };
    const Case cases[] = {{2.0f, true, 1024, 768}, {1.5f, true, 768, 576},   {3.0f, true, 1536, 1152},
                          {0.5f, true, 512, 384},  {9.0f, true, 2048, 1536}, {2.0f, false, 512, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << (c.asFloat ? "" : " as another type"));
        std::vector<std::string> uris;
        LV2_URID_Map map{&uris, mapUri};
        const LV2_URID type = mapUri(&uris, c.asFloat ? LV2_ATOM__Float : LV2_ATOM__Double);
        const LV2_Options_Option options[] = {
            {LV2_OPTIONS_INSTANCE, 0, mapUri(&uris, LV2_UI__scaleFactor), sizeof(float), type, &c.factor},
            {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        HostLog log;
        LV2UI_Resize resize{&log, resizeUi};
        const Window parent = createTopLevel(0, 0, 512, 384);
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature mapFeature{LV2_URID__map, &map};
        const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
        const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Feature* features[] = {&parentFeature, &mapFeature, &optionsFeature, &resizeFeature, nullptr};
        LV2UI_Widget widget = nullptr;
        LV2UI_Handle ui = uiDescriptor()->instantiate(uiDescriptor(), "urn:tessel-studio:wideon", WIDEON_LV2_BUNDLE "/",
                                                      writeToPlugin, &log, &widget, features);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(log.width, c.width);
        EXPECT_EQ(log.height, c.height);
        XWindowAttributes attributes{};
        ASSERT_TRUE(
            XGetWindowAttributes(display(), static_cast<Window>(reinterpret_cast<uintptr_t>(widget)), &attributes));
        EXPECT_EQ(attributes.width, c.width);
        EXPECT_EQ(attributes.height, c.height);
        uiDescriptor()->cleanup(ui);
    }
}

// ui:scaleFactor through the options interface while the UI is shown: the
// same window at the new size, told through ui:resize; another key or a
// factor outside 1 to 4 is refused and changes nothing.
TEST_F(Lv2UiScale, TheOptionsInterfaceRescalesTheShownUi) {
    ASSERT_NE(uiDescriptor(), nullptr) << uiLibrary().error();
    auto* interface = static_cast<const LV2_Options_Interface*>(uiDescriptor()->extension_data(LV2_OPTIONS__interface));
    ASSERT_NE(interface, nullptr);
    std::vector<std::string> uris;
    LV2_URID_Map map{&uris, mapUri};
    HostLog log;
    LV2UI_Resize resize{&log, resizeUi};
    const Window parent = createTopLevel(0, 0, 512, 384);
    const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
    const LV2_Feature* features[] = {&parentFeature, &mapFeature, &resizeFeature, nullptr};
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle ui = uiDescriptor()->instantiate(uiDescriptor(), "urn:tessel-studio:wideon", WIDEON_LV2_BUNDLE "/",
                                                  writeToPlugin, &log, &widget, features);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(log.width, 512);
    const auto window = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
    const LV2_URID scaleKey = mapUri(&uris, LV2_UI__scaleFactor), floatType = mapUri(&uris, LV2_ATOM__Float);
    struct Case {
        LV2_URID key;
        float factor;
        uint32_t status;
        int width, height;  // after it
    };
    const Case cases[] = {{scaleKey, 2.0f, LV2_OPTIONS_SUCCESS, 1024, 768},
                          {scaleKey, 9.0f, LV2_OPTIONS_ERR_BAD_VALUE, 1024, 768},
                          {mapUri(&uris, LV2_ATOM__Float), 3.0f, LV2_OPTIONS_ERR_BAD_KEY, 1024, 768},
                          {scaleKey, 1.5f, LV2_OPTIONS_SUCCESS, 768, 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        const LV2_Options_Option options[] = {{LV2_OPTIONS_INSTANCE, 0, c.key, sizeof(float), floatType, &c.factor},
                                              {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        EXPECT_EQ(interface->set(ui, options), c.status);
        EXPECT_EQ(log.width, c.width);
        EXPECT_EQ(log.height, c.height);
        XSync(display(), False);
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(display(), window, &attributes)) << "the same window";
        EXPECT_EQ(attributes.width, c.width);
        EXPECT_EQ(attributes.height, c.height);
    }
    uiDescriptor()->cleanup(ui);
}

using Lv2UiWithoutWindow = XServerTest;

// No window: no UI (NULL, the LV2 way of saying so), nothing to clean up, and
// the host goes on and shows the UI in a parent that works.
TEST_F(Lv2UiWithoutWindow, InstantiateAnswersNullAndTheHostGoesOn) {
    ASSERT_NE(uiDescriptor(), nullptr) << uiLibrary().error();
    HostLog log;
    auto instantiate = [&](Window parent, LV2UI_Widget* widget) {
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
        const LV2_Feature* features[] = {&parentFeature, &idleFeature, nullptr};
        return uiDescriptor()->instantiate(uiDescriptor(), "urn:tessel-studio:wideon", WIDEON_LV2_BUNDLE "/",
                                           writeToPlugin, &log, widget, features);
    };
    for (const Unreachable& c : kUnreachable) {
        SCOPED_TRACE(c.what);
        const Window parent = createTopLevel(0, 0, 512, 384);
        if (c.parentDestroyed) {
            XDestroyWindow(display(), parent);
            XSync(display(), False);
        }
        const std::string saved = std::getenv("DISPLAY");
        if (c.displayUnset) unsetenv("DISPLAY");
        LV2UI_Widget widget = nullptr;
        LV2UI_Handle ui = instantiate(parent, &widget);
        setenv("DISPLAY", saved.c_str(), 1);
        EXPECT_EQ(ui, nullptr);
        if (ui) uiDescriptor()->cleanup(ui);
    }
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle ui = instantiate(createTopLevel(0, 0, 512, 384), &widget);
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(widget, nullptr);
    uiDescriptor()->cleanup(ui);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace editortest
