#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Prompter.h"

namespace orvanta {

// Holds back the messages of a pass over a folder tree, where every folder that cannot be
// read or run tells why, and shows them together once the pass is over: a tree of thousands
// of folders must not open a dialog per folder. Questions still go to the user at once.
class MessageBatch final : public Prompter {
public:
    // The first messages shown in full; the rest are counted.
    static constexpr std::size_t kShown = 3;

    explicit MessageBatch(Prompter& inner);

    bool ask(std::string_view text) override;
    void tell(std::string_view text, MessageKind kind) override;

    // Shows what was told since the last flush: one message as it is, several in one
    // message (the first kShown, then how many more), as an error when one of them was.
    void flush();
    std::size_t held() const { return m_count; }

private:
    Prompter& m_inner;
    std::string m_text;  // the first messages, a blank line between two
    std::size_t m_count = 0;
    bool m_error = false;
};

}  // namespace orvanta
