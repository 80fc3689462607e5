#include "ui/dialogs/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "common/Placement.h"
#include "common/QtText.h"
#include "common/SystemMetrics.h"
#include "texts/DialogTexts.h"
#include "texts/Texts.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/controls/ShadowLabel.h"
#include "ui/controls/WindowDragger.h"
#include "ui/dialogs/ProgressGauge.h"
#include "ui/dialogs/TfrmFormProgress.h"

namespace orvanta {

namespace {

constexpr int kDefaultGrowthMs = 250;

struct ProgressState {
    bool open = false;
    QPointer<TfrmFormProgress> window;
    QPointer<QWidget> owner;
    // The control that had the focus in the owner: disabling the owner takes it away.
    QPointer<QWidget> ownerFocus;
    CursorSlot screenCursor = CursorSlot::None;
    QElapsedTimer sinceEvents;
    qint64 eventIntervalMs = 16;
    int growthMs = kDefaultGrowthMs;
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

// One screen refresh, in whole milliseconds.
qint64 RefreshIntervalMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen != nullptr ? screen->refreshRate() : 60.0;
    if (rate < 1.0) {
        return 16;
    }
    return std::clamp<qint64>(static_cast<qint64>(1000.0 / rate), 4, 50);
}

// The design size scaled to the screen, rounded to the nearest pixel with halves going to
// the even neighbour.
int Scaled(int designPixels) {
    return static_cast<int>(std::nearbyint(designPixels * ScreenPixelsPerInch() / 96.0));
}

}  // namespace

void ProgressOpen(const OwnerArea& ownerArea, QWidget* owner, ProgressTitleKind titleKind,
                  std::int32_t total, const QString& title) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    ProgressState& s = State();
    if (s.open) {
        ProgressClose();
    }
    s.open = true;
    s.owner = owner;
    s.screenCursor = ScreenCursor();

    auto* window = new TfrmFormProgress();
    s.window = window;
    window->setFixedSize(Scaled(TfrmFormProgress::kDesignWidth),
                         Scaled(TfrmFormProgress::kDesignHeight));

    window->lblFileTitle()->setText(QTr(texts::progress::RemainedForProcessing) +
                                    QStringLiteral(": "));
    window->setRemaining(total);
    ProgressUpdate(titleKind, total, title);

    window->move(CentreOverOwner(ownerArea, window->width(), window->height()));

    // The owner is disabled before the window shows: the growth lets events run, and no
    // command of the owner may start meanwhile.
    if (owner != nullptr) {
        s.ownerFocus = owner->window()->focusWidget();
        owner->setEnabled(false);
        // Keeps the window above its owner.
        window->winId();
        if (owner->window()->windowHandle() != nullptr) {
            window->windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
    }
    window->showGrowing(s.growthMs);
    if (!s.window) {
        return;
    }
    window->activateWindow();
    window->repaint();
    s.eventIntervalMs = RefreshIntervalMs();
    s.sinceEvents.start();
}

void ProgressStep() {
    ProgressState& s = State();
    if (!s.window) {
        return;
    }
    s.window->step();
    if (s.sinceEvents.isValid() && s.sinceEvents.elapsed() < s.eventIntervalMs) {
        return;
    }
    QCoreApplication::processEvents();
    s.sinceEvents.start();
}

void ProgressUpdate(ProgressTitleKind titleKind, std::int32_t total, const QString& title) {
    TfrmFormProgress* window = State().window;
    if (window == nullptr) {
        return;
    }
    window->countLine()->setVisible(true);
    window->gauge()->setVisible(true);
    window->gauge()->setPosition(0);
    window->gauge()->setMaximum(total);
    window->lblTitle()->setText(titleKind == ProgressTitleKind::FixedLoading ? QTr(texts::Loading)
                                                                             : ForDisplay(title));
}

void ProgressClose() {
    ProgressState& s = State();
    if (!s.open) {
        return;
    }
    s.open = false;
    if (s.window) {
        // Ends a drag (and its move cursor) first, then puts back the cursor found at open.
        s.window->dragger()->reset();
    }
    SetScreenCursor(s.screenCursor);
    if (s.window) {
        TfrmFormProgress* window = s.window;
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
    s.sinceEvents.invalidate();
}

TfrmFormProgress* ProgressWindow() {
    return State().window;
}

void SetProgressGrowthMs(int milliseconds) {
    State().growthMs = std::max(0, milliseconds);
}

int ProgressGrowthMs() {
    return State().growthMs;
}

}  // namespace orvanta
