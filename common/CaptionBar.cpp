/*
 * Draws a window's caption as a gradient with the icon button on the left, the title in the middle
 * and the boxes the frame allows on the right, and turns mouse input on it into frame commands.
 * The constructor builds the buttons from the frame's boxes and wires each to a system command;
 * LayOutButtons places them again on every resize, and paintEvent fits the title into the room
 * TextRight leaves. A left press, move and release drag the window by hand, except on Wayland,
 * where the compositor takes over the move.
 */
#include "common/CaptionBar.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "common/AboutHook.h"
#include "common/CaptionButton.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"

namespace orvanta {

namespace {

constexpr int kMargin = 2;
constexpr int kTextGap = 4;
constexpr int kBoxGap = 2;  // between the close box and the others

// Moves each channel the given share of the way from one colour to the other, truncating; a share
// of 0.65 from red 0 towards white's 255 gives 165.
QColor Blend(const QColor& from, const QColor& to, double share) {
    auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// Wayland does not let a program place its own windows; the compositor moves them instead.
bool CompositorMovesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

CaptionBar::CaptionBar(WindowFrame* frame, QWidget* window)
    : QWidget(window), m_frame(frame), m_window(window) {
    setObjectName(QStringLiteral("captionBar"));
    m_font = QFont(QStringLiteral("Times New Roman"));
    m_font.setPixelSize(19);
    m_font.setBold(true);

    m_systemButton = new CaptionButton(CaptionButton::Kind::SystemMenu, this);
    m_systemButton->setObjectName(QStringLiteral("captionSystemMenu"));
    connect(m_systemButton, &CaptionButton::menuRequested, frame,
            [frame] { frame->showSystemMenu(); });

    // Boxes are created only when the frame asks for them, so each button pointer may stay null
    // and every later use checks it.
    const CaptionBoxes boxes = frame->boxes();
    if (boxes.testFlag(CaptionBox::Minimize)) {
        m_minimize = new CaptionButton(CaptionButton::Kind::Minimize, this);
        m_minimize->setObjectName(QStringLiteral("captionMinimize"));
        connect(m_minimize, &QAbstractButton::clicked, frame,
                [frame] { frame->runSystemCommand(kCommandMinimize); });
    }
    // A window that cannot be sized gets no maximize box even when one is asked for.
    if (boxes.testFlag(CaptionBox::Maximize) && frame->isSizeable()) {
        m_maximize = new CaptionButton(CaptionButton::Kind::Maximize, this);
        m_maximize->setObjectName(QStringLiteral("captionMaximize"));
        // The command is chosen at the click, from the window's state at that moment.
        connect(m_maximize, &QAbstractButton::clicked, this, [this] {
            m_frame->runSystemCommand(m_window->isMaximized() ? kCommandRestore : kCommandMaximize);
        });
    }
    if (boxes.testFlag(CaptionBox::Close)) {
        m_close = new CaptionButton(CaptionButton::Kind::Close, this);
        m_close->setObjectName(QStringLiteral("captionClose"));
        connect(m_close, &QAbstractButton::clicked, frame,
                [frame] { frame->runSystemCommand(kCommandClose); });
    }
    // The height is fixed before the first layout, whose centring reads it.
    setFixedHeight(CaptionHeight());
    LayOutButtons();
}

void CaptionBar::setCaptionFont(const QFont& font) {
    m_font = font;
    update();
}

void CaptionBar::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void CaptionBar::setGradient(const QColor& start, const QColor& end) {
    m_start = start;
    m_end = end;
    update();
}

QColor CaptionBar::startColor() const {
    return m_start.isValid() ? m_start : palette().color(QPalette::Active, QPalette::Highlight);
}

QColor CaptionBar::endColor() const {
    return m_end.isValid() ? m_end : Blend(startColor(), Qt::white, 0.65);
}

QAbstractButton* CaptionBar::closeButton() const {
    return m_close;
}

QAbstractButton* CaptionBar::minimizeButton() const {
    return m_minimize;
}

QAbstractButton* CaptionBar::maximizeButton() const {
    return m_maximize;
}

QWidget* CaptionBar::systemMenuButton() const {
    return m_systemButton;
}

void CaptionBar::updateButtons() {
    if (m_maximize != nullptr) {
        m_maximize->setKind(m_window->isMaximized() ? CaptionButton::Kind::Restore
                                                    : CaptionButton::Kind::Maximize);
    }
    update();
}

QSize CaptionBar::sizeHint() const {
    return {200, CaptionHeight()};
}

void CaptionBar::LayOutButtons() {
    // Before the bar is shown its height may still be zero, so the caption height is used for
    // centring instead.
    const int h = height() > 0 ? height() : CaptionHeight();
    m_systemButton->move(kMargin, (h - m_systemButton->height()) / 2);
    // Boxes are laid from the right: with width 200 and 20-pixel boxes, close goes at 178, the gap
    // leaves 176, maximize goes at 156 and minimize at 136.
    int x = width() - kMargin;
    if (m_close != nullptr) {
        x -= m_close->width();
        m_close->move(x, (h - m_close->height()) / 2);
        x -= kBoxGap;
    }
    for (CaptionButton* box : {m_maximize, m_minimize}) {
        if (box != nullptr) {
            x -= box->width();
            box->move(x, (h - box->height()) / 2);
        }
    }
}

// The title may reach up to the leftmost box present, less the text gap; with no boxes it stops
// the margin and gap short of the right edge.
int CaptionBar::TextRight() const {
    int right = width() - kMargin;
    for (const CaptionButton* box : {m_close, m_maximize, m_minimize}) {
        if (box != nullptr) {
            right = std::min(right, box->x());
        }
    }
    return right - kTextGap;
}

QFont CaptionBar::TitleFont(const QFont& captionFont, const QString& title, int width) {
    QFont font = captionFont;
    const int size = font.pixelSize();
    if (size <= 0) {
        return font;
    }
    // For a 19-pixel font the sizes tried are 19 down to 14, since 19*3/4 is 14 in integer
    // arithmetic.
    for (int smaller = size; smaller >= size * 3 / 4; --smaller) {
        font.setPixelSize(smaller);
        if (QFontMetrics(font).horizontalAdvance(title) <= width) {
            return font;
        }
    }
    // When no tried size fits, the full size is kept and paintEvent elides the title instead.
    font.setPixelSize(size);
    return font;
}

void CaptionBar::resizeEvent(QResizeEvent* /*event*/) {
    LayOutButtons();
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const bool active = m_window->isActiveWindow();
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, active ? startColor() : QColor(128, 128, 128));
    gradient.setColorAt(1, active ? endColor() : QColor(192, 192, 192));
    p.fillRect(rect(), gradient);

    const int left = m_systemButton->geometry().right() + 1 + kTextGap;
    // A bar narrower than its buttons would give a negative width; it is held at zero.
    const QRect textRect(left, 0, std::max(0, TextRight() - left), height());
    const QFont font = TitleFont(m_font, m_window->windowTitle(), textRect.width());
    const QFontMetrics metrics(font);
    const QString title =
        metrics.elidedText(m_window->windowTitle(), Qt::ElideRight, textRect.width());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.setFont(font);
    // A soft dark shadow keeps light caption colours readable on any gradient.
    p.setPen(QColor(0, 0, 0, active ? 110 : 50));
    p.drawText(textRect.translated(1, 1), flags, title);
    p.setPen(active ? m_textColor : Blend(m_textColor, QColor(212, 208, 200), 0.5));
    p.drawText(textRect, flags, title);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    // Ignored presses pass on to the parent; a maximized or full-screen window is not dragged, nor
    // one the keyboard is already moving or sizing.
    if (event->button() != Qt::LeftButton || m_window->isMaximized() || m_window->isFullScreen() ||
        m_frame->isKeyboardMoveOrSize()) {
        event->ignore();
        return;
    }
    // Here the move is handed to the compositor, and no drag state is kept for the move and
    // release handlers.
    if (CompositorMovesWindows() && m_window->windowHandle() != nullptr) {
        m_window->windowHandle()->startSystemMove();
        return;
    }
    m_moving = true;
    m_pressAt = event->globalPosition().toPoint();
    m_windowStart = m_window->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_moving) {
        m_window->move(m_windowStart + (event->globalPosition().toPoint() - m_pressAt));
    }
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_moving || event->button() != Qt::LeftButton) {
        return;
    }
    m_moving = false;
    // A press and release without movement does not count as a finished move.
    if (m_window->pos() != m_windowStart) {
        m_frame->finishUserMoveOrSize();
    }
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // Never maximizes or restores the window: the double click opens the About box.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        // Clears any drag so that moves after the double click do not carry the window along.
        m_moving = false;
        AboutHook();
    }
}

void CaptionBar::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The menu opens where the right click happened, in global coordinates.
    m_frame->showSystemMenu(event->globalPos());
}

}  // namespace orvanta
