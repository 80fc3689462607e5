#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/ProgressSink.h"
#include "engine/Prompter.h"
#include "engine/ResultView.h"
#include "platform/NumberFormat.h"

namespace orvanta::test {

// A list view, status bar and command set that remembers everything the engine did to it.
class RecordingView final : public ResultView {
public:
    struct Row {
        std::string caption;
        std::int32_t image;
        std::int32_t kind;
        std::string note;
    };
    static constexpr std::int32_t kFileIcon = 7;
    static constexpr std::int32_t kErrorIcon = 100;
    static constexpr std::int32_t kDoneIcon = 101;

    std::int32_t addRow(std::string_view caption, std::int32_t image, std::int32_t data) override;
    void setRowImage(std::int32_t row, std::int32_t image) override;
    void setRowNote(std::int32_t row, std::string_view note) override;
    void makeRowVisible(std::int32_t row) override { visibleRow = row; }
    void relayoutList() override { ++relayouts; }
    void showList() override { listShown = true; }
    void setTotalText(std::string_view text) override { total = text; }
    void setPendingCount(std::int32_t count) override { pending = FormatCountWith(count, ","); }
    void repaintNow() override {}
    void setCommandsEnabled(bool enabled) override { commandsEnabled = enabled; }
    void refreshPathLabel() override { ++pathRefreshes; }
    std::int32_t systemIconIndex(std::string_view, std::string_view) override { return kFileIcon; }
    std::int32_t resultIcon(bool succeeded) override { return succeeded ? kDoneIcon : kErrorIcon; }
    bool clearList() override;

    // The captions of the rows of one kind, in order.
    std::vector<std::string> captions(std::int32_t kind) const;

    std::vector<Row> rows;
    std::string total = "0";
    std::string pending = "0";
    bool commandsEnabled = false;
    bool listShown = false;
    int relayouts = 0;
    int pathRefreshes = 0;
    int clears = 0;
    std::int32_t visibleRow = -1;
};

class RecordingProgress final : public ProgressSink {
public:
    void progressOpen(std::string_view title, std::int32_t total) override;
    void progressStep() override { ++steps; }
    void progressClose() override {
        ++closes;
        open = false;
    }

    std::vector<std::string> titles;
    std::vector<std::int32_t> totals;
    int steps = 0;
    int closes = 0;
    bool open = false;
};

// Answers questions from a script (no answer left: No) and remembers every message.
class ScriptedPrompter final : public Prompter {
public:
    bool messageDialogAt(std::string_view text, MessageKind kind) override;

    std::deque<bool> answers;
    struct Message {
        std::string text;
        MessageKind kind;
    };
    std::vector<Message> messages;
};

}  // namespace orvanta::test
