// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <set>
#include <string>

namespace hosttest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names of the entries in the directory right now.
    std::set<std::string> entries() const;

private:
    std::string path_;
};

}  // namespace hosttest
