// findResource() for Windows: the images are resources of the module,
// compiled in from the generated .rc file.
#include <windows.h>

#include "gui/resource_lookup.h"
#include "resources/module_handle.h"

ResourceData findResource(const char* type, int32_t id) {
    // An integer id must fit MAKEINTRESOURCE; a type of "" or "#123" would
    // ask for something other than a named type.
    if (!type || type[0] == '\0' || type[0] == '#' || id < 1 || id > 0xFFFF) return {};
    const auto module = static_cast<HMODULE>(moduleHandle());
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(module, info);
    const DWORD size = SizeofResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0) return {};
    return {static_cast<const uint8_t*>(data), size};
}
