/*
 * Paints and runs one caption button: the system-menu kind shows the window icon and signals on a
 * left press, while the other kinds are pushable bevelled boxes drawn with the palette and a sign
 * for their kind. The kind can change after construction (maximize to restore) and selects both
 * the drawing and the tooltip, which is looked up only when it is shown.
 */
#include "common/CaptionButton.h"

#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "common/NamedColors.h"
#include "common/QtText.h"
#include "texts/FrameTexts.h"

namespace orvanta {

namespace {

// Box sizes in pixels; the system-menu button is the icon size plus one pixel on each side, 18 by
// 18.
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 18;
constexpr int kIconSize = 16;

// Close breaks out of the switch to the final return, so every kind gets a tip.
const TextPair& TipOf(CaptionButton::Kind kind) {
    switch (kind) {
        case CaptionButton::Kind::SystemMenu:
            return texts::CaptionSystemMenuTip;
        case CaptionButton::Kind::Minimize:
            return texts::CaptionMinimizeTip;
        case CaptionButton::Kind::Maximize:
            return texts::CaptionMaximizeTip;
        case CaptionButton::Kind::Restore:
            return texts::CaptionRestoreTip;
        case CaptionButton::Kind::Close:
            break;
    }
    return texts::CaptionCloseTip;
}

// A small window with a caption, for windows that have no icon of their own.
void DrawDefaultIcon(QPainter& p, const QRect& r) {
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    // The outline is inset from the icon square, and a three-pixel navy bar near its top stands
    // for the caption.
    p.drawRect(r.adjusted(1, 2, -2, -2));
    p.fillRect(QRect(r.left() + 2, r.top() + 3, r.width() - 4, 3), colors::Navy);
}

}  // namespace

CaptionButton::CaptionButton(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind) {
    // Clicking a caption button leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // The size is fixed from the kind given here; setKind does not resize, which works because the
    // maximize and restore kinds share one size.
    setFixedSize(sizeHint());
}

void CaptionButton::setKind(Kind kind) {
    if (m_kind != kind) {
        m_kind = kind;
        update();
    }
}

QSize CaptionButton::sizeHint() const {
    if (m_kind == Kind::SystemMenu) {
        return {kIconSize + 2, kIconSize + 2};
    }
    return {kBoxWidth, kBoxHeight};
}

bool CaptionButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Read at the moment it shows, so that it follows the language.
        auto* help = static_cast<QHelpEvent*>(event);
        // A space on each side pads the tip text.
        QToolTip::showText(help->globalPos(), u' ' + QTr(TipOf(m_kind)) + u' ', this);
        return true;
    }
    return QAbstractButton::event(event);
}

void CaptionButton::mousePressEvent(QMouseEvent* event) {
    if (m_kind == Kind::SystemMenu) {
        // The menu opens on the press and takes the mouse; the button never stays down.
        if (event->button() == Qt::LeftButton) {
            emit menuRequested();
        }
        event->accept();
        return;
    }
    // The other kinds keep the ordinary button press, so clicked is emitted only on release over
    // the button.
    QAbstractButton::mousePressEvent(event);
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QRect r = rect();
    if (m_kind == Kind::SystemMenu) {
        const QRect iconRect((r.width() - kIconSize) / 2, (r.height() - kIconSize) / 2, kIconSize,
                             kIconSize);
        const QIcon icon = window()->windowIcon();
        if (icon.isNull()) {
            DrawDefaultIcon(p, iconRect);
        } else {
            icon.paint(&p, iconRect);
        }
        return;
    }

    // A raised box that sinks while pressed.
    const bool sunken = isDown();
    const QPalette& pal = palette();
    p.fillRect(r, pal.color(QPalette::Button));
    // Pressing swaps the light and dark colours of both bevel rings, turning the raised box into a
    // sunken one.
    const QColor outerLight = sunken ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
    const QColor outerDark = sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
    const QColor innerLight = sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
    const QColor innerDark = sunken ? pal.color(QPalette::Midlight) : pal.color(QPalette::Dark);
    auto frame = [&p](const QRect& box, const QColor& light, const QColor& dark) {
        p.setPen(light);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(dark);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    frame(r, outerLight, outerDark);
    frame(r.adjusted(1, 1, -1, -1), innerLight, innerDark);

    // While the button is down, the sign shifts one pixel right and down with the sunken face.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    const QColor ink = isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Dark);
    // For a 20 by 18 box the centre is (10, 9), so the minimize bar spans columns 6 to 12 at rows
    // 12 and 13.
    const int cx = r.width() / 2 + shift.x();
    const int cy = r.height() / 2 + shift.y();
    // Only the close cross has diagonal lines, so only it is drawn antialiased.
    p.setRenderHint(QPainter::Antialiasing, m_kind == Kind::Close);
    switch (m_kind) {
        case Kind::Minimize:
            p.fillRect(QRect(cx - 4, cy + 3, 7, 2), ink);
            break;
        case Kind::Maximize:
            p.setPen(ink);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(cx - 5, cy - 5, 9, 8));
            p.fillRect(QRect(cx - 5, cy - 5, 10, 2), ink);
            break;
        case Kind::Restore:
            p.setPen(ink);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(cx - 2, cy - 6, 7, 6));
            p.fillRect(QRect(cx - 2, cy - 6, 8, 2), ink);
            // The front window's rectangle is first filled with the button colour, hiding the back
            // window's lines where they overlap.
            p.fillRect(QRect(cx - 5, cy - 2, 8, 7), pal.color(QPalette::Button));
            p.drawRect(QRect(cx - 5, cy - 2, 7, 6));
            p.fillRect(QRect(cx - 5, cy - 2, 8, 2), ink);
            break;
        case Kind::Close:
            p.setPen(QPen(ink, 1.8));
            p.drawLine(QPointF(cx - 4, cy - 4), QPointF(cx + 3, cy + 3));
            p.drawLine(QPointF(cx + 3, cy - 4), QPointF(cx - 4, cy + 3));
            break;
        case Kind::SystemMenu:
            break;
    }
}

}  // namespace orvanta
