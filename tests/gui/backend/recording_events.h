// WindowEvents that remember what arrived, for comparing with what was sent.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gui/platform_window.h"

namespace editortest {

// One flat record for all kinds of event. Fields that a kind does not use keep their defaults, so
// an expected value needs to name just the fields that matter.
struct Received {
    std::string kind;  // paint, down, moved, up, cancel, wheel, key
    CPoint where{};
    uint32_t buttons = 0;  // or the key's modifiers
    float distance = 0.0f;
    int32_t character = 0;
    int32_t virtualKey = 0;
    CRect area{};  // for paint

    // Exact in each field, distance included, so unused fields must hold their defaults on both
    // sides.
    bool operator==(const Received& o) const {
        return kind == o.kind && where.x == o.where.x && where.y == o.where.y && buttons == o.buttons &&
               distance == o.distance && character == o.character && virtualKey == o.virtualKey && area == o.area;
    }
};

// Found by GoogleTest when a comparison fails, so a mismatch prints as "down (10,20) buttons ..."
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    out << r.kind;
    if (r.kind == "paint")
        return out << " {" << r.area.left << "," << r.area.top << "," << r.area.right << "," << r.area.bottom << "}";
    if (r.kind == "key") return out << " char " << r.character << " vkey " << r.virtualKey << " mods " << r.buttons;
    out << " (" << r.where.x << "," << r.where.y << ") buttons " << r.buttons;
    if (r.kind == "wheel") out << " distance " << r.distance;
    return out;
}

class RecordingEvents : public WindowEvents {
public:
    void onPaint(const CRect& area) override { add({.kind = "paint", .area = area}); }
    void onMouseDown(CPoint p, uint32_t b) override { add({.kind = "down", .where = p, .buttons = b}); }
    void onMouseMoved(CPoint p, uint32_t b) override { add({.kind = "moved", .where = p, .buttons = b}); }
    void onMouseUp(CPoint p, uint32_t b) override { add({.kind = "up", .where = p, .buttons = b}); }
    void onMouseCancel() override { add({.kind = "cancel"}); }
    void onWheel(CPoint p, float d, uint32_t b) override {
        // Designated initializers must follow the order of the fields in Received, so distance
        // comes after buttons although the parameters arrive the other way round.
        add({.kind = "wheel", .where = p, .buttons = b, .distance = d});
    }
    bool onKeyDown(int32_t character, int32_t virtualKey, uint32_t modifiers) override {
        add({.kind = "key", .buttons = modifiers, .character = character, .virtualKey = virtualKey});
        // Reports the key as handled, whatever it is.
        return true;
    }

    // What arrived of these kinds, in order.
    std::vector<Received> of(const std::vector<std::string>& kinds) const {
        // Walks the events on the outside and the kinds on the inside, so the result keeps the
        // order of arrival and not the order of kinds.
        std::vector<Received> chosen;
        for (const Received& r : all)
            for (const std::string& kind : kinds)
                if (r.kind == kind) chosen.push_back(r);
        return chosen;
    }

    std::vector<Received> all;

private:
    void add(Received r) { all.push_back(std::move(r)); }
};

}  // namespace editortest
