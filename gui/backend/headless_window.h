// The window of a frame that has no display: it shows nothing and never has
// input, so an editor can still be created, drawn and tested off-screen.
#pragma once

#include "gui/platform_window.h"

class HeadlessWindow final : public PlatformWindow {
public:
    void present(DrawSurface& surface, const CRect& area) override;
    void pumpEvents() override;
    void* nativeHandle() const override { return nullptr; }
    // No loop would run a timer: none is started.
    bool startIdleTimer(uint32_t, IdleTimerClient&) override { return false; }
    void stopIdleTimer() override {}
};
