// A platform whose view is not in yet: createView answers none.
#include "vst3/view_driver.h"

namespace vst3 {

const char* viewWindowType() { return nullptr; }

std::unique_ptr<ViewDriver> makeViewDriver(IPlugView&, AEffGUIEditor&) { return nullptr; }

}  // namespace vst3
