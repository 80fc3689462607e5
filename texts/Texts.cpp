#include "texts/Texts.h"

namespace orvanta {

namespace {
std::uint8_t g_languageIndex = 0;
}

std::uint8_t LanguageIndex() {
    return g_languageIndex;
}

void SetLanguageIndex(std::uint8_t index) {
    g_languageIndex = index == 1 ? 1 : 0;
}

namespace texts {

const TextPair Loading = {"Loading...", "Загрузка..."};
const TextPair Rename = {"Rename...", "Переименование..."};
const TextPair FileExistsQuestion = {
    "%s «Orvanta%s» already exists.\rThe program will replace it.\rContinue?",
    "%s «Orvanta%s» уже существует.\rПрограмма заменит его.\rПродолжить?"};
const TextPair ReportFileArg = {"Report file", "Файл отчета"};
const TextPair DatabaseFileArg = {"File database", "Файл базы данных"};
const TextPair RenameFailed = {"An error occurred while renaming",
                               "Произошла ошибка при переименовании"};
const TextPair FileLocked = {
    "The process cannot access the file because it is being used by another process",
    "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом"};
const TextPair IncorrectDatabaseHeader = {"Incorrect Database header value",
                                          "Неправильное значение заголовка Базы данных"};

const TextPair TooManyExtensions = {
    "The name database can hold at most 255 different extensions;\r"
    "the files of this list have %d.\rNothing was renamed.",
    "База данных имен может хранить не более 255 разных расширений;\r"
    "у файлов этого списка их %d.\rНичего не переименовано."};
const TextPair ExtensionTableTooLong = {
    "The extensions of this list take %d bytes;\r"
    "the name database can hold at most 255.\rNothing was renamed.",
    "Расширения этого списка занимают %d байт;\r"
    "база данных имен может хранить не более 255.\rНичего не переименовано."};
const TextPair FolderTooLong = {
    "The path of this folder takes %d bytes;\r"
    "the name database can hold at most 255.\rNothing was renamed.",
    "Путь этой папки занимает %d байт;\r"
    "база данных имен может хранить не более 255.\rНичего не переименовано."};
const TextPair DatabaseCreateFailed = {
    "The name database «%s» could not be created:\r%s\rNothing was renamed.",
    "Не удалось создать базу данных имен «%s»:\r%s\rНичего не переименовано."};
const TextPair DatabaseWriteFailed = {
    "The name database could not be written:\r%s\r"
    "Renaming stopped; every file renamed so far is recorded.",
    "Не удалось записать базу данных имен:\r%s\r"
    "Переименование остановлено; все уже переименованные файлы записаны."};
const TextPair DatabaseSyncFailed = {"The name database could not be saved to disk:\r%s",
                                     "Не удалось сохранить базу данных имен на диск:\r%s"};
const TextPair ReportSaveFailed = {"The report «%s» could not be saved:\r%s",
                                   "Не удалось сохранить отчет «%s»:\r%s"};
const TextPair FolderOpenFailed = {"The folder «%s» could not be opened:\r%s",
                                   "Не удалось открыть папку «%s»:\r%s"};
const TextPair DatabaseForeignFolder = {"%s\rThis name database was written for another folder.",
                                        "%s\rЭта база данных имен записана для другой папки."};
const TextPair DatabaseCutShort = {"%s\rThe name database is cut short.",
                                   "%s\rБаза данных имен обрезана."};

const TextPair ReasonNotStorable = {"the name cannot be stored in the name database",
                                    "имя нельзя сохранить в базе данных имен"};
const TextPair ReasonBadRecordName = {"the database holds a name that is not allowed",
                                      "база данных содержит недопустимое имя"};
const TextPair ReasonBadExtensionNumber = {"the database names an extension it does not hold",
                                           "база данных ссылается на отсутствующее расширение"};
const TextPair ReasonDatabaseStopped = {"not renamed: the name database could not be written",
                                        "не переименован: не удалось записать базу данных имен"};

const TextPair ReportConverting = {"Converting", "Преобразование"};
const TextPair ReportWithCyrillicToLatin = {" with “Cyrillic” to “Latin”",
                                            " с “Кириллицы” на “Латиницу”"};

const char* const WeekdayNames[14] = {
    "Sunday", "Воскресенье", "Monday",  "Понедельник", "Tuesday", "Вторник",  "Wednesday",
    "Среда",  "Thursday",    "Четверг", "Friday",      "Пятница", "Saturday", "Суббота"};

const char* const MonthNames[24] = {
    "January",   "Январь",   "February", "Февраль", "March",    "Март",   "April",    "Апрель",
    "May",       "Май",      "June",     "Июнь",    "July",     "Июль",   "August",   "Август",
    "September", "Сентябрь", "October",  "Октябрь", "November", "Ноябрь", "December", "Декабрь"};

}  // namespace texts
}  // namespace orvanta
