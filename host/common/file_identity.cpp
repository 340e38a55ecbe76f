/*
 * Finds out whether differently written paths lead to one file. requireDistinctFiles gives each
 * path an identity, with its links resolved first, and then compares the identities in pairs.
 * requirePngName stands apart and looks at the name alone. The checks only query the file system,
 * so they can run before the first write.
 */
#include "host/common/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

constexpr int kMostLinks = 40;  // as the kernel allows

// "a/b" gives "a", "/b" gives "/", and a bare name gives the working directory.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash npos + 1 wraps to 0, so the whole path is the name.
std::string baseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A file that does not exist yet is known by its folder's real path and its name.
struct Identity {
    std::optional<std::pair<dev_t, ino_t>> inode;
    std::string path;

    bool operator==(const Identity& other) const {
        // One inode is enough to make inodes decide, so an existing file never equals a missing
        // one. Paths count only when neither side has an inode.
        return inode || other.inode ? inode == other.inode : path == other.path;
    }
};

Identity identify(const std::string& path) {
    const std::string resolved = resolveLinks(path);
    Identity identity;
    struct stat info {};
    // Device and inode also match hard links, whose paths have nothing in common.
    if (stat(resolved.c_str(), &info) == 0) {
        identity.inode = std::make_pair(info.st_dev, info.st_ino);
        return identity;
    }
    char folder[PATH_MAX];
    // realpath needs something that exists, so only the folder goes through it and the name is
    // added back.
    if (realpath(folderOf(resolved).c_str(), folder) != nullptr) {
        identity.path = std::string(folder) + "/" + baseOf(resolved);
    } else {
        identity.path = resolved;
    }
    return identity;
}

}  // namespace

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat info {};
        // A missing file ends the walk as well, which is how a dangling link yields the name of
        // its future target.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // A pipe, socket or device behind the link is reached through it: the
        // target of /dev/stdout or /dev/fd/N is then no name ("pipe:[N]").
        struct stat reached {};
        if (stat(current.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
            return current;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            return current;
        }
        // readlink writes no terminator; the returned length is the only mark of where the target
        // ends.
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: /a/link pointing to b/c becomes
        // /a/b/c.
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    throw HostError(path + ": too many levels of symbolic links");
}

void requireDistinctFiles(const std::vector<NamedFile>& files) {
    std::vector<Identity> identities;
    for (const NamedFile& file : files) {
        // The blank entry for "-" keeps identities and files at the same indexes; the loop below
        // never compares it.
        identities.push_back(file.path == "-" ? Identity{} : identify(file.path));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < files.size(); ++j) {
            // Two written files would meet twice, so the pair is skipped when the other one comes
            // earlier. A file that is only read is compared wherever it stands in the list.
            if (i == j || !files[i].written || files[i].path == "-" || files[j].path == "-" ||
                (files[j].written && j < i)) {
                continue;
            }
            if (identities[i] == identities[j]) {
                throw UsageError(files[i].role + " " + files[i].path + " is the same file as " + files[j].role + " " +
                                 files[j].path + "; nothing was written");
            }
        }
    }
}

void requirePngName(const std::string& option, const std::string& path) {
    const std::string suffix = ".png";
    // The strict comparison refuses a path that is nothing but ".png".
    std::string end = path.size() > suffix.size() ? path.substr(path.size() - suffix.size()) : "";
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    if (end != suffix) {
        throw UsageError(option + " " + path + ": pictures are written as PNG, so the name must end in .png");
    }
}

}  // namespace vsthost
