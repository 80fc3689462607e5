#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvanta {

// Fills the %s and %d places of a table text with the given arguments, in order. "%%" is a
// single percent sign. Arguments are inserted as they are, never read as patterns, so a file
// name holding "%s" is shown unchanged.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace orvanta
