#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta::utf8 {

// Decodes the code point at text[pos]; on success advances pos past it. Rejects overlong
// forms, surrogates and values above U+10FFFF.
bool Decode(std::string_view text, std::size_t& pos, char32_t& cp);

void Append(std::string& out, char32_t cp);

bool IsValid(std::string_view text);

}  // namespace orvanta::utf8
