#include "cli/TerminalProgress.h"

#include <cstdio>

#include "texts/Texts.h"

namespace orvanta::cli {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;
}  // namespace

TerminalProgress::TerminalProgress(bool enabled) : m_enabled(enabled) {}

void TerminalProgress::passStarted(Pass pass, std::size_t total) {
    m_title =
        Tr(pass == Pass::Preview || pass == Pass::DatabaseLoad ? texts::Loading : texts::Rename);
    m_total = total;
    m_done = 0;
    m_lastDraw = {};
    if (m_enabled) {
        draw();
    }
}

void TerminalProgress::entryStarted(std::size_t) {
    ++m_done;
    if (!m_enabled) {
        return;
    }
    // Checking the clock only every 256 steps keeps a step nearly free.
    if ((m_done & 0xFF) == 0 || m_done == m_total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastDraw >= kRedrawInterval || m_done == m_total) {
            draw();
        }
    }
}

void TerminalProgress::passFinished(Pass) {
    if (m_enabled) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void TerminalProgress::draw() {
    m_lastDraw = std::chrono::steady_clock::now();
    const std::size_t shown = m_done > m_total ? m_total : m_done;
    const int percent = m_total > 0 ? static_cast<int>(100 * shown / m_total) : 0;
    const int filled = kBarWidth * percent / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %3d%% %zu/%zu\033[K", m_title.c_str(), bar.c_str(), percent,
                 shown, m_total);
    std::fflush(stderr);
}

}  // namespace orvanta::cli
