// The size a plug-in gives its editor (effEditGetRect).
#pragma once

#include <string>

#include "vst/plugin_abi.h"

namespace vsthost {

struct EditorSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
    bool empty() const { return width <= 0 || height <= 0; }
};

// The plug-in's rectangle as a size; 0x0 when it gives none. Some plug-ins
// answer 0 yet fill the rectangle in, so the rectangle is what counts.
// [ui]
EditorSize queryEditorSize(AEffect& effect);

// "512x384".
std::string sizeText(const EditorSize& size);

}  // namespace vsthost
