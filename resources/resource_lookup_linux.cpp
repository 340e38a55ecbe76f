// findResource() for Linux, where the resources are arrays in the module
// itself (Windows keeps them in the module's resource section instead).
#include "gui/resource_lookup.h"
#include "resources/embedded_table.h"

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Resource types are case-insensitive on Windows; behave the same here.
bool sameType(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (asciiLower(*a) != asciiLower(*b)) return false;
    return *a == *b;
}

ResourceData findIn(const EmbeddedResource* table, size_t count, const char* type, int32_t id) {
    for (size_t i = 0; i < count; ++i) {
        const EmbeddedResource& r = table[i];
        if (r.id == id && sameType(r.type, type)) return {r.data, r.size};
    }
    return {};
}

}  // namespace

ResourceData findResource(const char* type, int32_t id) {
    if (!type) return {};
    const ResourceData found = findIn(kEmbeddedResources, kEmbeddedResourceCount, type, id);
    if (found.data || &kEmbeddedDenserResourceCount == nullptr) return found;
    return findIn(kEmbeddedDenserResources, kEmbeddedDenserResourceCount, type, id);
}
