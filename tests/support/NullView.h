#pragma once

#include "engine/ProgressSink.h"
#include "engine/Prompter.h"
#include "engine/ResultView.h"

namespace orvanta::test {

// A list, progress display and prompter that do nothing (and answer every question yes), for
// runs where only the engine matters: benchmarks and the fuzzer.
class NullView final : public ResultView, public ProgressSink, public Prompter {
public:
    std::int32_t addRow(std::string_view, std::int32_t, std::int32_t) override { return m_rows++; }
    void setRowImage(std::int32_t, std::int32_t) override {}
    void setRowNote(std::int32_t, std::string_view) override {}
    void makeRowVisible(std::int32_t) override {}
    void relayoutList() override {}
    void showList() override {}
    void setTotalText(std::string_view) override {}
    void setPendingCount(std::int32_t) override {}
    void repaintNow() override {}
    void setCommandsEnabled(bool) override {}
    void refreshPathLabel() override {}
    std::int32_t systemIconIndex(std::string_view, std::string_view) override { return 0; }
    std::int32_t resultIcon(bool ok) override { return ok ? 1 : 2; }
    bool clearList() override { return true; }

    void progressOpen(std::string_view, std::int32_t) override {}
    void progressStep() override {}
    void progressClose() override {}

    bool messageDialogAt(std::string_view, MessageKind) override { return true; }

private:
    std::int32_t m_rows = 0;
};

}  // namespace orvanta::test
