#pragma once

#include <cstdio>

#include "engine/Prompter.h"

namespace orvanta::cli {

// Messages on standard error; questions asked on the terminal, or answered without asking.
class TerminalPrompter final : public Prompter {
public:
    // assumeYes answers every question yes; otherwise a question is asked when interactive
    // and answered no when not.
    TerminalPrompter(bool assumeYes, bool interactive, std::FILE* input = stdin,
                     std::FILE* output = stderr);

    bool ask(std::string_view text) override;
    void tell(std::string_view text, MessageKind kind) override;

    // Whether a question was answered no.
    bool declined() const { return m_declined; }

private:
    bool m_assumeYes;
    bool m_interactive;
    std::FILE* m_input;
    std::FILE* m_output;
    bool m_declined = false;
};

// A table text for the terminal: CR line breaks become newlines; other control characters
// (a file name in a message may hold any) are escaped as in the name lines.
std::string TerminalText(std::string_view text);

}  // namespace orvanta::cli
