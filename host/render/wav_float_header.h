// libsndfile writes float WAV with a 16-byte fmt chunk, or, for an RF64 that
// stayed small, with the 40-byte extensible one; readers such as sox expect
// the 18-byte form (with cbSize) for anything but integer PCM and warn.
#pragma once

namespace vsthost {

// [main] Rewrites the header of the finished float WAV file open as `fd` in
// place: fmt becomes the 18-byte form and the PEAK, JUNK or PAD chunks before
// the samples give up the room, the rest of it becoming one JUNK chunk, so no
// sample moves. Returns false on a read or write error (errno says which); a
// header of another shape, or one without the room, is left as it is.
bool extendFloatWavHeader(int fd);

}  // namespace vsthost
