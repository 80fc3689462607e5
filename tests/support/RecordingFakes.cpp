#include "support/RecordingFakes.h"

namespace orvanta::test {

std::int32_t RecordingView::addRow(std::string_view caption, std::int32_t image,
                                   std::int32_t data) {
    rows.push_back({std::string(caption), image, data, {}});
    return static_cast<std::int32_t>(rows.size() - 1);
}

void RecordingView::setRowImage(std::int32_t row, std::int32_t image) {
    rows.at(static_cast<std::size_t>(row)).image = image;
}

void RecordingView::setRowNote(std::int32_t row, std::string_view note) {
    rows.at(static_cast<std::size_t>(row)).note = note;
}

bool RecordingView::clearList() {
    ++clears;
    rows.clear();
    total = "0";
    pending = "0";
    commandsEnabled = false;
    return true;
}

std::vector<std::string> RecordingView::captions(std::int32_t kind) const {
    std::vector<std::string> out;
    for (const Row& row : rows) {
        if (row.kind == kind) {
            out.push_back(row.caption);
        }
    }
    return out;
}

void RecordingProgress::progressOpen(std::string_view title, std::int32_t total) {
    titles.emplace_back(title);
    totals.push_back(total);
    open = true;
}

bool ScriptedPrompter::messageDialogAt(std::string_view text, MessageKind kind) {
    messages.push_back({std::string(text), kind});
    if (kind != MessageKind::Question && kind != MessageKind::ExitQuestion) {
        return false;
    }
    if (answers.empty()) {
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace orvanta::test
