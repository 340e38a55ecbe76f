// The interface's function tables: each function recovers the instance from
// the plug-in record the host passes and forwards to it.
#pragma once

#include "clap/clap_abi.h"

// [main] A new instance's record, or null when memory runs out. Makes no host call.
const ClapPlugin* createWideonPlugin();
