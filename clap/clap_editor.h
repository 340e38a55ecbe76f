// The editor as a CLAP host reaches it through clap.gui: the VST and LV2
// editors' panel, embedded in the host's window and run by a timer of the
// host's. The panel's gestures become edits the instance hands the host as
// output events; values changed elsewhere (the host's events, a state or
// preset load) show on the rows at the next timer. A fixed size at the
// host's scale, never floating.
#pragma once

#include <cstdint>

#include "clap/clap_gui_abi.h"
#include "clap/edit_ring.h"
#include "clap/host_extensions.h"
#include "editor/shown_parameters.h"
#include "engine/parameter_ids.h"

// What the editor asks of the instance it belongs to.
class ClapEditorOwner {
public:
    // [main]
    virtual const HostExtensions& host() const = 0;
    // [any] The normalised value of a parameter index as the host reads it.
    virtual float normalised(int32_t index) const = 0;
    // [ui] The editor's value of a parameter index (normalised) is the
    // instance's from now on.
    virtual void setByUser(int32_t index, float v) = 0;
    // [ui] Queues an edit for the host when the ring has room for `room`
    // edits; false, with nothing queued, else.
    virtual bool sendEdit(const Edit& edit, uint32_t room) = 0;
    // [ui] Whether edits queued for the host have not been taken yet.
    virtual bool editsWaiting() const = 0;

protected:
    ~ClapEditorOwner() = default;
};

class ClapEditor final : private EditorFormat {
public:
    // [main] Nothing made yet; owner outlives the editor.
    explicit ClapEditor(ClapEditorOwner& owner);
    // [main] Destroyed first if the host left it created.
    ~ClapEditor();

    // [main] The host's window system of this platform, embedded only.
    static bool apiSupported(const char* api, bool floating);
    // [main] Registers the timer that runs the panel; false for another
    // api, a floating window, a second create, or a host that gives no timer.
    bool create(const char* api, bool floating);
    // [main] Closes the panel (a gesture still open ends, once) and gives the
    // timer back.
    void destroy();
    // [main] The host's scale, 1 to 4 (false outside), before or after create;
    // an open panel is drawn again at it and the host asked to resize.
    bool setScale(double scale);
    // [main] The panel's own size at its scale, once created.
    bool size(uint32_t& width, uint32_t& height) const;
    // [main] Whether the size is the panel's: the only one there is.
    bool isOwnSize(uint32_t width, uint32_t height) const;
    // [any] Neither way resizable, no aspect ratio kept (its fields hold the
    // panel's own proportions, for hosts that read them anyway).
    void resizeHints(ClapGuiResizeHints& hints) const;
    // [main] Opens the panel as a child of the host's window; false when not
    // created, for another api, or when no window could be made there.
    bool setParent(const ClapWindow& window);
    // [main] Shows the panel in its parent again, or hides it (closed: it
    // holds no gesture and draws nothing while hidden).
    bool show();
    bool hide();
    // [main] The host's timer: the panel handles its window's events and draws.
    void onTimer(ClapId id);
    // [any] The value of the row changed other than by this editor.
    void rowChanged(int32_t index) { shown.changed(index); }
    // [ui] The panel's side of the gestures, for a test to drive them
    // without a window.
    EditorParameters& panelSide() { return shown; }

private:
    void beginEdit(int32_t index) override;
    float performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    // The row's value as the instance holds it.
    float currentValue(int32_t index) override;
    // [ui] At a timer: a host that has left the editor's edits untaken for a
    // few ticks is told to read the values again, once for each new value.
    void announceWaitingValues();
    bool anyOwed() const;
    // [ui] Queues what is owed, in order, as far as the ring has room.
    void sendOwed();
    // [ui] The panel is gone and no timer will come: every gesture the host
    // heard begin ends now, without a value still owed; one it never heard
    // begin is forgotten.
    void endOwedGestures();

    ClapEditorOwner& owner;
    ShownParameters shown;
    WideonGui& panel = shown.panel();
    bool created = false;
    ClapId timer = kClapInvalidId;
    void* parent = nullptr;
    // What the ring had no room for yet, per index: a gesture's begin, its
    // latest value (the ones before it are lost) and its end, sent in that
    // order as room frees, at the next edit or timer.
    struct Owed {
        bool begin = false;
        bool value = false;
        float held = 0.0f;
        bool end = false;
    };
    Owed owed[kNumParams];
    // A value was set since the host last took the edits or was told to rescan.
    bool unannounced = false;
    int waitingTicks = 0;  // timer ticks the edits have waited since then
};
