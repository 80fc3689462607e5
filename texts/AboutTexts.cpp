/*
 * Holds the About box hints that change with the language; in each pair the English text comes
 * first and the Russian text second.
 */
#include "texts/AboutTexts.h"

namespace orvanta::texts::about {

const TextPair NoticeHint = {"open the homepage", "открыть домашнюю страницу"};
const TextPair MailHint = {"send eMail", "отправить eMail"};
const TextPair SysInfoHint = {"view “System Information”", "просмотреть “Информацию о системе”"};
const TextPair CloseHint = {" click here to close |", " нажмите здесь, чтобы закрыть |"};

}  // namespace orvanta::texts::about
