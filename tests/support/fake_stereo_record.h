// The record every fake stereo plug-in of the tests starts from: two inputs,
// two outputs, replacing processing; each fake adds what makes it differ.
#pragma once

#include <cstring>

#include "vst/plugin_abi.h"

struct FakeEntries {
    AEffectDispatcherProc dispatcher;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    AEffectProcessProc processReplacing;
};

inline void fillStereoRecord(AEffect& effect, const FakeEntries& entries, void* object) {
    std::memset(&effect, 0, sizeof effect);
    effect.magic = kEffectMagic;
    effect.dispatcher = entries.dispatcher;
    effect.setParameter = entries.setParameter;
    effect.getParameter = entries.getParameter;
    effect.processReplacing = entries.processReplacing;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsCanReplacing;
    effect.ioRatio = 1.0f;
    effect.object = object;
}
