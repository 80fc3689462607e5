/*
 * RecordingEvents appends a record for each started pass and files entries, waits and the finish
 * under the latest one. ScriptedPrompter logs every message and takes answers from its script.
 */
#include "support/RecordingFakes.h"

namespace orvanta::test {

void RecordingEvents::passStarted(Pass pass, std::size_t total) {
    passes.push_back({pass, total, {}, false});
}

// Entries reported before any pass are not recorded, but onEntry still runs, with Pass::Preview
// given as the pass.
void RecordingEvents::entryStarted(std::size_t index) {
    if (!passes.empty()) {
        passes.back().entries.push_back(index);
    }
    if (onEntry) {
        onEntry(passes.empty() ? Pass::Preview : passes.back().pass, index);
    }
}

// Waits after the latest pass has finished are dropped.
void RecordingEvents::waiting() {
    if (!passes.empty() && !passes.back().finished) {
        ++passes.back().waits;
    }
}

void RecordingEvents::passFinished(Pass) {
    if (!passes.empty()) {
        passes.back().finished = true;
    }
}

bool ScriptedPrompter::ask(std::string_view text) {
    messages.push_back({std::string(text), MessageKind::Question});
    if (answers.empty()) {
        return answerYes;
    }
    // Each scripted answer is used once, front first.
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedPrompter::tell(std::string_view text, MessageKind kind) {
    messages.push_back({std::string(text), kind});
}

// Questions are filtered out, and the rest keep their order.
std::vector<std::string> ScriptedPrompter::told() const {
    std::vector<std::string> out;
    for (const Message& m : messages) {
        if (m.kind != MessageKind::Question) {
            out.push_back(m.text);
        }
    }
    return out;
}

}  // namespace orvanta::test
