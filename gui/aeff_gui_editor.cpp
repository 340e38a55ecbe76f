/*
 * Keeps the panel's pixel rectangle in step with its scale, open or closed. Once setScale is
 * called, the platform's scale is neither adopted nor followed, even if the factor changed
 * nothing.
 */
#include "gui/aeff_gui_editor.h"

#include "gui/backend.h"

bool AEffGUIEditor::open(void* parentWindow) {
    systemWindow = parentWindow;
    return true;
}

void AEffGUIEditor::close() { systemWindow = nullptr; }

void AEffGUIEditor::idle() {
    // A nested call, made while the frame handles its events, returns here.
    if (inIdle || !frame) return;
    inIdle = true;
    frame->idle();
    inIdle = false;
}

bool AEffGUIEditor::onKeyDown(int32_t virtualKey, uint32_t modifiers) {
    return frame && frame->onKeyDown(virtualKey, modifiers);
}

void AEffGUIEditor::setLayoutRect(const CRect& layout) {
    layoutRect = layout;
    rect = scale.rect(layoutRect);
}

bool AEffGUIEditor::setScale(double factor) {
    scaleGiven = true;
    return applyScale(CScale(factor));
}

bool AEffGUIEditor::applyScale(const CScale& next) {
    if (next == scale) return false;
    scale = next;
    // Worked out from the 1x layout, not the previous rect, so repeated changes don't pile up
    // rounding.
    rect = scale.rect(layoutRect);
    if (frame) {
        frame->rescale(scale);
        buildViews();
    }
    return true;
}

bool AEffGUIEditor::adoptSystemScale(void* parent) {
    if (scaleGiven || frame) return false;
    // Set before the comparison, so a panel already at the platform's scale still follows later
    // changes.
    followsSystem = true;
    const CScale next(systemScale(parent));
    if (next == scale) return false;
    scale = next;
    rect = scale.rect(layoutRect);
    return true;
}

void AEffGUIEditor::systemScaleChanged(double factor) {
    if (scaleGiven || !followsSystem || !frame) return;
    if (applyScale(CScale(factor)) && systemRescaled) systemRescaled();
}
