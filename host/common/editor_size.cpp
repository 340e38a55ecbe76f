/*
 * Asks a plug-in for its editor rectangle and reduces the four edges to a width and height, which
 * can also be printed.
 */
#include "host/common/editor_size.h"

namespace vsthost {

EditorSize queryEditorSize(AEffect& effect) {
    ERect* rect = nullptr;
    effect.dispatcher(&effect, effEditGetRect, 0, 0, &rect, 0.0f);
    if (rect == nullptr) {
        return {};
    }
    return {rect->right - rect->left, rect->bottom - rect->top};
}

std::string sizeText(const EditorSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace vsthost
