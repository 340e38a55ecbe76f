// Writes the bundle's Contents/Resources/moduleinfo.json from what the
// module's factory answers (vst3/class_info.h), so a host that reads it
// instead of loading the module learns the same class. The text is the same
// for every platform's module; a cross-build runs this program built for the
// build machine. The file appears whole or not at all: it is written beside
// its place and renamed over it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "vst3/class_info.h"

namespace {

using namespace vst3;

// A JSON string of ASCII text: quotes, backslashes and controls escaped.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}

// The class id as hosts print it: 32 hex digits of the words, most
// significant first, whatever the platform's byte order.
std::string hexId(const TUID& id) {
    std::string out;
    char digits[9];
    for (uint32_t word : tuidWords(id).words) {
        std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(word));
        out += digits;
    }
    return out;
}

// "Fx|Spatial" as a list of its parts.
std::string subCategoryList(const char* text) {
    std::string out = "[";
    std::string part;
    std::istringstream in(text);
    bool first = true;
    while (std::getline(in, part, '|')) {
        out += (first ? "" : ", ") + quoted(part.c_str());
        first = false;
    }
    return out + "]";
}

std::string moduleInfo(const char* moduleName) {
    PFactoryInfo info;
    describeFactory(info);
    std::ostringstream out;
    out << "{\n  \"Name\": " << quoted(moduleName) << ",\n";
    std::string version = "\"\"";
    std::ostringstream classes;
    for (int32_t i = 0; i < kClassCount; ++i) {
        PClassInfo2 c;
        describeClass2(c);
        version = quoted(c.version);
        classes << (i ? ",\n" : "") << "    {\n"
                << "      \"CID\": " << quoted(hexId(c.cid).c_str()) << ",\n"
                << "      \"Category\": " << quoted(c.category) << ",\n"
                << "      \"Name\": " << quoted(c.name) << ",\n"
                << "      \"Vendor\": " << quoted(c.vendor) << ",\n"
                << "      \"Version\": " << quoted(c.version) << ",\n"
                << "      \"SDKVersion\": " << quoted(c.sdkVersion) << ",\n"
                << "      \"Sub Categories\": " << subCategoryList(c.subCategories) << ",\n"
                << "      \"Class Flags\": " << c.classFlags << ",\n"
                << "      \"Cardinality\": " << c.cardinality << "\n"
                << "    }";
    }
    out << "  \"Version\": " << version << ",\n"
        << "  \"Factory Info\": {\n"
        << "    \"Vendor\": " << quoted(info.vendor) << ",\n"
        << "    \"URL\": " << quoted(info.url) << ",\n"
        << "    \"E-Mail\": " << quoted(info.email) << ",\n"
        << "    \"Flags\": {\n"
        << "      \"Unicode\": " << ((info.flags & kFactoryUnicode) ? "true" : "false") << ",\n"
        << "      \"Classes Discardable\": false,\n"
        << "      \"Component Non Discardable\": false\n"
        << "    }\n"
        << "  },\n"
        << "  \"Compatibility\": [],\n"
        << "  \"Classes\": [\n"
        << classes.str() << "\n  ]\n}\n";
    return out.str();
}

bool writeWhole(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            std::remove(partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_module_info FILE MODULE_NAME\n");
        return 2;
    }
    if (!writeWhole(argv[1], moduleInfo(argv[2]))) {
        std::fprintf(stderr, "write_module_info: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
