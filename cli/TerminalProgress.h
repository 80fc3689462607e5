#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/ProgressSink.h"

namespace orvanta::cli {

// A one-line progress bar on standard error, drawn only when it is a terminal.
class TerminalProgress final : public ProgressSink {
public:
    explicit TerminalProgress(bool enabled);

    void progressOpen(std::string_view title, std::int32_t total) override;
    void progressStep() override;
    void progressClose() override;

private:
    void draw();

    bool m_enabled;
    std::string m_title;
    std::int32_t m_total = 0;
    std::int32_t m_done = 0;
    std::chrono::steady_clock::time_point m_lastDraw;
};

}  // namespace orvanta::cli
