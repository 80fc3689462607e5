#pragma once

// Words that several windows share: button captions of the message dialog, the options
// dialog, the folder dialog, the open-file dialog and the "already running" window.

#include "texts/TextPair.h"

namespace orvanta::texts::words {

extern const TextPair Ok;  // the Russian caption is written in Cyrillic letters
extern const TextPair Close;
extern const TextPair Yes;
extern const TextPair No;
extern const TextPair Cancel;
extern const TextPair Open;
extern const TextPair Help;

}  // namespace orvanta::texts::words
