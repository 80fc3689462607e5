/*
 * A Prompter that sends every question and message through MessageDialog::ask: ask returns the
 * dialog's answer and tell drops it.
 */
#include "ui/dialogs/DialogPrompter.h"

#include "common/Placement.h"
#include "ui/dialogs/MessageDialog.h"

namespace orvanta {

DialogPrompter::DialogPrompter(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

bool DialogPrompter::ask(std::string_view text) {
    return Show(text, MessageKind::Question);
}

void DialogPrompter::tell(std::string_view text, MessageKind kind) {
    Show(text, kind);
}

bool DialogPrompter::Show(std::string_view text, MessageKind kind) {
    const QWidget* window = m_mainWindow;
    // A hidden or minimized window has no area to centre over.
    const bool shown = window != nullptr && window->isVisible() && !window->isMinimized();
    // An empty OwnerArea is passed when there is no visible window to centre over.
    return MessageDialog::ask(text, kind, shown ? OwnerAreaOf(window) : OwnerArea{});
}

}  // namespace orvanta
