/*
 * Draws a one-line progress bar on stderr for a single pass or for a whole tree of folders,
 * redrawn at most every 100 ms and cleared when done. Between treeStarted and treeFinished the
 * total is the tree's entry count, and the count runs on across every folder's passes. Outside a
 * tree each passStarted starts again from zero. When disabled nothing is written, though the
 * counts still advance.
 */
#include "cli/TerminalProgress.h"

#include <cstdio>

#include "texts/CliTexts.h"
#include "texts/Texts.h"

namespace orvanta::cli {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

const char* TitleOf(Pass pass) {
    return Tr(pass == Pass::Preview || pass == Pass::DatabaseLoad ? texts::Loading : texts::Rename);
}
}  // namespace

TerminalProgress::TerminalProgress(bool enabled) : m_enabled(enabled) {}

void TerminalProgress::passStarted(Pass pass, std::size_t total) {
    m_title = TitleOf(pass);
    // Over a tree whose entries are known, the bar runs on from folder to folder.
    if (!m_tree || m_treeEntries == 0) {
        m_total = total;
        m_done = 0;
    }
    // Clearing the last draw time lets the next check draw at once.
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
    // Inside a tree the line stays between passes and is cleared by treeFinished.
    if (!m_tree) {
        clearLine();
    }
}

void TerminalProgress::clearLine() {
    if (m_enabled && m_drawn) {
        // A carriage return and an erase to the end of the line leave the cursor at the start of
        // an empty line.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        m_drawn = false;
        m_lastDraw = {};
    }
}

void TerminalProgress::treeStarted(Pass pass, std::size_t folders, std::size_t entries) {
    m_tree = true;
    m_title = TitleOf(pass);
    m_treeFolders = folders;
    m_treeEntries = entries;
    m_folder = 0;
    m_total = entries;
    m_done = 0;
}

void TerminalProgress::folderStarted(std::size_t number, const std::string&) {
    m_folder = number;
    if (m_enabled) {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastDraw >= kRedrawInterval) {
            draw();
        }
    }
}

void TerminalProgress::treeFinished(Pass) {
    m_tree = false;
    m_treeFolders = 0;
    m_treeEntries = 0;
    clearLine();
}

void TerminalProgress::draw() {
    m_lastDraw = std::chrono::steady_clock::now();
    // done is capped at the total, so a count that runs past it still shows 100%; with 200 in all
    // and 50 done the bar shows 25% and 7 of its 30 marks.
    const std::size_t shown = m_done > m_total ? m_total : m_done;
    const int percent = m_total > 0 ? static_cast<int>(100 * shown / m_total) : 0;
    const int filled = kBarWidth * percent / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::string folders;
    if (m_tree) {
        folders =
            std::string("  ") + Tr(texts::cli::ProgressFolder) + ' ' + std::to_string(m_folder);
        // With no folder count known, only the current folder number is shown.
        if (m_treeFolders > 0) {
            folders += '/' + std::to_string(m_treeFolders);
        }
    }
    std::fprintf(stderr, "\r%s [%s] %3d%% %zu/%zu%s\033[K", m_title.c_str(), bar.c_str(), percent,
                 shown, m_total, folders.c_str());
    std::fflush(stderr);
    m_drawn = true;
}

}  // namespace orvanta::cli
