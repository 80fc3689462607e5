#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta {

// What the passes need of the list of names, the status figures and the commands of the
// window that shows them. The main window, the command-line front end and the tests each
// implement it.
class ResultView {
public:
    virtual ~ResultView() = default;

    // Adds a row and returns its index. image is an icon index, -1 for none; data is the
    // row's RowKind value.
    virtual std::int32_t addRow(std::string_view caption, std::int32_t image,
                                std::int32_t data) = 0;
    virtual void setRowImage(std::int32_t row, std::int32_t image) = 0;
    // Why the file of a row was not renamed, for a tooltip or a terminal line.
    virtual void setRowNote(std::int32_t row, std::string_view note) = 0;
    // Scrolls the row into view (partly visible is enough).
    virtual void makeRowVisible(std::int32_t row) = 0;
    // Recomputes the list's column after a batch of rows (RelayoutListView).
    virtual void relayoutList() = 0;
    // Hides the prompt panel and shows the list in its place.
    virtual void showList() = 0;
    virtual void setTotalText(std::string_view text) = 0;
    // The number of files still to rename; the view shows it in the "%.0n" form (whole number,
    // the locale's thousands separator) whenever it next paints.
    virtual void setPendingCount(std::int32_t count) = 0;
    // Lets the window repaint now (the status figures just changed).
    virtual void repaintNow() = 0;
    // Enables or disables, together, the New command, the Go command and both Go buttons.
    virtual void setCommandsEnabled(bool enabled) = 0;
    // Refits the path label to the working folder (FormResize).
    virtual void refreshPathLabel() = 0;
    // The icon of a file in the program's icon list (SystemIconIndex).
    virtual std::int32_t systemIconIndex(std::string_view folder, std::string_view name) = 0;
    // ResultIcons: [0] the error icon, [1] the done icon.
    virtual std::int32_t resultIcon(bool succeeded) = 0;
    // ClearList: asks first while a list is pending; false when the user keeps the list.
    virtual bool clearList() = 0;
};

}  // namespace orvanta
