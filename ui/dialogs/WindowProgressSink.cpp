#include "ui/dialogs/WindowProgressSink.h"

#include "common/Placement.h"
#include "common/QtText.h"
#include "texts/Texts.h"
#include "ui/dialogs/ProgressWindow.h"

namespace orvanta {

WindowProgressSink::WindowProgressSink(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

void WindowProgressSink::passStarted(Pass pass, std::size_t total) {
    QWidget* window = m_mainWindow;
    const bool shown = window != nullptr && window->isVisible() && !window->isMinimized();
    const bool loading = pass == Pass::Preview || pass == Pass::DatabaseLoad;
    ProgressWindow::begin(shown ? OwnerAreaOf(window) : OwnerArea{}, window,
                          ProgressTitleKind::CallerTitle,
                          static_cast<std::int32_t>(std::min<std::size_t>(total, INT32_MAX)),
                          QTr(loading ? texts::Loading : texts::Rename));
}

void WindowProgressSink::entryStarted(std::size_t) {
    ProgressWindow::advance();
}

void WindowProgressSink::passFinished(Pass) {
    ProgressWindow::end();
}

}  // namespace orvanta
