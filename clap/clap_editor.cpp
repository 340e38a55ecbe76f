#include "clap/clap_editor.h"

#include <cstring>

#include "clap/editor_window.h"
#include "engine/parameter_units.h"

namespace {

// Room kept for the ends of gestures already begun, so an end always fits.
constexpr uint32_t kEndRoom = kNumParams;

// Timer ticks (about 100 ms) edits may wait for the host to take them
// before it is told to read the values again: some hosts neither process
// nor flush a stopped track, and their controls and projects would keep the
// old values.
constexpr int kTicksBeforeRescan = 3;

}  // namespace

// The rows read the instance's values when they are first shown.
ClapEditor::ClapEditor(ClapEditorOwner& owner) : owner(owner), shown(*this) {
    shown.allChanged();
    // The desktop's or the screen's scale changed while open, the host having given none.
    panel.whenSystemRescales([this] {
        uint32_t width = 0, height = 0;
        if (size(width, height)) this->owner.host().requestResize(width, height);
    });
}

ClapEditor::~ClapEditor() { destroy(); }

bool ClapEditor::apiSupported(const char* api, bool floating) {
    return api && !floating && std::strcmp(api, kEditorWindowApi) == 0;
}

bool ClapEditor::create(const char* api, bool floating) {
    if (created || !apiSupported(api, floating)) return false;
    // Without a timer nothing would ever handle the window's events.
    if (!owner.host().registerTimer(kIdlePeriodMs, timer)) return false;
    created = true;
    return true;
}

void ClapEditor::destroy() {
    if (!created) return;
    panel.close();
    endOwedGestures();
    // No timer will come to tell the host later.
    if (unannounced && owner.editsWaiting()) owner.host().rescanValues();
    unannounced = false;
    waitingTicks = 0;
    owner.host().unregisterTimer(timer);
    timer = kClapInvalidId;
    parent = nullptr;
    created = false;
}

bool ClapEditor::size(uint32_t& width, uint32_t& height) const {
    if (!created) return false;
    width = static_cast<uint32_t>(panel.getRect().width());
    height = static_cast<uint32_t>(panel.getRect().height());
    return true;
}

bool ClapEditor::setScale(double scale) {
    if (!CScale::accepts(scale)) return false;
    uint32_t width = 0, height = 0;
    if (panel.setScale(scale) && panel.isOpen() && size(width, height)) owner.host().requestResize(width, height);
    return true;
}

bool ClapEditor::isOwnSize(uint32_t width, uint32_t height) const {
    uint32_t w = 0, h = 0;
    return size(w, h) && width == w && height == h;
}

void ClapEditor::resizeHints(ClapGuiResizeHints& hints) const {
    hints.canResizeHorizontally = false;
    hints.canResizeVertically = false;
    hints.preserveAspectRatio = false;
    hints.aspectRatioWidth = static_cast<uint32_t>(panel.getRect().width());
    hints.aspectRatioHeight = static_cast<uint32_t>(panel.getRect().height());
}

bool ClapEditor::setParent(const ClapWindow& window) {
    if (!created || !apiSupported(window.api, false)) return false;
    panel.close();
    // No parent would give the kit's headless window: nothing shown.
    parent = kitParent(window);
    const bool resized = parent && panel.adoptSystemScale(parent);  // where the host gave no scale
    if (parent && panel.open(parent)) {
        uint32_t width = 0, height = 0;
        if (resized && size(width, height)) owner.host().requestResize(width, height);
        return true;
    }
    parent = nullptr;
    return false;
}

bool ClapEditor::show() {
    if (!created || !parent) return false;
    return panel.isOpen() || panel.open(parent);
}

bool ClapEditor::hide() {
    if (!created) return false;
    panel.close();
    return true;
}

void ClapEditor::onTimer(ClapId id) {
    if (!created || id != timer) return;
    sendOwed();
    announceWaitingValues();
    panel.idle();
}

void ClapEditor::announceWaitingValues() {
    if (!owner.editsWaiting() && !anyOwed()) {
        // The host took every edit: it has the values.
        unannounced = false;
        waitingTicks = 0;
        return;
    }
    if (!unannounced || ++waitingTicks < kTicksBeforeRescan) return;
    owner.host().rescanValues();
    unannounced = false;
    waitingTicks = 0;
}

bool ClapEditor::anyOwed() const {
    for (const Owed& o : owed) {
        if (o.begin || o.value || o.end) return true;
    }
    return false;
}

void ClapEditor::beginEdit(int32_t index) {
    // The last gesture's end has not gone out yet: the two are one gesture.
    if (owed[index].end)
        owed[index].end = false;
    else
        owed[index].begin = true;
    sendOwed();
}

// The slider's value goes out as the host will hold it: the value of its
// quantity in the parameter's unit, which for degrees may be a step of the
// last place beside the slider's. It is the instance's at once, whenever the
// host takes the edit.
float ClapEditor::performEdit(int32_t index, float value) {
    const float held = normalisedValue(index, unitValue(index, value));
    owner.setByUser(index, held);
    unannounced = true;
    owed[index].value = true;
    owed[index].held = held;
    sendOwed();
    return held;
}

void ClapEditor::endEdit(int32_t index) {
    owed[index].end = true;
    sendOwed();
}

void ClapEditor::sendOwed() {
    bool sent = false;
    for (int32_t i = 0; i < kNumParams; ++i) {
        // True when nothing of the kind is owed any more, so what follows may go.
        auto send = [&](bool& isOwed, Edit::Kind kind, float value, uint32_t room) {
            if (!isOwed) return true;
            if (!owner.sendEdit({kind, i, value}, room)) return false;
            isOwed = false;
            sent = true;
            return true;
        };
        // In order; a begin or value leaves room for the end of every
        // gesture already begun.
        Owed& o = owed[i];
        send(o.begin, Edit::Begin, 0.0f, kEndRoom + 1) && send(o.value, Edit::Value, o.held, kEndRoom + 1) &&
            send(o.end, Edit::End, 0.0f, 1);
    }
    if (sent) owner.host().requestFlush();
}

void ClapEditor::endOwedGestures() {
    for (int32_t i = 0; i < kNumParams; ++i) {
        Owed& o = owed[i];
        if (o.begin) {
            o = {};  // the host never heard it begin
        } else if (o.end) {
            o.value = false;  // no timer will send it: the end fits, the value may not
        }
    }
    sendOwed();
}

float ClapEditor::currentValue(int32_t index) { return owner.normalised(index); }
