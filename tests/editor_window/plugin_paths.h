// The binaries the command tests run.
#pragma once

#include "test_paths.h"

namespace editortest {

using testpaths::kVsthost;
// A small stereo effect with an editor, built here.
using testpaths::kFakeEditorPlugin;
// A plug-in without an editor.
constexpr const char* kPluginWithoutEditor = testpaths::kFakeGainPlugin;
// Empty when the build has no wideon target.
using testpaths::kWideonPlugin;

}  // namespace editortest
