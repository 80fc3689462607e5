#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Conversion between the program's UTF-8 text and the single-byte Windows-1251 code page
// that the name database and the report store.

// Encodes exactly: false (and out unspecified) when the text is not valid UTF-8 or holds a
// character that the code page lacks.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// Encodes what it can; every character the code page lacks (and every invalid byte) becomes
// '?'. Used for the folder path, which is compared, never used to reach a file.
std::string Utf8ToCp1251Lossy(std::string_view utf8);

// Decodes every byte; the one unassigned byte 0x98 decodes to U+0098 so that all 256 bytes
// come back unchanged through Utf8ToCp1251.
std::string Cp1251ToUtf8(std::string_view bytes);

// The code page byte of a Unicode code point, or -1 when the code page has none.
int Cp1251FromCodePoint(char32_t cp);
char32_t Cp1251ToCodePoint(unsigned char byte);

}  // namespace orvanta
