#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Replaces each of the 66 letters of the Russian alphabet with its Latin spelling (one or two
// characters); every other character passes unchanged. Works on UTF-8; й and ё written as a
// letter plus a combining mark count as the composed letters. No rule looks at neighbours.
std::string Transliterate(std::string_view text);

// The same, writing into out (cleared first); lets a caller reuse one buffer.
void TransliterateInto(std::string_view text, std::string& out);

}  // namespace orvanta
