// vsthost's manual page (roff, section 1), written from the tables behind
// --help (usage_text.h) so that the two never say different things.
#pragma once

#include <string>
#include <string_view>

namespace vsthost {

// version: what --version prints; date: the release's, for the page footer.
std::string manualPage(std::string_view version, std::string_view date);

}  // namespace vsthost
