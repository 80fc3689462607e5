#pragma once

// Texts of the window frame every window of the program shares: the items of the system
// menu and the tooltips of the caption buttons. UTF-8; looked up through LanguageIndex() each
// time the menu opens or a tooltip shows, so a change of language applies at once.

#include "texts/TextPair.h"

namespace orvanta::texts {

// System menu items. The text after "\t" is shown as the item's shortcut.
extern const TextPair SystemMenuRestore;
extern const TextPair SystemMenuMove;
extern const TextPair SystemMenuSize;
extern const TextPair SystemMenuMinimize;
extern const TextPair SystemMenuMaximize;
extern const TextPair SystemMenuClose;
// The About item (command 2024) reads the same in both languages.
extern const TextPair SystemMenuAbout;

// Tooltips of the caption buttons.
extern const TextPair CaptionMinimizeTip;
extern const TextPair CaptionMaximizeTip;
extern const TextPair CaptionRestoreTip;
extern const TextPair CaptionCloseTip;
extern const TextPair CaptionSystemMenuTip;

}  // namespace orvanta::texts
