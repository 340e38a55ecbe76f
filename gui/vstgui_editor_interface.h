// What the kit's frame asks of the editor it belongs to: gesture brackets for
// a control's tag, passed on to the effect and its host.
#pragma once

#include <cstdint>

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return 0; }
    // [ui]
    virtual bool beginEdit(int32_t) { return false; }
    virtual bool endEdit(int32_t) { return false; }
};
