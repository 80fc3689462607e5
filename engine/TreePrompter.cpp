/*
 * Passes each question and message to the inner prompter, prefixed by the folder path and a
 * carriage return, and records refusals and the last error text.
 */
#include "engine/TreePrompter.h"

#include "texts/TextFormat.h"

namespace orvanta {

TreePrompter::TreePrompter(Prompter& inner, std::string folderPath)
    : m_inner(inner), m_folder(NoLineBreaks(folderPath)) {}

bool TreePrompter::ask(std::string_view text) {
    const bool yes = m_inner.ask(m_folder + '\r' + std::string(text));
    // Stays true once any answer was no.
    m_declined = m_declined || !yes;
    return yes;
}

void TreePrompter::tell(std::string_view text, MessageKind kind) {
    if (kind == MessageKind::Error) {
        m_lastError.assign(text);
    }
    m_inner.tell(m_folder + '\r' + std::string(text), kind);
}

}  // namespace orvanta
