/*
 * Shows a frameless 500-by-160 window cut to an ellipse and centred on the work area, and plays an
 * alert sound when it is built. Two shadowed captions, which also act as drag handles, and a Close
 * button sit on a red ellipse painted over black. showUntilClosed keeps the window on its own
 * stack and runs events until the window is no longer visible, so its caller waits until the user
 * closes it.
 */
#include "ui/startup/AlreadyRunningWindow.h"

#include <QEventLoop>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "common/NamedColors.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/Sound.h"
#include "common/WindowKeys.h"
#include "texts/DialogTexts.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/WindowDragger.h"

namespace orvanta {

namespace {

// Makes a bold, centred caption with a black shadow to the upper right, sized to fit its text.
ShadowLabel* Caption(const QString& text, const QRect& place, int pixels, const QColor& colour,
                     QWidget* parent) {
    auto* label = new ShadowLabel(text, parent);
    label->setFont(PixelFont(QStringLiteral("MS Sans Serif"), pixels, true));
    // A text wider than its place spills out evenly on both sides rather than being cut:
    // the bold faces at hand are a little wider than the one the places were made for.
    const int spill = std::max(0, label->sizeHint().width() - place.width());
    // Example: a 256-wide place with a text needing 261 gives spill 5, and (5+1)/2 = 3 widens each
    // side by 3. A fitting text gives spill 0, and (0+1)/2 = 0 leaves the place as it is.
    label->setGeometry(place.adjusted(-(spill + 1) / 2, 0, (spill + 1) / 2, 0));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setShadowColor(colors::Black);
    label->setShadowPosition(ShadowLabel::ShadowPosition::UpperRight);
    // The background is translucent so the painted red ellipse shows behind the text.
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
    // F1 finds no About box installed this early and does nothing.
    new WindowKeys(this, EscapeKey::Closes);

    auto* text = Caption(QTr(texts::startup::AlreadyRunning), QRect(112, 30, 256, 24), 19,
                         colors::Aqua, this);
    text->setObjectName(QStringLiteral("lblText"));
    auto* title = Caption(productName, QRect(30, 60, 440, 37), 32, colors::White, this);
    title->setObjectName(QStringLiteral("lblTitle"));

    auto* close = new HoverButton(QTr(texts::startup::Close), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setGeometry(180, 110, 120, 28);
    close->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 19, true));
    close->setFontColor(colors::Red);
    close->setFontColorMove(colors::Fuchsia);
    close->setFontStyleMove(FontStyle::Bold);
    SetCursorSlot(close, CursorSlot::Hand);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* dragger = new WindowDragger(this);
    // Only the two captions are attached to the dragger.
    dragger->attach(text);
    dragger->attach(title);

    // The mask is the ellipse of the whole 500-by-160 rectangle, while the red ellipse is drawn 10
    // px inside it. This leaves a black ring between the mask's edge and the red.
    setMask(QRegion(rect(), QRegion::Ellipse));
    QPoint place;
    PlaceOnWorkArea(width(), height(), kPlaceCentre, kPlaceCentre, place);
    move(place);
}

void AlreadyRunningWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The black fill is what forms that ring around the inset ellipse.
    p.fillRect(rect(), colors::Black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colors::Black);
    p.setBrush(colors::Red);
    p.drawEllipse(QRect(10, 10, 480, 140));
}

void AlreadyRunningWindow::showUntilClosed(const QString& productName) {
    AlreadyRunningWindow window(productName);
    window.show();
    window.activateWindow();
    // Until the window closes.
    QEventLoop loop;
    // WaitForMoreEvents blocks until an event arrives, so the loop does not spin while it waits.
    // The window is destroyed when the function returns.
    while (window.isVisible()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace orvanta
