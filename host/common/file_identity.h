// Which file a path names, links and all, so two names for one file are told
// apart from two files before anything is written.
#pragma once

#include <string>
#include <vector>

namespace vsthost {

// The path with every symbolic link along its last component followed, even
// when the final target does not exist yet; a link to a pipe, socket or
// device (such as /dev/stdout) is kept, as only it leads there. Throws
// HostError for a loop.
std::string resolveLinks(const std::string& path);

struct NamedFile {
    std::string role;  // as the user gave it: "IN", "OUT", "--scope", ...
    std::string path;  // "-" (standard input or output) is never compared
    bool written;
};

// Throws UsageError when a written file is the same file as any other in the
// list: device and inode where it exists, else the resolved path.
void requireDistinctFiles(const std::vector<NamedFile>& files);

// Throws UsageError unless the name ends in .png (any case): the pictures
// are PNG and the name should not say otherwise.
void requirePngName(const std::string& option, const std::string& path);

}  // namespace vsthost
