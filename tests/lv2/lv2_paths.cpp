#include "lv2_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lv2test {

const std::string& bundleParent() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wideon-lv2-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        std::filesystem::create_directory_symlink(kBundleDir, pattern + "/wideon.lv2");
        // Gone with the process; a link and its folder only.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(bundleParent(), ignored);
        });
        return pattern;
    }();
    return dir;
}

std::string searchPath() { return bundleParent() + ":/usr/lib/lv2"; }

}  // namespace lv2test
