#pragma once

#include <string_view>

namespace orvanta {

enum class MessageKind : int {
    Information = 0,
    Error = 1,
    Question = 3,
    ExitQuestion = 4,
};

// Messages and yes/no questions, shown to the user (over the main window, or on the
// terminal). Texts are in the language in force; CR separates their lines.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Asks a question; true only when the user answered Yes.
    virtual bool ask(std::string_view text) = 0;
    virtual void tell(std::string_view text, MessageKind kind) = 0;
};

}  // namespace orvanta
