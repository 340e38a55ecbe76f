// The host side of a fuzzing run: one Wideon instance created through the
// entry point's factory, driven only in ways the host contract allows, so
// that any fault found is the plug-in's.
#pragma once

#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "vst/plugin_abi.h"

class FuzzHost {
public:
    // Creates and opens the instance.
    FuzzHost();
    // Closes the editor if open, switches processing off and sends effClose.
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    bool alive() const { return effect != nullptr; }

    // One request of each kind, its arguments read from the input.
    void dispatch(FuzzInput& in);
    void setParameter(FuzzInput& in);
    void getParameter(FuzzInput& in);
    void process(FuzzInput& in);

private:
    intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    void suspend();
    void resume();
    int32_t parameterIndex(FuzzInput& in);
    void requestWithText(int32_t opcode, int32_t index, intptr_t value, float opt, FuzzInput& in);
    void requestText(int32_t opcode, int32_t index, intptr_t value, float opt, int32_t limit);

    AEffect* effect = nullptr;
    bool resumed = false;
    bool editorOpen = false;
    int32_t blockSize = 512;
};
