// A host that loads the module, opens and closes the editor and unloads the
// module again, over and over (scanners, hosts that unload idle plug-ins).
// This program links none of the libraries the module draws with, so each
// unload would take them and their font state along if the module let it.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>

#include "resident_memory.h"
#include "vst/plugin_abi.h"
#include "tests/support/x_test.h"
#include "tests/support/loaded_module.h"

namespace editortest {
namespace {

intptr_t VST_CALLBACK host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class ReloadMemory : public XServerTest {
protected:
    // One cycle: load, create, open the editor in a window of ours, draw,
    // close, unload.
    void cycle(Window parent) {
        const testsupport::LoadedModule module(WIDEON_PLUGIN);
        ASSERT_TRUE(module.loaded()) << module.error();
        auto entry = module.symbol<AEffect* (*)(audioMasterCallback)>("VSTPluginMain");
        ASSERT_NE(entry, nullptr);
        AEffect* effect = entry(host);
        ASSERT_NE(effect, nullptr);
        void* handle = reinterpret_cast<void*>(static_cast<uintptr_t>(parent));
        EXPECT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, handle, 0.0f), 1);
        effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
};

TEST_F(ReloadMemory, ResidentMemoryStaysFlatOverManyReloadsWithTheEditorOpened) {
    const Window parent = createTopLevel(0, 0, 512, 384);
    expectResidentMemoryFlat([&] { cycle(parent); });
}

}  // namespace
}  // namespace editortest
