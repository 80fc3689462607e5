#pragma once

#include <array>
#include <cstdint>

namespace orvanta {

// A text in both languages: [0] English, [1] Russian. UTF-8; CR (13) ends a line.
using TextPair = std::array<const char*, 2>;

// A text that depends on the work mode: [mode * 2 + language].
using ModeTexts = std::array<const char*, 4>;

// The language every text is shown in: 0 English, 1 Russian.
std::uint8_t LanguageIndex();
void SetLanguageIndex(std::uint8_t index);

inline const char* Tr(const TextPair& text) {
    return text[LanguageIndex()];
}
inline const char* Tr(const ModeTexts& text, int workMode) {
    return text[static_cast<std::size_t>(workMode * 2 + LanguageIndex())];
}

}  // namespace orvanta
