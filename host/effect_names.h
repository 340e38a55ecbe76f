// Readable names for the numbers in an effect's record.
#pragma once

#include <cstdint>
#include <string>

namespace vsthost {

// "HasEditor CanReplacing"; bits without a name show in hex.
std::string flagNames(int32_t flags);
// The effGetPlugCategory answer, e.g. "Effect".
std::string categoryName(intptr_t category);

}  // namespace vsthost
