#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

// A whole number with the user's locale's thousands separator and no decimals ("1,234").
std::string FormatCount(std::int64_t value);

// The same with a given separator.
std::string FormatCountWith(std::int64_t value, std::string_view separator);

}  // namespace orvanta
