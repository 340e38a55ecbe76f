#include "gui/control.h"

#include <algorithm>

#include "gui/frame.h"
#include "gui/vstgui_editor_interface.h"

void CControl::setValue(float v) {
    value = v;
    if (value != drawnValue) setDirty();
}

// The editor may close the frame from inside any of these calls; after that
// the control reports nothing more.
bool CControl::reporting() const { return !frame || !frame->isClosed(); }

void CControl::beginEdit() {
    if (frame && frame->getEditor()) frame->getEditor()->beginEdit(tag);
    if (listener && reporting()) listener->controlBeginEdit(this);
}

void CControl::endEdit() {
    if (frame && frame->getEditor()) frame->getEditor()->endEdit(tag);
    if (listener && reporting()) listener->controlEndEdit(this);
}

void CControl::changeByUser(float v) {
    setValue(std::clamp(v, 0.0f, 1.0f));
    if (listener && reporting()) listener->valueChanged(this);
}
