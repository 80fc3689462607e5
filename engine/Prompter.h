#pragma once

#include <string_view>

namespace orvanta {

enum class MessageKind : int {
    Information = 0,
    Error = 1,
    Question = 3,
    ExitQuestion = 4,
};

// Messages and yes/no questions, shown over the main window.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows text (lines separated by CR) and returns true only when the user answered Yes.
    virtual bool messageDialogAt(std::string_view text, MessageKind kind) = 0;
};

}  // namespace orvanta
