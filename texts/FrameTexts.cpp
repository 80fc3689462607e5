/*
 * Gives each system-menu item and caption-button tooltip an English and a Russian text, keeping
 * the Alt+F4 shortcut text identical in both.
 */
#include "texts/FrameTexts.h"

namespace orvanta::texts {

// The letter after & is the item's access key, set separately for each language.
const TextPair SystemMenuRestore = {"&Restore", "&Восстановить"};
const TextPair SystemMenuMove = {"&Move", "&Переместить"};
const TextPair SystemMenuSize = {"&Size", "&Размер"};
const TextPair SystemMenuMinimize = {"Mi&nimize", "&Свернуть"};
const TextPair SystemMenuMaximize = {"Ma&ximize", "Р&азвернуть"};
const TextPair SystemMenuClose = {"&Close\tAlt+F4", "&Закрыть\tAlt+F4"};
const TextPair SystemMenuAbout = {"&About...", "&About..."};

const TextPair CaptionMinimizeTip = {"Minimize", "Свернуть"};
const TextPair CaptionMaximizeTip = {"Maximize", "Развернуть"};
const TextPair CaptionRestoreTip = {"Restore Down", "Свернуть в окно"};
const TextPair CaptionCloseTip = {"Close", "Закрыть"};
const TextPair CaptionSystemMenuTip = {"Window menu (Alt+Space)", "Меню окна (Alt+Пробел)"};

}  // namespace orvanta::texts
