// The module's own resources, found by type and integer id.
#pragma once

#include <cstddef>
#include <cstdint>

struct ResourceData {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// [any] The bytes of resource (type, id), or an empty ResourceData if there is
// none. Type matching ignores case ("PNG", "png").
ResourceData findResource(const char* type, int32_t id);
