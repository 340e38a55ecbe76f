// The binaries the command tests run.
#pragma once

namespace editortest {

constexpr const char* kVsthost = VSTHOST_PATH;
// A small stereo effect with an editor, built here.
constexpr const char* kFakeEditorPlugin = FAKE_EDITOR_PLUGIN;
// A plug-in without an editor.
constexpr const char* kPluginWithoutEditor = PLUGIN_WITHOUT_EDITOR;
// Empty when the build has no wideon target.
constexpr const char* kWideonPlugin = WIDEON_PLUGIN;

}  // namespace editortest
