#pragma once

// Texts of the shell actions: why a document, address or program could not be started.

#include <cstdint>

#include "texts/TextPair.h"

namespace orvanta::texts::shell {

struct ShellErrorText {
    std::uint8_t code;  // the shell's result code
    TextPair text;
};

inline constexpr int ShellErrorCount = 13;
// Looked up in this order; the first row with the code wins.
extern const ShellErrorText ShellErrorTexts[ShellErrorCount];

// The text of a result code, or nullptr when the code has no text of its own.
const TextPair* FindShellError(int code);

// Shown when a page, an address or a mail program cannot be opened.
extern const TextPair LoadPageFailed;

}  // namespace orvanta::texts::shell
