#include "cli/TerminalPrompter.h"

#include <string>

#include "texts/CliTexts.h"

namespace orvanta::cli {

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

TerminalPrompter::TerminalPrompter(bool assumeYes, bool interactive, std::FILE* input,
                                   std::FILE* output)
    : m_assumeYes(assumeYes), m_interactive(interactive), m_input(input), m_output(output) {}

bool TerminalPrompter::messageDialogAt(std::string_view text, MessageKind kind) {
    const std::string shown = TerminalText(text);
    if (kind != MessageKind::Question && kind != MessageKind::ExitQuestion) {
        std::fprintf(m_output, "%s\n", shown.c_str());
        std::fflush(m_output);
        return false;
    }
    if (m_assumeYes || !m_interactive) {
        std::fprintf(m_output, "%s %s\n", shown.c_str(),
                     Tr(m_assumeYes ? texts::cli::AnswerYes : texts::cli::AnswerNo));
        std::fflush(m_output);
        m_declined = m_declined || !m_assumeYes;
        return m_assumeYes;
    }
    std::fprintf(m_output, "%s%s", shown.c_str(), Tr(texts::cli::AskYesNo));
    std::fflush(m_output);
    char line[64] = {};
    bool yes = false;
    if (std::fgets(line, sizeof line, m_input) != nullptr) {
        const std::string answer(line);
        // "y", "yes", "д", "да" in either case.
        yes = answer[0] == 'y' || answer[0] == 'Y' || answer.rfind("д", 0) == 0 ||
              answer.rfind("Д", 0) == 0;
    }
    m_declined = m_declined || !yes;
    return yes;
}

}  // namespace orvanta::cli
