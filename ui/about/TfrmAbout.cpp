/*
 * Builds the About dialog at its fixed designed geometry and drives its entrance and exit
 * animations. The constructor builds the widgets, sizes the outer window, plans the motion and
 * places the box at its starting rectangle. The first show and later activations call
 * FormActivate, which sets the caption, centres the notice and plays the entrance from the current
 * geometry. done plays the exit and closes only after its last frame. Play and NextFrame step
 * through a frame list on a repeating timer, and a file-wide switch makes them jump to the last
 * frame instead.
 */
#include "ui/about/TfrmAbout.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "common/CaptionBar.h"
#include "common/Hints.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/Shell.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "platform/ProgramLocations.h"
#include "texts/AboutTexts.h"
#include "ui/about/AboutIdentity.h"
#include "ui/about/LabelClick.h"
#include "ui/about/SystemInfoViewer.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/TVeskBitBtn.h"
#include "ui/controls/TVeskRxLabel.h"

namespace orvanta {

namespace {

// Shared by every box and read only when Play starts an animation, so a change takes effect from
// the next animation on.
bool g_animated = true;

// The colours the box is drawn in.
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);

constexpr int kWorkBorder = 5;    // pnlGeneralWork's border
// The work area is kClientWidth - 2 = 474 wide, which is this 464 plus a 5-pixel inset on each
// side.
constexpr int kInnerWidth = 464;  // inside that border
constexpr int kTelephoneTop = 104;
// Fits SysInfo (x 0 to 85) and Close (x 90 to 165); the system lines get the remaining 464 - 165 =
// 299 pixels.
constexpr int kButtonPanelWidth = 165;

QFont WindowFont(int pixels = 11, bool bold = false) {
    return PixelFont(QStringLiteral("MS Sans Serif"), pixels, bold);
}

// Only the text colour role changes; the rest of the widget's palette is kept.
void SetLabelColor(QWidget* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A plain child with an object name, placed at its designed geometry.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  const QColor& color) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    SetLabelColor(label, color);
    return label;
}

// The smallest window the frame can draw: its border and a caption with room for the icon
// and the close box.
QSize MinimumWindowSize() {
    // With a border of 4 and a caption of 20, this is 88 by 28.
    return QSize(2 * FrameBorderWidth() + 4 * CaptionHeight(),
                 2 * FrameBorderWidth() + CaptionHeight());
}

int ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to the work area's height when there is no primary screen.
    return screen != nullptr ? screen->geometry().height() : CurrentWorkArea().height;
}

QIcon ProgramIcon(const QWidget* window) {
    const QIcon icon = QApplication::windowIcon();
    // Uses the style's computer icon when the application has no icon of its own.
    return icon.isNull() ? window->style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

QString ExecutableForCaption() {
    const std::string path = ExecutablePath();
    return path.empty() ? QCoreApplication::applicationFilePath() : FromUtf8(path);
}

}  // namespace

void TfrmAbout::SetAnimated(bool animated) {
    g_animated = animated;
}

bool TfrmAbout::Animated() {
    return g_animated;
}

// The widgets are built before any geometry is set. The outer size adds the frame border on each
// side plus the caption height, so a border of 4 and a caption of 20 give 484 by 207. The 1 by 1
// minimum lets the window take style 0's short heights and style 9's small start, and the box sits
// at its starting rectangle before it is shown.
TfrmAbout::TfrmAbout(const AboutContent& content, int entranceStyle, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(FromUtf8(texts::about::Caption));
    setFont(WindowFont());

    // The frame draws its own caption and border, with no resizing and a close box only.
    auto* frame = new WindowFrame(this, /*sizeable=*/false, CaptionBox::Close);
    frame->captionBar()->setCaptionFont(PixelFont(QStringLiteral("Trebuchet MS"), 19, true));
    frame->captionBar()->setTextColor(Qt::white);
    frame->captionBar()->setGradient(kLime);
    TrimDialogSystemMenu(this, /*keepSize=*/false);

    BuildWidgets(content);

    const int border = FrameBorderWidth();
    const QSize outer(kClientWidth + 2 * border, kClientHeight + 2 * border + CaptionHeight());
    m_pnlGeneralPanel->move(border, border + CaptionHeight());
    setMinimumSize(1, 1);

    m_motion =
        PlanMotion(entranceStyle, CurrentWorkArea(), outer, kClientHeight, MinimumWindowSize());
    setGeometry(StartGeometry(m_motion));

    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &TfrmAbout::NextFrame);
}

void TfrmAbout::BuildWidgets(const AboutContent& content) {
    namespace t = texts::about;

    m_pnlGeneralPanel =
        Place(new QFrame(this), "pnlGeneralPanel", QRect(0, 0, kClientWidth, kClientHeight));
    m_pnlGeneralPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pnlGeneralPanel->setLineWidth(1);

    // Sits 1 pixel inside the sunken panel's line on every side.
    m_pnlGeneralWork = Place(new QWidget(m_pnlGeneralPanel), "pnlGeneralWork",
                             QRect(1, 1, kClientWidth - 2, kClientHeight - 2));
    QWidget* work = m_pnlGeneralWork;
    const int inset = kWorkBorder;

    // Icon, title and version.
    auto* pnlIconTitle =
        Place(new QWidget(work), "pnlIconTitle", QRect(inset, inset, kInnerWidth, 64));
    // The 64-pixel icon sits at the left; the title takes the top 48 pixels beside it, and the
    // version row the 16 pixels below.
    auto* imgIcon = Place(new QLabel(pnlIconTitle), "imgIcon", QRect(0, 0, 64, 64));
    DrawIconScaled(ProgramIcon(this), imgIcon, /*transparent=*/true);

    auto* lblTitle = Place(new ShadowLabel(FromUtf8(about::ProductTitle), pnlIconTitle), "lblTitle",
                           QRect(64, 0, kInnerWidth - 64, 48));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 37, true));
    SetLabelColor(lblTitle, kPurple);
    lblTitle->setShadowColor(Qt::white);
    lblTitle->setShadowSize(2);
    lblTitle->setShadowPosition(ShadowLabel::ShadowPosition::UpperRight);

    auto* pnlVersion =
        Place(new QWidget(pnlIconTitle), "pnlVersion", QRect(64, 48, kInnerWidth - 64, 16));
    // The leading stretch right-aligns the mark, version and beta labels on the row.
    auto* versionRow = new QHBoxLayout(pnlVersion);
    versionRow->setContentsMargins(0, 0, 0, 0);
    versionRow->setSpacing(0);
    versionRow->addStretch(1);
    QLabel* lblVM = TextLabel(pnlVersion, "lblVM", FromUtf8(t::VersionMark), WindowFont(), kMaroon);
    QLabel* lblVersion =
        TextLabel(pnlVersion, "lblVersion", content.version, WindowFont(13, true), kNavy);
    QLabel* lblBeta = TextLabel(pnlVersion, "lblBeta", FromUtf8(t::Beta),
                                PixelFont(QStringLiteral("Tahoma"), 13, true), kOlive);
    for (QLabel* label : {lblVM, lblVersion, lblBeta}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        versionRow->addWidget(label, 0, Qt::AlignBottom);
        if (label == lblVM) {
            // Keeps "v.m" from running into the number.
            versionRow->addSpacing(3);
        }
    }
    lblBeta->setVisible(content.beta);

    // An empty label filling the 13 pixels between the icon row's bottom (5 + 64 = 69) and the
    // notice's top (5 + 77 = 82).
    Place(new QLabel(work), "lblNull", QRect(inset, inset + 64, kInnerWidth, 13));

    // The rights notice, centred in its panel when the box becomes active.
    m_pnlNotice = Place(new QWidget(work), "pnlNotice", QRect(inset, inset + 77, kInnerWidth, 16));
    m_pnlNotice->setFont(WindowFont(13, true));
    SetLabelColor(m_pnlNotice, kBlue);
    // Starts empty and zero-wide; FormActivate turns it into the left spacer that centres the
    // notice.
    m_lblDisp = Place(new QLabel(m_pnlNotice), "lblDisp", QRect(0, 0, 0, 16));
    const QString notice =
        FromUtf8(about::NoticeLead) + content.years + u' ' + FromUtf8(about::Author);
    m_lblNotice = Place(new TVeskRxLabel(notice, m_pnlNotice), "lblNotice", QRect(0, 0, 0, 16));
    m_lblNotice->setFontColor(kBlue);
    m_lblNotice->resize(m_lblNotice->sizeHint().width(), 16);
    // Placed right after the notice. FormActivate reads the notice's width as this label's x minus
    // the notice's x, so the two must stay adjacent.
    m_lblEnd = Place(new QLabel(m_pnlNotice), "lblEnd", QRect(m_lblNotice->width(), 0, 0, 16));

    m_lblTelephone = new TVeskRxLabel(FromUtf8(about::ContactLine), work);
    m_lblTelephone->setObjectName(QStringLiteral("lblTelephone"));
    m_lblTelephone->setFont(WindowFont(13, true));
    m_lblTelephone->setFontColor(kNavy);
    const int telephoneWidth = m_lblTelephone->sizeHint().width();
    // Centred across the whole work area: a 474-pixel width and a 180-pixel line give x = 147.
    m_lblTelephone->setGeometry((work->width() - telephoneWidth) / 2, kTelephoneTop, telephoneWidth,
                                16);

    // System lines and buttons.
    auto* pnlInormation = Place(new QWidget(work), "pnlInormation",
                                QRect(inset, work->height() - inset - 41, kInnerWidth, 41));
    // The information panel above is anchored to the bottom, with its top at 177 - 5 - 41 = 131 in
    // the 177-pixel-tall work area. This 2-pixel raised line runs along its top.
    auto* bevelForm = Place(new QFrame(pnlInormation), "BevelForm", QRect(0, 0, kInnerWidth, 2));
    bevelForm->setFrameStyle(QFrame::HLine | QFrame::Raised);
    bevelForm->setLineWidth(1);

    const int linesWidth = kInnerWidth - kButtonPanelWidth;
    auto* pnlWindows = Place(new QWidget(pnlInormation), "pnlWindows", QRect(0, 2, linesWidth, 13));
    auto* windowsRow = new QHBoxLayout(pnlWindows);
    windowsRow->setContentsMargins(0, 0, 0, 0);
    windowsRow->setSpacing(0);
    windowsRow->addWidget(
        TextLabel(pnlWindows, "lblWindows", content.facts.windows, WindowFont(), kBlue));
    // A 6-pixel blank label separates this text from the line before it, and the whole sub-panel
    // is hidden when the text is empty.
    auto* pnlCSDV = new QWidget(pnlWindows);
    pnlCSDV->setObjectName(QStringLiteral("pnlCSDV"));
    auto* csdvRow = new QHBoxLayout(pnlCSDV);
    csdvRow->setContentsMargins(0, 0, 0, 0);
    csdvRow->setSpacing(0);
    auto* lblCSDV_B = new QLabel(pnlCSDV);
    lblCSDV_B->setObjectName(QStringLiteral("lblCSDV_B"));
    lblCSDV_B->setFixedWidth(6);
    csdvRow->addWidget(lblCSDV_B);
    csdvRow->addWidget(TextLabel(pnlCSDV, "lblCSDV", content.facts.csdv, WindowFont(), kOlive));
    windowsRow->addWidget(pnlCSDV);
    windowsRow->addStretch(1);
    pnlCSDV->setVisible(!content.facts.csdv.isEmpty());

    // Two 13-pixel lines starting at y 15 = 2 + 13, which fill the panel to its 41-pixel bottom.
    auto* pnlInfo = Place(new QWidget(pnlInormation), "pnlInfo", QRect(0, 15, linesWidth, 26));
    TextLabel(pnlInfo, "lblInfo", content.facts.info, WindowFont(), kNavy)
        ->setGeometry(0, 0, linesWidth, 13);
    TextLabel(pnlInfo, "lblTerms", FromUtf8(about::TermsLine), WindowFont(), kTeal)
        ->setGeometry(0, 13, linesWidth, 13);

    m_pnlButton =
        Place(new QWidget(pnlInormation), "pnlButton", QRect(linesWidth, 2, kButtonPanelWidth, 39));
    m_pnlButton->setFont(WindowFont(11, true));
    m_btnSysInfo = Place(new TVeskBitBtn(FromUtf8(t::SysInfoButton), m_pnlButton), "btnSysInfo",
                         QRect(0, 7, 85, 25));
    m_btnSysInfo->setFontColor(kBlue);
    m_btnSysInfo->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    m_btnClose = Place(new TVeskBitBtn(FromUtf8(t::CloseButton), m_pnlButton), "btnClose",
                       QRect(90, 7, 75, 25));
    m_btnClose->setFontColor(kRed);
    m_btnClose->setIcon(ButtonGlyph(ButtonGlyphKind::Close));
    // Neither button takes keyboard focus or becomes the dialog's default button.
    for (TVeskBitBtn* button : {m_btnSysInfo, m_btnClose}) {
        button->setIconSize(QSize(16, 16));
        button->setFontColorMove(kTeal);
        button->setFontStyleMove(FontStyle::Bold);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_btnSysInfo, &QPushButton::clicked, this, &TfrmAbout::btnSysInfoClick);
    // Close goes through reject, which calls the overridden done, so the exit animation plays.
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Each LabelClick is parented to its label and is deleted with it. The lambdas capture this,
    // and the labels are destroyed with the dialog.
    new LabelClick(m_lblNotice, [this] { lblNoticeClick(); });
    new LabelClick(m_lblTelephone, [this] { lblTelephoneClick(); });

    // Pointers and hints.
    SetCursorSlot(this, CursorSlot::Arrow);
    for (QWidget* panel :
         {static_cast<QWidget*>(m_pnlGeneralPanel), m_pnlGeneralWork, pnlIconTitle, pnlVersion,
          m_pnlNotice, pnlInormation, pnlWindows, pnlCSDV, pnlInfo, m_pnlButton}) {
        SetCursorSlot(panel, CursorSlot::Arrow);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(m_lblNotice), static_cast<QWidget*>(m_lblTelephone),
          static_cast<QWidget*>(m_btnSysInfo), static_cast<QWidget*>(m_btnClose)}) {
        SetCursorSlot(control, CursorSlot::Hand);
    }
    SetHint(m_lblNotice, MakeHint(QTr(t::NoticeHint)));
    SetHint(m_lblTelephone, MakeHint(QTr(t::MailHint)));
    SetHint(m_btnSysInfo, MakeHint(QTr(t::SysInfoHint)));
    SetHint(m_btnClose, QTr(t::CloseHint));
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs FormActivate only for the first show; later activations reach it through event instead.
    if (!m_shown) {
        m_shown = true;
        FormActivate();
    }
}

bool TfrmAbout::event(QEvent* event) {
    // The base class handles the event first. Activations are skipped while the box is closing or
    // an animation is playing, so an activation during an animation does not restart it.
    const bool handled = QDialog::event(event);
    // A later activation runs the entrance again from wherever the box is.
    if (event->type() == QEvent::WindowActivate && m_shown && !m_leaving && !isAnimating()) {
        FormActivate();
    }
    return handled;
}

void TfrmAbout::FormActivate() {
    // The caption is rebuilt from the executable's path on every activation.
    setWindowTitle(AboutCaption(ToUtf8(ExecutableForCaption())));

    // Centres the notice: the spacer takes half of the room the notice leaves.
    const int noticeWidth = m_lblEnd->x() - m_lblNotice->x();
    // A 464-pixel panel and a 200-pixel notice give a spacer of 132 and put lblEnd at x 332, 132
    // wide. lblEnd's x minus the notice's x stays 200 for the next activation.
    const int spacer = std::max(0, (m_pnlNotice->width() - noticeWidth) / 2);
    m_lblDisp->setGeometry(0, 0, spacer, m_pnlNotice->height());
    m_lblNotice->move(spacer, 0);
    m_lblEnd->setGeometry(spacer + noticeWidth, 0,
                          std::max(0, m_pnlNotice->width() - spacer - noticeWidth),
                          m_pnlNotice->height());

    // Plays from the current geometry, so a box already at rest gets only its resting frame.
    Play(EntranceFrames(m_motion, geometry()), FrameInterval(m_motion.style), {});
}

void TfrmAbout::done(int result) {
    // Only the first close request plays the exit; later ones, such as Escape pressed during the
    // exit, are ignored. A hidden box closes at once.
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    // The result is carried in the callback and passed on after the last exit frame.
    Play(ExitFrames(m_motion, geometry(), ScreenHeight()), FrameInterval(m_motion.style),
         [this, result] { QDialog::done(result); });
}

void TfrmAbout::Play(std::vector<QRect> frames, int interval, std::function<void()> finished) {
    // Stopping the timer and replacing the list and the callback drops any animation in progress.
    // With animations off, the index jumps to the last frame, and NextFrame applies it and
    // finishes at once. An empty list applies nothing and runs the callback straight away.
    m_timer.stop();
    m_frames = std::move(frames);
    m_nextFrame = 0;
    m_afterFrames = std::move(finished);
    if (!g_animated) {
        // Straight to the last frame.
        m_nextFrame = m_frames.empty() ? 0 : m_frames.size() - 1;
        NextFrame();
        return;
    }
    m_timer.setInterval(interval);
    m_timer.start();
    // The first frame is applied now, and the timer applies the rest.
    NextFrame();
}

void TfrmAbout::NextFrame() {
    // Each call applies one frame, and the call that applies the last one also stops the timer and
    // runs the callback. With three frames, Play applies frame 0, the first tick applies frame 1,
    // and the second tick applies frame 2 and finishes.
    if (m_nextFrame < m_frames.size()) {
        ApplyFrame(m_frames[m_nextFrame++]);
    }
    if (m_nextFrame < m_frames.size()) {
        return;
    }
    m_timer.stop();
    m_frames.clear();
    // The callback is taken out before it runs, so it runs only once even if it starts another
    // animation.
    if (std::function<void()> finished = std::exchange(m_afterFrames, {})) {
        finished();
    }
}

void TfrmAbout::ApplyFrame(const QRect& frame) {
    setGeometry(frame);
    if (m_motion.style == 0) {
        // The unrolling shows each pixel row as it comes.
        repaint();
    }
}

void TfrmAbout::lblNoticeClick() {
    OpenAddress(FromUtf8(about::HomePage));
}

void TfrmAbout::lblTelephoneClick() {
    MailTo(FromUtf8(about::MailAddress));
}

void TfrmAbout::btnSysInfoClick() {
    m_pnlButton->setFocus();
    // Nothing happens when no known viewer is installed.
    if (const std::optional<SystemInfoViewer> viewer = FindSystemInfoViewer()) {
        // A viewer that fails to start is not reported.
        QString failure;
        ShellRun(viewer->program, viewer->arguments, failure);
    }
}

}  // namespace orvanta
