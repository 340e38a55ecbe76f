// vsthost_manual_page OUT DATE: writes vsthost's manual page to OUT, by way
// of a temporary beside it, so that a failed run leaves no partial page.
#include <cstdio>
#include <string>

#include "host/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vsthost_manual_page OUT DATE\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string temporary = out + ".tmp";
    const std::string page = vsthost::manualPage(VSTHOST_VERSION, argv[2]);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(page.data(), 1, page.size(), file) == page.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written || std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::perror(temporary.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
