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
