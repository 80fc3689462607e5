#pragma once

// The frame every window of the program draws for itself: a raised border, the gradient
// caption bar (CaptionBar) with its system menu and caption buttons, moving by the caption,
// resizing from the edges of a sizeable window, and the keyboard Move and Size commands of
// the system menu. When the user ends a move or a resize, the window is put back inside the
// work area (ClampWindowToWorkArea).
//
// Usage, in a window's constructor, before it is first shown:
//     auto* frame = new WindowFrame(this, /*sizeable=*/false);
//     frame->captionBar()->setCaptionFont(...);   // optional looks
//     TrimDialogSystemMenu(this, false);           // dialogs; AddAboutToSystemMenu for the main
//     window
// The caption shows windowTitle() and windowIcon(). The frame reserves its border and the
// caption through the window's contents margins: lay the window out with a layout and do not
// set its contents margins yourself.
//
// Keys: Alt+Space opens the system menu, Alt+F4 closes the window. When the window hides,
// the window that was active before it gets the keyboard back if no other window has it (as a
// window manager would do; without one, nothing else does). A double click on the
// caption calls AboutHook() and never maximizes or restores the window.

#include <QCursor>
#include <QFlags>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QMenu;
class QWidget;

namespace orvanta {

class CaptionBar;

enum class CaptionBox {
    Minimize = 0x1,
    Maximize = 0x2,  // only on a sizeable window
    Close = 0x4,
};
Q_DECLARE_FLAGS(CaptionBoxes, CaptionBox)
Q_DECLARE_OPERATORS_FOR_FLAGS(CaptionBoxes)

class WindowFrame final : public QObject {
    Q_OBJECT
public:
    // Makes the window frameless and frames it; the frame is a child of the window.
    WindowFrame(QWidget* window, bool sizeable, CaptionBoxes boxes = CaptionBox::Close);

    // The frame of a window; nullptr when it has none.
    static WindowFrame* Of(const QWidget* window);

    CaptionBar* captionBar() const { return m_caption; }
    QMenu* systemMenu() const { return m_menu; }
    bool isSizeable() const { return m_sizeable; }
    CaptionBoxes boxes() const { return m_boxes; }

    // Opens the system menu below the caption's icon, or at a point of the screen.
    void showSystemMenu();
    void showSystemMenu(const QPoint& globalPos);

    // Carries out a system-menu command (SystemCommand); commands the frame does not know are
    // passed on through systemCommand().
    void runSystemCommand(int command);

    // The keyboard Move or Size command is running (arrows move or size the window, Enter or a
    // click ends it, Escape puts the window back).
    bool isKeyboardMoveOrSize() const { return m_keyMode != KeyMode::None; }

    // Called by the caption bar when a move by the caption ends; clamps and reports it.
    void finishUserMoveOrSize();

signals:
    // A system-menu command that is not one of the standard ones (an item the window added).
    void systemCommand(int command);
    // The user ended a move or a resize; the window is already back inside the work area.
    void moveSizeFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Edge { kNoEdge = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
    enum class KeyMode { None, Move, Size };

    void BuildSystemMenu();
    void RefreshSystemMenu();
    void LayOut();
    void PaintBorder();
    int EdgesAt(const QPoint& pos) const;
    void ShowEdgeCursor(int edges);
    void ResizeTo(const QPoint& globalPos);
    void BeginKeyMode(KeyMode mode);
    void EndKeyMode(bool keep);
    bool HandleKeyModeEvent(QEvent* event);
    bool CanResize() const;
    void ReturnActivation();

    QWidget* m_window;
    CaptionBar* m_caption;
    QMenu* m_menu;
    bool m_sizeable;
    CaptionBoxes m_boxes;

    // Resizing from an edge.
    int m_hoverEdges = kNoEdge;
    bool m_hadOwnCursor = false;
    QCursor m_ownCursor;
    int m_resizeEdges = kNoEdge;
    QPoint m_resizePressAt;
    QRect m_resizeStart;

    // Keyboard Move and Size.
    KeyMode m_keyMode = KeyMode::None;
    QRect m_keyStart;
    QPoint m_keyPointerStart;
    bool m_keyPointerKnown = false;

    // The window that was active when this one was shown; it gets the keyboard back when
    // this one hides (ReturnActivation).
    QPointer<QWidget> m_activeBefore;
};

}  // namespace orvanta
