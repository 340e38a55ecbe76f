/*
 * Builds the AEffect record a host works with and carries calls the other way, from the effect to
 * the host. The constructor points the record's functions at the trampolines and its object field
 * at this instance, which is how later host calls find their way back. The setters keep the
 * record's flags in step with what the effect offers. Notifications leave through callHost, which
 * falls silent once the instance is closed.
 */
#include "vst/audio_effect.h"

#include <cstring>

#include "vst/aeff_editor.h"
#include "vst/effect_trampolines.h"

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams) {
    // Fields not assigned below, such as flags and the reserved ones, must start at zero, because
    // the flag setters change single bits and leave the rest.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = trampoline::dispatch;
    cEffect.process = trampoline::process;
    cEffect.setParameter = trampoline::setParameter;
    cEffect.getParameter = trampoline::getParameter;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = trampoline::processReplacing;
    cEffect.processDoubleReplacing = trampoline::processDoubleReplacing;
}

// An editor still open when the host closes the effect is closed first, so
// its window and views do not outlive it.
AudioEffect::~AudioEffect() {
    if (editor) editor->close();
    delete editor;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    if (editor)
        cEffect.flags |= effFlagsHasEditor;
    else
        cEffect.flags &= ~effFlagsHasEditor;
}

void AudioEffect::canProcessReplacing(bool state) {
    if (state)
        cEffect.flags |= effFlagsCanReplacing;
    else
        cEffect.flags &= ~effFlagsCanReplacing;
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (closed.load(std::memory_order_relaxed)) return 0;  // the host has forgotten this instance
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    // Set before the notification, so a host that reads the parameter back from inside its
    // callback meets the new value.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool AudioEffect::beginEdit(int32_t index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffect::endEdit(int32_t index) { return callHost(audioMasterEndEdit, index) != 0; }
