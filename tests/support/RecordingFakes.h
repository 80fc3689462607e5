#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Prompter.h"
#include "engine/RunEvents.h"

namespace orvanta::test {

// Remembers every pass and step the engine reports.
class RecordingEvents final : public RunEvents {
public:
    void passStarted(Pass pass, std::size_t total) override;
    void entryStarted(std::size_t index) override;
    void waiting() override;
    void passFinished(Pass pass) override;

    struct PassRecord {
        Pass pass;
        std::size_t total;
        std::vector<std::size_t> entries;
        std::size_t waits = 0;  // while the pass was open
        bool finished = false;
    };
    std::vector<PassRecord> passes;
    // Called at each entry, so a test can act in the middle of a pass.
    std::function<void(Pass, std::size_t)> onEntry;
};

// Answers questions from a script (no answer left: No, or yes with answerYes) and remembers
// every message and question.
class ScriptedPrompter final : public Prompter {
public:
    bool ask(std::string_view text) override;
    void tell(std::string_view text, MessageKind kind) override;

    std::deque<bool> answers;
    bool answerYes = false;
    struct Message {
        std::string text;
        MessageKind kind;
    };
    std::vector<Message> messages;
    // The messages that are not questions.
    std::vector<std::string> told() const;
};

}  // namespace orvanta::test
