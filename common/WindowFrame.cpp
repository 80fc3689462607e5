/*
 * Draws and runs a frame for a frameless top-level widget. An event filter on the window paints
 * the border, lays out the caption bar, shows resize cursors and resizes the window as the mouse
 * drags an edge. It also runs keyboard Move and Size, which grab the keyboard and mouse. A system
 * menu is built once and refreshed before each showing; its items, Alt+Space and Alt+F4 all go
 * through runSystemCommand. Mouse resizing is kept in m_resizeEdges and keyboard modes in
 * m_keyMode; a running keyboard mode sees events first. When the window hides, activation goes
 * back to the window that was active at its showing.
 */
#include "common/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Placement.h"
#include "common/QtText.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "texts/FrameTexts.h"

namespace orvanta {

namespace {

constexpr int kCornerLength = 16;  // how far along an edge a corner grip reaches
constexpr int kKeyStep = 8;        // pixels per arrow key in keyboard Move and Size

// Gives the menu text for a standard command, or null for any other number, such as a command the
// window added itself.
const TextPair* TextOf(int command) {
    switch (command) {
        case kCommandRestore:
            return &texts::SystemMenuRestore;
        case kCommandMove:
            return &texts::SystemMenuMove;
        case kCommandSize:
            return &texts::SystemMenuSize;
        case kCommandMinimize:
            return &texts::SystemMenuMinimize;
        case kCommandMaximize:
            return &texts::SystemMenuMaximize;
        case kCommandClose:
            return &texts::SystemMenuClose;
        case kCommandAbout:
            return &texts::SystemMenuAbout;
        default:
            return nullptr;
    }
}

// Data that is not a number, as on a separator, gives 0, which the menu's triggered handler
// ignores.
int CommandOf(const QAction* action) {
    bool ok = false;
    const int command = action->data().toInt(&ok);
    return ok ? command : 0;
}

// Opposite corners share a diagonal cursor: top-left and bottom-right get the falling one,
// top-right and bottom-left the rising one. A single side gets the horizontal or vertical arrow.
Qt::CursorShape ShapeFor(int edges) {
    constexpr int left = 1, top = 2, right = 4, bottom = 8;
    if (edges == (left | top) || edges == (right | bottom)) {
        return Qt::SizeFDiagCursor;
    }
    if (edges == (right | top) || edges == (left | bottom)) {
        return Qt::SizeBDiagCursor;
    }
    return (edges & (left | right)) != 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

WindowFrame::WindowFrame(QWidget* window, bool sizeable, CaptionBoxes boxes)
    : QObject(window), m_window(window), m_sizeable(sizeable), m_boxes(boxes) {
    setObjectName(QStringLiteral("windowFrame"));
    m_window->setWindowFlag(Qt::FramelessWindowHint, true);
    // With mouse tracking, the window gets MouseMove events with no button held, which the edge
    // cursors need.
    m_window->setMouseTracking(true);
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("systemMenu"));
    BuildSystemMenu();
    m_caption = new CaptionBar(this, m_window);
    m_window->installEventFilter(this);

    // Both shortcuts are children of the window and keep Qt's default window context, so they fire
    // only while this window is active.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), m_window);
    connect(menuKey, &QShortcut::activated, this, [this] { showSystemMenu(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), m_window);
    // A held Alt+F4 closes one window, not the question its closing brings up as well.
    closeKey->setAutoRepeat(false);
    connect(closeKey, &QShortcut::activated, this, [this] { runSystemCommand(kCommandClose); });

    // Sets the border and caption margins at once, without waiting for the first Resize event.
    LayOut();
}

// Finds the frame only as a direct child of the window, which the constructor makes it. A frame on
// a nested widget is not returned.
WindowFrame* WindowFrame::Of(const QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    return window->findChild<WindowFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

// A zero in the list stands for the separator, which matches the 0 that CommandOf gives
// separators. Close is made the default action, which QMenu shows in bold.
void WindowFrame::BuildSystemMenu() {
    for (const int command :
         {int{kCommandRestore}, int{kCommandMove}, int{kCommandSize}, int{kCommandMinimize},
          int{kCommandMaximize}, 0, int{kCommandClose}}) {
        if (command == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(QTr(*TextOf(command)));
        action->setData(command);
        if (command == kCommandClose) {
            m_menu->setDefaultAction(action);
        }
    }
    // Texts are read again through QTr, and enabled states are set again, each time the menu is
    // about to show, so both follow the window's current state.
    connect(m_menu, &QMenu::aboutToShow, this, &WindowFrame::RefreshSystemMenu);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) {
        if (const int command = CommandOf(action); command != 0) {
            runSystemCommand(command);
        }
    });
}

void WindowFrame::RefreshSystemMenu() {
    // Full screen counts as maximized: in both states the window cannot be moved, sized or
    // maximized again.
    const bool maximized = m_window->isMaximized() || m_window->isFullScreen();
    const bool minimized = m_window->isMinimized();
    for (QAction* action : m_menu->actions()) {
        const int command = CommandOf(action);
        if (const TextPair* text = TextOf(command)) {
            action->setText(QTr(*text));
        }
        switch (command) {
            case kCommandRestore:
                action->setEnabled(maximized || minimized);
                break;
            case kCommandMove:
                action->setEnabled(!maximized);
                break;
            case kCommandSize:
                action->setEnabled(m_sizeable && !maximized && !minimized);
                break;
            case kCommandMinimize:
                action->setEnabled(m_boxes.testFlag(CaptionBox::Minimize) && !minimized);
                break;
            case kCommandMaximize:
                action->setEnabled(m_sizeable && m_boxes.testFlag(CaptionBox::Maximize) &&
                                   !maximized);
                break;
            default:
                break;
        }
    }
}

void WindowFrame::showSystemMenu() {
    const QWidget* icon = m_caption->systemMenuButton();
    // The point is mapped from the icon's left edge, moved down by the caption height less the
    // icon's y. This puts it on the caption's bottom line when the icon sits directly in the
    // caption.
    showSystemMenu(icon->mapToGlobal(QPoint(0, m_caption->height() - icon->y())));
}

void WindowFrame::showSystemMenu(const QPoint& globalPos) {
    // Ignored while isKeyboardMoveOrSize() holds, so no menu opens while a keyboard mode holds the
    // keyboard and mouse.
    if (isKeyboardMoveOrSize()) {
        return;
    }
    // Not exec(): the menu must not hold up the caller (nor a test).
    m_menu->popup(globalPos);
}

// Move, Size, Minimize and Maximize check the same conditions that grey their items, because
// shortcuts and other callers arrive here without the menu. Numbers the frame does not handle,
// including items a window added itself, go out through systemCommand.
void WindowFrame::runSystemCommand(int command) {
    switch (command) {
        case kCommandRestore:
            m_window->showNormal();
            break;
        case kCommandMove:
            if (!m_window->isMaximized() && !m_window->isFullScreen()) {
                BeginKeyMode(KeyMode::Move);
            }
            break;
        case kCommandSize:
            if (CanResize()) {
                BeginKeyMode(KeyMode::Size);
            }
            break;
        case kCommandMinimize:
            if (m_boxes.testFlag(CaptionBox::Minimize)) {
                m_window->showMinimized();
            }
            break;
        case kCommandMaximize:
            if (m_sizeable && m_boxes.testFlag(CaptionBox::Maximize)) {
                m_window->showMaximized();
            }
            break;
        case kCommandClose:
            // close() sends a close event, which the window may refuse; the window then stays
            // open.
            m_window->close();
            break;
        case kCommandAbout:
            AboutHook();
            break;
        default:
            emit systemCommand(command);
            break;
    }
}

void WindowFrame::finishUserMoveOrSize() {
    // ClampWindowToWorkArea runs first, so listeners of moveSizeFinished see the geometry it
    // leaves.
    ClampWindowToWorkArea(m_window);
    emit moveSizeFinished();
}

// Used both by EdgesAt and by the Size command, so a maximized, full-screen or minimized window
// shows no resize cursors either.
bool WindowFrame::CanResize() const {
    return m_sizeable && !m_window->isMaximized() && !m_window->isFullScreen() &&
           !m_window->isMinimized();
}

// Maximized and full-screen windows drop the border but keep the caption. For a normal window 300
// pixels wide, the border is 4, so the caption sits at (4, 4) and is 292 by 24, and the top margin
// is 28. std::max keeps the width from going below zero on a window narrower than two borders.
void WindowFrame::LayOut() {
    const bool bare = m_window->isMaximized() || m_window->isFullScreen();
    const int border = bare ? 0 : FrameBorderWidth();
    m_window->setContentsMargins(border, border + CaptionHeight(), border, border);
    m_caption->setGeometry(border, border, std::max(0, m_window->width() - 2 * border),
                           CaptionHeight());
    // raise keeps the caption above the window's other child widgets.
    m_caption->raise();
}

// Paints rings from the outside in, each one pixel further in than the last. Top and left lines
// take the light colour and bottom and right lines the dark one, so the edge looks raised. With a
// border of 4, two coloured rings are followed by two in the window colour.
void WindowFrame::PaintBorder() {
    if (m_window->isMaximized() || m_window->isFullScreen()) {
        return;
    }
    QPainter p(m_window);
    const QPalette& pal = m_window->palette();
    QRect r = m_window->rect();
    auto ring = [&p, &r](const QColor& light, const QColor& dark) {
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    // A raised edge, then the face colour up to the caption and the client area.
    ring(pal.color(QPalette::Midlight), pal.color(QPalette::Shadow));
    ring(pal.color(QPalette::Light), pal.color(QPalette::Dark));
    for (int i = 2; i < FrameBorderWidth(); ++i) {
        ring(pal.color(QPalette::Window), pal.color(QPalette::Window));
    }
}

// Returns a mask of the edges under pos, in window coordinates. A point inside the border on one
// side also takes the next side when it lies within kCornerLength of it, so corner grips reach
// further than the border is thick. In a 400 by 300 window, (10, 2) gives left and top, while
// (100, 2) gives top alone.
int WindowFrame::EdgesAt(const QPoint& pos) const {
    if (!CanResize()) {
        return kNoEdge;
    }
    const int border = FrameBorderWidth();
    const int w = m_window->width();
    const int h = m_window->height();
    const bool onLeft = pos.x() < border;
    const bool onRight = pos.x() >= w - border;
    const bool onTop = pos.y() < border;
    const bool onBottom = pos.y() >= h - border;
    if (!onLeft && !onRight && !onTop && !onBottom) {
        return kNoEdge;
    }
    int edges = kNoEdge;
    // Near a corner, either edge grips the corner.
    if (onLeft || ((onTop || onBottom) && pos.x() < kCornerLength)) {
        edges |= kLeft;
    }
    if (onRight || ((onTop || onBottom) && pos.x() >= w - kCornerLength)) {
        edges |= kRight;
    }
    if (onTop || ((onLeft || onRight) && pos.y() < kCornerLength)) {
        edges |= kTop;
    }
    if (onBottom || ((onLeft || onRight) && pos.y() >= h - kCornerLength)) {
        edges |= kBottom;
    }
    return edges;
}

void WindowFrame::ShowEdgeCursor(int edges) {
    // The cursor changes only when the mask changes. The window's own cursor is saved only on the
    // step from no edge to an edge, so moving between edges never saves a resize arrow over it.
    if (edges == m_hoverEdges) {
        return;
    }
    if (m_hoverEdges == kNoEdge) {
        // Keep the window's own cursor to put it back when the pointer leaves the edge.
        m_hadOwnCursor = m_window->testAttribute(Qt::WA_SetCursor);
        m_ownCursor = m_window->cursor();
    }
    m_hoverEdges = edges;
    if (edges != kNoEdge) {
        m_window->setCursor(ShapeFor(edges));
    } else if (m_hadOwnCursor) {
        m_window->setCursor(m_ownCursor);
    } else {
        m_window->unsetCursor();
    }
}

void WindowFrame::ResizeTo(const QPoint& globalPos) {
    // Each move is measured from the pointer and geometry at the press, so the result depends only
    // on where the pointer is now.
    const QPoint delta = globalPos - m_resizePressAt;
    // The floor leaves room for two corner grips and both borders across, and for the caption and
    // both borders down: 2*16 + 2*4 = 40 wide and 24 + 2*4 = 32 high.
    const QSize minimum = m_window->minimumSize().expandedTo(QSize(
        2 * kCornerLength + 2 * FrameBorderWidth(), CaptionHeight() + 2 * FrameBorderWidth()));
    const QSize maximum = m_window->maximumSize();
    QRect r = m_resizeStart;
    auto clampWidth = [&](int w) { return std::clamp(w, minimum.width(), maximum.width()); };
    auto clampHeight = [&](int h) { return std::clamp(h, minimum.height(), maximum.height()); };
    // A left or top drag keeps the opposite edge fixed: the size is clamped first, then the near
    // edge is placed from the old far edge. For a window spanning x 100 to 399 (width 300) with
    // the pointer 50 to the left, the width is 350 and the left edge is 399 + 1 - 350 = 50.
    if ((m_resizeEdges & kLeft) != 0) {
        const int w = clampWidth(m_resizeStart.width() - delta.x());
        r.setLeft(m_resizeStart.right() + 1 - w);
    } else if ((m_resizeEdges & kRight) != 0) {
        r.setWidth(clampWidth(m_resizeStart.width() + delta.x()));
    }
    if ((m_resizeEdges & kTop) != 0) {
        const int h = clampHeight(m_resizeStart.height() - delta.y());
        r.setTop(m_resizeStart.bottom() + 1 - h);
    } else if ((m_resizeEdges & kBottom) != 0) {
        r.setHeight(clampHeight(m_resizeStart.height() + delta.y()));
    }
    // Skips setGeometry when nothing changed, as when the size is held at a limit.
    if (r != m_window->geometry()) {
        m_window->setGeometry(r);
    }
}

// The grabs send arrow keys, pointer moves and clicks to this window's filter wherever they
// happen. Escape puts back m_keyStart, which is set here and again at the pointer's first move.
void WindowFrame::BeginKeyMode(KeyMode mode) {
    m_keyMode = mode;
    m_keyStart = m_window->geometry();
    m_keyPointerKnown = false;
    m_window->grabKeyboard();
    m_window->grabMouse(mode == KeyMode::Move ? Qt::SizeAllCursor : Qt::SizeFDiagCursor);
}

// With keep false, the window goes back to m_keyStart. With keep true, a finish is reported only
// if the geometry changed. The early return makes a second call, as from a deactivation after
// Escape, do nothing.
void WindowFrame::EndKeyMode(bool keep) {
    if (m_keyMode == KeyMode::None) {
        return;
    }
    m_keyMode = KeyMode::None;
    m_window->releaseMouse();
    m_window->releaseKeyboard();
    if (!keep) {
        m_window->setGeometry(m_keyStart);
        return;
    }
    if (m_window->geometry() != m_keyStart) {
        finishUserMoveOrSize();
    }
}

bool WindowFrame::HandleKeyModeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl makes each step one pixel instead of eight.
            const int step = key->modifiers().testFlag(Qt::ControlModifier) ? 1 : kKeyStep;
            QPoint by;
            switch (key->key()) {
                case Qt::Key_Left:
                    by = {-step, 0};
                    break;
                case Qt::Key_Right:
                    by = {step, 0};
                    break;
                case Qt::Key_Up:
                    by = {0, -step};
                    break;
                case Qt::Key_Down:
                    by = {0, step};
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    EndKeyMode(true);
                    return true;
                case Qt::Key_Escape:
                    EndKeyMode(false);
                    return true;
                default:
                    return true;  // every other key is swallowed while the command runs
            }
            // Move shifts the window. Size moves only the right and bottom edges, held between the
            // minimum and maximum sizes.
            if (m_keyMode == KeyMode::Move) {
                m_window->move(m_window->pos() + by);
            } else {
                const QSize wanted = (m_window->size() + QSize(by.x(), by.y()))
                                         .expandedTo(m_window->minimumSize())
                                         .boundedTo(m_window->maximumSize());
                m_window->resize(wanted);
            }
            return true;
        }
        // Releases are swallowed as well, so widgets never get a release whose press they did not
        // see.
        case QEvent::KeyRelease:
            return true;
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // The first move only records where the pointer is, since its position when the mode
            // began is not known. Later moves shift or size the window by the distance from that
            // spot.
            if (!m_keyPointerKnown) {
                m_keyPointerKnown = true;
                m_keyPointerStart = at;
                m_keyStart = m_window->geometry();
                return true;
            }
            const QPoint delta = at - m_keyPointerStart;
            if (m_keyMode == KeyMode::Move) {
                m_window->move(m_keyStart.topLeft() + delta);
            } else {
                m_window->resize((m_keyStart.size() + QSize(delta.x(), delta.y()))
                                     .expandedTo(m_window->minimumSize())
                                     .boundedTo(m_window->maximumSize()));
            }
            return true;
        }
        // A click confirms the new geometry, as Return does.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            EndKeyMode(true);
            return true;
        case QEvent::MouseButtonRelease:
            return true;
        // Losing activation confirms the current geometry. Returning false lets the event go on
        // through the filter to the window.
        case QEvent::WindowDeactivate:
            EndKeyMode(true);
            return false;
        // Other events, such as Paint and Resize, go on to the normal handling in eventFilter.
        default:
            return false;
    }
}

// Watches only the window. A running keyboard mode gets each event first, and a mouse resize in
// progress comes before hover cursors. Paint, layout and caption updates never swallow the event.
bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) {
        return false;
    }
    if (m_keyMode != KeyMode::None && HandleKeyModeEvent(event)) {
        return true;
    }
    switch (event->type()) {
        case QEvent::Paint:
            // The filter returns false here, so the window's own paint handler runs after the
            // border is drawn.
            PaintBorder();
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            LayOut();
            m_caption->updateButtons();
            break;
        case QEvent::ActivationChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            m_caption->update();
            break;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // While a left-button resize is under way, every move resizes the window and is
            // consumed.
            if (m_resizeEdges != kNoEdge) {
                ResizeTo(mouse->globalPosition().toPoint());
                return true;
            }
            // Hover cursors change only with no button held, so a drag that starts inside the
            // window leaves the cursor alone.
            if (mouse->buttons() == Qt::NoButton) {
                ShowEdgeCursor(EdgesAt(mouse->position().toPoint()));
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int edges = EdgesAt(mouse->position().toPoint());
            // A left press on an edge starts the resize and is consumed. Other buttons, and
            // presses away from the edges, pass on.
            if (mouse->button() == Qt::LeftButton && edges != kNoEdge) {
                ShowEdgeCursor(edges);
                m_resizeEdges = edges;
                m_resizePressAt = mouse->globalPosition().toPoint();
                m_resizeStart = m_window->geometry();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release ends the drag, shows the cursor for where the pointer now is, then
            // clamps the window and reports the finish.
            if (m_resizeEdges != kNoEdge && mouse->button() == Qt::LeftButton) {
                m_resizeEdges = kNoEdge;
                ShowEdgeCursor(EdgesAt(mouse->position().toPoint()));
                finishUserMoveOrSize();
                return true;
            }
            break;
        }
        case QEvent::Leave:
            // During a drag the pointer may leave the window; the resize cursor stays until the
            // release.
            if (m_resizeEdges == kNoEdge) {
                ShowEdgeCursor(kNoEdge);
            }
            break;
        case QEvent::Show:
            // Records the window that was active when this one appears, for ReturnActivation. The
            // window itself is never recorded.
            if (QWidget* active = QApplication::activeWindow(); active != m_window) {
                m_activeBefore = active;
            }
            break;
        case QEvent::Hide:
            ReturnActivation();
            break;
        default:
            break;
    }
    return false;
}

void WindowFrame::ReturnActivation() {
    // Without a window manager nothing gives the keyboard back to the window that was active
    // before this one (the main window under a closed question), and its keys would go
    // nowhere. Once the hiding is done, it gets it back unless another window has it; when
    // none was active at the showing (this one came up while another was going), a modal
    // dialog still open does, or else any other window of the program that is still shown.
    QPointer<QWidget> before = m_activeBefore;
    m_activeBefore = nullptr;
    QPointer<QWidget> hidden = m_window;
    // The timer's context is the application rather than the window, so it still fires if the
    // window is deleted first. The QPointer copies read null for any window that is gone by then.
    QTimer::singleShot(0, QCoreApplication::instance(), [before, hidden] {
        const QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active->isVisible()) {
            return;
        }
        QWidget* next = before;
        if (next == nullptr || !next->isVisible()) {
            // A dialog still waiting for its answer blocks every other window: it comes first.
            next = QApplication::activeModalWidget();
        }
        // The last fallback takes the first shown top-level widget in topLevelWidgets() order
        // whose type is a plain window or a dialog, so popups and tool windows are passed over.
        if (next == nullptr || !next->isVisible() || next == hidden) {
            next = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                const Qt::WindowType type = window->windowType();
                if (window != hidden && window->isVisible() &&
                    (type == Qt::Window || type == Qt::Dialog)) {
                    next = window;
                    break;
                }
            }
        }
        if (next != nullptr) {
            next->activateWindow();
        }
    });
}

}  // namespace orvanta
