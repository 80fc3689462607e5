#pragma once

// The engine's progress display: the progress window over the main window.

#include <QPointer>
#include <QWidget>

#include "engine/ProgressSink.h"

namespace orvanta {

class WindowProgressSink final : public ProgressSink {
public:
    // mainWindow is disabled while a pass runs and the window is centred over it.
    explicit WindowProgressSink(QWidget* mainWindow);

    void progressOpen(std::string_view title, std::int32_t total) override;
    void progressStep() override;
    void progressClose() override;

private:
    QPointer<QWidget> m_mainWindow;
};

}  // namespace orvanta
