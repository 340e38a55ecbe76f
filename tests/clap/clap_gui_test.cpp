// The editor's clap.gui as a host negotiates it, before any window: the
// platform's own api (X11 on Linux, Win32 on Windows) embedded only, a timer
// of the host's registered at create and given back at destroy (no create
// without one), the VST editor's size at the host's scale and no other, no
// resizing. Windows themselves are in clap_editor_test (X11, under a display)
// and clap_win32_editor_test (under Wine).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/clap/clap_test_host.h"
#include "tests/support/plugin_host.h"

namespace {

class ClapGui : public testing::Test {
protected:
    ClapModule module;
    ClapInstance instance{module};
    const ClapPlugin* plugin = instance.plugin;
    const ClapPluginGui* gui = instance.gui;
    void SetUp() override { ASSERT_NE(gui, nullptr); }
};

// The platform's api, the other platform's, and the same name written otherwise.
#if defined(_WIN32)
constexpr const char* kOwn = "win32";
constexpr const char* kOther = "x11";
constexpr const char* kOwnMisspelt = "Win32";
#else
constexpr const char* kOwn = "x11";
constexpr const char* kOther = "win32";
constexpr const char* kOwnMisspelt = "X11";
#endif

struct Api {
    const char* api;
    bool floating;
    bool supported;
};

const Api kApis[] = {
    {kOwn, false, true},       {kOwn, true, false},          {kOther, false, false}, {"cocoa", false, false},
    {"wayland", false, false}, {kOwnMisspelt, false, false}, {"", false, false},     {nullptr, false, false},
};

TEST_F(ClapGui, EmbedsInThePlatformsApiAloneAndPrefersIt) {
    for (const Api& a : kApis) {
        SCOPED_TRACE(std::string(a.api ? a.api : "(null)") + (a.floating ? " floating" : " embedded"));
        EXPECT_EQ(gui->isApiSupported(plugin, a.api, a.floating), a.supported);
        EXPECT_EQ(gui->create(plugin, a.api, a.floating), a.supported);
        EXPECT_EQ(instance.host.timers.size(), a.supported ? 1u : 0u);
        gui->destroy(plugin);
        EXPECT_TRUE(instance.host.timers.empty());
    }
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(gui->getPreferredApi(plugin, &api, &floating));
    EXPECT_STREQ(api, kOwn);
    EXPECT_FALSE(floating);
}

TEST_F(ClapGui, CreateRegistersOneTimerAndDestroyGivesItBack) {
    ASSERT_TRUE(gui->create(plugin, kOwn, false));
    ASSERT_EQ(instance.host.timers.size(), 1u);
    // 30 Hz or faster, which every host allows.
    EXPECT_LE(instance.host.timers.begin()->second, 34u);
    EXPECT_FALSE(gui->create(plugin, kOwn, false));  // one editor at a time
    EXPECT_EQ(instance.host.timers.size(), 1u);
    instance.host.fireTimers(plugin);  // no window yet: nothing to run
    gui->destroy(plugin);
    EXPECT_TRUE(instance.host.timers.empty());
    EXPECT_EQ(instance.host.timersUnregistered, 1);
    gui->destroy(plugin);  // a second destroy gives nothing back twice
    EXPECT_EQ(instance.host.timersUnregistered, 1);
    ASSERT_TRUE(gui->create(plugin, kOwn, false));
    EXPECT_EQ(instance.host.timers.size(), 1u);
}

// Hosts that give the editor no timer: no editor, since nothing would run it.
TEST_F(ClapGui, NoCreateWithoutTheHostsTimers) {
    ClapTestHost::Offers none;
    none.timers = false;
    ClapTestHost::Offers refusing;
    refusing.timerRegisters = false;
    for (const ClapTestHost::Offers& offers : {none, refusing}) {
        ClapInstance other(module, offers);
        ASSERT_NE(other.gui, nullptr);
        EXPECT_FALSE(other.gui->create(other.plugin, kOwn, false));
        EXPECT_TRUE(other.host.timers.empty());
        uint32_t width = 0, height = 0;
        EXPECT_FALSE(other.gui->getSize(other.plugin, &width, &height));
    }
}

// The VST editor's rectangle is the one size, asked or set.
TEST_F(ClapGui, OneSizeTheVstEditorsAndNoResizing) {
    TestHost vst;
    AEffect* e = vst.create();
    ERect* rect = nullptr;
    ASSERT_NE(TestHost::dispatch(e, effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE(rect, nullptr);
    const auto vstWidth = static_cast<uint32_t>(rect->right - rect->left);
    const auto vstHeight = static_cast<uint32_t>(rect->bottom - rect->top);
    EXPECT_EQ(vstWidth, 512u);
    EXPECT_EQ(vstHeight, 384u);

    uint32_t width = 1, height = 1;
    EXPECT_FALSE(gui->getSize(plugin, &width, &height));  // nothing created yet
    EXPECT_FALSE(gui->setSize(plugin, vstWidth, vstHeight));
    ASSERT_TRUE(gui->create(plugin, kOwn, false));
    ASSERT_TRUE(gui->getSize(plugin, &width, &height));
    EXPECT_EQ(width, vstWidth);
    EXPECT_EQ(height, vstHeight);
    EXPECT_FALSE(gui->canResize(plugin));
    // Hints that say so, rather than none.
    ClapGuiResizeHints hints{true, true, true, 7, 7};
    ASSERT_TRUE(gui->getResizeHints(plugin, &hints));
    EXPECT_FALSE(hints.canResizeHorizontally);
    EXPECT_FALSE(hints.canResizeVertically);
    EXPECT_FALSE(hints.preserveAspectRatio);
    EXPECT_FALSE(gui->getResizeHints(plugin, nullptr));

    struct Size {
        uint32_t width, height;
    };
    const Size kOthers[] = {{513, 384}, {512, 383}, {1024, 768}, {256, 192}, {0, 0}, {UINT32_MAX, UINT32_MAX}};
    for (const Size& s : kOthers) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        uint32_t w = s.width, h = s.height;
        EXPECT_FALSE(gui->adjustSize(plugin, &w, &h));
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        EXPECT_FALSE(gui->setSize(plugin, s.width, s.height));
    }
    uint32_t w = vstWidth, h = vstHeight;
    EXPECT_TRUE(gui->adjustSize(plugin, &w, &h));
    EXPECT_EQ(w, vstWidth);
    EXPECT_EQ(h, vstHeight);
    EXPECT_TRUE(gui->setSize(plugin, vstWidth, vstHeight));
    gui->destroy(plugin);
}

// The host's scale, 1 to 4, before or after create: the one size is the VST
// editor's at that scale; a scale outside is refused and changes nothing.
TEST_F(ClapGui, TheOneSizeFollowsTheHostsScale) {
    struct Case {
        double scale;
        bool accepted;
        uint32_t width, height;  // after it
    };
    const Case cases[] = {{2.0, true, 1024, 768}, {0.5, false, 1024, 768}, {1.5, true, 768, 576},
                          {4.5, false, 768, 576}, {3.0, true, 1536, 1152}, {4.0, true, 2048, 1536},
                          {1.0, true, 512, 384},  {NAN, false, 512, 384}};
    for (bool beforeCreate : {true, false}) {
        SCOPED_TRACE(beforeCreate ? "before create" : "after create");
        if (!beforeCreate) {
            ASSERT_TRUE(gui->create(plugin, kOwn, false));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.scale);
            EXPECT_EQ(gui->setScale(plugin, c.scale), c.accepted);
            if (beforeCreate) continue;
            uint32_t width = 0, height = 0;
            ASSERT_TRUE(gui->getSize(plugin, &width, &height));
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            EXPECT_TRUE(gui->setSize(plugin, c.width, c.height));
            EXPECT_FALSE(gui->setSize(plugin, 512, 384) && c.width != 512);
        }
    }
    EXPECT_TRUE(instance.host.resizeRequests.empty()) << "nothing open to resize";
    gui->destroy(plugin);
}

// A window record of the platform's api holding `handle` (X11 Window id or HWND).
ClapWindow ownWindow(uintptr_t handle) {
    ClapWindow window{kOwn, {}};
#if defined(_WIN32)
    window.win32 = reinterpret_cast<void*>(handle);
#else
    window.x11 = handle;
#endif
    return window;
}

// What only a floating window or a made editor takes, refused before one.
TEST_F(ClapGui, RefusesWindowsItCannotTake) {
    ClapWindow own = ownWindow(1);
    EXPECT_FALSE(gui->setParent(plugin, &own));  // not created
    EXPECT_FALSE(gui->show(plugin));
    EXPECT_FALSE(gui->hide(plugin));
    ASSERT_TRUE(gui->create(plugin, kOwn, false));
    EXPECT_FALSE(gui->setTransient(plugin, &own));
    gui->suggestTitle(plugin, "a title for floating windows");
    ClapWindow other{kOther, {}};
    other.ptr = &other;
    EXPECT_FALSE(gui->setParent(plugin, &other));
    EXPECT_FALSE(gui->setParent(plugin, nullptr));
    // No window at all, and one that is none (on any display, or no display).
    for (uintptr_t handle : {0u, 1u}) {
        own = ownWindow(handle);
        EXPECT_FALSE(gui->setParent(plugin, &own)) << handle;
    }
    EXPECT_FALSE(gui->show(plugin));  // no parent yet
    gui->destroy(plugin);
}

}  // namespace
