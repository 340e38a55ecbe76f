// A DLL carrying the module's resources and the resource lookup, as the
// plug-in does: the image tests find every image through it, so the handle
// its loader notification stored must be the DLL's own (a null handle would
// search the test program, which has no resources).
#include "gui/resource_lookup.h"

extern "C" __declspec(dllexport) ResourceData moduleFindResource(const char* type, int32_t id) {
    return findResource(type, id);
}
