// The library's own module handle: the one global, stored by the loader
// notification and read by the editor to find its images.
#pragma once

// [any] The handle of this module (HINSTANCE on Windows, load address on Linux).
void* moduleHandle();
