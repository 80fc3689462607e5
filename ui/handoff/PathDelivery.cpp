#include "ui/handoff/PathDelivery.h"

#include <QTimer>

#include "ui/main/MainWindow.h"

namespace orvanta {

PathDelivery::PathDelivery(QObject* parent) : QObject(parent) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(200);
    connect(&m_retry, &QTimer::timeout, this, &PathDelivery::Flush);
}

void PathDelivery::deliver(const QStringList& paths, bool toFront) {
    if (paths.isEmpty()) {
        return;
    }
    m_waiting.push_back({paths, toFront});
    // A second start's paths keep a window that is fading out on its close: the second
    // start was told that they were taken.
    if (toFront && m_window) {
        m_window->cancelClosing();
    }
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
        // A run or an open dialog is let finish: the paths wait rather than be refused with a
        // message that would stop the run until it was closed.
        if (!m_window->acceptsPaths()) {
            m_retry.start();
            break;
        }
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
