#include "gui/control.h"

#include <algorithm>

#include "gui/frame.h"
#include "gui/vstgui_editor_interface.h"

void CControl::setValue(float v) {
    value = v;
    if (value != drawnValue) setDirty();
}

void CControl::beginEdit() {
    if (frame && frame->getEditor()) frame->getEditor()->beginEdit(tag);
    if (listener) listener->controlBeginEdit(this);
}

void CControl::endEdit() {
    if (frame && frame->getEditor()) frame->getEditor()->endEdit(tag);
    if (listener) listener->controlEndEdit(this);
}

void CControl::changeByUser(float v) {
    setValue(std::clamp(v, 0.0f, 1.0f));
    if (listener) listener->valueChanged(this);
}
