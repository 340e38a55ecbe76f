/*
 * Makes a uniquely named folder under the system's temporary directory and deletes the whole tree
 * when the object goes. The two free functions move whole files as raw bytes and work on any path.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "wideon-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    folder = name.data();
}

TempDir::~TempDir() {
    // With an error code remove_all does not throw for filesystem errors, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::set<std::string> TempDir::entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace testsupport
