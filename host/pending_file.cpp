/*
 * Reserves a temporary file in the final path's folder and renames it into place on commit. The
 * constructor creates and closes it, leaving the writing to whoever opens tempPath(); while it is
 * pending it is registered with the crash guard, and the destructor removes it if it was not
 * committed.
 */
#include "host/pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/crash_guard.h"
#include "host/host_error.h"

namespace vsthost {
namespace {

// mkstemp makes the file private; the output should get the usual
// permissions, as if created with open().
void useDefaultPermissions(int fd) {
    // umask can only be read by setting it, hence the second call. A mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

}  // namespace

PendingFile::PendingFile(const std::string& finalPath) : finalPath_(finalPath) {
    std::vector<char> name(finalPath.begin(), finalPath.end());
    const char suffix[] = ".vsthost-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the NUL
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        throw HostError("cannot create a file beside " + finalPath + ": " + std::strerror(errno));
    }
    useDefaultPermissions(fd);
    ::close(fd);
    tempPath_ = name.data();
    removeOnCrash(tempPath_.c_str());
}

PendingFile::~PendingFile() {
    keepOnCrash(tempPath_.c_str());
    if (!committed_) {
        std::remove(tempPath_.c_str());
    }
}

void PendingFile::commit() {
    if (std::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        // committed_ is still false here, so the destructor removes the temporary.
        throw HostError("cannot write " + finalPath_ + ": " + std::strerror(errno));
    }
    committed_ = true;
    keepOnCrash(tempPath_.c_str());
}

}  // namespace vsthost
