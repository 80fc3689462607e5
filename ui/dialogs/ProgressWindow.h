#pragma once

// The progress window of every pass over the files (the conversion preview and run, the
// database load and the restore run). At most one is open at a time. While it is open its
// owner (the main window) is disabled, so that no command can start during a pass.
//
//     ProgressOpen(OwnerAreaOf(main), main, ProgressTitleKind::FixedLoading, count);
//     for (...) { ProgressStep(); ...work on one entry... }
//     ProgressClose();   // in the pass's clean-up, which always runs

#include <QString>

#include <cstdint>

#include "common/Placement.h"

class QWidget;

namespace orvanta {

class TfrmFormProgress;

enum class ProgressTitleKind : int {
    FixedLoading = 0,  // "Loading..." in the current language
    CallerTitle = 1,   // the title the caller passes
};

// Opens and shows the window, centred over ownerArea (on the work area when the window does
// not fit inside it), and disables the owner. The count starts at total. Opening while a
// window is open closes that one first.
void ProgressOpen(const OwnerArea& ownerArea, QWidget* owner, ProgressTitleKind titleKind,
                  std::int32_t total, const QString& title = QString());

// Counts one entry and lets waiting window events run (painting, dragging, F1). The count
// and the gauge change at every call; events run at most once per screen refresh, so that
// long passes are not slowed by drawing. Does nothing when no window is open.
void ProgressStep();

// Sets the gauge to 0 of total and the title. ProgressOpen calls it once.
void ProgressUpdate(ProgressTitleKind titleKind, std::int32_t total,
                    const QString& title = QString());

// Closes the window, puts back the screen cursor found at ProgressOpen and enables the owner,
// giving it the keyboard focus. Does nothing when no window is open.
void ProgressClose();

// The open window; nullptr when none is open.
TfrmFormProgress* ProgressWindow();

// How long the window takes to grow from its centre when it opens: 250 ms unless set.
// Tests set 0 to open it at once.
void SetProgressGrowthMs(int milliseconds);
int ProgressGrowthMs();

}  // namespace orvanta
