#pragma once

// Dragging of a borderless window (the progress window, the "already running" window) by its
// surface: a press of any mouse button on the window or on a child attached to the dragger
// starts a drag; the window follows the pointer; the release puts it back inside the work area
// (ClampWindowToWorkArea). While the drag lasts the screen-wide cursor is the move cursor
// (slot 6); the release gives back the screen-wide cursor found at the press.
//
// Controls that must keep their own clicks (a close button, the gauge) are simply not
// attached.

#include <QObject>
#include <QPoint>

#include "ui/controls/ProgramCursors.h"

class QWidget;

namespace orvanta {

class WindowDragger final : public QObject {
    Q_OBJECT
public:
    // Drags the window by its own surface; the dragger is a child of the window.
    explicit WindowDragger(QWidget* window);

    // A child that covers part of the window's surface drags the window too. Its mouse
    // presses, moves and releases are taken by the dragger.
    void attach(QWidget* surface);

    bool isDragging() const { return m_dragging; }

    // Ends a drag without moving the window again, giving back the screen-wide cursor.
    void reset();

signals:
    // After the window was put back inside the work area.
    void dragFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_grab;         // the pointer at the press, global
    QPoint m_windowStart;  // the window's position at the press
    CursorSlot m_screenBefore = CursorSlot::None;
};

}  // namespace orvanta
