/*
 * Stores rows in a vector whose indices are the row numbers handed back to the caller; clearing
 * drops them and disables commands.
 */
#include "cli/TerminalView.h"

namespace orvanta::cli {

// The returned number is the new row's index, counting from zero in order of addition.
std::int32_t TerminalView::addRow(std::string_view caption, std::int32_t image, std::int32_t data) {
    m_rows.push_back({std::string(caption), image, data, {}});
    return static_cast<std::int32_t>(m_rows.size() - 1);
}

void TerminalView::setRowImage(std::int32_t row, std::int32_t image) {
    m_rows[static_cast<std::size_t>(row)].image = image;
}

void TerminalView::setRowNote(std::int32_t row, std::string_view note) {
    m_rows[static_cast<std::size_t>(row)].note = note;
}

bool TerminalView::clearList() {
    m_rows.clear();
    m_commandsEnabled = false;
    return true;
}

}  // namespace orvanta::cli
