/*
 * Builds the frameless, always-on-top loading window. A sunken olive panel frames a white one,
 * which holds the program icon beside a red caption with a yellow shadow. The window, each panel
 * and the caption's surroundings show the wait cursor. The window centres itself on the work area.
 * The constructor does not show the window.
 */
#include "ui/startup/SplashWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "common/NamedColors.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/QtText.h"
#include "texts/DialogTexts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/startup/ApplicationIcon.h"

namespace orvanta {

namespace {

QFrame* Panel(QWidget* parent, const QColor& colour, bool bevel) {
    auto* panel = new QFrame(parent);
    // Only the outer olive panel is bevelled; the inner white panel is a plain filled frame.
    if (bevel) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    // Without auto-fill, the Window colour set below would not be painted behind the panel's
    // children.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    SetCursorSlot(panel, CursorSlot::Wait);
    return panel;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmLoading"));
    setFixedSize(345, 108);
    SetCursorSlot(this, CursorSlot::Wait);
    auto* outerLayout = new QHBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    QFrame* outer = Panel(this, colors::Olive, true);
    outerLayout->addWidget(outer);
    auto* innerLayout = new QHBoxLayout(outer);
    innerLayout->setContentsMargins(10, 10, 10, 10);
    QFrame* inner = Panel(outer, colors::White, false);
    innerLayout->addWidget(inner);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(0);

    auto* icon = new QLabel(inner);
    icon->setFixedSize(64, 64);
    DrawIconScaled(ApplicationIcon(), icon, true);
    row->addWidget(icon);

    auto* loading = new ShadowLabel(inner);
    loading->setObjectName(QStringLiteral("lblLoading"));
    loading->setFixedSize(231, 64);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // Language index 1 gets a 36-point font, whose pixel size follows the screen's DPI. Any other
    // index gets a 64-pixel font, the same height as the label.
    if (LanguageIndex() == 1) {
        font.setPointSize(36);
    } else {
        font.setPixelSize(64);
    }
    loading->setFont(font);
    loading->setText(QTr(texts::startup::SplashLoading));
    QPalette palette = loading->palette();
    palette.setColor(QPalette::WindowText, colors::Red);
    loading->setPalette(palette);
    // Bottom alignment puts the caption's lower edge level with the bottom of the 64-pixel icon
    // beside it.
    loading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    loading->setShadowColor(colors::Yellow);
    loading->setShadowSize(2);
    loading->setShadowPosition(ShadowLabel::ShadowPosition::UpperRight);
    row->addWidget(loading);

    QPoint place;
    PlaceOnWorkArea(width(), height(), kPlaceCentre, kPlaceCentre, place);
    move(place);
}

}  // namespace orvanta
