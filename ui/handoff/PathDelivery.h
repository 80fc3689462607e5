#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace orvanta {

class MainWindow;

// Brings paths from the desktop to the main window: the start-up arguments, and what later
// starts hand over. Paths that come before the window is ready, during a run or while a
// dialog is open wait until the window can take them; each set is loaded in its turn, from
// the event loop, so that a load's questions never nest in another's.
class PathDelivery final : public QObject {
    Q_OBJECT
public:
    explicit PathDelivery(QObject* parent = nullptr);

    // Loads paths into the window when it is ready; a hand-off (toFront) also brings the
    // window to the front.
    void deliver(const QStringList& paths, bool toFront);
    // The window is ready: what waits is loaded. beforeLoad runs before each load (the
    // program takes its splash window away then).
    void setWindow(MainWindow* window, std::function<void()> beforeLoad = {});

    bool waiting() const { return !m_waiting.empty(); }

private:
    struct Request {
        QStringList paths;
        bool toFront = false;
    };
    void Schedule();
    void Flush();

    QPointer<MainWindow> m_window;
    std::function<void()> m_beforeLoad;
    std::deque<Request> m_waiting;
    bool m_flushing = false;
    QTimer m_retry;  // looks again whether a busy window can take what waits
};

// Shows a window that may be minimized or behind others, in front and active.
void BringToFront(QWidget* window);

}  // namespace orvanta
