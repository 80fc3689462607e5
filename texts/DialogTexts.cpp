/*
 * Defines the texts of the smaller windows and builds the option rows' captions and hints from
 * them at call time. RowText and RowHint pick the current language through Tr each time they are
 * called, so nothing needs rebuilding after a language change.
 */
#include "texts/DialogTexts.h"

#include "texts/MainWindowTexts.h"
#include "texts/TextFormat.h"

namespace orvanta::texts::dialogs {

const TextPair ExitQuestion = {
    "Are you sure do you want to close this application\r\n\t     and Exit from program?",
    "Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"};

}  // namespace orvanta::texts::dialogs

namespace orvanta::texts::progress {

const TextPair RemainedForProcessing = {"Remained for processing", "Осталось для обработки"};

}  // namespace orvanta::texts::progress

namespace orvanta::texts::folderdlg {

const TextPair Caption = {"View folders", "Просмотр папок"};
// Each "\r" starts a new hint line; the Russian OK hint takes three lines where the English takes
// two.
const TextPair OkHint = {
    " close the dialog box and save \r any changes you have made |",
    " закрыть диалоговое окно и \r сохранить все изменения, \r сделанные Вами |"};
const TextPair CloseHint = {" close the dialog box without saving \r any changes you have made |",
                            " закрыть диалоговое окно без \r сохранения внесенных изменений |"};
const TextPair DriveNotReady = {"The device is not read", "Устройство не готово"};
const TextPair Subfolders = {"Include subfolders", "Включая подпапки"};
const TextPair SubfoldersHint = {
    " load the files of every folder below \r this one too, and the folders' names |",
    " загрузить также файлы всех папок \r внутри этой и имена самих папок |"};

}  // namespace orvanta::texts::folderdlg

namespace orvanta::texts::options {

const TextPair Caption = {"Settings options", "Настройка параметров"};
const TextPair Beep = {"Beep at startup", "Звуковой сигнал при запуске программы"};
const TextPair Line = {"Highlight the name of the source file", "Выделить имена исходных файлов"};
const TextPair Clear = {"Clear list of names of files after processing",
                        "Очистить список имен файлов после обработки"};
const TextPair ReportLead = {"Save the report of the program", "Сохранить отчет работы программы"};
const TextPair Backup = {"Create a database to restore the original file names",
                         "Создать базу данных, чтобы восстановить исходные имена файлов"};
const TextPair Delete = {"Delete report file and database after recovery",
                         "Удалить файл отчета и базы данных после восстановления"};
const TextPair ClickMeToSet = {" click me to set %s |", " нажмите здесь, чтобы установить %s |"};
const ModeTexts YesNo = {"“YES”", "“ДА”", "“NO”", "“НЕТ”"};
const TextPair OkHint = {" close the window and save \r any changes you have made |",
                         " закрыть окно и сохранить все \r изменения, сделанные Вами |"};
const TextPair CloseHint = {" close the window without saving \r any changes you have made |",
                            " закрыть окно без сохранения \r внесенных Вами изменений |"};

std::string RowText(int row) {
    // Built once, on the first call. Its order fixes the row numbers, so a new row needs an entry
    // here, a matching RowCount and, for the Report row, an updated index in the check below.
    static const TextPair* const rows[RowCount] = {&Beep,       &Line,   &Clear,
                                                   &ReportLead, &Backup, &Delete};
    // A row outside 0..5 gets an empty string instead of reading past the table.
    if (row < 0 || row >= RowCount) {
        return {};
    }
    std::string text = Tr(*rows[row]);
    // Row 3 is ReportLead. Mode index 0 picks the conversion noun in every mode; in English this
    // gives "Save the report of the program conversion".
    if (row == 3) {
        text += ' ';
        text += Tr(mainwin::WorkNoun, 0);
    }
    return text;
}

std::string RowHint(bool on) {
    // The index on ? 1 : 0 picks the opposite word: with on true in English, YesNo index 1*2+0 = 2
    // gives "“NO”", so the hint reads " click me to set “NO” |".
    return FormatText(Tr(ClickMeToSet), {Tr(YesNo, on ? 1 : 0)});
}

}  // namespace orvanta::texts::options

namespace orvanta::texts::startup {

const TextPair SplashLoading = {"Loading", "Загрузка  "};
const TextPair AlreadyRunning = {"Program is already running", "Программа уже запущена"};

}  // namespace orvanta::texts::startup
