// findResource: the module's three images, byte for byte the committed
// files, and nothing for anything else; the denser drawings only where the
// program links them (WIDEON_DENSER_LINKED), as the CLAP, VST3 and LV2 UI
// modules do and the VST 2.4 module does not.
#include "gui/resource_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Lookup results are compared with the image files read from the resource directory, whole and in
// binary. A file that cannot be opened comes back from this helper as an empty vector, so the
// caller checks the size before it compares. The second test covers the requests that must find
// nothing.
std::vector<uint8_t> committedFile(const std::string& name) {
    std::ifstream in(std::string(WIDEON_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ResourceLookup, EachImageIsItsCommittedFile) {
    struct Case {
        const char* type;
        int32_t id;
        const char* file;
    };
    // The last three rows repeat the ids with other spellings of the type, because its case must
    // not matter.
    const Case cases[] = {{"PNG", 100, "background.png"},    {"PNG", 101, "slider_track.png"},
                          {"PNG", 102, "slider_handle.png"}, {"png", 100, "background.png"},
                          {"Png", 101, "slider_track.png"},  {"pNg", 102, "slider_handle.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        const std::vector<uint8_t> expected = committedFile(c.file);
        ASSERT_GT(expected.size(), 8u) << "could not read " << c.file;
        const ResourceData r = findResource(c.type, c.id);
        // Fatal, because the next line builds a vector by reading through this pointer.
        ASSERT_NE(r.data, nullptr);
        // Comparing vectors checks the size as well as each byte.
        EXPECT_EQ(std::vector<uint8_t>(r.data, r.data + r.size), expected);
    }
}

TEST(ResourceLookup, DenserDrawingsOnlyWhereLinked) {
    struct Case {
        int32_t id;
        const char* file;
    };
    const Case cases[] = {{200, "background_2x.png"}, {201, "slider_track_2x.png"}, {202, "slider_handle_2x.png"},
                          {300, "background_3x.png"}, {301, "slider_track_3x.png"}, {302, "slider_handle_3x.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ResourceData r = findResource("png", c.id);
#ifdef WIDEON_DENSER_LINKED
        ASSERT_NE(r.data, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(r.data, r.data + r.size), committedFile(c.file));
#else
        EXPECT_EQ(r.data, nullptr);
        EXPECT_EQ(r.size, 0u);
#endif
    }
}

TEST(ResourceLookup, UnknownTypeOrIdIsEmpty) {
    struct Case {
        const char* type;
        int32_t id;
    };
    // "#24" is how Windows names the integer type 24, the manifest's (id 2).
    const Case cases[] = {{"PNG", 103},  {"PNG", 99}, {"PNG", 0},     {"PNG", -100}, {"BMP", 100}, {"PN", 100},
                          {"PNGS", 101}, {"", 102},   {nullptr, 100}, {"PNG ", 100}, {"#24", 2},   {"#16", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type ? c.type : "(null)") << " " << c.id);
        const ResourceData r = findResource(c.type, c.id);
        EXPECT_EQ(r.data, nullptr);
        EXPECT_EQ(r.size, 0u);
    }
}

}  // namespace
