/*
 * Writes messages and questions to the output stream, first running the before-writing hook so a
 * progress bar can clear its line, and passes every text through TerminalText. A question is
 * answered yes under assumeYes, answered no without asking when not interactive (the assumed
 * answer is printed after it), and otherwise read as one line of input. Any no, asked or assumed,
 * sets the declined flag, and nothing clears it again.
 */
#include "cli/TerminalPrompter.h"

#include <string>

#include "cli/Escape.h"
#include "texts/CliTexts.h"

namespace orvanta::cli {

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Running i up to size itself flushes the last segment; a CR LF pair counts as one break, so
    // "a\r\nb" becomes "a", a newline and "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        out += EscapeName(text.substr(start, i - start));
        if (i < text.size()) {
            out += '\n';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
        start = i + 1;
    }
    return out;
}

TerminalPrompter::TerminalPrompter(bool assumeYes, bool interactive, std::FILE* input,
                                   std::FILE* output)
    : m_assumeYes(assumeYes), m_interactive(interactive), m_input(input), m_output(output) {}

void TerminalPrompter::tell(std::string_view text, MessageKind) {
    BeforeWriting();
    std::fprintf(m_output, "%s\n", TerminalText(text).c_str());
    std::fflush(m_output);
}

bool TerminalPrompter::ask(std::string_view text) {
    BeforeWriting();
    const std::string shown = TerminalText(text);
    if (m_assumeYes || !m_interactive) {
        std::fprintf(m_output, "%s %s\n", shown.c_str(),
                     Tr(m_assumeYes ? texts::cli::AnswerYes : texts::cli::AnswerNo));
        std::fflush(m_output);
        m_declined = m_declined || !m_assumeYes;
        return m_assumeYes;
    }
    std::fprintf(m_output, "%s%s", shown.c_str(), Tr(texts::cli::AskYesNo));
    std::fflush(m_output);
    // Only the first character decides the answer, so a 64-byte buffer is enough; fgets returning
    // null (end of input) leaves the answer no.
    char line[64] = {};
    bool yes = false;
    if (std::fgets(line, sizeof line, m_input) != nullptr) {
        const std::string answer(line);
        // The rest of a long line belongs to this answer, not to the next question.
        if (answer.find('\n') == std::string::npos) {
            int c = 0;
            while ((c = std::fgetc(m_input)) != EOF && c != '\n') {
            }
        }
        // "y", "yes", "д", "да" in either case.
        yes = answer[0] == 'y' || answer[0] == 'Y' || answer.rfind("д", 0) == 0 ||
              answer.rfind("Д", 0) == 0;
    }
    m_declined = m_declined || !yes;
    return yes;
}

}  // namespace orvanta::cli
