// The product's name and vendor as every plug-in format shows them.
#pragma once

constexpr const char* kEffectName = "wideon (Optimized)";
constexpr const char* kVendor = "Tessel studio";
