/*
 * Defines the buttons' shared captions, each as an English and a Russian text; the header's
 * TextPair lookup picks one at display time.
 */
#include "texts/Words.h"

namespace orvanta::texts::words {

const TextPair Ok = {"OK", "ОК"};
const TextPair Close = {"Close", "Закрыть"};
const TextPair Yes = {"Yes", "Да"};
const TextPair No = {"No", "Нет"};
const TextPair Cancel = {"Cancel", "Отменить"};
const TextPair Open = {"Open", "Открыть"};
const TextPair Help = {"Help", "Помощь"};

}  // namespace orvanta::texts::words
