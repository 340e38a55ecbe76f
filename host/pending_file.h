// An output written under a temporary name beside its final path, so a failed
// run never leaves a half-written file there.
#pragma once

#include <string>

namespace vsthost {

class PendingFile {
public:
    explicit PendingFile(const std::string& finalPath);  // creates the temporary; throws HostError
    ~PendingFile();  // removes the temporary unless committed

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& tempPath() const { return tempPath_; }
    // Renames the temporary over the final path.
    void commit();

private:
    std::string finalPath_;
    std::string tempPath_;
    bool committed_ = false;
};

}  // namespace vsthost
