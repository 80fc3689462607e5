#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

// Plain-text files (the exception log) are written in the locale's character set. The
// program's text is UTF-8; these convert it at the edge.

// The first count characters of a UTF-8 text; a character is never split. A byte that is
// not part of a valid character counts as one character.
std::string CutToCharacters(std::string_view utf8, std::size_t count);

// The text in the character set named as nl_langinfo(CODESET) names it. UTF-8 and plain
// ASCII sets get UTF-8 (ASCII is its subset; a character beyond it is kept rather than lost).
// Any other set gets its own bytes; a character the set lacks, and a byte that is not valid
// UTF-8, become '?'.
std::string Utf8ToCodeset(std::string_view utf8, const std::string& codeset);

// The reverse: text in the named set as UTF-8 (a byte that cannot be read becomes '?').
std::string CodesetToUtf8(std::string_view text, const std::string& codeset);

}  // namespace orvanta
