// An LV2 host that loads the UI library, shows the UI, closes it and frees
// the library again, over and over (lilv-based hosts free the UI library
// each time a UI closes). This program links none of the libraries the UI
// draws with, so each unload would take them and their font state along if
// the library let it.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <cstdint>

#include "lv2/port_layout.h"
#include "resident_memory.h"
#include "tests/support/x_test.h"
#include "tests/support/loaded_module.h"

namespace editortest {
namespace {

void ignoreWrite(LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}

class Lv2UiReload : public XServerTest {
protected:
    // One cycle: load, instantiate in a window of ours, idle, clean up, unload.
    void cycle(Window parent) {
        const testsupport::LoadedModule library(WIDEON_LV2_BUNDLE "/wideon_ui.so");
        ASSERT_TRUE(library.loaded()) << library.error();
        auto entry = library.symbol<const LV2UI_Descriptor* (*)(uint32_t)>("lv2ui_descriptor");
        ASSERT_NE(entry, nullptr);
        const LV2UI_Descriptor* descriptor = entry(0);
        ASSERT_NE(descriptor, nullptr);
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
        const LV2_Feature* features[] = {&parentFeature, &idleFeature, nullptr};
        LV2UI_Widget widget = nullptr;
        LV2UI_Handle ui = descriptor->instantiate(descriptor, kPluginUri, WIDEON_LV2_BUNDLE "/", ignoreWrite, nullptr,
                                                  &widget, features);
        ASSERT_NE(ui, nullptr);
        EXPECT_NE(widget, nullptr);
        auto* idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->idle(ui), 0);
        descriptor->cleanup(ui);
    }
};

TEST_F(Lv2UiReload, ResidentMemoryStaysFlatOverManyReloadsWithTheUiShown) {
    const Window parent = createTopLevel(0, 0, 512, 384);
    expectResidentMemoryFlat([&] { cycle(parent); });
}

}  // namespace
}  // namespace editortest
