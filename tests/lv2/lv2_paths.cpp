#include "lv2_paths.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace lv2test {
namespace {

// A folder with a link to the bundle, removed with the process's statics.
struct LinkedBundle {
    LinkedBundle() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wideon-lv2-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        dir = pattern;
        std::filesystem::create_directory_symlink(kBundleDir, dir + "/wideon.lv2");
    }
    ~LinkedBundle() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

}  // namespace

const std::string& bundleParent() {
    static const LinkedBundle linked;
    return linked.dir;
}

std::string searchPath() { return bundleParent() + ":/usr/lib/lv2"; }

}  // namespace lv2test
