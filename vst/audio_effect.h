// Our own plug-in base: owns the AEffect record handed to the host, routes the
// host's requests to virtual operations and gives the fixed answers. An effect
// derives from AudioEffectX and overrides what it offers.
#pragma once

#include <atomic>
#include <cstdint>

#include "vst/plugin_abi.h"

class AEffEditor;

class AudioEffect {
public:
    // [any] numPrograms and numParams go into the record unchanged.
    AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
    // Deletes the registered editor.
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // [any] Routes one host request; see effect_dispatcher.cpp for the table.
    // effClose deletes the instance, or, when it comes from inside an editor
    // request (a host closing on a gesture's notification), answers at once
    // and deletes it when that request returns.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    // [ui] effOpen and the close before deletion.
    virtual void open() {}
    virtual void close() {}
    // [any] effMainsChanged: processing switched off or on.
    virtual void suspend() {}
    virtual void resume() {}
    // [any] Rate in Hz, block size in frames, as the host reports them (0 included).
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t frames) { blockSize = frames; }

    // [audio] Replaces outputs[0..1][0..sampleFrames) from the inputs.
    virtual void processReplacing(float**, float**, int32_t) {}

    // [any] Parameter values are normalised floats; the index is unchecked.
    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.0f; }
    // [any] Sets the parameter, then tells the host with audioMasterAutomate.
    virtual void setParameterAutomated(int32_t index, float value);

    // [any] Programs; names are written with at most kVstMaxProgNameLen characters.
    virtual int32_t getProgram() { return curProgram.load(std::memory_order_relaxed); }
    virtual void setProgram(int32_t program) { curProgram.store(program, std::memory_order_relaxed); }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { *name = '\0'; }

    // [any] Parameter texts, at most kVstMaxParamStrLen characters into 9 bytes.
    virtual void getParameterLabel(int32_t, char*) {}
    virtual void getParameterDisplay(int32_t, char*) {}
    virtual void getParameterName(int32_t, char*) {}

    // [ui] Gesture brackets sent to the host for a parameter index.
    virtual bool beginEdit(int32_t index);
    virtual bool endEdit(int32_t index);

    // [any] The record handed to the host; it lives inside this instance.
    AEffect* getAeffect() { return &cEffect; }
    // [any] Registers the editor (owned from now on) and sets effFlagsHasEditor.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    // [any] Shape of the record, set during construction.
    void setNumInputs(int32_t inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(int32_t outputs) { cEffect.numOutputs = outputs; }
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void canProcessReplacing(bool state = true);

    // [any] The host callback; null-safe and answers 0 without a host, and
    // once the host has closed the instance.
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

protected:
    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    int32_t numPrograms;
    int32_t numParams;
    // Read by parameter calls on any host thread while another selects a program.
    std::atomic<int32_t> curProgram{0};
    AEffect cEffect;

    // Editor requests, routed here so the dispatcher table stays one line each.
    intptr_t dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

private:
    intptr_t editorRequest(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    // Editor requests under way on the window thread. An effClose that
    // arrives inside one leaves the editor's objects in use below it, so the
    // instance goes when the outermost returns.
    std::atomic<int32_t> editorRequests{0};
    std::atomic<bool> closed{false};
};
