/*
 * A modal message and question dialog with a fixed layout. The constructor builds the icon, a
 * plain-text label and a panel of two buttons, then sets texts, icons and sound by kind. The first
 * showing sizes the window to the text, wrapping only lines wider than the work area, and centres
 * it over the owner area. Only a click answers: Yes sets the answer and accepts, while the other
 * button and Escape reject. A global pointer chains nested dialogs so that current() gives the
 * newest.
 */
#include "ui/dialogs/MessageDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "common/ExceptionReport.h"
#include "common/NamedColors.h"
#include "common/Pictures.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/Sound.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/WindowFrame.h"
#include "common/WindowKeys.h"
#include "texts/DialogTexts.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/dialogs/AnswerGuard.h"

namespace orvanta {

namespace {

constexpr int kIconLeft = 8;
constexpr int kIconTop = 8;
constexpr int kIconSize = 32;
// The text starts right of the icon: 8 + 32, plus a gap of 8 pixels.
constexpr int kTextLeft = 48;
constexpr int kTextTop = 10;
constexpr int kSpaceBelowText = 40;  // room for the button panel under the text
constexpr int kSpaceRightOfText = 8;
// Holds both buttons: the right one ends at 80 + 90 = 170, leaving 5 pixels.
constexpr int kButtonPanelWidth = 175;
constexpr int kButtonPanelHeight = 30;

// The newest dialog still alive; each dialog keeps the one before it, so the chain unwinds as they
// are destroyed.
MessageDialog* g_current = nullptr;
MessageDialog::ShownHook g_shownHook;

void SetTextColour(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

// Breaks a line that is wider than maxWidth pixels: at its last space that fits, else after
// its last "/" that fits (long paths), else between characters. Lines that fit stay whole.
QString BreakLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // The size check ends the loop on a single character wider than maxWidth, which cannot be
        // split any further.
        while (metrics.horizontalAdvance(line) > maxWidth && line.size() > 1) {
            // The longest start of the line that fits, by halving (width grows with length).
            qsizetype fits = 1;
            qsizetype tooLong = line.size();
            // Invariant: line.left(fits) fits, line.left(tooLong) does not, and the loop ends when
            // they are adjacent. Example: 50 characters of which 30 fit: 25 fits, 37 and 31 are
            // too long, 28, 29 and 30 fit, stop at 30.
            while (tooLong - fits > 1) {
                const qsizetype middle = fits + (tooLong - fits) / 2;
                if (metrics.horizontalAdvance(line.left(middle)) <= maxWidth) {
                    fits = middle;
                } else {
                    tooLong = middle;
                }
            }
            qsizetype cut = fits;
            // Both searches start at the last character that fits; a space or slash at index 0 is
            // not used, so no empty piece is cut off.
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
            // Example: for "a b/cd" with "a b/" fitting, the space at 1 comes before the slash in
            // the order of the checks, giving "a " and then "b/cd".
            out << line.left(cut);
            line = line.mid(cut);
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

MessageDialog::MessageDialog(const OwnerArea& owner, const QString& text, MessageKind kind)
    : QDialog(nullptr), m_owner(owner), m_kind(kind) {
    setObjectName(QStringLiteral("frmVeskMsg"));
    // Pushes this dialog onto the chain that current() reads; the destructor pops it.
    m_previous = g_current;
    g_current = this;

    new WindowFrame(this, /*sizeable=*/false);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kMinimumWidth, kMinimumHeight);
    // Out of sight until it is laid out.
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(0, (screen != nullptr ? screen->geometry().height() : 0) + 1);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QCoreApplication::applicationName());
    TrimDialogSystemMenu(this, false);
    // Escape answers false, as the right button does.
    new WindowKeys(this, EscapeKey::Closes);

    // Built before the guard and the cursors, which use the buttons made here.
    BuildControls();
    // After the Escape key's handling, so that a key held through the showing is caught first.
    m_guard = new AnswerGuard(this, {m_acceptButton, m_rejectButton});
    SetCursors();
    PrepareKind();
    m_textLabel->setText(ForDisplay(text));
    // Error gets the critical icon, both question kinds the question icon and every other kind the
    // information icon.
    const QStyle::StandardPixmap icon =
        m_kind == MessageKind::Error ? QStyle::SP_MessageBoxCritical
        : m_kind == MessageKind::Question || m_kind == MessageKind::ExitQuestion
            ? QStyle::SP_MessageBoxQuestion
            : QStyle::SP_MessageBoxInformation;
    m_iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(kIconSize, kIconSize));
}

MessageDialog::~MessageDialog() {
    if (g_current == this) {
        g_current = m_previous;
    }
}

bool MessageDialog::ask(const QString& text, MessageKind kind, const OwnerArea& owner) {
    // When the application object is not a QApplication no widget can be built, and the answer is
    // no.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    MessageDialog dialog(owner, text, kind);
    // Keeps the dialog above the window it answers, whatever the window manager does.
    if (const QWidget* active = QApplication::activeWindow();
        active != nullptr && active->windowHandle() != nullptr) {
        // winId() creates the native window, so that windowHandle() is not null before exec().
        dialog.winId();
        dialog.windowHandle()->setTransientParent(active->windowHandle());
    }
    // Runs a local event loop until a click or Escape closes the dialog.
    dialog.exec();
    return dialog.answeredYes();
}

bool MessageDialog::ask(std::string_view text, MessageKind kind, const OwnerArea& owner) {
    return ask(FromUtf8(text), kind, owner);
}

void MessageDialog::show(const QString& text, MessageKind kind, const OwnerArea& owner) {
    ask(text, kind, owner);
}

bool MessageDialog::confirmExit() {
    return ask(QTr(texts::dialogs::ExitQuestion), MessageKind::ExitQuestion);
}

void MessageDialog::showReportedFailures() {
    // From now on every reported exception is shown as an error dialog.
    SetExceptionMessageHandler([](const QString& message) { show(message, MessageKind::Error); });
}

MessageDialog* MessageDialog::current() {
    return g_current;
}

void MessageDialog::setShownHook(ShownHook hook) {
    g_shownHook = std::move(hook);
}

void MessageDialog::BuildControls() {
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pnlGeneralPanel"));

    m_iconLabel = new QLabel(m_panel);
    m_iconLabel->setObjectName(QStringLiteral("imgIcon"));
    m_iconLabel->setGeometry(kIconLeft, kIconTop, kIconSize, kIconSize);

    m_textLabel = new QLabel(m_panel);
    m_textLabel->setObjectName(QStringLiteral("lblTitle"));
    // Names of files may look like markup; the text is always shown as it is.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setWordWrap(false);
    m_textLabel->setFont(PixelFont(QStringLiteral("Times New Roman"), 16, false));
    SetTextColour(m_textLabel, QPalette::WindowText, colors::Blue);
    m_textLabel->move(kTextLeft, kTextTop);

    m_buttonPanel = new QWidget(m_panel);
    m_buttonPanel->setObjectName(QStringLiteral("pnlButton"));
    m_buttonPanel->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    m_buttonPanel->resize(kButtonPanelWidth, kButtonPanelHeight);

    // Gives both buttons the same look; place, font size and resting colour differ, and the hover
    // look is teal and bold.
    auto makeButton = [this](const char* name, const QRect& place, int pixels,
                             const QColor& colour) {
        auto* button = new HoverButton(m_buttonPanel);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(place);
        button->setFont(PixelFont(QStringLiteral("MS Sans Serif"), pixels, true));
        button->setFontColor(colour);
        button->setFontColorMove(colors::Teal);
        button->setFontStyleMove(FontStyle::Bold);
        button->setIconSize(QSize(16, 16));
        // Neither button takes the focus nor becomes the default one, so that Enter and Space
        // never answer the dialog by themselves.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    m_acceptButton = makeButton("btnOk", QRect(0, 0, 75, 25), 13, colors::Green);
    m_rejectButton = makeButton("btnClose", QRect(80, 0, 90, 25), 11, colors::Red);
    // Only this path sets the yes answer; Close and Escape reject without setting it.
    connect(m_acceptButton, &QPushButton::clicked, this, [this] {
        m_answeredYes = true;
        accept();
    });
    connect(m_rejectButton, &QPushButton::clicked, this, &QDialog::reject);
}

void MessageDialog::SetCursors() {
    // The dialog and both panels take the arrow from the program's cursor slots; the buttons take
    // the hand.
    for (QWidget* control : {static_cast<QWidget*>(this), m_panel, m_buttonPanel}) {
        SetCursorSlot(control, CursorSlot::Arrow);
    }
    SetCursorSlot(m_acceptButton, CursorSlot::Hand);
    SetCursorSlot(m_rejectButton, CursorSlot::Hand);
}

void MessageDialog::PrepareKind() {
    switch (m_kind) {
        case MessageKind::Question:
            m_acceptButton->setText(QTr(texts::dialogs::Yes));
            m_acceptButton->setIcon(ButtonGlyph(ButtonGlyphKind::Yes));
            m_rejectButton->setText(QTr(texts::dialogs::No));
            m_rejectButton->setIcon(ButtonGlyph(ButtonGlyphKind::No));
            m_sound = QString::fromLatin1(SoundEventId(BeepKind::Information));
            SystemBeep(BeepKind::Information);
            break;
        case MessageKind::ExitQuestion: {
            m_acceptButton->setText(QTr(texts::dialogs::Yes));
            m_acceptButton->setIcon(ButtonGlyph(ButtonGlyphKind::Yes));
            m_rejectButton->setText(QTr(texts::dialogs::Cancel));
            m_rejectButton->setIcon(ButtonGlyph(ButtonGlyphKind::Cancel));
            m_sound = SoundResourceName(u"VeskIncorrec");
            PlaySoundResource(u"VeskIncorrec");
            // Setting a point size replaces the label's pixel size of 16, so the exit question
            // shows a 14-point bold text.
            QFont font = m_textLabel->font();
            font.setPointSize(14);
            font.setBold(true);
            m_textLabel->setFont(font);
            SetTextColour(m_textLabel, QPalette::WindowText, colors::Purple);
            break;
        }
        case MessageKind::Information:
        case MessageKind::Error:
        default:
            // A message has one button: the accept button is hidden and the right button closes
            // with a no answer.
            m_acceptButton->hide();
            m_rejectButton->setText(QTr(texts::dialogs::Close));
            m_rejectButton->setIcon(ButtonGlyph(ButtonGlyphKind::Close));
            m_sound = QString::fromLatin1(SoundEventId(BeepKind::Warning));
            SystemBeep(BeepKind::Warning);
            break;
    }
}

void MessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out once, before the window appears; later showings change nothing.
    if (m_laidOut) {
        return;
    }
    // Sized and placed before arm(), so the quiet time counts from when the laid-out dialog shows.
    LayOutOnce();
    m_guard->arm();
    if (g_shownHook) {
        // Deferred to the event loop, so the hook runs with the dialog on screen and exec()
        // running; it is checked again because it may be cleared in the meantime.
        QTimer::singleShot(0, this, [this] {
            if (g_shownHook) {
                g_shownHook(*this);
            }
        });
    }
}

void MessageDialog::LayOutOnce() {
    m_laidOut = true;
    setWindowTitle(QCoreApplication::applicationName());

    // Frame sizes come from system metrics: four edge widths across, and the caption height plus
    // four edges down.
    const int frameWidth = 4 * EdgeHeight();
    const int frameHeight = CaptionHeight() + 4 * EdgeHeight();
    // Nothing is wrapped unless a line could not be seen whole on the screen at all.
    const int widest = CurrentWorkArea().width - kTextLeft - kSpaceRightOfText - frameWidth;
    m_textLabel->adjustSize();
    // Example: a work area 1024 wide with edges of 2 gives widest = 1024 − 48 − 8 − 8 = 960, so a
    // label 1200 wide is broken and one 900 wide is not.
    if (widest > 0 && m_textLabel->width() > widest) {
        m_textLabel->setText(
            BreakLongLines(m_textLabel->text(), QFontMetrics(m_textLabel->font()), widest));
        m_textLabel->adjustSize();
    }

    // Example: a label of 300 × 20 at (48, 10), with a frame of 8 across and 26 down, gives 48 +
    // 300 + 8 + 8 = 364 wide and 10 + 20 + 40 + 26 = 96 high, before the minimum size applies.
    const int height = m_textLabel->y() + m_textLabel->height() + kSpaceBelowText + frameHeight;
    const int width = m_textLabel->x() + m_textLabel->width() + kSpaceRightOfText + frameWidth;
    resize(std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
    PlaceButtonPanel();
    // Centred with the final size, over the owner area fixed at construction.
    move(CentreOverOwner(m_owner, this->width(), this->height()));
}

void MessageDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The panel fills the area inside the frame's margins, and the button panel stays in its
    // bottom right corner.
    m_panel->setGeometry(contentsRect());
    PlaceButtonPanel();
}

void MessageDialog::PlaceButtonPanel() {
    // Example: a panel of 364 × 70 puts the 175 × 30 button panel at (189, 40).
    m_buttonPanel->move(m_panel->width() - m_buttonPanel->width(),
                        m_panel->height() - m_buttonPanel->height());
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // The buttons never take the focus, and Return and Enter would otherwise go to QDialog's
        // default-button handling.
        case Qt::Key_Space:
            // Only a click answers the dialog.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
            return;
    }
}

}  // namespace orvanta
