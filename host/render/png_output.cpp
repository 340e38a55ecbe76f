/*
 * Streams cairo's PNG encoding to the output's descriptor, with a Sink carrying the errno back
 * past cairo, whose callback can return only a status.
 */
#include "host/render/png_output.h"

#include <unistd.h>

#include <cerrno>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

struct Sink {
    int fd;
    int error = 0;
};

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto& sink = *static_cast<Sink*>(closure);
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (length > 0) {
        const ssize_t written = ::write(sink.fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands in for it.
            sink.error = written < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void writePng(cairo_surface_t* surface, const OutputFile& file) {
    Sink sink{file.fd()};
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeChunk, &sink);
    // Looked at before the status, which says only that writing failed, not why.
    if (sink.error != 0) {
        file.fail(sink.error);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw HostError("cannot write " + file.name() + ": " + cairo_status_to_string(status));
    }
}

}  // namespace vsthost
