// libsndfile writes float WAV with a 16-byte fmt chunk; readers such as sox
// expect the 18-byte form (with cbSize) for anything but integer PCM and warn.
#pragma once

namespace vsthost {

// [main] Rewrites the header of the finished float WAV file open as `fd` in
// place: fmt grows to 18 bytes and the PEAK chunk after it gives up the room,
// the rest of its space becoming a JUNK chunk, so no sample moves. Returns
// false on a read or write error (errno says which); a header of another
// shape is left as it is.
bool extendFloatWavHeader(int fd);

}  // namespace vsthost
