// Receives the user's changes of a control.
#pragma once

#include <cstdint>

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    // [ui] The control's value was changed by the user.
    virtual void valueChanged(CControl* control) = 0;
    virtual int32_t controlModifierClicked(CControl*, int32_t /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl*) {}
    virtual void controlEndEdit(CControl*) {}
};
