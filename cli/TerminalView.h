/*
 * Answers the ResultView calls of a pass without drawing anything: rows and the commands flag are
 * kept for later printing, the layout and paint calls do nothing, and icons come from three fixed
 * numbers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ResultView.h"

namespace orvanta::cli {

// Keeps the rows a pass adds, so that they can be printed as lines once it ends.
class TerminalView final : public ResultView {
public:
    struct Row {
        std::string caption;
        std::int32_t image;
        // Holds the data value passed to addRow.
        std::int32_t kind;
        std::string note;
    };

    // Every system icon lookup yields the file icon, and resultIcon picks done for success and
    // error otherwise, so a row's image tells its outcome.
    static constexpr std::int32_t kFileIcon = 0;
    static constexpr std::int32_t kErrorIcon = 1;
    static constexpr std::int32_t kDoneIcon = 2;

    std::int32_t addRow(std::string_view caption, std::int32_t image, std::int32_t data) override;
    void setRowImage(std::int32_t row, std::int32_t image) override;
    void setRowNote(std::int32_t row, std::string_view note) override;
    // Scrolling, layout and repainting have no meaning for rows that are printed after the pass.
    void makeRowVisible(std::int32_t) override {}
    void relayoutList() override {}
    void showList() override {}
    void setTotalText(std::string_view) override {}
    void setPendingCount(std::int32_t) override {}
    void repaintNow() override {}
    void setCommandsEnabled(bool enabled) override { m_commandsEnabled = enabled; }
    void refreshPathLabel() override {}
    std::int32_t systemIconIndex(std::string_view, std::string_view) override { return kFileIcon; }
    std::int32_t resultIcon(bool succeeded) override { return succeeded ? kDoneIcon : kErrorIcon; }
    bool clearList() override;

    const std::vector<Row>& rows() const { return m_rows; }
    bool commandsEnabled() const { return m_commandsEnabled; }

private:
    std::vector<Row> m_rows;
    bool m_commandsEnabled = false;
};

}  // namespace orvanta::cli
