// The library's own module handle: the one global, stored by the loader's
// notifications and read by the resource lookup to find the module's images.
#pragma once

// [any] The handle of this module (its HINSTANCE on Windows, its load address
// on Linux); null before the loader has notified it, and in a program that
// links the code statically on Windows, where null means the program itself.
void* moduleHandle();
