#include "texts/AboutTexts.h"

namespace orvanta::texts::about {

const TextPair NoticeHint = {"open the homepage", "открыть домашнюю страницу"};
const TextPair MailHint = {"send eMail", "отправить eMail"};
const TextPair SysInfoHint = {"view “System Information”", "просмотреть “Информацию о системе”"};
const TextPair CloseHint = {" click here to close |", " нажмите здесь, чтобы закрыть |"};

// The names are shown as the system has always spelled them.
const ProcessorName ProcessorNames[ProcessorNameCount] = {
    {386, "Intel 386"},      {486, "Intel 486"},     {586, "Intel Pentium"},
    {821, "Motorola 821"},   {4000, "Mips R4000"},   {10003, "Hitach SH 3"},
    {10004, "Hitach SH 3E"}, {10005, "Hitach SH 4"}, {21064, "Alpfa 21064"},
};

const char* ProcessorTypeName(int type) {
    for (const ProcessorName& row : ProcessorNames) {
        if (row.type == type) {
            return row.name;
        }
    }
    return "";
}

}  // namespace orvanta::texts::about
