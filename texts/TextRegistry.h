#pragma once

// Every text of the tables by name, so that the tests can check them all. Each TextPair and
// ModeTexts declared in a header of texts/ has one line in TextRegistry.cpp (a test fails for
// one that has none); the lists of day and month names and the rows of the shell failure
// table are registered there too.

#include <span>
#include <string>
#include <vector>

#include "texts/TextPair.h"

namespace orvanta::texts {

// Where a text goes, which decides the form it must have.
enum class TextUse {
    Message,      // shown in a window, printed in a message or written into the report: CR
                  // breaks its lines
    MenuItem,     // the caption of a menu item: one line; "&" marks the access key and a TAB
                  // comes before the shortcut shown
    ControlHint,  // a control's hint: " " + text + " |", the bar leaving the status line empty
    StatusHint,   // a plain hint the status bar shows: one line, no bar
    Terminal,     // printed as it stands by orvanta-cli: LF ends its lines
};

struct RegisteredText {
    std::string name;  // as the program spells it, below texts:: ("mainwin::FileMenu")
    // English then Russian, item by item: one pair for a TextPair, two for a ModeTexts (the
    // conversion's, then the restore's), one per item for a list.
    std::span<const char* const> texts;
    bool byMode = false;  // a ModeTexts
    TextUse use = TextUse::Message;

    RegisteredText(std::string name, const TextPair& pair, TextUse use);
    RegisteredText(std::string name, const ModeTexts& texts, TextUse use);
    RegisteredText(std::string name, std::span<const char* const> list, TextUse use);
};

// Every registered text, in the order of the registry.
const std::vector<RegisteredText>& RegisteredTexts();

}  // namespace orvanta::texts
