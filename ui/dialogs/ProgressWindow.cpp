/*
 * Keeps at most one progress window open, held in a single static OpenPass with the owner and
 * screen cursor it changed. begin closes any open pass, disables the owner, records its focus and
 * grows the window in. restart and advance then work on that window, and advance lets events run
 * at most once per screen refresh. end ends any drag, restores the cursor, deletes the window and
 * re-enables and refocuses the owner. While no window is open, every call but begin does nothing.
 */
#include "ui/dialogs/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "common/NamedColors.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/SystemMetrics.h"
#include "common/WindowKeys.h"
#include "texts/DialogTexts.h"
#include "texts/Texts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/WindowDragger.h"
#include "ui/dialogs/BevelPanel.h"
#include "ui/dialogs/CountLabel.h"
#include "ui/dialogs/ProgressGauge.h"

namespace orvanta {

namespace {

// The client size at 96 pixels per inch.
constexpr int kDesignWidth = 436;
// Only the width and height go through Scaled; the panel heights and margins below are used as
// they stand.
constexpr int kDesignHeight = 121;
constexpr int kInformationHeight = 57;
constexpr int kInformationMargin = 7;
constexpr int kCountLineHeight = 16;
constexpr int kGaugeRowHeight = 32;
// Changed through setGrowthMs; 0 shows the window at once.
constexpr int kDefaultGrowthMs = 250;

// The open window and what it changed, to be given back when it closes.
struct OpenPass {
    // Kept apart from window because the window can vanish while the pass is still open, and end
    // must still give the owner back.
    bool open = false;
    // QPointer turns null if the window is deleted anywhere, which begin and the other calls
    // check.
    QPointer<ProgressWindow> window;
    QPointer<QWidget> owner;
    // The control that had the focus in the owner: disabling the owner takes it away.
    QPointer<QWidget> ownerFocus;
    CursorSlot screenCursor = CursorSlot::None;
    QElapsedTimer sinceEvents;
    // Replaced at each begin by the measured refresh interval.
    qint64 eventIntervalMs = 16;
    int growthMs = kDefaultGrowthMs;
};

OpenPass& Pass() {
    static OpenPass pass;
    return pass;
}

// One screen refresh, in whole milliseconds.
qint64 RefreshIntervalMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen != nullptr ? screen->refreshRate() : 60.0;
    // A rate below 1 Hz counts as unknown and gives 16 ms.
    if (rate < 1.0) {
        return 16;
    }
    // The quotient is truncated, then clamped: 60 Hz gives 16 ms, 144 Hz gives 6, 10 Hz would give
    // 100 and becomes 50.
    return std::clamp<qint64>(static_cast<qint64>(1000.0 / rate), 4, 50);
}

// The design size scaled to the screen, rounded to the nearest pixel with halves going to
// the even neighbour.
int Scaled(int designPixels) {
    // For example, at 144 pixels per inch 436 becomes 654, and 121 becomes 181.5, which goes to
    // 182.
    return static_cast<int>(std::nearbyint(designPixels * ScreenPixelsPerInch() / 96.0));
}

QWidget* PlainPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

void SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

}  // namespace

// --- The open window ------------------------------------------------------------------------

void ProgressWindow::begin(const OwnerArea& ownerArea, QWidget* owner, ProgressTitleKind titleKind,
                           std::int32_t total, const QString& title) {
    // Widgets need a QApplication; without one nothing opens and open stays false, so the later
    // calls do nothing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    OpenPass& s = Pass();
    if (s.open) {
        // A second begin fully closes the first pass, owner included, before the new one starts.
        end();
    }
    s.open = true;
    s.owner = owner;
    s.screenCursor = ScreenCursor();

    auto* window = new ProgressWindow();
    s.window = window;
    window->setFixedSize(Scaled(kDesignWidth), Scaled(kDesignHeight));
    window->m_countTitle->setText(QTr(texts::progress::RemainedForProcessing) +
                                  QStringLiteral(": "));
    // The texts are set before the window is placed and shown, so it is never seen with an old
    // title or count.
    window->ShowPass(titleKind, total, title);
    window->move(CentreOverOwner(ownerArea, window->width(), window->height()));

    // The owner is disabled before the window shows: the growth lets events run, and no
    // command of the owner may start meanwhile.
    if (owner != nullptr) {
        // Taken before disabling, since disabling the owner moves the focus away.
        s.ownerFocus = owner->window()->focusWidget();
        owner->setEnabled(false);
        // Keeps the window above its owner.
        window->winId();
        if (owner->window()->windowHandle() != nullptr) {
            window->windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
    }
    window->showGrowing(s.growthMs);
    // The growth runs an event loop, and the window may be deleted meanwhile; the pass then stays
    // open for end to clean up.
    if (!s.window) {
        return;
    }
    window->activateWindow();
    window->repaint();
    s.eventIntervalMs = RefreshIntervalMs();
    // Starting the timer here means the first keepResponsive within one interval runs no events.
    s.sinceEvents.start();
}

void ProgressWindow::restart(std::int32_t total) {
    OpenPass& s = Pass();
    if (!s.window) {
        return;
    }
    // A new total for the same window: title kept, count and gauge restarted.
    s.window->ResetCount(total);
}

void ProgressWindow::advance() {
    OpenPass& s = Pass();
    if (!s.window) {
        return;
    }
    s.window->countEntry();
    keepResponsive();
}

void ProgressWindow::keepResponsive() {
    OpenPass& s = Pass();
    if (!s.window) {
        return;
    }
    // An invalid timer (never started) lets events run at once.
    if (s.sinceEvents.isValid() && s.sinceEvents.elapsed() < s.eventIntervalMs) {
        return;
    }
    // Any handler may run here, end included, so callers must not rely on the window afterwards.
    QCoreApplication::processEvents();
    s.sinceEvents.start();
}

void ProgressWindow::end() {
    OpenPass& s = Pass();
    if (!s.open) {
        return;
    }
    // Cleared first so that an end reached again from the events below returns at once.
    s.open = false;
    if (s.window) {
        // Ends a drag (and its move cursor) first, then puts back the cursor found at open.
        s.window->dragger()->reset();
    }
    SetScreenCursor(s.screenCursor);
    if (s.window) {
        ProgressWindow* window = s.window;
        // Nulled before the delete so that current() and advance find no window during its
        // destruction.
        s.window = nullptr;
        window->hide();
        delete window;
    }
    if (QWidget* owner = s.owner) {
        owner->setEnabled(true);
        owner->window()->activateWindow();
        if (QWidget* focus = s.ownerFocus;
            focus != nullptr && focus->isEnabled() && focus->window() == owner->window()) {
            focus->setFocus(Qt::OtherFocusReason);
        } else {
            owner->setFocus(Qt::OtherFocusReason);
        }
    }
    s.owner = nullptr;
    s.ownerFocus = nullptr;
    s.screenCursor = CursorSlot::None;
    // A later keepResponsive without a new begin then finds no valid timer.
    s.sinceEvents.invalidate();
}

ProgressWindow* ProgressWindow::current() {
    return Pass().window;
}

void ProgressWindow::setGrowthMs(int milliseconds) {
    Pass().growthMs = std::max(0, milliseconds);
}

int ProgressWindow::growthMs() {
    return Pass().growthMs;
}

// --- The window -----------------------------------------------------------------------------

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmFormProgress"));
    // Closing never deletes the window; only end does.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    // begin replaces this with the fixed scaled size.
    resize(kDesignWidth, kDesignHeight);
    new WindowKeys(this, EscapeKey::Ignored);
    m_dragger = new WindowDragger(this);
    BuildPanels();
}

void ProgressWindow::BuildPanels() {
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);

    const QPalette& system = QApplication::palette();
    auto* general = new BevelPanel(this);
    general->setObjectName(QStringLiteral("pnlGeneralPanel"));
    general->setBevel(1, system.color(QPalette::Dark), system.color(QPalette::Light));
    general->setFace(system.color(QPalette::Window));
    formLayout->addWidget(general);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->setContentsMargins(0, 0, 0, 0);

    // The black frame: a raised black bevel and a black border.
    auto* working = new BevelPanel(general);
    working->setObjectName(QStringLiteral("pnlWorkingPanel"));
    working->setBevel(7, QColor(64, 64, 64), colors::Black);
    working->setBorder(2, colors::Black);
    generalLayout->addWidget(working);
    auto* workingLayout = new QVBoxLayout(working);
    workingLayout->setContentsMargins(0, 0, 0, 0);

    QWidget* viewing = PlainPanel(working, "pnlViewing");
    viewing->setAutoFillBackground(true);
    QPalette viewingPalette = viewing->palette();
    // The viewing area is painted in the system tooltip background colour.
    viewingPalette.setColor(QPalette::Window, system.color(QPalette::ToolTipBase));
    viewing->setPalette(viewingPalette);
    workingLayout->addWidget(viewing);
    auto* viewingLayout = new QVBoxLayout(viewing);
    viewingLayout->setContentsMargins(0, 0, 0, 0);
    viewingLayout->setSpacing(0);

    m_title = new ShadowLabel(viewing);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_title->setWordWrap(true);
    m_title->setFont(PixelFont(QStringLiteral("Times New Roman"), 37, true));
    SetTextColour(m_title, colors::Purple);
    m_title->setShadowColor(colors::Aqua);
    // Ignored policy: a long title wraps inside the space it is given and never enlarges the
    // window; stretch 1 gives it all height left above the information panel.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    viewingLayout->addWidget(m_title, 1);

    QWidget* information = PlainPanel(viewing, "pnlInformation");
    information->setFixedHeight(kInformationHeight);
    viewingLayout->addWidget(information);
    auto* informationLayout = new QVBoxLayout(information);
    // The empty margins at the left, right and bottom.
    informationLayout->setContentsMargins(kInformationMargin, 0, kInformationMargin,
                                          kInformationMargin);

    QWidget* info = PlainPanel(information, "pnlInfo");
    informationLayout->addWidget(info);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);

    m_countLine = PlainPanel(info, "pnlCountLine");
    m_countLine->setFixedHeight(kCountLineHeight);
    infoLayout->addWidget(m_countLine);
    auto* lineLayout = new QHBoxLayout(m_countLine);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    // The stretch pushes the count title and count to the right edge.
    lineLayout->addStretch(1);

    m_countTitle = new QLabel(m_countLine);
    m_countTitle->setObjectName(QStringLiteral("lblFileTitle"));
    m_countTitle->setTextFormat(Qt::PlainText);
    m_countTitle->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_countTitle->setFont(PixelFont(QStringLiteral("Times New Roman"), 11, false));
    SetTextColour(m_countTitle, colors::Maroon);
    lineLayout->addWidget(m_countTitle);

    m_count = new CountLabel(m_countLine);
    m_count->setObjectName(QStringLiteral("lblFile"));
    m_count->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    m_count->setTextColor(colors::Navy);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lineLayout->addWidget(m_count);

    QWidget* gaugeRow = PlainPanel(info, "pnlProgress");
    gaugeRow->setFixedHeight(kGaugeRowHeight);
    infoLayout->addWidget(gaugeRow);
    infoLayout->addStretch(1);
    auto* gaugeLayout = new QHBoxLayout(gaugeRow);
    gaugeLayout->setContentsMargins(0, 0, 0, 0);

    m_gauge = new ProgressGauge(gaugeRow);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setFont(PixelFont(QStringLiteral("Tahoma"), 29, true));
    m_gauge->setBarColor(colors::Lime);
    m_gauge->setBackColor(colors::Red);
    SetTextColour(m_gauge, colors::Black);
    gaugeLayout->addWidget(m_gauge);

    // The wait cursor over the whole window; the labels show their panels' cursor.
    for (QWidget* control : {static_cast<QWidget*>(this), static_cast<QWidget*>(general),
                             static_cast<QWidget*>(working), viewing, information, info, gaugeRow,
                             static_cast<QWidget*>(m_gauge)}) {
        SetCursorSlot(control, CursorSlot::Wait);
    }
    // Every surface drags the window except the gauge, which keeps its clicks.
    for (QWidget* surface :
         {static_cast<QWidget*>(general), static_cast<QWidget*>(working), viewing,
          static_cast<QWidget*>(m_title), information, info, m_countLine,
          static_cast<QWidget*>(m_countTitle), static_cast<QWidget*>(m_count), gaugeRow}) {
        m_dragger->attach(surface);
    }
}

void ProgressWindow::ShowPass(ProgressTitleKind titleKind, std::int32_t total,
                              const QString& title) {
    m_countLine->setVisible(true);
    m_gauge->setVisible(true);
    ResetCount(total);
    // FixedLoading always shows the Loading text and ignores title.
    m_title->setText(titleKind == ProgressTitleKind::FixedLoading ? QTr(texts::Loading)
                                                                  : ForDisplay(title));
}

void ProgressWindow::ResetCount(std::int32_t total) {
    setRemaining(total);
    // Position 0 first, so that it can never be above the new maximum; a negative total gives
    // maximum 0 and 0%, while the count shows the total as given.
    m_gauge->setPosition(0);
    m_gauge->setMaximum(total);
}

void ProgressWindow::setRemaining(std::int32_t remaining) {
    m_remaining = remaining;
    m_count->setCount(remaining);
}

void ProgressWindow::countEntry() {
    // Below INT32_MIN the count would wrap; a pass never takes that many extra steps, but the
    // count must not turn into a large positive number if one did.
    if (m_remaining > INT32_MIN) {
        setRemaining(m_remaining - 1);
    }
    // The gauge stops at its maximum while the count goes on below zero: total 2 and three entries
    // give -1 remaining at 100%.
    m_gauge->step();
}

void ProgressWindow::showGrowing(int milliseconds) {
    if (milliseconds <= 0) {
        show();
        return;
    }
    // The window stands at its place and size from the start; a mask growing from its
    // centre reveals it, so that its contents are not squeezed while it grows.
    const QRect full = rect();
    auto revealed = [full](qreal fraction) {
        // At least 1 pixel each way, so the first mask is a point at the centre; at fraction 0.5 a
        // 436 × 121 window shows 218 × 61, centred.
        const int w = std::max(1, qRound(full.width() * fraction));
        const int h = std::max(1, qRound(full.height() * fraction));
        return QRect(full.center().x() - w / 2, full.center().y() - h / 2, w, h);
    };
    // The mask is set before show, so the window never flashes at full size.
    setMask(QRegion(revealed(0)));
    show();

    QVariantAnimation growth;
    growth.setStartValue(0.0);
    growth.setEndValue(1.0);
    growth.setDuration(milliseconds);
    connect(
        &growth, &QVariantAnimation::valueChanged, this,
        [this, revealed](const QVariant& value) { setMask(QRegion(revealed(value.toReal()))); });
    QEventLoop loop;
    connect(&growth, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
    growth.start();
    // Blocks until the animation finishes; clicks and keys wait until then, while painting and
    // timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The full window shows from here on, and later resizes are not cut by a stale mask.
    clearMask();
}

}  // namespace orvanta
