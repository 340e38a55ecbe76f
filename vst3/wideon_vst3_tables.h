// The entry tables of the instance's faces: each entry recovers the
// instance from the host's pointer and forwards to it.
#pragma once

#include "vst3/vst3_interfaces.h"

namespace vst3 {

extern const IComponent::Vtbl kComponentTable;
extern const IAudioProcessor::Vtbl kProcessorTable;
extern const IEditController::Vtbl kControllerTable;
extern const IProcessContextRequirements::Vtbl kContextRequirementsTable;
extern const IUnitInfo::Vtbl kUnitInfoTable;
extern const ITimerHandler::Vtbl kTimerTable;

}  // namespace vst3
