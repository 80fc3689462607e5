/*
 * Builds and shows the frameless notice a second copy displays before it ends. Two shadowed
 * captions and a Close button sit at fixed coordinates in a 500 x 160 window. A red ellipse is
 * painted on black, and a mask clips the window to an ellipse. A WindowDragger on both captions
 * lets the frameless window be moved by them. ShowAlreadyRunning keeps the window on its own stack
 * and pumps events until it is hidden, so its caller goes on only after Close or Escape.
 */
#include "ui/main/AlreadyRunningWindow.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

#include "common/Placement.h"
#include "common/QtText.h"
#include "common/Sound.h"
#include "texts/DialogTexts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/TVeskBitBtn.h"
#include "ui/controls/WindowDragger.h"

namespace orvanta {

namespace {

// Shared styling for both captions: a bold font sized in pixels, centred text, a black shadow at
// the upper right, and a translucent background so the painted ellipse shows through.
ShadowLabel* Caption(const QString& text, const QRect& place, int pixels, const QColor& colour,
                     QWidget* parent) {
    auto* label = new ShadowLabel(text, parent);
    label->setGeometry(place);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setShadowColor(Qt::black);
    label->setShadowPosition(ShadowLabel::ShadowPosition::UpperRight);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}  // namespace

AlreadyRunningWindow::AlreadyRunningWindow(const QString& productName, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmRunning"));
    setWindowTitle(productName);
    setFixedSize(500, 160);
    PlaySoundResource(u"VESKALERT");
    SetCursorSlot(this, CursorSlot::Arrow);

    auto* text = Caption(QTr(texts::startup::AlreadyRunning), QRect(112, 30, 256, 24), 19,
                         QColor(0, 255, 255), this);
    text->setObjectName(QStringLiteral("lblText"));
    auto* title = Caption(productName, QRect(30, 60, 440, 37), 32, Qt::white, this);
    title->setObjectName(QStringLiteral("lblTitle"));

    auto* close = new TVeskBitBtn(QTr(texts::startup::Close), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setGeometry(180, 110, 120, 28);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPixelSize(19);
    buttonFont.setBold(true);
    close->setFont(buttonFont);
    close->setFontColor(Qt::red);
    close->setFontColorMove(QColor(255, 0, 255));
    close->setFontStyleMove(FontStyle::Bold);
    SetCursorSlot(close, CursorSlot::Hand);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* dragger = new WindowDragger(this);
    dragger->attach(text);
    dragger->attach(title);

    // The mask covers the whole 500 x 160 rect, while paintEvent insets its ellipse by 10 px, so
    // the black fill shows as a thin rim inside the mask's edge.
    setMask(QRegion(rect(), QRegion::Ellipse));
    QPoint place;
    // Placement comes after setFixedSize, because it is computed from width() and height().
    PlaceOnWorkArea(width(), height(), kPlaceCentre, kPlaceCentre, place);
    move(place);
}

void AlreadyRunningWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black first: the band between the mask's ellipse and the inset red one stays black.
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::red);
    p.drawEllipse(QRect(10, 10, 480, 140));
}

void AlreadyRunningWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes; F1 would open the About box, which is not installed this early.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShowAlreadyRunning(const QString& productName) {
    // The window lives on this stack: close() hides it, which ends the loop below, and it is
    // destroyed on return.
    AlreadyRunningWindow window(productName);
    window.show();
    window.activateWindow();
    // Until the window closes.
    QEventLoop loop;
    while (window.isVisible()) {
        // WaitForMoreEvents blocks until something arrives instead of spinning the processor.
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace orvanta
