#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvanta {

// Fills the %s and %d places of a table text with the given arguments, in order. "%%" is a
// single percent sign. Arguments are inserted as they are, never read as patterns, so a file
// name holding "%s" is shown unchanged; only their line breaks are shown as NoLineBreaks shows
// them.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// A name or path to put into a message, whose lines the program breaks at CR: a CR or LF it
// holds is shown as its control picture (U+240D, U+240A), so that a name cannot break a
// message's lines or pass for lines of its own.
std::string NoLineBreaks(std::string_view text);

}  // namespace orvanta
