// The font the cairo back end's "Arial" turns into.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

namespace editortest {
namespace {

TEST(EditorWindowCairoFont, ArialIsLiberationSans) {
    ASSERT_NE(FcInit(), FcFalse);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    std::string found = "nothing";
    // family points into match and is not a copy, so the name goes into a std::string before the
    // pattern is destroyed below.
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        found = reinterpret_cast<const char*>(family);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    EXPECT_EQ(found, "Liberation Sans") << "fontconfig gives " << found
                                        << " for \"Arial\"; the editor's text needs the Debian package "
                                        << "fonts-liberation2 (apt-get install fonts-liberation2)";
}

}  // namespace
}  // namespace editortest
