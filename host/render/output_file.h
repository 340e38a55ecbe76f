// Where one output of a run goes. A new or regular file is written under a
// temporary name in the folder of the file itself (links followed) and put in
// place by commit(), so a failed run leaves what was there; "-" is standard
// output; an existing device, FIFO or socket, also one reached through a
// link such as /dev/stdout or bash's >(...), is written to directly.
#pragma once

#include <sys/types.h>

#include <string>

namespace vsthost {

// [main] "-" or another name for the file standard output goes to, which
// then carries nothing but the sound.
bool isStandardOutput(const std::string& path);

class OutputFile {
public:
    // Opens (or creates) what will be written; throws HostError naming `path`.
    explicit OutputFile(const std::string& path);
    // Removes the temporary unless committed.
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // [main] Where to write, open for writing (and reading, when it is a temporary).
    int fd() const { return descriptor; }
    // The user's name for it, for every message.
    const std::string& name() const { return userName; }
    // A regular file being written from its start: headers can be revisited.
    bool seekable() const { return kind == Kind::temporary; }
    // Reports a failed write in the user's words.
    [[noreturn]] void fail(int error) const;

    // Makes the written bytes the file: renames the temporary over it, or
    // copies them into it when it has other hard links, keeping its mode.
    // Throws HostError when anything could not be written.
    void commit();

private:
    enum class Kind {
        temporary,
        direct,
        standardOutput
    };

    void copyIntoTarget();

    std::string userName;
    std::string targetPath;  // the file itself, links followed
    std::string tempPath;
    Kind kind = Kind::temporary;
    bool hardLinked = false;
    int descriptor = -1;
    bool committed = false;
};

}  // namespace vsthost
