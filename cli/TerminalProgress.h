#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/RunEvents.h"

namespace orvanta::cli {

// A one-line progress bar on standard error, drawn only when it is a terminal.
class TerminalProgress final : public RunEvents {
public:
    explicit TerminalProgress(bool enabled);

    void passStarted(Pass pass, std::size_t total) override;
    void entryStarted(std::size_t index) override;
    void passFinished(Pass pass) override;

private:
    void draw();

    bool m_enabled;
    std::string m_title;
    std::size_t m_total = 0;
    std::size_t m_done = 0;
    std::chrono::steady_clock::time_point m_lastDraw;
};

}  // namespace orvanta::cli
