// The process's use of GDI+: started by the first session and shut down with
// the last, so it never starts inside DllMain (the loader lock) and starts
// again after the module is unloaded and loaded once more.
#pragma once

class GdiplusSession {
public:
    // [ui] Joins the process's GDI+ use, starting GDI+ if nobody uses it.
    GdiplusSession();
    // [ui] Leaves it; the last session out shuts GDI+ down.
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    // [ui] Whether GDI+ runs for this session; without it nothing may be drawn.
    bool ok() const { return joined; }

private:
    bool joined = false;
};
