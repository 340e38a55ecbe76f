// findResource() of the image tests: the lookup inside resource_module.dll.
#include "gui/resource_lookup.h"

extern "C" __declspec(dllimport) ResourceData moduleFindResource(const char* type, int32_t id);

ResourceData findResource(const char* type, int32_t id) { return moduleFindResource(type, id); }
