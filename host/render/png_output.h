// Writes a cairo surface as PNG into an output file.
#pragma once

#include <cairo.h>

#include "host/render/output_file.h"

namespace vsthost {

// Throws HostError naming the output when the picture cannot be written.
void writePng(cairo_surface_t* surface, const OutputFile& file);

}  // namespace vsthost
