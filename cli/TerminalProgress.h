#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/RunEvents.h"
#include "engine/TreeEvents.h"

namespace orvanta::cli {

// A one-line progress bar on standard error, drawn only when it is a terminal. Over a tree
// it also counts the folders, and the bar follows the whole tree's entries when they are
// known in advance.
class TerminalProgress final : public RunEvents, public TreeEvents {
public:
    explicit TerminalProgress(bool enabled);

    void passStarted(Pass pass, std::size_t total) override;
    void entryStarted(std::size_t index) override;
    void passFinished(Pass pass) override;

    void treeStarted(Pass pass, std::size_t folders, std::size_t entries) override;
    void folderStarted(std::size_t number, const std::string& relative) override;
    void treeFinished(Pass pass) override;

    // Takes the bar off its line, so that whatever is written next (a message, a question, a
    // folder's names) starts on a line of its own; the next step draws the bar again.
    void clearLine();

private:
    void draw();

    bool m_enabled;
    std::string m_title;
    std::size_t m_total = 0;
    std::size_t m_done = 0;
    std::chrono::steady_clock::time_point m_lastDraw;
    // A tree's pass: entries counted over all its folders when treeEntries is known.
    bool m_tree = false;
    std::size_t m_treeFolders = 0;
    std::size_t m_treeEntries = 0;
    std::size_t m_folder = 0;
    bool m_drawn = false;  // the bar stands on the terminal's last line
};

}  // namespace orvanta::cli
