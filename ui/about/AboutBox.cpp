/*
 * Builds the About dialog and animates its arrival and departure. run gathers the content and
 * system facts, builds a box parented to the active window and runs it modally; install makes run
 * the program's About hook. The constructor lays out fixed-geometry children in BuildWidgets,
 * plans the motion and places the window at its start geometry. The first show, and any later
 * activation while nothing plays, calls Enter, which centres the notice and plays the entrance;
 * done plays the exit frames and calls QDialog::done only when they end. Play and NextFrame drive
 * the frames through one repeating timer, and the file-wide g_animated flag makes Play jump
 * straight to the last frame.
 */
#include "ui/about/AboutBox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTime>

#include <algorithm>
#include <utility>

#include "common/AboutHook.h"
#include "common/CaptionBar.h"
#include "common/Hints.h"
#include "common/NamedColors.h"
#include "common/Pictures.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/Sound.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "platform/ProgramLocations.h"
#include "texts/AboutTexts.h"
#include "ui/about/AboutIdentity.h"
#include "ui/about/LabelClick.h"
#include "ui/about/SystemInfoViewer.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/HoverShadowLabel.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/dialogs/MessageDialog.h"

namespace orvanta {

namespace {

// Shared by every box and read each time Play starts, so a change affects only animations started
// afterwards.
bool g_animated = true;

// The designed client area.
constexpr int kClientWidth = 476;
// Also handed to PlanMotion as the client height the motion works with.
constexpr int kClientHeight = 179;
constexpr int kWorkBorder = 5;    // the work panel's border
constexpr int kInnerWidth = 464;  // inside that border
// Top of the contact line, measured inside the work widget.
constexpr int kTelephoneTop = 104;
// Width of the button panel at the right of the system panel; the two system lines get the rest,
// 464 - 165 = 299 pixels.
constexpr int kButtonPanelWidth = 165;

// With no arguments this is the 11-pixel regular font the box and most of its labels use.
QFont WindowFont(int pixels = 11, bool bold = false) {
    return PixelFont(QStringLiteral("MS Sans Serif"), pixels, bold);
}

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
    // Passed to PlanMotion as the smallest frame the animations may use.
    return QSize(2 * FrameBorderWidth() + 4 * CaptionHeight(),
                 2 * FrameBorderWidth() + CaptionHeight());
}

// Uses the whole primary screen, falling back to the work area's height only when there is no
// primary screen; the exit frames take this height.
int ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : CurrentWorkArea().height;
}

// Falls back to the style's computer icon when the application has no window icon set.
QIcon ProgramIcon(const QWidget* window) {
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? window->style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

// Prefers ExecutablePath and uses Qt's application path only when that is empty.
QString ExecutableForCaption() {
    const std::string path = ExecutablePath();
    return path.empty() ? QCoreApplication::applicationFilePath() : FromUtf8(path);
}

}  // namespace

// The facts are gathered before the box is built, so the processor clock measurement happens
// before anything is shown; the box lives on this stack frame and is destroyed when exec returns.
void AboutBox::run(const QString& version, const QString& years, bool beta, const Shell& shell) {
    PlaySoundResource(u"VeskAbout");
    AboutContent content;
    content.version = version;
    content.years = years;
    content.beta = beta;
    // The entrance style is derived from the current second, so boxes opened in different seconds
    // can arrive differently.
    const int style = EntranceStyleForSecond(QTime::currentTime().second());
    content.facts = GatherAboutFacts();
    AboutBox box(content, style, shell, QApplication::activeWindow());
    box.exec();
}

Shell AboutBox::programShell(ShellServices services) {
    // Only the refusal service is replaced; every other service passed in is kept as given.
    services.showRefusal = [](const QString& text) {
        MessageDialog::show(text, MessageKind::Error);
    };
    return Shell(std::move(services));
}

void AboutBox::install() {
    // The shell is built once, at install, and captured by value; every call of the hook then
    // reruns run with it.
    SetAboutHook([shell = programShell()] {
        run(FromUtf8(about::VersionText), FromUtf8(about::YearsText), /*beta=*/false, shell);
    });
}

void AboutBox::setAnimated(bool animated) {
    g_animated = animated;
}

bool AboutBox::animated() {
    return g_animated;
}

AboutBox::AboutBox(const AboutContent& content, int entranceStyle, Shell shell, QWidget* parent)
    : QDialog(parent), m_shell(std::move(shell)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(FromUtf8(texts::about::Caption));
    setFont(WindowFont());

    auto* frame = new WindowFrame(this, /*sizeable=*/false, CaptionBox::Close);
    frame->captionBar()->setCaptionFont(PixelFont(QStringLiteral("Trebuchet MS"), 19, true));
    frame->captionBar()->setTextColor(Qt::white);
    frame->captionBar()->setGradient(colors::Lime);
    TrimDialogSystemMenu(this, /*keepSize=*/false);

    BuildWidgets(content);

    const int border = FrameBorderWidth();
    // Client size plus a border on each side, and the caption on the height: with a 4-pixel border
    // and an 18-pixel caption the outer size is 484 by 205.
    const QSize outer(kClientWidth + 2 * border, kClientHeight + 2 * border + CaptionHeight());
    m_panel->move(border, border + CaptionHeight());
    // Lets animation frames shrink the window far below the size its children would otherwise
    // impose, since setGeometry is held to the minimum size.
    setMinimumSize(1, 1);

    m_motion =
        PlanMotion(entranceStyle, CurrentWorkArea(), outer, kClientHeight, MinimumWindowSize());
    // The box starts where its entrance style begins, not at its final place; Enter moves it from
    // there.
    setGeometry(StartGeometry(m_motion));

    // Repeating, so each timeout applies one frame; NextFrame stops it after the last.
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &AboutBox::NextFrame);
}

void AboutBox::BuildWidgets(const AboutContent& content) {
    namespace t = texts::about;

    // The work widget sits one pixel inside so that it does not cover the panel's sunken line.
    auto* panel =
        Place(new QFrame(this), "pnlGeneralPanel", QRect(0, 0, kClientWidth, kClientHeight));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    m_panel = panel;

    QWidget* work = Place(new QWidget(m_panel), "pnlGeneralWork",
                          QRect(1, 1, kClientWidth - 2, kClientHeight - 2));
    const int inset = kWorkBorder;

    // Icon, title and version.
    auto* iconTitle =
        Place(new QWidget(work), "pnlIconTitle", QRect(inset, inset, kInnerWidth, 64));
    auto* icon = Place(new QLabel(iconTitle), "imgIcon", QRect(0, 0, 64, 64));
    DrawIconScaled(ProgramIcon(this), icon, /*transparent=*/true);

    auto* title = Place(new ShadowLabel(FromUtf8(about::ProductTitle), iconTitle), "lblTitle",
                        QRect(64, 0, kInnerWidth - 64, 48));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(PixelFont(QStringLiteral("Times New Roman"), 37, true));
    SetLabelColor(title, colors::Purple);
    title->setShadowColor(Qt::white);
    title->setShadowSize(2);
    title->setShadowPosition(ShadowLabel::ShadowPosition::UpperRight);

    auto* versionPanel =
        Place(new QWidget(iconTitle), "pnlVersion", QRect(64, 48, kInnerWidth - 64, 16));
    // The leading stretch packs the version mark, number and beta mark against the right edge,
    // bottom-aligned.
    auto* versionRow = new QHBoxLayout(versionPanel);
    versionRow->setContentsMargins(0, 0, 0, 0);
    versionRow->setSpacing(0);
    versionRow->addStretch(1);
    QLabel* versionMark =
        TextLabel(versionPanel, "lblVM", FromUtf8(t::VersionMark), WindowFont(), colors::Maroon);
    QLabel* versionLabel =
        TextLabel(versionPanel, "lblVersion", content.version, WindowFont(13, true), colors::Navy);
    QLabel* betaLabel = TextLabel(versionPanel, "lblBeta", FromUtf8(t::Beta),
                                  PixelFont(QStringLiteral("Tahoma"), 13, true), colors::Olive);
    for (QLabel* label : {versionMark, versionLabel, betaLabel}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        versionRow->addWidget(label, 0, Qt::AlignBottom);
        if (label == versionMark) {
            // Keeps "v.m" from running into the number.
            versionRow->addSpacing(3);
        }
    }
    // A hidden beta label leaves no gap, since the layout skips invisible widgets.
    betaLabel->setVisible(content.beta);

    // An empty 13-pixel row separating the title block from the notice.
    Place(new QLabel(work), "lblNull", QRect(inset, inset + 64, kInnerWidth, 13));

    // The rights notice, centred in its panel when the box becomes active.
    m_noticePanel =
        Place(new QWidget(work), "pnlNotice", QRect(inset, inset + 77, kInnerWidth, 16));
    m_noticePanel->setFont(WindowFont(13, true));
    SetLabelColor(m_noticePanel, colors::Blue);
    // The spacer, notice and end labels start with zero width or at x 0; Enter gives them their
    // real geometry.
    m_noticeSpacer = Place(new QLabel(m_noticePanel), "lblDisp", QRect(0, 0, 0, 16));
    const QString notice =
        FromUtf8(about::NoticeLead) + content.years + u' ' + FromUtf8(about::Author);
    m_notice = Place(new HoverShadowLabel(notice, m_noticePanel), "lblNotice", QRect(0, 0, 0, 16));
    m_notice->setFontColor(colors::Blue);
    m_notice->setFontColorMove(colors::Blue);
    m_notice->setFontStyleMove(FontStyle::Bold | FontStyle::Underline);
    m_notice->setShadowColorMove(Qt::white);
    // The notice gets its natural width here and the end label is placed right after it, so end.x
    // - notice.x later yields that width.
    m_notice->resize(m_notice->sizeHint().width(), 16);
    m_noticeEnd = Place(new QLabel(m_noticePanel), "lblEnd", QRect(m_notice->width(), 0, 0, 16));

    m_contact = new HoverShadowLabel(FromUtf8(about::ContactLine), work);
    m_contact->setObjectName(QStringLiteral("lblTelephone"));
    m_contact->setFont(WindowFont(13, true));
    m_contact->setFontColor(colors::Navy);
    m_contact->setFontColorMove(colors::Navy);
    m_contact->setFontStyleMove(FontStyle::Bold | FontStyle::Underline);
    m_contact->setShadowColorMove(Qt::white);
    const int contactWidth = m_contact->sizeHint().width();
    // Centred once, here: with a work width of 474 and a contact width of 200 it starts at x 137.
    m_contact->setGeometry((work->width() - contactWidth) / 2, kTelephoneTop, contactWidth, 16);

    // System lines and buttons.
    auto* systemPanel = Place(new QWidget(work), "pnlInormation",
                              QRect(inset, work->height() - inset - 41, kInnerWidth, 41));
    auto* rule = Place(new QFrame(systemPanel), "BevelForm", QRect(0, 0, kInnerWidth, 2));
    rule->setFrameStyle(QFrame::HLine | QFrame::Raised);
    rule->setLineWidth(1);

    const int linesWidth = kInnerWidth - kButtonPanelWidth;
    auto* distributionRow =
        Place(new QWidget(systemPanel), "pnlWindows", QRect(0, 2, linesWidth, 13));
    auto* distributionLayout = new QHBoxLayout(distributionRow);
    distributionLayout->setContentsMargins(0, 0, 0, 0);
    distributionLayout->setSpacing(0);
    distributionLayout->addWidget(TextLabel(
        distributionRow, "lblWindows", content.facts.distribution, WindowFont(), colors::Blue));
    auto* kernelPanel = new QWidget(distributionRow);
    kernelPanel->setObjectName(QStringLiteral("pnlCSDV"));
    auto* kernelLayout = new QHBoxLayout(kernelPanel);
    kernelLayout->setContentsMargins(0, 0, 0, 0);
    kernelLayout->setSpacing(0);
    auto* kernelGap = new QLabel(kernelPanel);
    kernelGap->setObjectName(QStringLiteral("lblCSDV_B"));
    kernelGap->setFixedWidth(6);
    kernelLayout->addWidget(kernelGap);
    kernelLayout->addWidget(
        TextLabel(kernelPanel, "lblCSDV", content.facts.kernel, WindowFont(), colors::Olive));
    distributionLayout->addWidget(kernelPanel);
    // The stretch keeps the distribution and kernel labels together at the left of the row.
    distributionLayout->addStretch(1);
    // ComposeKernelLine returns empty for an empty kernel release, and the panel with its 6-pixel
    // gap is then hidden.
    kernelPanel->setVisible(!content.facts.kernel.isEmpty());

    // Two 13-pixel rows: the processor line above the terms line.
    auto* processorPanel = Place(new QWidget(systemPanel), "pnlInfo", QRect(0, 15, linesWidth, 26));
    TextLabel(processorPanel, "lblInfo", content.facts.processor, WindowFont(), colors::Navy)
        ->setGeometry(0, 0, linesWidth, 13);
    TextLabel(processorPanel, "lblTerms", FromUtf8(about::TermsLine), WindowFont(), colors::Teal)
        ->setGeometry(0, 13, linesWidth, 13);

    m_buttonPanel =
        Place(new QWidget(systemPanel), "pnlButton", QRect(linesWidth, 2, kButtonPanelWidth, 39));
    m_buttonPanel->setFont(WindowFont(11, true));
    auto* sysInfoButton = Place(new HoverButton(FromUtf8(t::SysInfoButton), m_buttonPanel),
                                "btnSysInfo", QRect(0, 7, 85, 25));
    sysInfoButton->setFontColor(colors::Blue);
    sysInfoButton->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    auto* closeButton = Place(new HoverButton(FromUtf8(t::CloseButton), m_buttonPanel), "btnClose",
                              QRect(90, 7, 75, 25));
    closeButton->setFontColor(colors::Red);
    closeButton->setIcon(ButtonGlyph(ButtonGlyphKind::Close));
    sysInfoButton->setFontColorMove(colors::Teal);
    closeButton->setFontColorMove(colors::Fuchsia);
    // The buttons take no focus and can never become the default button, so Enter and Return do
    // not press them.
    for (HoverButton* button : {sysInfoButton, closeButton}) {
        button->setIconSize(QSize(16, 16));
        button->setFontStyleMove(FontStyle::Bold);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(sysInfoButton, &QPushButton::clicked, this, &AboutBox::StartSystemInfoViewer);
    // Close goes through reject and thus done, so it gets the exit animation like every other way
    // of closing.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Clicks on the notice and the contact line go to the shell captured in m_shell, not to the
    // desktop directly.
    new LabelClick(m_notice, [this] { OpenHomePage(); });
    new LabelClick(m_contact, [this] { WriteMail(); });

    // Pointers and hints.
    SetCursorSlot(this, CursorSlot::Arrow);
    // Every plain surface gets the arrow pointer and the four clickable controls the hand, so the
    // hand marks exactly what reacts to a click.
    for (QWidget* surface :
         {static_cast<QWidget*>(m_panel), work, iconTitle, versionPanel, m_noticePanel, systemPanel,
          distributionRow, kernelPanel, processorPanel, m_buttonPanel}) {
        SetCursorSlot(surface, CursorSlot::Arrow);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(m_notice), static_cast<QWidget*>(m_contact),
          static_cast<QWidget*>(sysInfoButton), static_cast<QWidget*>(closeButton)}) {
        SetCursorSlot(control, CursorSlot::Hand);
    }
    SetHint(m_notice, MakeHint(QTr(t::NoticeHint)));
    SetHint(m_contact, MakeHint(QTr(t::MailHint)));
    SetHint(sysInfoButton, MakeHint(QTr(t::SysInfoHint)));
    SetHint(closeButton, QTr(t::CloseHint));
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_shown makes the entrance run from here only once; later entrances come from event().
    if (!m_shown) {
        m_shown = true;
        Enter();
    }
}

bool AboutBox::event(QEvent* event) {
    // The base class handles the event first, so an activation is processed before the entrance
    // may restart.
    const bool handled = QDialog::event(event);
    // A later activation runs the entrance again from wherever the box is.
    if (event->type() == QEvent::WindowActivate && m_shown && !m_leaving && !isAnimating()) {
        Enter();
    }
    return handled;
}

void AboutBox::Enter() {
    // The caption is rebuilt on each entrance from the executable's file name.
    setWindowTitle(AboutCaption(ToUtf8(ExecutableForCaption())));

    // Centres the notice: the spacer takes half of the room the notice leaves.
    const int noticeWidth = m_noticeEnd->x() - m_notice->x();
    const int spacer = std::max(0, (m_noticePanel->width() - noticeWidth) / 2);
    m_noticeSpacer->setGeometry(0, 0, spacer, m_noticePanel->height());
    m_notice->move(spacer, 0);
    m_noticeEnd->setGeometry(spacer + noticeWidth, 0,
                             std::max(0, m_noticePanel->width() - spacer - noticeWidth),
                             m_noticePanel->height());

    // The entrance starts from the current geometry, so a box that was moved re-enters from there;
    // nothing runs after its last frame.
    Play(EntranceFrames(m_motion, geometry()), FrameInterval(m_motion.style), {});
}

void AboutBox::done(int result) {
    // m_leaving is set once and never cleared, so further done calls while the exit plays are
    // ignored.
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    // A box that is not visible has nothing to animate and closes at once.
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    // QDialog::done runs only from the exit's finishing callback, after its last frame.
    Play(ExitFrames(m_motion, geometry(), ScreenHeight()), FrameInterval(m_motion.style),
         [this, result] { QDialog::done(result); });
}

// Stops any running sequence and replaces its frames and callback; the replaced callback is
// dropped without being run.
void AboutBox::Play(std::vector<QRect> frames, int interval, std::function<void()> finished) {
    m_timer.stop();
    m_frames = std::move(frames);
    m_nextFrame = 0;
    m_afterFrames = std::move(finished);
    // When not animated, the index jumps to the last frame so one NextFrame call applies it and
    // finishes; with no frames it applies nothing and runs the callback at once.
    if (!g_animated) {
        // Straight to the last frame.
        m_nextFrame = m_frames.empty() ? 0 : m_frames.size() - 1;
        NextFrame();
        return;
    }
    m_timer.setInterval(interval);
    m_timer.start();
    // The first frame is applied immediately rather than after one interval.
    NextFrame();
}

void AboutBox::NextFrame() {
    // Applies at most one frame per call, then returns while frames remain.
    if (m_nextFrame < m_frames.size()) {
        ApplyFrame(m_frames[m_nextFrame++]);
    }
    if (m_nextFrame < m_frames.size()) {
        return;
    }
    m_timer.stop();
    m_frames.clear();
    // The callback is moved out before it runs, so it runs at most once even if it starts another
    // Play.
    if (std::function<void()> finished = std::exchange(m_afterFrames, {})) {
        finished();
    }
}

void AboutBox::ApplyFrame(const QRect& frame) {
    setGeometry(frame);
    // Style 0 forces an immediate repaint so each intermediate size is drawn before the next
    // timeout.
    if (m_motion.style == 0) {
        // The unrolling shows each pixel row as it comes.
        repaint();
    }
}

void AboutBox::OpenHomePage() {
    m_shell.openAddress(FromUtf8(about::HomePage));
}

void AboutBox::WriteMail() {
    m_shell.mailTo(FromUtf8(about::MailAddress));
}

void AboutBox::StartSystemInfoViewer() {
    // Focus moves to the button panel first; nothing happens when no viewer is found, and a start
    // failure's text is discarded.
    m_buttonPanel->setFocus();
    if (const std::optional<SystemInfoViewer> viewer = FindSystemInfoViewer()) {
        // A viewer that fails to start is not reported.
        QString failure;
        m_shell.run(viewer->program, viewer->arguments, failure);
    }
}

}  // namespace orvanta
