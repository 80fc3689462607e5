#include "ui/dialogs/WindowProgressSink.h"

#include <algorithm>

#include "common/Placement.h"
#include "common/QtText.h"
#include "texts/Texts.h"
#include "ui/dialogs/ProgressWindow.h"

namespace orvanta {

namespace {

std::int32_t Count(std::size_t total) {
    return static_cast<std::int32_t>(std::min<std::size_t>(total, INT32_MAX));
}

}  // namespace

WindowProgressSink::WindowProgressSink(QWidget* mainWindow) : m_mainWindow(mainWindow) {}

void WindowProgressSink::Begin(Pass pass, std::size_t total) {
    QWidget* window = m_mainWindow;
    const bool shown = window != nullptr && window->isVisible() && !window->isMinimized();
    const bool loading = pass == Pass::Preview || pass == Pass::DatabaseLoad;
    ProgressWindow::begin(shown ? OwnerAreaOf(window) : OwnerArea{}, window,
                          ProgressTitleKind::CallerTitle, Count(total),
                          QTr(loading ? texts::Loading : texts::Rename));
}

void WindowProgressSink::passStarted(Pass pass, std::size_t total) {
    if (!m_inTree) {
        Begin(pass, total);
    } else if (!m_treeTotal) {
        ProgressWindow::restart(Count(total));
    }
}

void WindowProgressSink::entryStarted(std::size_t) {
    ProgressWindow::advance();
}

void WindowProgressSink::passFinished(Pass) {
    if (!m_inTree) {
        ProgressWindow::end();
    }
}

void WindowProgressSink::treeStarted(Pass pass, std::size_t /*folders*/, std::size_t entries) {
    m_inTree = true;
    // Planning and restoring find the entries as they go; a conversion run knows them all.
    m_treeTotal = pass == Pass::Conversion;
    Begin(pass, m_treeTotal ? entries : 0);
}

void WindowProgressSink::waiting() {
    // The gauge stays where it is while the disk finishes; the window keeps painting.
    ProgressWindow::keepResponsive();
}

void WindowProgressSink::folderStarted(std::size_t, const std::string&) {
    // Folders without entries to count still let the window repaint and move.
    ProgressWindow::keepResponsive();
}

void WindowProgressSink::treeFinished(Pass) {
    m_inTree = false;
    m_treeTotal = false;
    ProgressWindow::end();
}

}  // namespace orvanta
