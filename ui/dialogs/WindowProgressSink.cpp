#include "ui/dialogs/WindowProgressSink.h"

#include "common/Placement.h"
#include "common/QtText.h"
#include "ui/dialogs/ProgressWindow.h"

namespace orvanta {

WindowProgressSink::WindowProgressSink(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

void WindowProgressSink::progressOpen(std::string_view title, std::int32_t total) {
    QWidget* window = m_mainWindow;
    const bool shown = window != nullptr && window->isVisible() && !window->isMinimized();
    // The engine passes its titles already in the current language.
    ProgressWindow::begin(shown ? OwnerAreaOf(window) : OwnerArea{}, window,
                          ProgressTitleKind::CallerTitle, total, FromUtf8(title));
}

void WindowProgressSink::progressStep() {
    ProgressWindow::advance();
}

void WindowProgressSink::progressClose() {
    ProgressWindow::end();
}

}  // namespace orvanta
