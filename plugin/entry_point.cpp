/*
 * Turns a host's request into a plug-in instance, reporting any failure during construction as
 * null.
 */
#include "plugin/entry_point.h"

#include <new>

#include "plugin/wideon.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
    try {
        return new Wideon(audioMaster);
    } catch (...) {  // nothing may unwind into the host
        return nullptr;
    }
}

extern "C" AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    // The version query passes a null effect because no instance exists yet.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    AudioEffect* effect = createEffectInstance(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
}
