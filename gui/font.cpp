/*
 * Points the shared font references at constant descriptions that live until exit.
 */
#include "gui/font.h"

namespace {
constexpr CFontDesc kNormalFontDesc{"Arial", 12};
constexpr CFontDesc kNormalFontBigDesc{"Arial", 14};
}  // namespace

const CFontRef kNormalFont = &kNormalFontDesc;
const CFontRef kNormalFontBig = &kNormalFontBigDesc;
