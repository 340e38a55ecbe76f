// The extended base: identification texts, pins, typed values and the fixed
// answers of a plain stereo effect.
#pragma once

#include "vst/audio_effect.h"

class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // [any] Identification, written by the host-text rule; true if written.
    virtual bool getEffectName(char*) { return false; }     // at most kVstMaxEffectNameLen
    virtual bool getVendorString(char*) { return false; }   // at most kVstMaxVendorStrLen
    virtual bool getProductString(char*) { return false; }  // at most kVstMaxProductStrLen
    virtual int32_t getVendorVersion() { return 0; }
    // [any] Program name by index without selecting it; true if written.
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    // [any] Pin descriptions; true if the pin exists and was described.
    virtual bool getInputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(int32_t, VstPinProperties*) { return false; }
    // [any] A host-typed value for a parameter; true if taken.
    virtual bool string2parameter(int32_t, char*) { return false; }
};
