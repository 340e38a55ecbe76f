// A fresh folder for one test, removed with everything in it afterwards, and
// whole files read and written there.
#pragma once

#include <set>
#include <string>

namespace testsupport {

class TempDir {
public:
    // Throws std::runtime_error when no folder can be made.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }
    // The names of the entries in the folder right now.
    std::set<std::string> entries() const;

private:
    std::string folder;
};

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Throws std::runtime_error when the file cannot be written.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
