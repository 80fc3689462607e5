#pragma once

#include <cstdio>
#include <functional>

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
    // Runs before each message or question is written (a progress bar takes itself away).
    void setBeforeWriting(std::function<void()> beforeWriting) {
        m_beforeWriting = std::move(beforeWriting);
    }

private:
    void BeforeWriting() {
        if (m_beforeWriting) {
            m_beforeWriting();
        }
    }

    bool m_assumeYes;
    bool m_interactive;
    std::FILE* m_input;
    std::FILE* m_output;
    bool m_declined = false;
    std::function<void()> m_beforeWriting;
};

// A table text for the terminal: CR line breaks become newlines; other control characters
// (a file name in a message may hold any) are escaped as in the name lines.
std::string TerminalText(std::string_view text);

}  // namespace orvanta::cli
