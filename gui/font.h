// Font descriptions: static data of the kit, built at load.
#pragma once

struct CFontDesc {
    const char* name;
    float size;  // pixels
};
using CFontRef = const CFontDesc*;

extern const CFontRef kNormalFont;     // "Arial" 12
extern const CFontRef kNormalFontBig;  // "Arial" 14

enum CHoriTxtAlign {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2
};
