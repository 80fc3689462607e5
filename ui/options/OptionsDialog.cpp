#include "ui/options/OptionsDialog.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <exception>

#include "common/CaptionBar.h"
#include "common/ExceptionReport.h"
#include "common/Hints.h"
#include "common/NamedColors.h"
#include "common/Pictures.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/SystemMenu.h"
#include "common/SystemMetrics.h"
#include "common/TextMeasure.h"
#include "common/WindowFrame.h"
#include "common/WindowKeys.h"
#include "texts/UiTexts.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/HoverLabel.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/settings/Settings.h"

namespace orvanta {

namespace {

// The client area as designed; the width is worked out from the longest row text.
constexpr int kClientHeight = 168;
// Outer width = the Backup row's text + this.
constexpr int kWidthOverText = 45;
constexpr int kBackupRow = 4;
constexpr int kPictureLeft = 13;
constexpr int kTextLeft = 30;
constexpr int kRowTop = 10;
constexpr int kRowStep = 20;
constexpr int kPictureSize = 16;
constexpr int kButtonsHeight = 35;
constexpr int kButtonsBorder = 5;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kCloseLeft = 80;
constexpr int kButtonPairWidth = 155;
// Between a row's text and its focus frame.
constexpr int kFocusMargin = 2;

const char* const kRowNames[OptionsDialog::kRowCount] = {"Beep",   "Line",   "Clear",
                                                         "Report", "Backup", "Delete"};

bool& OptionOfRow(Options& options, int row) {
    switch (row) {
        case 0:
            return options.beep;
        case 1:
            return options.line;
        case 2:
            return options.clear;
        case 3:
            return options.report;
        case 4:
            return options.backup;
        default:
            return options.deleteAfterRestore;
    }
}

bool SameOptions(const Options& a, const Options& b) {
    return a.beep == b.beep && a.line == b.line && a.clear == b.clear && a.report == b.report &&
           a.backup == b.backup && a.deleteAfterRestore == b.deleteAfterRestore;
}

QFont SansSerif(int pixels) {
    return PixelFont(QStringLiteral("MS Sans Serif"), pixels);
}

int RowOf(const QObject* control) {
    bool ok = false;
    const int row = control->property("tag").toInt(&ok);
    return ok && row >= 0 && row < OptionsDialog::kRowCount ? row : -1;
}

}  // namespace

bool OptionsDialog::edit(const OwnerArea& ownerArea, Options& optionsInForce,
                         const OptionStatePictures& pictures,
                         const std::function<void()>& repaintList) {
    bool lineChanged = false;
    {
        // Built for this call only, so that it shows the language and options now in force.
        OptionsDialog dialog(ownerArea, optionsInForce, pictures);
        dialog.exec();
        lineChanged = dialog.lineChanged();
    }
    if (lineChanged && repaintList) {
        repaintList();
    }
    return lineChanged;
}

OptionsDialog::OptionsDialog(const OwnerArea& ownerArea, Options& optionsInForce,
                             const OptionStatePictures& pictures, QWidget* parent)
    : QDialog(parent),
      m_inForce(optionsInForce),
      m_pending(optionsInForce),
      m_offPicture(pictures.off.isNull() ? ButtonGlyph(ButtonGlyphKind::Abort) : pictures.off),
      m_onPicture(pictures.on.isNull() ? ButtonGlyph(ButtonGlyphKind::Ok) : pictures.on) {
    BuildControls(ownerArea);
}

void OptionsDialog::BuildControls(const OwnerArea& ownerArea) {
    setObjectName(QStringLiteral("frmSet"));
    setWindowTitle(QTr(texts::options::Caption));
    setFont(SansSerif(11));

    auto* frame = new WindowFrame(this, /*sizeable=*/false, CaptionBox::Close);
    frame->captionBar()->setCaptionFont(PixelFont(QStringLiteral("Times New Roman"), 19, true));
    frame->captionBar()->setTextColor(colors::Yellow);
    new WindowKeys(this, EscapeKey::Closes);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* general = new QFrame(this);
    general->setObjectName(QStringLiteral("pnlGeneralPanel"));
    general->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    general->setLineWidth(1);
    layout->addWidget(general);

    // The rows sit at fixed places on the panel; only the button strip is laid out.
    const QFont textFont = SansSerif(13);
    for (int row = 0; row < kRowCount; ++row) {
        const int top = kRowTop + kRowStep * row;
        auto* picture = new QLabel(general);
        picture->setObjectName(QStringLiteral("img") + QLatin1String(kRowNames[row]));
        picture->setGeometry(kPictureLeft, top, kPictureSize, kPictureSize);
        auto* text = new HoverLabel(FromUtf8(texts::options::RowText(row)), general);
        text->setObjectName(QStringLiteral("lbl") + QLatin1String(kRowNames[row]));
        text->setFont(textFont);
        text->setFontColor(colors::Blue);
        text->setFontColorMove(colors::Teal);
        // Room for the focus frame around the text; the text itself stays at its place.
        text->setContentsMargins(kFocusMargin, kFocusMargin, kFocusMargin, kFocusMargin);
        text->move(kTextLeft - kFocusMargin, top - kFocusMargin);
        text->adjustSize();
        // Tab walks the rows (the buttons are for the mouse only) and Space flips one.
        text->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* control : {static_cast<QWidget*>(picture), static_cast<QWidget*>(text)}) {
            control->setProperty("tag", row);
            control->installEventFilter(this);
            SetCursorSlot(control, CursorSlot::Hand);
        }
        m_pictures[static_cast<std::size_t>(row)] = picture;
        m_texts[static_cast<std::size_t>(row)] = text;
        ShowRowState(row, OptionOfRow(m_inForce, row));
    }

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->setContentsMargins(general->frameWidth(), general->frameWidth(),
                                      general->frameWidth(), general->frameWidth());
    generalLayout->setSpacing(0);
    generalLayout->addStretch();
    auto* buttons = new QWidget(general);
    buttons->setObjectName(QStringLiteral("pnlButtons"));
    buttons->setFixedHeight(kButtonsHeight);
    generalLayout->addWidget(buttons);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(kButtonsBorder, kButtonsBorder, kButtonsBorder,
                                      kButtonsBorder);
    buttonsLayout->addStretch();
    auto* pair = new QWidget(buttons);
    pair->setObjectName(QStringLiteral("pnlButton"));
    pair->setFixedSize(kButtonPairWidth, kButtonHeight);
    buttonsLayout->addWidget(pair);

    auto makeButton = [pair](const char* name, int left, const TextPair& caption,
                             const TextPair& hint, ButtonGlyphKind glyph, const QColor& color,
                             const QColor& colorMove) {
        // Each button stands on a holder of its size that shows the hand too: a disabled
        // control shows the pointer of its nearest enabled parent, and OK stays a hand while
        // it is disabled.
        auto* holder = new QWidget(pair);
        holder->setGeometry(left, 0, kButtonWidth, kButtonHeight);
        SetCursorSlot(holder, CursorSlot::Hand);
        auto* button = new HoverButton(QTr(caption), holder);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(0, 0, kButtonWidth, kButtonHeight);
        // The buttons are reached by the mouse only; Enter must not press either of them.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setIcon(ButtonGlyph(glyph));
        button->setIconSize(QSize(kPictureSize, kPictureSize));
        button->setFontColor(color);
        button->setFontColorMove(colorMove);
        SetHint(button, QTr(hint));
        SetCursorSlot(button, CursorSlot::Hand);
        return button;
    };
    m_okButton = makeButton("btnOk", 0, texts::options::Ok, texts::options::OkHint,
                            ButtonGlyphKind::Yes, colors::Green, colors::Teal);
    HoverButton* closeButton =
        makeButton("btnClose", kCloseLeft, texts::options::Close, texts::options::CloseHint,
                   ButtonGlyphKind::Abort, colors::Red, colors::Fuchsia);
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::Save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* panel :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(general), buttons, pair}) {
        SetCursorSlot(panel, CursorSlot::Arrow);
    }

    // The width follows the longest row text in the current language; the height stays.
    const int width =
        TextPixelWidth(m_texts[kBackupRow]->text(), m_texts[kBackupRow]->font()) + kWidthOverText;
    const int height = kClientHeight + CaptionHeight() + 2 * FrameBorderWidth();
    setFixedSize(width, height);
    move(CentreOverOwner(ownerArea, width, height));

    TrimDialogSystemMenu(this, /*keepSize=*/false);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    const int row = RowOf(watched);
    if (row < 0) {
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            if (HandleRowKey(row, static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A double click counts as two clicks, as on a check box.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = watched;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                break;
            }
            const bool clicked =
                m_pressed == watched &&
                static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
            m_pressed = nullptr;
            if (clicked) {
                ToggleRow(row);
            }
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

bool OptionsDialog::HandleRowKey(int row, QKeyEvent* key) {
    int next = row;
    switch (key->key()) {
        case Qt::Key_Space:
            if (key->isAutoRepeat()) {
                return true;  // a held key flips the row once
            }
            ToggleRow(row);
            break;
        case Qt::Key_Up:
            next = (row + kRowCount - 1) % kRowCount;
            break;
        case Qt::Key_Down:
            next = (row + 1) % kRowCount;
            break;
        default:
            return false;
    }
    // The keyboard is in use: the focus frame shows from now on.
    setAttribute(Qt::WA_KeyboardFocusChange);
    m_texts[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
    m_texts[static_cast<std::size_t>(row)]->update();
    return true;
}

void OptionsDialog::ToggleRow(int row) {
    bool& value = OptionOfRow(m_pending, row);
    value = !value;
    ShowRowState(row, value);
    m_okButton->setEnabled(!SameOptions(m_pending, m_inForce));
}

void OptionsDialog::ShowRowState(int row, bool on) {
    const auto k = static_cast<std::size_t>(row);
    m_pictures[k]->clear();
    m_pictures[k]->setPixmap((on ? m_onPicture : m_offPicture).pixmap(kPictureSize));
    const QString hint = FromUtf8(texts::options::RowHint(on));
    SetHint(m_pictures[k], hint);
    SetHint(m_texts[k], hint);
}

void OptionsDialog::Save() {
    const bool lineChanged = m_pending.line != m_inForce.line;
    try {
        SaveOptions(m_pending);
    } catch (...) {
        // The options in force stay as they were, matching what the program runs with; the
        // dialog stays open with the user's choices so that OK can be tried again.
        ReportException(this, std::current_exception());
        return;
    }
    m_inForce = m_pending;
    m_lineChanged = lineChanged;
    accept();
}

}  // namespace orvanta
