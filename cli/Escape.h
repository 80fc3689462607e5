#pragma once

#include <string>
#include <string_view>

namespace orvanta::cli {

// A name made safe for one line of a terminal or a pipe: a backslash becomes "\\", and every
// byte of a control character (C0, DEL, C1), of a character that reorders or breaks lines
// (bidirectional controls, U+2028, U+2029) or of a sequence that is not UTF-8 becomes "\xHH".
// Every other character stays as it is, so the name can be read back exactly.
std::string EscapeName(std::string_view name);
// The same, appended to out.
void AppendEscapedName(std::string& out, std::string_view name);

// A JSON string literal, quotes included. Bytes that are not UTF-8 become the escapes
// "\udc80".."\udcff" (one per byte), so the exact name can be recovered.
std::string JsonString(std::string_view text);

}  // namespace orvanta::cli
