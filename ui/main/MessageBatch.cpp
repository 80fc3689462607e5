/*
 * Sends questions straight on to the inner prompter, but gathers told messages into one text.
 * flush passes that text on as a single message, of kind Error if any gathered message was an
 * error.
 */
#include "ui/main/MessageBatch.h"

#include "texts/MainWindowTexts.h"
#include "texts/TextFormat.h"

namespace orvanta {

MessageBatch::MessageBatch(Prompter& inner) : m_inner(inner) {}

bool MessageBatch::ask(std::string_view text) {
    return m_inner.ask(text);
}

void MessageBatch::tell(std::string_view text, MessageKind kind) {
    // Once set, the error stays until flush.
    m_error = m_error || kind == MessageKind::Error;
    if (m_count < kShown) {
        if (m_count > 0) {
            m_text += "\r\r";
        }
        m_text.append(text);
    }
    ++m_count;
}

void MessageBatch::flush() {
    if (m_count == 0) {
        return;
    }
    std::string text = std::move(m_text);
    if (m_count > kShown) {
        text += "\r\r";
        text +=
            FormatText(Tr(texts::mainwin::MoreTreeMessages), {std::to_string(m_count - kShown)});
    }
    const MessageKind kind = m_error ? MessageKind::Error : MessageKind::Information;
    // The moved-from string is cleared, and every field is reset before the inner tell, so
    // anything told during it starts a new batch.
    m_text.clear();
    m_count = 0;
    m_error = false;
    m_inner.tell(text, kind);
}

}  // namespace orvanta
