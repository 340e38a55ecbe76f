// How vsthost shows a text it did not write (a plug-in's names, a path): one
// rule for the text reports and the JSON documents, so that nothing a
// plug-in says can move a terminal's cursor, retitle its window or break a
// document.
#pragma once

#include <string>
#include <string_view>

namespace vsthost {

// The text as a JSON string's body: quote, backslash and the C0 controls as
// \", \\, \n, \r, \t or \u00XX; DEL and the C1 controls (U+0080..U+009F,
// which terminals also obey) as \u00XX; bytes that are no UTF-8 (a Latin-1
// name) as U+FFFD. Everything else as it is.
std::string escapedText(std::string_view text);

// The same in double quotes: a JSON string, and how the text report quotes.
std::string quotedText(std::string_view text);

}  // namespace vsthost
