// What the editor asks of whoever holds the parameters: the VST effect, or an
// LV2 UI that keeps its own copy of the six values. The editor knows no more
// of the plug-in format than this.
#pragma once

#include <cstdint>

class EditorParameters {
public:
    virtual ~EditorParameters() = default;

    // [ui] A gesture on the parameter begins: the host hears of it before the
    // first value of the gesture.
    virtual void beginEdit(int32_t index) = 0;
    // [ui] The user set the parameter (index 0..5) to a normalised value;
    // it takes effect and the host records it as automation.
    virtual void setParameterByUser(int32_t index, float value) = 0;
    // [ui] The gesture ends.
    virtual void endEdit(int32_t index) = 0;

    // [ui] The current normalised value; 0 for an index outside 0..5.
    virtual float getParameter(int32_t index) = 0;
    // [ui] Name and value text, at most 8 characters into a 9-byte buffer by
    // the copyHostText rule; an index outside 0..5 leaves the buffer as it was.
    virtual void getParameterName(int32_t index, char* text) = 0;
    virtual void getParameterDisplay(int32_t index, char* text) = 0;
};
