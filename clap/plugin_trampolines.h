// The interface's function tables: each function recovers the instance from
// the plug-in record the host passes and forwards to it.
#pragma once

#include "clap/clap_abi.h"

// [main] A new instance's record for the host, or null when memory runs out.
// Makes no host call: init asks for the host's extensions.
const ClapPlugin* createWideonPlugin(const ClapHost* host);
