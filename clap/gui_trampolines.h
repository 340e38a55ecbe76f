// The plug-in's clap.gui and clap.timer-support records, which reach the
// instance's editor.
#pragma once

#include "clap/clap_gui_abi.h"

// [any]
const ClapPluginGui* guiExtension();
// [any]
const ClapPluginTimerSupport* timerExtension();
