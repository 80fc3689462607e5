/*
 * Holds the process-wide language choice and the two-language texts for loading, renaming, the
 * name database, the report and the command-line tool. Every TextPair is {English, Russian}, and
 * Tr indexes it with LanguageIndex, which can only return 0 or 1. In the patterns, %s and %d
 * places are filled in order by FormatText, and \r breaks lines. The day and month lists
 * interleave the two languages item by item, so both languages share each item's position.
 */
#include "texts/Texts.h"

namespace orvanta {

namespace {
// Starts at 0, so every text is English until SetLanguageIndex runs. It has internal linkage, so
// only the two functions below read or write it.
std::uint8_t g_languageIndex = 0;
}

std::uint8_t LanguageIndex() {
    return g_languageIndex;
}

// Any value other than 1 becomes 0. SetLanguageIndex(1) selects Russian, while 2 or 255 select
// English. This keeps Tr's text[LanguageIndex()] inside a pair and inside one mode's half of a
// ModeTexts.
void SetLanguageIndex(std::uint8_t index) {
    g_languageIndex = index == 1 ? 1 : 0;
}

namespace texts {

const TextPair Loading = {"Loading...", "Загрузка..."};
const TextPair Rename = {"Rename...", "Переименование..."};
// Has two places. The first opens the sentence and names the kind of file. The second is joined
// directly after the fixed prefix inside the «» quotes, so it completes the file's name.
const TextPair FileExistsQuestion = {
    "%s «Orvanta%s» already exists.\rThe program will replace it.\rContinue?",
    "%s «Orvanta%s» уже существует.\rПрограмма заменит его.\rПродолжить?"};
// These two texts have no places and begin with a capital letter, which fits the first place of
// FileExistsQuestion at the start of its sentence.
const TextPair ReportFileArg = {"Report file", "Файл отчета"};
const TextPair DatabaseFileArg = {"File database", "Файл базы данных"};
const TextPair RenameFailed = {"An error occurred while renaming",
                               "Произошла ошибка при переименовании"};
// Has the same wording, in both languages, as the shell table's row for code 32, but it is a
// separate pair, so editing one does not change the other.
const TextPair FileLocked = {
    "The process cannot access the file because it is being used by another process",
    "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом"};
const TextPair IncorrectDatabaseHeader = {"Incorrect Database header value",
                                          "Неправильное значение заголовка Базы данных"};

// FormatText takes only string arguments, so %d receives a number already turned into text. For
// example, {"300"} gives "the files of this list have 300.".
const TextPair TooManyExtensions = {
    "The name database can hold at most 255 different extensions;\r"
    "the files of this list have %d.\rNothing was renamed.",
    "База данных имен может хранить не более 255 разных расширений;\r"
    "у файлов этого списка их %d.\rНичего не переименовано."};
// The limit 255 is written into this text and into its two neighbours, so a change to the
// database's limit means editing all three, in both languages.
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
// Fills the database's path first and the reason second. The \r puts the reason on its own line,
// and a CR inside the reason shows as U+240D instead of breaking the message.
const TextPair DatabaseCreateFailed = {
    "The name database «%s» could not be created:\r%s\rNothing was renamed.",
    "Не удалось создать базу данных имен «%s»:\r%s\rНичего не переименовано."};
// Has one place, the reason. Unlike the texts around it that end with "Nothing was renamed", this
// one states that renaming stopped part way and that earlier renames are kept in the database.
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
// The leading %s here and in the next three texts is a whole first line supplied by the caller.
// FormatText(DatabaseCutShort[0], {"X"}) gives "X\rThe name database is cut short.". Because of
// NoLineBreaks, that first part stays on one line.
const TextPair DatabaseForeignFolder = {
    "%s\rThis name database was written for another folder:\r%s",
    "%s\rЭта база данных имен записана для другой папки:\r%s"};
const TextPair DatabaseCutShort = {"%s\rThe name database is cut short.",
                                   "%s\rБаза данных имен обрезана."};
const TextPair DatabaseDamaged = {
    "%s\rThe name database is damaged: some records could not be read.\r"
    "Every name that could be read is listed; the database will be kept.",
    "%s\rБаза данных имен повреждена: часть записей прочитать не удалось.\r"
    "Показаны все прочитанные имена; база данных будет сохранена."};
// Differs from DatabaseDamaged in that every record was read under a corrected length, so all
// names are listed, not just the readable ones. Both texts say the database is kept.
const TextPair DatabaseRepaired = {
    "%s\rThe name database is damaged: a length in its head was wrong.\r"
    "Every name could be read under the right length and is listed; the database will be kept.",
    "%s\rБаза данных имен повреждена: одна из длин в ее заголовке была неверной.\r"
    "Все имена прочитаны с верной длиной и показаны; база данных будет сохранена."};
const TextPair FolderListingFailed = {
    "The folder «%s» could not be read to its end:\r%s\rNothing was loaded.",
    "Не удалось прочитать папку «%s» до конца:\r%s\rНичего не загружено."};
const TextPair FolderBusy = {
    "Another run is working in the folder «%s».\rTry again when it has finished.",
    "В папке «%s» уже идет другая обработка.\rПовторите, когда она закончится."};
const TextPair FolderMoved = {
    "The path «%s» no longer leads to the folder that was loaded.\r"
    "Nothing was renamed. Load the folder again.",
    "Путь «%s» больше не ведет к загруженной папке.\r"
    "Ничего не переименовано. Загрузите папку заново."};
const TextPair OutputChanged = {
    "«%s» was changed by another program after the question.\rNothing was renamed.",
    "«%s» изменен другой программой после вопроса.\rНичего не переименовано."};
const TextPair ReportAppeared = {
    "The report was not saved: a file «%s» appeared during the run and was kept.",
    "Отчет не сохранен: во время работы появился файл «%s», он оставлен."};
const TextPair ReportNotOurs = {"«%s» was kept: it is not the report of the names restored.",
                                "«%s» оставлен: это не отчет о восстановленных именах."};
// The Reason texts start in lower case and have no final stop, unlike the full messages around
// them, so they fit after other text on the same line.
const TextPair ReasonNotStorable = {"the name cannot be stored in the name database",
                                    "имя нельзя сохранить в базе данных имен"};
const TextPair ReasonBadRecordName = {"the database holds a name that is not allowed",
                                      "база данных содержит недопустимое имя"};
const TextPair ReasonBadExtensionNumber = {"the database names an extension it does not hold",
                                           "база данных ссылается на отсутствующее расширение"};
const TextPair ReasonDatabaseStopped = {"not renamed: the name database could not be written",
                                        "не переименован: не удалось записать базу данных имен"};

const TextPair DatabaseUnreadable = {"The name database «%s» could not be read:\r%s",
                                     "Не удалось прочитать базу данных имен «%s»:\r%s"};
const TextPair DatabaseRecordsDamaged = {
    "%s\rThe name database is damaged: some records could not be read.",
    "%s\rБаза данных имен повреждена: часть записей прочитать не удалось."};
// Has no place to fill. Its opening "It" / "Она" names nothing by itself, so the subject comes
// from text shown before it.
const TextPair DatabaseNotReplaced = {
    "It was not replaced, and nothing was renamed.\rRestore its names first, or move it away.",
    "Она не заменена, ничего не переименовано.\rСначала восстановите имена из нее или "
    "переместите ее."};
const TextPair OutputNotDeleted = {"«%s» could not be deleted:\r%s",
                                   "Не удалось удалить «%s»:\r%s"};
const TextPair DatabaseChangedKept = {"«%s» was kept: it changed after it was loaded.",
                                      "«%s» оставлен: он изменился после загрузки."};
const TextPair DatabaseOtherKept = {
    "«%s» was kept: it is not the name database the names were restored from.",
    "«%s» оставлен: это не та база данных имен, по которой восстановлены имена."};
const TextPair ReportUnreadable = {"«%s» was kept: it could not be read:\r%s",
                                   "«%s» оставлен: его не удалось прочитать:\r%s"};
const TextPair RestoreSyncFailed = {
    "The restored names could not be saved to disk:\r%s\r"
    "The name database and the report are kept.",
    "Восстановленные имена не удалось сохранить на диск:\r%s\r"
    "База данных имен и отчет сохранены."};
// %d is the depth as text. For example, "64" gives "more than 64 folders below the top of the
// tree".
const TextPair TreeTooDeep = {
    "This folder lies more than %d folders below the top of the tree; it was left as it is.",
    "Эта папка лежит глубже %d уровней от начала дерева; она оставлена как есть."};
const TextPair TreeFolderChanged = {
    "This folder was replaced after it was looked at; it was left as it is.",
    "Эта папка была заменена после просмотра; она оставлена как есть."};
const TextPair TreeDatabaseNotOwn = {
    "The name database «%s» here was written for another folder:\r%s\r"
    "It is kept, and this folder was left as it is. Restore the tree first.",
    "База данных имен «%s» здесь записана для другой папки:\r%s\r"
    "Она сохранена, а папка оставлена как есть. Сначала восстановите дерево."};
const TextPair TreeDatabaseUnreadable = {
    "The name database «%s» here cannot be read.\r"
    "It is kept, and this folder was left as it is.",
    "Базу данных имен «%s» здесь прочитать нельзя.\r"
    "Она сохранена, а папка оставлена как есть."};
const TextPair TreeDeclined = {"A question was answered no; the folder was left as it is.",
                               "На вопрос дан ответ «нет»; папка оставлена как есть."};
const TextPair TreeNotReached = {
    "A folder above this one was left as it is, so this one was not reached.",
    "Папка выше оставлена как есть, поэтому до этой папки дело не дошло."};
const TextPair MissingPaths = {"No folder or files given.", "Не указаны папка или файлы."};
// The two languages are identical, so all wording comes from the two arguments. For example,
// FormatText(NotFound[0], {"a.txt", "gone"}) gives "a.txt: gone".
const TextPair NotFound = {"%s: %s", "%s: %s"};
const TextPair FolderAmongFiles = {"%s is a folder; give one folder alone, or files.",
                                   "%s — папка; укажите одну папку или файлы."};
const TextPair FilesInOneFolder = {"The files must all lie in one folder.",
                                   "Все файлы должны находиться в одной папке."};
const TextPair ReasonNameTaken = {"the new name is taken", "новое имя занято"};
const TextPair ReasonFormerNameTaken = {"the former name is taken", "прежнее имя занято"};
const TextPair ReasonSameTarget = {"a name earlier in the list gets the same new name",
                                   "то же новое имя получает имя выше в списке"};
const TextPair ReasonTooLong = {"the new name is too long for the file system",
                                "новое имя слишком длинное для файловой системы"};
const TextPair ReasonGone = {"the file is not there", "файла нет"};
const TextPair ReasonReservedName = {
    "the new name is the name of the program's report or name database",
    "новое имя совпадает с именем отчета или базы данных имен программы"};
const TextPair ReasonRecordNamesAnOutput = {
    "the record names the program's report or name database",
    "запись называет отчет или базу данных имен программы"};
const TextPair ReasonNotText = {"the name is not valid text (UTF-8)",
                                "имя не является правильным текстом (UTF-8)"};
// ReportWithCyrillicToLatin begins with a space, so it can be joined straight after this text. In
// English the joined result is "Converting with “Cyrillic” to “Latin”".
const TextPair ReportConverting = {"Converting", "Преобразование"};
const TextPair ReportWithCyrillicToLatin = {" with “Cyrillic” to “Latin”",
                                            " с “Кириллицы” на “Латиницу”"};

// Holds fourteen entries starting with Sunday, with English then Russian for each day, so day n in
// language l sits at n * 2 + l. Monday in Russian is therefore index 3.
const char* const WeekdayNames[14] = {
    "Sunday", "Воскресенье", "Monday",  "Понедельник", "Tuesday", "Вторник",  "Wednesday",
    "Среда",  "Thursday",    "Четверг", "Friday",      "Пятница", "Saturday", "Суббота"};

// Uses the same interleaving for months starting with January. Month m, counted from 0, in
// language l is at m * 2 + l, so October in English (m = 9) is index 18 and December in Russian is
// index 23.
const char* const MonthNames[24] = {
    "January",   "Январь",   "February", "Февраль", "March",    "Март",   "April",    "Апрель",
    "May",       "Май",      "June",     "Июнь",    "July",     "Июль",   "August",   "Август",
    "September", "Сентябрь", "October",  "Октябрь", "November", "Ноябрь", "December", "Декабрь"};

}  // namespace texts
}  // namespace orvanta
