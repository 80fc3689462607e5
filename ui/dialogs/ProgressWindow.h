#pragma once

// The progress window of every pass over the files (the conversion preview and run, the
// database load and the restore run): a borderless window with a large title, the number of
// entries still to process and a gauge with the percentage done. At most one is open at a
// time. While it is open its owner (the main window) is disabled, so that no command can
// start during a pass. It offers no way to stop a pass: Escape does nothing; F1 opens the
// About box. Dragging its surface (not the gauge) moves it.
//
//     ProgressWindow::begin(OwnerAreaOf(main), main, ProgressTitleKind::FixedLoading, count);
//     for (...) { ProgressWindow::advance(); ...work on one entry... }
//     ProgressWindow::end();   // in the pass's clean-up, which always runs

#include <QString>
#include <QWidget>

#include <cstdint>

#include "common/Placement.h"

class QLabel;

namespace orvanta {

class CountLabel;
class ProgressGauge;
class ShadowLabel;
class WindowDragger;

enum class ProgressTitleKind : int {
    FixedLoading = 0,  // "Loading..." in the current language
    CallerTitle = 1,   // the title the caller passes
};

class ProgressWindow final : public QWidget {
    Q_OBJECT
public:
    // Opens and shows the window, centred over ownerArea (on the work area when the window
    // does not fit inside it), and disables the owner. The count starts at total. Opening
    // while a window is open closes that one first.
    static void begin(const OwnerArea& ownerArea, QWidget* owner, ProgressTitleKind titleKind,
                      std::int32_t total, const QString& title = QString());
    // Counts one entry and lets waiting window events run (painting, dragging, F1). The count
    // and the gauge change at every call; events run at most once per screen refresh, so
    // that long passes are not slowed by drawing. Does nothing when no window is open.
    static void advance();
    // Starts the count and the gauge again at total in the open window, which keeps its
    // title: the passes of a folder tree whose total is not known beforehand share one window.
    // Does nothing when no window is open.
    static void restart(std::int32_t total);
    // Lets waiting window events run, at most once per screen refresh, as advance() does.
    static void keepResponsive();
    // Closes the window, puts back the screen cursor found at begin() and enables the owner,
    // giving it the keyboard focus. Does nothing when no window is open.
    static void end();
    // The open window; nullptr when none is open.
    static ProgressWindow* current();

    // How long the window takes to grow from its centre when it opens: 250 ms unless set.
    // Tests and the benchmark set 0 to open it at once.
    static void setGrowthMs(int milliseconds);
    static int growthMs();

    ProgressWindow();

    // The number of entries still to process; falls below 0 when a pass steps more often
    // than it said it would.
    std::int32_t remaining() const { return m_remaining; }
    void setRemaining(std::int32_t remaining);
    // One entry: the count falls by one and the gauge rises by one, up to its maximum.
    void countEntry();

    // Shows the window growing from its centre to its full size over `milliseconds` and
    // returns when it is fully shown; user input waits until then. 0 shows it at once.
    void showGrowing(int milliseconds);

    ShadowLabel* titleLabel() const { return m_title; }
    QWidget* countLine() const { return m_countLine; }
    QLabel* countTitleLabel() const { return m_countTitle; }
    CountLabel* countLabel() const { return m_count; }
    ProgressGauge* gauge() const { return m_gauge; }
    WindowDragger* dragger() const { return m_dragger; }

private:
    void BuildPanels();
    // The count line shown with the count at total and the gauge at 0 of total, and the title.
    void ShowPass(ProgressTitleKind titleKind, std::int32_t total, const QString& title);
    // The count at total and the gauge at 0 of total.
    void ResetCount(std::int32_t total);

    std::int32_t m_remaining = 0;

    ShadowLabel* m_title = nullptr;
    QWidget* m_countLine = nullptr;
    QLabel* m_countTitle = nullptr;
    CountLabel* m_count = nullptr;
    ProgressGauge* m_gauge = nullptr;
    WindowDragger* m_dragger = nullptr;
};

}  // namespace orvanta
