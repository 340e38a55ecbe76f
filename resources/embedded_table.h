// The resources built into the module on Linux: a table generated from the
// list in resources/CMakeLists.txt by embed_resources.cmake.
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedResource {
    const char* type;  // as listed, e.g. "PNG"
    int32_t id;
    const unsigned char* data;
    size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;

// The denser drawings, in the modules that link wideon_denser_images alone:
// weak, so a module without them (the VST 2.4 module) links with none, and
// hidden, so no other module loaded in the process can stand in for them.
extern const EmbeddedResource kEmbeddedDenserResources[] __attribute__((weak, visibility("hidden")));
extern const size_t kEmbeddedDenserResourceCount __attribute__((weak, visibility("hidden")));
