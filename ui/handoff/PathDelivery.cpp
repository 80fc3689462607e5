#include "ui/handoff/PathDelivery.h"

#include <QTimer>

#include "ui/main/MainWindow.h"

namespace orvanta {

PathDelivery::PathDelivery(QObject* parent) : QObject(parent) {}

void PathDelivery::deliver(const QStringList& paths, bool toFront) {
    if (paths.isEmpty()) {
        return;
    }
    m_waiting.push_back({paths, toFront});
    Schedule();
}

void PathDelivery::setWindow(MainWindow* window, std::function<void()> beforeLoad) {
    m_window = window;
    m_beforeLoad = std::move(beforeLoad);
    Schedule();
}

void PathDelivery::Schedule() {
    if (m_window && !m_waiting.empty()) {
        QTimer::singleShot(0, this, &PathDelivery::Flush);
    }
}

void PathDelivery::Flush() {
    // A load that asks runs a dialog's event loop: what comes meanwhile waits for it.
    if (m_flushing) {
        return;
    }
    m_flushing = true;
    while (m_window && !m_waiting.empty()) {
        const Request request = m_waiting.front();
        m_waiting.pop_front();
        if (m_beforeLoad) {
            m_beforeLoad();
        }
        if (request.toFront) {
            BringToFront(m_window);
        }
        m_window->loadPaths(request.paths);
    }
    m_flushing = false;
}

void BringToFront(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace orvanta
