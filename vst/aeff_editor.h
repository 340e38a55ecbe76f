// The editor side of an effect, as hosts reach it through the dispatcher.
// The effect owns its editor; the editor's window exists only while open.
#pragma once

#include <cstdint>

#include "vst/plugin_abi.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : effect(effect) {}
    virtual ~AEffEditor() = default;

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // [any] The effect this editor belongs to.
    virtual AudioEffect* getEffect() { return effect; }
    // [ui] Hands the host a pointer to the editor's own rectangle; true if given.
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // [ui] Opens the window inside the host's parent window (HWND or X11 Window id).
    virtual bool open(void* parentWindow) {
        systemWindow = parentWindow;
        return false;
    }
    // [ui] Closes the window; harmless when closed.
    virtual void close() { systemWindow = nullptr; }
    // [ui]
    virtual bool isOpen() { return systemWindow != nullptr; }
    // [ui] Called by the host regularly while open; screen updates happen here.
    virtual void idle() {}
    // [ui] Keys the host forwards; true if the editor used the key.
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }
    // [ui] Wheel turns the host forwards (positive away from the user).
    virtual bool onWheel(float) { return false; }
    // [ui]
    virtual bool setKnobMode(int32_t) { return false; }
    // [any] The effect's parameter setter ends here after every change, for
    // every index it was given, also from host threads.
    virtual void setParameter(int32_t, float) {}

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
