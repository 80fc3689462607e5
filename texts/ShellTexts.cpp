/*
 * Holds a fixed table that pairs shell result codes with English and Russian explanations, a
 * linear lookup over that table, and one fallback text for pages that cannot be opened. The lookup
 * returns a pointer into the table, so callers never own or free what it returns.
 */
#include "texts/ShellTexts.h"

namespace orvanta::texts::shell {

// The braces must hold at most ShellErrorCount rows, since more rows will not compile. Fewer rows
// would leave value-initialized rows at the end, with code 0 and null texts. Each code is stored
// as std::uint8_t, so it must lie in 0 to 255.
const ShellErrorText ShellErrorTexts[ShellErrorCount] = {
    {0,
     {"The operating system is out of memory or resources",
      "Операционной системе не хватает памяти или ресурсов"}},
    {2, {"The system cannot find the file specified", "Не удается найти указанный файл"}},
    {3, {"The system cannot find the path specified", "Системе не удается найти указанный путь"}},
    {5, {"Access is denied", "Отказано в доступе"}},
    {8,
     {"Not enough storage is available to process this command",
      "Недостаточно памяти для обработки команды"}},
    {11,
     {"An attempt was made to load a program with an incorrect format",
      "Была сделана попытка загрузить программу, имеющую неверный формат"}},
    {26, {"The specified disk or diskette cannot be accessed", "Нет доступа к диску или дискете"}},
    {27,
     {"The drive cannot find the sector requested", "Не удается найти заданный сектор на диске"}},
    {28, {"The printer is out of paper", "Нет бумаги в принтере"}},
    {29,
     {"The system cannot write to the specified device",
      "Системе не удается произвести запись на устройство"}},
    {30,
     {"The system cannot read from the specified device",
      "Системе не удается произвести чтение с устройства"}},
    {31,
     {"A device attached to the system is not functioning",
      "Присоединенное к системе устройство не работает"}},
    {32,
     {"The process cannot access the file because it is being used by another process",
      "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом"}},
};

// Scans the rows in order and returns the address of the first matching row's text, which stays
// valid for the whole run because the table has static storage. For example, FindShellError(5)
// yields the "Access is denied" pair and FindShellError(4) yields nullptr. The byte code is
// widened to int before comparing, so 261 does not match the row for 5.
const TextPair* FindShellError(int code) {
    for (const ShellErrorText& row : ShellErrorTexts) {
        if (row.code == code) {
            return &row.text;
        }
    }
    return nullptr;
}

const TextPair LoadPageFailed = {
    "Unable to start «Load Page»\rMake sure you have it properly set-up on your system",
    "Не удалось запустить «Load Page»\rУбедитесь, что настройки в вашей системе - правильны"};

}  // namespace orvanta::texts::shell
