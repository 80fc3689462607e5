#pragma once

// The keys every window of the program answers alike: F1 opens the About box (AboutHook)
// and Escape closes the window (a dialog is rejected) or, where a window must not be closed
// by the keyboard, does nothing. The keys reach the window when none of its controls takes
// them.

#include <QObject>

class QWidget;

namespace orvanta {

enum class EscapeKey { Closes, Ignored };

class WindowKeys final : public QObject {
    Q_OBJECT
public:
    // Watches the window's keys; a child of the window.
    WindowKeys(QWidget* window, EscapeKey escape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    EscapeKey m_escape;
};

}  // namespace orvanta
