/*
 * Fulfils the window interface with no display, connection or event queue.
 */
#include "gui/backend/headless_window.h"

void HeadlessWindow::present(DrawSurface&, const CRect&) {}

void HeadlessWindow::pumpEvents() {}
