// The values an editor shows for a format that keeps them beside the
// plug-in rather than in it (the LV2 UI, the CLAP and VST3 editors): the
// six values, their texts, the user's changes applied to them, and the
// panel that shows them. What stays each format's own is its gesture
// bracket, EditorFormat: how a gesture's begin, values and end reach its
// host, and where a value changed on another thread is read.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/editor_parameters.h"
#include "editor/wideon_gui.h"
#include "engine/parameter_ids.h"

// How often a format that drives the panel itself runs its idle: 30 times a
// second, which every host allows; the panel draws only what changed.
constexpr uint32_t kIdlePeriodMs = 33;

class EditorFormat {
public:
    // [ui] A gesture on the index (0..5) begins: the host hears of it
    // before the gesture's first value.
    virtual void beginEdit(int32_t index) = 0;
    // [ui] The user's value for the index to the host; answers the value
    // the format holds from now on (for a host that keeps the quantity in
    // the parameter's unit, the value of that quantity), which the row shows.
    virtual float performEdit(int32_t index, float value) = 0;
    // [ui] The gesture ends.
    virtual void endEdit(int32_t index) = 0;
    // [ui] The format's value of a row marked by ShownParameters::changed,
    // read when the row is next shown.
    virtual float currentValue(int32_t index) = 0;

protected:
    ~EditorFormat() = default;
};

class ShownParameters final : public EditorParameters {
public:
    // [any] Every row at its default until told otherwise or, where every
    // row is marked changed first, at the format's values.
    explicit ShownParameters(EditorFormat& format);
    ~ShownParameters() override;
    ShownParameters(const ShownParameters&) = delete;
    ShownParameters& operator=(const ShownParameters&) = delete;

    // [ui] The row shows `value` (index 0..5, any other ignored) from the
    // next idle on, without telling the host.
    void show(int32_t index, float value);
    // [any] The format's value of the row changed: read from the format
    // (currentValue) on the window thread, at the next idle or before
    // window input, so calls that overlap still leave the row showing the
    // format's latest value. Any index outside 0..5 is ignored.
    void changed(int32_t index);
    // [ui] Every row changed.
    void allChanged();

    // [ui] The panel that shows the values.
    WideonGui& panel() { return gui; }
    const WideonGui& panel() const { return gui; }

    // [ui] EditorParameters, as the panel asks it.
    void beginEdit(int32_t index) override;
    void setParameterByUser(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    float getParameter(int32_t index) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;

private:
    // [ui] The row's value, first read from the format if it was marked.
    float current(int32_t index);

    EditorFormat& format;
    float values[kNumParams];        // the window thread's own
    std::atomic<uint32_t> stale{0};  // bit i: row i is to be read from the format
    static_assert(kNumParams <= 32, "a bit of stale for each row");
    WideonGui gui{*this};  // last: it asks the values above
};
