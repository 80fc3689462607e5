/*
 * Defines every message of the command-line front end as an English and Russian pair. Callers fill
 * the %s and %d placeholders, and within a pair both languages take the same arguments in the same
 * order, so one argument list serves either language. The Result words fill the third
 * tab-separated column of a file's output line, and the Summary texts make up the closing line.
 */
#include "texts/CliTexts.h"

namespace orvanta::texts::cli {

// Each language's help is a single string joined from adjacent literals. A line is split only in
// the source, so the printed line stays whole, e.g. "convert: PATH is one folder, or files of one
// folder". The two help texts place their description columns at different widths, so an edit to
// one does not carry over to the other.
const TextPair Usage = {
    "Usage:\n"
    "  orvanta-cli preview PATH...             what a conversion would do; changes nothing\n"
    "  orvanta-cli convert [options] PATH...   convert: PATH is one folder, or files of one "
    "folder\n"
    "  orvanta-cli restore [options] DATABASE  restore from a name database\n"
    "  orvanta-cli preview|convert --recursive [options] FOLDER\n"
    "                                          the same for every folder of the tree below "
    "FOLDER\n"
    "  orvanta-cli restore --recursive [options] FOLDER\n"
    "                                          restore that tree, top down\n"
    "\n"
    "Options:\n"
    "  --report      also write the report (Orvanta.rtf) when converting\n"
    "  --no-backup   write no name database when converting (the names cannot be restored)\n"
    "  --keep        keep the name database and the report after a restore\n"
    "  --recursive   (-r) a whole folder tree: the files and subfolder names of each folder\n"
    "  --yes         answer yes to \"already exists\" questions\n"
    "  --json        one JSON object per file and a summary object, instead of text\n"
    "  --lang en|ru  language of the messages\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Output: one line per file (old name, new name, result, separated by tabs) and a summary.\n"
    "In a tree each name carries its folder's path below FOLDER; a folder left as it is has\n"
    "a line of its own (\"refused\" and why).\n"
    "Exit status: 0 all done, 1 some files (or folders of a tree) failed, 2 bad usage or\n"
    "refused input.\n",
    "Использование:\n"
    "  orvanta-cli preview ПУТЬ...                что сделает преобразование; ничего не меняет\n"
    "  orvanta-cli convert [параметры] ПУТЬ...    преобразовать: ПУТЬ — одна папка или файлы одной "
    "папки\n"
    "  orvanta-cli restore [параметры] БАЗА       восстановить по базе данных имен\n"
    "  orvanta-cli preview|convert --recursive [параметры] ПАПКА\n"
    "                                             то же для каждой папки дерева под ПАПКОЙ\n"
    "  orvanta-cli restore --recursive [параметры] ПАПКА\n"
    "                                             восстановить это дерево сверху вниз\n"
    "\n"
    "Параметры:\n"
    "  --report      также записать отчет (Orvanta.rtf) при преобразовании\n"
    "  --no-backup   не записывать базу данных имен (имена нельзя будет восстановить)\n"
    "  --keep        оставить базу данных имен и отчет после восстановления\n"
    "  --recursive   (-r) все дерево папок: файлы и имена подпапок каждой папки\n"
    "  --yes         отвечать «да» на вопросы «уже существует»\n"
    "  --json        объект JSON на файл и объект итога вместо текста\n"
    "  --lang en|ru  язык сообщений\n"
    "  --help        показать эту справку\n"
    "  --version     показать версию\n"
    "\n"
    "Вывод: строка на файл (старое имя, новое имя, результат через табуляцию) и итог.\n"
    "В дереве перед каждым именем стоит путь его папки под ПАПКОЙ; для папки, оставленной\n"
    "как есть, выводится отдельная строка («отказ» и причина).\n"
    "Код выхода: 0 все сделано, 1 часть файлов (или папок дерева) не обработана, 2 неверный\n"
    "вызов или отказ.\n"};
const TextPair UnknownOption = {"Unknown option: %s", "Неизвестный параметр: %s"};
// Option first, command second, in both languages.
const TextPair OptionNotFor = {"The option %s does not apply to %s.",
                               "Параметр %s не относится к команде %s."};
const TextPair MissingCommand = {"No command given.", "Не указана команда."};
const TextPair UnknownCommand = {"Unknown command: %s", "Неизвестная команда: %s"};
const TextPair OneDatabase = {"Give exactly one name database.",
                              "Укажите ровно одну базу данных имен."};
const TextPair BadLanguage = {"Unknown language: %s (use en or ru)",
                              "Неизвестный язык: %s (используйте en или ru)"};
const TextPair NoFilesInFolder = {"The folder %s holds no files to load.",
                                  "В папке %s нет файлов для загрузки."};
// The "\r" puts the file name on a line of its own above the reason.
const TextPair ForeignDatabase = {"%s\rThis name database was written for another folder.",
                                  "%s\rЭта база данных имен записана для другой папки."};
const TextPair AnswerYes = {"yes", "да"};
const TextPair AnswerNo = {"no", "нет"};
// The Russian keys д and Н are the first letters of the Russian words in AnswerYes and AnswerNo,
// just as y and N are of the English ones.
const TextPair AskYesNo = {" [y/N] ", " [д/Н] "};
const TextPair ResultWillRename = {"will be renamed", "будет переименован"};
const TextPair ResultUnchanged = {"unchanged", "без изменений"};
// These are the results of a run; ResultNotTried marks a file that was listed but not renamed,
// which SummaryNotRenamed counts.
const TextPair ResultRenamed = {"renamed", "переименован"};
const TextPair ResultFailed = {"failed", "ошибка"};
const TextPair ResultNotTried = {"not renamed", "не переименован"};
const TextPair ResultWillFail = {"will fail", "не будет переименован"};
const TextPair ResultAlreadyRestored = {"already restored", "уже восстановлен"};
// For example, the arguments 3, 0 and 5 give "3 to rename, 0 will fail, 5 unchanged".
const TextPair SummaryPreview = {
    "%d to rename, %d will fail, %d unchanged",
    "%d к переименованию, %d не будет переименовано, %d без изменений"};
// Unlike SummaryPreview, the failure count comes last here, so the caller's argument order must
// follow each text rather than a shared pattern.
const TextPair SummaryRestorePreview = {
    "%d to restore, %d already restored, %d will fail",
    "%d к восстановлению, %d уже восстановлено, %d не будет восстановлено"};
const TextPair SummaryRun = {"%d renamed, %d failed", "%d переименовано, %d с ошибкой"};
const TextPair SummaryNotRenamed = {"%d not renamed", "%d не переименовано"};
const TextPair SummaryAlreadyRestored = {"%d already restored", "%d уже восстановлено"};
// The Russian DeletedBoth uses the plural Удалены, so it is not simply two Deleted texts joined
// together.
const TextPair Deleted = {"Deleted %s.", "Удален %s."};
const TextPair DeletedBoth = {"Deleted %s and %s.", "Удалены %s и %s."};
// Both kept-database texts take the database name through %s, which the Russian introduces with
// the word База.
const TextPair OutputsKept = {"Kept %s: not every file came back.",
                              "База %s сохранена: не все файлы восстановлены."};
const TextPair OutputsKeptDamaged = {"Kept %s: it is damaged.",
                                     "База %s сохранена: она повреждена."};
const TextPair OutputFailed = {"The output could not be written: %s",
                               "Не удалось вывести результат: %s"};

const TextPair TreeOneFolder = {"Give exactly one folder with --recursive.",
                                "С --recursive укажите ровно одну папку."};
// This is the word that Usage promises for a folder left as it is.
const TextPair ResultRefused = {"refused", "отказ"};
// The Russian puts each label before its number, as in "Папок: 4", but keeps the English argument
// order: folders, then to run, then refused.
const TextPair SummaryTreePreview = {"%d folders, %d to run, %d refused",
                                     "Папок: %d, к обработке: %d, с отказом: %d"};
const TextPair SummaryTreeRun = {"%d folders, %d run, %d refused",
                                 "Папок: %d, обработано: %d, с отказом: %d"};
const TextPair ProgressFolder = {"folder", "папка"};
// The database name comes first, set in «» in both languages, and then the folder the search
// started from.
const TextPair TreeNoDatabase = {"No name database «%s» was found in %s or below it.",
                                 "Базы данных имен «%s» нет ни в %s, ни ниже."};

}  // namespace orvanta::texts::cli
