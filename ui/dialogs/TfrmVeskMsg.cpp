/*
 * Shows a modal message with a standard icon, plain text and one or two buttons chosen by the
 * message kind. Each dialog makes itself the current one and remembers the one before, so nested
 * dialogs form a chain through g_current and m_previous. The constructor builds the controls and
 * applies the kind's texts, glyphs and sound, and the sound plays at that point. Sizing is
 * deferred to the first showEvent, which wraps over-wide lines, sizes the window to the text, puts
 * the button panel in the bottom-right corner and centres the window over its owner. The shown
 * hook is then queued, if one is set. Only the OK button sets the result to true; Close and Escape
 * reject.
 */
#include "ui/dialogs/TfrmVeskMsg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "common/AboutHook.h"
#include "common/Pictures.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/Sound.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "texts/DialogTexts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/TVeskBitBtn.h"

namespace orvanta {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kTeal(0, 128, 128);

// Pixel positions inside the general panel: a 32 px icon at (8, 8) and the text starting at (48,
// 10).
constexpr int kIconLeft = 8;
constexpr int kIconTop = 8;
constexpr int kIconSize = 32;
constexpr int kTextLeft = 48;
constexpr int kTextTop = 10;
constexpr int kSpaceBelowText = 40;  // room for the button panel under the text
constexpr int kSpaceRightOfText = 8;
// Wide enough for OK at x 0–75 and Close at x 80–170, both 25 px high.
constexpr int kButtonPanelWidth = 175;
constexpr int kButtonPanelHeight = 30;

// The newest dialog still alive. When dialogs are destroyed in the reverse order of their
// creation, each destructor makes the previous one current again.
TfrmVeskMsg* g_current = nullptr;
// One hook for every dialog, called after a dialog's first showing.
TfrmVeskMsg::ShownHook g_shownHook;

void SetTextColour(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

// Breaks a line that is wider than maxWidth pixels: at its last space that fits, else after
// its last "/" that fits (long paths), else between characters. Lines that fit stay whole.
QString BreakLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QStringList out;
    // Each line of the text is handled on its own; empty lines pass through unchanged.
    for (QString line : text.split(QLatin1Char('\n'))) {
        // A single character wider than maxWidth stays on its own line, which ends the loop. For
        // example, at 10 px per character, a maxWidth of 100 and "aaaa bbbb cccc" (140 px), the
        // search gives fits = 10. The space at index 9 makes cut = 10, so "aaaa bbbb " is emitted
        // and "cccc" (40 px) fits.
        while (metrics.horizontalAdvance(line) > maxWidth && line.size() > 1) {
            // The longest start of the line that fits, by halving (width grows with length).
            qsizetype fits = 1;
            qsizetype tooLong = line.size();
            // Invariant: line.left(fits) is taken as fitting and line.left(tooLong) does not fit.
            // The loop ends with tooLong equal to fits + 1.
            while (tooLong - fits > 1) {
                const qsizetype middle = fits + (tooLong - fits) / 2;
                if (metrics.horizontalAdvance(line.left(middle)) <= maxWidth) {
                    fits = middle;
                } else {
                    tooLong = middle;
                }
            }
            qsizetype cut = fits;
            // Both searches look only inside the fitting prefix. A space or slash at index 0 is
            // not used as a break.
            const qsizetype space = line.lastIndexOf(QLatin1Char(' '), fits - 1);
            const qsizetype slash = line.lastIndexOf(QLatin1Char('/'), fits - 1);
            // The space or slash ends its line, so that no character is lost.
            if (space > 0) {
                cut = space + 1;
            } else if (slash > 0) {
                cut = slash + 1;
            } else if (cut > 1 && line.at(cut - 1).isHighSurrogate()) {
                --cut;  // never between the two halves of one character
            }
            out << line.left(cut);
            line = line.mid(cut);
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

TfrmVeskMsg::TfrmVeskMsg(const OwnerArea& owner, const QString& text, MessageKind kind)
    : QDialog(nullptr), m_owner(owner), m_kind(kind) {
    setObjectName(QStringLiteral("frmVeskMsg"));
    // Pushes this dialog onto the chain of current dialogs.
    m_previous = g_current;
    g_current = this;

    new WindowFrame(this, /*sizeable=*/false);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The maximum is unlimited so that LayOutOnce can grow the window past its minimum.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kMinimumWidth, kMinimumHeight);
    // Out of sight until it is laid out.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Placed just below the primary screen's bottom edge until LayOutOnce moves it.
    move(0, (screen != nullptr ? screen->geometry().height() : 0) + 1);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QCoreApplication::applicationName());
    TrimDialogSystemMenu(this, false);

    // BuildControls must run first: SetCursors and PrepareKind use the buttons and the label it
    // creates.
    BuildControls();
    SetCursors();
    PrepareKind();
    m_lblTitle->setText(ForDisplay(text));
    // Error shows the critical icon; Question and ExitQuestion show the question icon; every other
    // kind shows the information icon.
    const QStyle::StandardPixmap icon =
        m_kind == MessageKind::Error ? QStyle::SP_MessageBoxCritical
        : m_kind == MessageKind::Question || m_kind == MessageKind::ExitQuestion
            ? QStyle::SP_MessageBoxQuestion
            : QStyle::SP_MessageBoxInformation;
    m_imgIcon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(kIconSize, kIconSize));
}

TfrmVeskMsg::~TfrmVeskMsg() {
    // The chain is restored only when this dialog is the current one.
    if (g_current == this) {
        g_current = m_previous;
    }
}

TfrmVeskMsg* TfrmVeskMsg::Current() {
    return g_current;
}

void TfrmVeskMsg::SetShownHook(ShownHook hook) {
    // Replaces any earlier hook; an empty hook turns the callback off for later dialogs.
    g_shownHook = std::move(hook);
}

void TfrmVeskMsg::BuildControls() {
    m_pnlGeneralPanel = new QWidget(this);
    m_pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));

    m_imgIcon = new QLabel(m_pnlGeneralPanel);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setGeometry(kIconLeft, kIconTop, kIconSize, kIconSize);

    m_lblTitle = new QLabel(m_pnlGeneralPanel);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Names of files may look like markup; the text is always shown as it is.
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setWordWrap(false);
    m_lblTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 16, false));
    SetTextColour(m_lblTitle, QPalette::WindowText, kBlue);
    m_lblTitle->move(kTextLeft, kTextTop);

    m_pnlButton = new QWidget(m_pnlGeneralPanel);
    m_pnlButton->setObjectName(QStringLiteral("pnlButton"));
    m_pnlButton->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    m_pnlButton->resize(kButtonPanelWidth, kButtonPanelHeight);

    // Each button keeps its own font size and colour. All buttons share the teal bold look shown
    // while the pointer is over them.
    auto makeButton = [this](const char* name, const QRect& place, int pixels,
                             const QColor& colour) {
        auto* button = new TVeskBitBtn(m_pnlButton);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(place);
        button->setFont(PixelFont(QStringLiteral("MS Sans Serif"), pixels, true));
        button->setFontColor(colour);
        button->setFontColorMove(kTeal);
        button->setFontStyleMove(FontStyle::Bold);
        button->setIconSize(QSize(16, 16));
        // Neither button takes the focus nor becomes the default one, so that Enter and Space
        // never answer the dialog by themselves.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    m_btnOk = makeButton("btnOk", QRect(0, 0, 75, 25), 13, kGreen);
    m_btnClose = makeButton("btnClose", QRect(80, 0, 90, 25), 11, kRed);
    // m_result is set only here, before accept(); the Close button and Escape reject without
    // touching it.
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        m_result = true;
        accept();
    });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVeskMsg::SetCursors() {
    for (QWidget* control : {static_cast<QWidget*>(this), m_pnlGeneralPanel, m_pnlButton}) {
        SetCursorSlot(control, CursorSlot::Arrow);
    }
    SetCursorSlot(m_btnOk, CursorSlot::Hand);
    SetCursorSlot(m_btnClose, CursorSlot::Hand);
}

// Each kind chooses the button texts and glyphs and the sound, and plays the sound now, while the
// dialog is being built.
void TfrmVeskMsg::PrepareKind() {
    switch (m_kind) {
        case MessageKind::Question:
            m_btnOk->setText(QTr(texts::dialogs::Yes));
            m_btnOk->setIcon(ButtonGlyph(ButtonGlyphKind::Yes));
            m_btnClose->setText(QTr(texts::dialogs::No));
            m_btnClose->setIcon(ButtonGlyph(ButtonGlyphKind::No));
            m_sound = QString::fromLatin1(SoundEventId(BeepKind::Information));
            SystemBeep(BeepKind::Information);
            break;
        case MessageKind::ExitQuestion: {
            m_btnOk->setText(QTr(texts::dialogs::Yes));
            m_btnOk->setIcon(ButtonGlyph(ButtonGlyphKind::Yes));
            m_btnClose->setText(QTr(texts::dialogs::Cancel));
            m_btnClose->setIcon(ButtonGlyph(ButtonGlyphKind::Cancel));
            m_sound = SoundResourceName(u"VeskIncorrec");
            PlaySoundResource(u"VeskIncorrec");
            // An exit question also gets a larger bold purple text.
            QFont font = m_lblTitle->font();
            font.setPointSize(14);
            font.setBold(true);
            m_lblTitle->setFont(font);
            SetTextColour(m_lblTitle, QPalette::WindowText, kPurple);
            break;
        }
        case MessageKind::Information:
        case MessageKind::Error:
        default:
            // Information and error show only Close. The panel keeps its fixed width, so Close
            // stays at x 80 with an empty space where OK would be.
            m_btnOk->hide();
            m_btnClose->setText(QTr(texts::dialogs::Close));
            m_btnClose->setIcon(ButtonGlyph(ButtonGlyphKind::Close));
            m_sound = QString::fromLatin1(SoundEventId(BeepKind::Warning));
            SystemBeep(BeepKind::Warning);
            break;
    }
}

void TfrmVeskMsg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out once, before the window appears; later showings change nothing.
    if (m_laidOut) {
        return;
    }
    LayOutOnce();
    // The queued call runs once control is back in an event loop, after the window has appeared.
    // The hook is checked again there because it may have been cleared in the meantime. Since the
    // dialog is the context, a dialog destroyed before then drops the call.
    if (g_shownHook) {
        QTimer::singleShot(0, this, [this] {
            if (g_shownHook) {
                g_shownHook(*this);
            }
        });
    }
}

void TfrmVeskMsg::LayOutOnce() {
    m_laidOut = true;
    setWindowTitle(QCoreApplication::applicationName());

    // As an example, with an edge height of 2 and a caption of 18, the frame adds 8 px to the
    // width and 26 px to the height.
    const int frameWidth = 4 * EdgeHeight();
    const int frameHeight = CaptionHeight() + 4 * EdgeHeight();
    // Nothing is wrapped unless a line could not be seen whole on the screen at all.
    const int widest = CurrentWorkArea().width - kTextLeft - kSpaceRightOfText - frameWidth;
    m_lblTitle->adjustSize();
    // The widest > 0 check skips wrapping when the work area is too narrow to give any room.
    if (widest > 0 && m_lblTitle->width() > widest) {
        m_lblTitle->setText(
            BreakLongLines(m_lblTitle->text(), QFontMetrics(m_lblTitle->font()), widest));
        m_lblTitle->adjustSize();
    }

    // For example, a 20 px high label at y 10 gives 10 + 20 + 40 + 26 = 96 px, which is then
    // raised to the minimum height if it falls short.
    const int height = m_lblTitle->y() + m_lblTitle->height() + kSpaceBelowText + frameHeight;
    const int width = m_lblTitle->x() + m_lblTitle->width() + kSpaceRightOfText + frameWidth;
    resize(std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
    // Called here as well because resize() sends no resize event when the size did not change.
    PlaceButtonPanel();
    // This move brings the window back from below the screen to its place over the owner.
    move(CentreOverOwner(m_owner, this->width(), this->height()));
}

void TfrmVeskMsg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The general panel fills the contents rectangle; the button panel is then pinned to its
    // bottom-right corner.
    m_pnlGeneralPanel->setGeometry(contentsRect());
    PlaceButtonPanel();
}

void TfrmVeskMsg::PlaceButtonPanel() {
    m_pnlButton->move(m_pnlGeneralPanel->width() - m_pnlButton->width(),
                      m_pnlGeneralPanel->height() - m_pnlButton->height());
}

void TfrmVeskMsg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            AboutHook();
            event->accept();
            return;
        // Both Enter keys and Space are accepted here, so QDialog never turns them into a button
        // press.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Only a click answers the dialog.
            event->accept();
            return;
        default:
            // Escape closes it with the result false.
            QDialog::keyPressEvent(event);
            return;
    }
}

}  // namespace orvanta
