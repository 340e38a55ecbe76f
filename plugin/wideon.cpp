/*
 * Builds the instance, runs the stereo kernel on its fields, and keeps fields, program record and
 * editor in step through setParameter. The records must be allocated before the first setProgram,
 * which writes into them.
 */
#include "plugin/wideon.h"

#include "plugin/vst_editor.h"

Wideon::Wideon(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams), kernelPath(detectKernelPath()) {
    setNumInputs(2);
    setNumOutputs(2);
    setUniqueID(kWideonUniqueID);
    canProcessReplacing(true);
    programs = std::make_unique<WideonProgram[]>(static_cast<size_t>(numPrograms));
    // Each selection gives a record its factory name; program 0 ends current.
    for (int32_t k : {1, 2, 3, 0}) setProgram(k);
    resume();
    // Comes after the program loop, so the editor finds program 0's values.
    setEditor(new VstEditor(this));
}

Wideon::~Wideon() = default;

void Wideon::resume() { AudioEffectX::resume(); }

void Wideon::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
    processStereo(params, inputs, outputs, sampleFrames, kernelPath);
}

void Wideon::setParameter(int32_t index, float value) {
    applyParameter(params, currentRecord(), index, value);
    if (editor) editor->setParameter(index, value);
}

float Wideon::getParameter(int32_t index) { return readParameter(params, index); }

WideonGui* Wideon::editorPanel() {
    // The cast gives null both without an editor and with one of another type.
    auto* vstEditor = dynamic_cast<VstEditor*>(editor);
    return vstEditor ? &vstEditor->getPanel() : nullptr;
}
