#include "host/render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/crash_guard.h"
#include "host/common/file_identity.h"
#include "host/common/host_error.h"

namespace vsthost {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, or -1.
int namedDescriptor(const std::string& path) {
    if (path == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (path == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string prefix = folder;
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find_first_not_of("0123456789", prefix.size()) == std::string::npos &&
            path.size() - prefix.size() < 9) {
            return std::stoi(path.substr(prefix.size()));
        }
    }
    return -1;
}

// A socket cannot be opened by name, not even as /dev/fd/N: the descriptor
// itself is used.
int openDirect(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO && namedDescriptor(path) >= 0) {
        return fcntl(namedDescriptor(path), F_DUPFD_CLOEXEC, 0);
    }
    return fd;
}

}  // namespace

bool isStandardOutput(const std::string& path) {
    struct stat out {};
    struct stat named {};
    return path == "-" || (fstat(STDOUT_FILENO, &out) == 0 && stat(path.c_str(), &named) == 0 &&
                           out.st_dev == named.st_dev && out.st_ino == named.st_ino);
}

OutputFile::OutputFile(const std::string& path) : userName(path) {
    if (path == "-") {
        kind = Kind::standardOutput;
        descriptor = STDOUT_FILENO;
        return;
    }
    targetPath = resolveLinks(path);
    struct stat existing {};
    const bool exists = stat(targetPath.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        throw HostError("cannot write " + userName + ": it is a folder");
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or FIFO is the destination itself: replacing it would
        // leave a plain file where the device was.
        kind = Kind::direct;
        descriptor = openDirect(targetPath);
        if (descriptor < 0) {
            fail(errno);
        }
        return;
    }
    struct stat folder {};
    const std::string folderPath = folderOf(targetPath);
    if (stat(folderPath.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        throw HostError("cannot write " + userName + ": there is no folder " + folderPath);
    }
    // A short name of its own rather than OUT's with a suffix: any name OUT
    // may have (up to 255 bytes) leaves room for it.
    const std::string pattern = folderPath + "/.vsthost-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    {
        const EndSignalsHeld held;
        descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor < 0) {
            fail(errno);
        }
        tempPath = name.data();
        removeOnCrash(tempPath.c_str());
    }
    if (exists) {
        hardLinked = existing.st_nlink > 1;
        fchmod(descriptor, existing.st_mode & 07777);
        // Only root may give a file away; for anyone else this keeps the group.
        const int ignored = fchown(descriptor, existing.st_uid, existing.st_gid);
        (void)ignored;
    } else {
        // mkstemp makes the file private; a new output gets the usual
        // permissions, as if created with open().
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
}

OutputFile::~OutputFile() {
    if (kind == Kind::standardOutput) {
        return;
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!tempPath.empty()) {
        // Held, so a signal cannot come between the two and find it let go.
        const EndSignalsHeld held;
        if (!committed) {
            std::remove(tempPath.c_str());
        }
        keepOnCrash(tempPath.c_str());
    }
}

void OutputFile::fail(int error) const {
    if (error == ENOSPC) {
        throw HostError("cannot write " + userName + ": the disk is full");
    }
    if (error == EFBIG) {
        throw HostError("cannot write " + userName + ": the file grew beyond the size limit");
    }
    throw HostError("cannot write " + userName + ": " + std::strerror(error));
}

void OutputFile::commit() {
    if (kind == Kind::standardOutput) {
        committed = true;
        return;
    }
    if (kind == Kind::temporary && hardLinked) {
        copyIntoTarget();
    }
    const int fd = descriptor;
    descriptor = -1;
    // Some file systems report a full disk only here.
    if (::close(fd) != 0 && errno != EINTR) {
        fail(errno);
    }
    if (kind == Kind::direct) {
        committed = true;
        return;
    }
    if (hardLinked) {
        std::remove(tempPath.c_str());
    } else if (std::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
        fail(errno);
    }
    committed = true;
    keepOnCrash(tempPath.c_str());
}

// Every name of a hard-linked file should see the new contents, so they go
// into the file itself once they are complete.
void OutputFile::copyIntoTarget() {
    if (fsync(descriptor) != 0 || lseek(descriptor, 0, SEEK_SET) != 0) {
        fail(errno);
    }
    const int target = ::open(targetPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (target < 0) {
        fail(errno);
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || !writeAll(target, buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)))) {
            const int error = errno;
            ::close(target);
            throw HostError("cannot write " + userName + ": " + std::strerror(error) + " (it is now incomplete)");
        }
        if (got == 0) {
            break;
        }
    }
    if (::close(target) != 0) {
        fail(errno);
    }
}

}  // namespace vsthost
