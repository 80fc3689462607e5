/*
 * Defines the texts of the main window and its open-file dialog, some as English/Russian pairs and
 * some as mode-dependent sets of four. Two macros spell out characters that are hard to see in the
 * Russian literals, and four more hold sentences shared by the two unsaved-list questions. All
 * strings are joined at compile time by adjacent-literal concatenation.
 */
#include "texts/MainWindowTexts.h"

// The no-break space of the Russian texts (U+00A0), spelled out so that it stays visible.
#define NBSP "\xC2\xA0"
// The last letter of both Russian mode captions is the Latin "e", not the Cyrillic one.
#define LATIN_E "e"

namespace orvanta::texts::mainwin {

// The four entries run English convert, Russian convert, English restore, Russian restore, so
// restore mode in Russian is index 1 * 2 + 1 = 3.
const ModeTexts ModeTitle = {
    "Converting file names with “Cyrillic” to “Latin”",
    "Преобразование имен файлов с “Кириллицы” на “Латиницу”",
    "Restoring the converted file names with “Latin” to “Cyrillic”",
    "Восстановление преобразованных имен файлов с “Латиницы” на “Кириллицу”"};
const ModeTexts GoText = {
    "begin converting file names with “Cyrillic” to “Latin”",
    "начать преобразования имен файлов с “Кириллицы” на “Латиницу”",
    "begin restoring the converted file names with the “Latin” to “Cyrillic”",
    "начать восстановление преобразованные имена файлов с “Латиницы” на “Кириллицу”"};
const ModeTexts Prompt = {
    "Please select the names of the source files to convert with “Cyrillic” in “Latin”",
    "Пожалуйста выберите имена исходных файлов для преобразования с “Кириллицы” на “Латиницу”",
    "Please select the names of the source files to restore with “Latin” in “Cyrillic”",
    "Пожалуйста выберите имена исходных файлов для восстановления с “Латиницы” на “Кириллицу”"};
// The Russian nouns are in the genitive, which fits both WorkHint's "для %s" and the options
// dialog's Report row, which appends the conversion noun.
const ModeTexts WorkNoun = {"conversion", "преобразования", "restoring", "восстановления"};

const TextPair CaptionPad = {"", "        "};

const TextPair FileMenu = {"File", "Файл"};
// The pasted NBSP joins "файловые функции" with a no-break space, which by Unicode's rule allows
// no line break between the two words.
const TextPair FileMenuHint = {"file functions", "файловые" NBSP "функции"};
const TextPair New = {"New", "Новый"};
const TextPair NewHint = {"create new document", "создать новый документ"};
const TextPair OpenFile = {"File(s)...", "Файл(ы)..."};
const TextPair OpenFileHint = {"open a specific file(s)", "открыть конкретный файл(ы)"};
const TextPair OpenFolder = {"Folder...", "Папка..."};
const TextPair OpenFolderHint = {"open files from a folder", "открыть файлы из папки"};
const TextPair Go = {"Let's go", "Поехали"};
const TextPair Exit = {"Exit", "Выйти"};
const TextPair ExitHint = {"close the program and “Exit”", " закрыть программу и “Выйти”"};
const TextPair LanguageMenu = {"Language", "Язык (Language)"};
const TextPair LanguageMenuHint = {"choice of interface language",
                                   "выбор" NBSP "языка" NBSP "интерфейса"};
const TextPair English = {"English", "Английский (English)"};
const TextPair Russian = {"Russian", "Русский (Russian)"};
const TextPair ModeMenu = {"Mode", "Режим"};
const TextPair ModeMenuHint = {"mode of the program", "режим работы программы"};
// LATIN_E is pasted onto the stem by literal concatenation, giving one string whose last byte is
// the ASCII e.
const TextPair ModeConvert = {"Conversion", "Преобразовани" LATIN_E};
const TextPair ModeConvertHint = {"convert the file names with the “Cyrillic” to “Latin”",
                                  "преобразовать имена файлов с “Кириллицы” на “Латиницу”"};
const TextPair ModeRestore = {"Restoring", "Восстановлени" LATIN_E};
const TextPair ModeRestoreHint = {
    "restore the converted file names with the “Latin” to “Cyrillic”",
    "востановить преобразованные имена файлов с “Латиницы” на “Кириллицу”"};
const TextPair ToolsMenu = {"Tools", "Инструменты"};
const TextPair ToolsMenuHint = {"tools function", "функции инструментарий"};
const TextPair Options = {"Options...", "Параметры..."};
const TextPair OptionsHint = {"setting options of processing", "настройка параметров обработки"};
const TextPair HelpMenuHint = {"help function", "функции помощи"};
const TextPair About = {"About “%s”...", "О" NBSP "“%s”..."};
const TextPair AboutHint = {"display program information", "отобразить информацию о программе"};

const TextPair PopupOpenFile = {"A specific file(s)", "Конкретный файл(ы)"};
const TextPair PopupOpenFolder = {"Files from a folder", "Файлы из папки"};

// Unlike the menu's ExitHint, this one is already in hint form, with a leading space and a closing
// bar.
const TextPair ExitButtonHint = {" close the program and “Exit” |",
                                 " закрыть программу и “Выйти” |"};
const TextPair LoadButton = {"Load", "Загрузить"};
const TextPair LoadButtonHint = {" load file names |", " загрузить имена файлов |"};

const TextPair FilesTitle = {"Files", "Файлы"};
const TextPair TotalHint = {" number of source files |", " количество исходных файлов |"};
// The %s takes the WorkNoun of the current mode, e.g. " number of files for conversion |".
const TextPair WorkHint = {" number of files for %s |", " количество файлов для %s |"};

#define PENDING_EN "The list is not empty and does not have a conversion."
#define PENDING_RU "Список не пуст и нет преобразования."
#define CLEAR_EN "Clear list and continue?"
#define CLEAR_RU "Очистить список и продолжить?"
#define CLOSE_EN "Do you really want to close the program and “Exit” ?"
#define CLOSE_RU "Вы действительно хотите закрыть программу и \"Выйти\" ?"

// The doubled "\r" leaves an empty line between the shared first sentence and the question;
// CloseQuestion uses a single "\r" and so has no empty line.
const TextPair ClearListQuestion = {PENDING_EN "\r\r" CLEAR_EN, PENDING_RU "\r\r" CLEAR_RU};
const TextPair CloseQuestion = {PENDING_EN "\r" CLOSE_EN, PENDING_RU "\r" CLOSE_RU};
const TextPair PathsRefusedBusy = {
    "The program is busy, so nothing was loaded.\rTry again when the current work is done.",
    "Программа занята, поэтому ничего не загружено.\rПовторите, когда текущая работа закончится."};
// The count arrives as text through %s, not %d, so the caller formats the number before passing
// it.
const TextPair MoreTreeMessages = {
    "More messages: %s.\rA folder left as it is shows why on its line in the list.",
    "Ещё сообщений: %s.\rПапка, оставленная как есть, показывает причину в своей строке списка."};

}  // namespace orvanta::texts::mainwin

namespace orvanta::texts::opendlg {

// Entries 0 and 1 serve conversion and entries 2 and 3 serve restoring, indexed the same way as
// the main window's mode sets.
const ModeTexts Title = {"Please select file(s) for conversion",
                         "Пожалуйста, выберите файл(ы) для преобразования",
                         "Please select “DB” file", "Пожалуйста, выберите файл “БД”"};
// The description and the pattern are split at "|"; restoring narrows the choice to *.vesk files,
// while conversion shows every file.
const ModeTexts Filter = {"All files (*.*)|*.*", "Все файлы (*.*)|*.*", "File «DB» (*.vesk)|*.vesk",
                          "Файл «БД» (*.vesk)|*.vesk"};
const ModeTexts FileTypeLabel = {
    "Files of type:", "Тип файлов:", "File of “DB” type:", "Файл “БД” типа:"};
const TextPair FileNameLabel = {"File name:", "Имя файла:"};
const TextPair LookInLabel = {"Look in folder:", "Искать в папке:"};
const TextPair FolderType = {"Folder", "Папка"};

// This is a plain pair, so the folder title names conversion whatever the mode.
const TextPair FolderTitle = {"Please select folder with files for conversion",
                              "Пожалуйста, выберите папку с файлами для преобразования"};

}  // namespace orvanta::texts::opendlg
