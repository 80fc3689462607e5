#pragma once

// The engine's progress display: the progress window over the main window.

#include <QPointer>
#include <QWidget>

#include "engine/RunEvents.h"

namespace orvanta {

class WindowProgressSink final : public RunEvents {
public:
    // mainWindow is disabled while a pass runs and the window is centred over it.
    explicit WindowProgressSink(QWidget* mainWindow);

    void passStarted(Pass pass, std::size_t total) override;
    void entryStarted(std::size_t index) override;
    void passFinished(Pass pass) override;

private:
    QPointer<QWidget> m_mainWindow;
};

}  // namespace orvanta
