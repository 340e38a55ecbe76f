#include "gui/control.h"

#include <algorithm>

#include "gui/frame.h"

void CControl::setValue(float v) {
    value = v;
    if (value != drawnValue) setDirty();
}

// The editor may close the frame from inside any of these calls; after that
// the control reports nothing more.
bool CControl::reporting() const { return !frame || !frame->isClosed(); }

bool CControl::isEditing() const { return frame && frame->gestureControl() == this; }

bool CControl::beginEdit() {
    if (!frame) return true;  // no editor to tell
    if (isEditing()) return true;
    if (!frame->beginGesture(*this)) return false;
    if (listener && reporting()) listener->controlBeginEdit(this);
    return reporting();
}

void CControl::endEdit() {
    if (!isEditing()) return;
    frame->endGesture(*this);
    if (listener && reporting()) listener->controlEndEdit(this);
}

void CControl::changeByUser(float v) {
    setValue(std::clamp(v, 0.0f, 1.0f));
    if (listener && reporting()) listener->valueChanged(this);
}
