// The one reading of a number a user or host typed: C locale whatever the
// host's, blanks around it and a leading '+' allowed, nothing else.
#pragma once

#include <string_view>

// [any] The text without the blanks (isspace) at either end.
std::string_view trimBlanks(std::string_view text);

// [any] Whether text is one finite number and nothing but blanks: number is
// written only then, rounded once from the decimal to the type.
bool parseNumber(std::string_view text, float& number);
bool parseNumber(std::string_view text, double& number);
