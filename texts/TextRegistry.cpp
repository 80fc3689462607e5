/*
 * Builds, on first use, one list of every text in the tables, with each text's spelling in source
 * and the kind of place it is shown, so that tests can walk them all. Each entry holds a span over
 * the table's own pointers rather than copies, so a test sees exactly what the program shows. The
 * TEXT macro turns an identifier into both its name and its table, and overload resolution chooses
 * the constructor by the table's type. After the written list, one entry per row of the shell
 * failure table is appended under a built name.
 */
#include "texts/TextRegistry.h"

#include "texts/AboutTexts.h"
#include "texts/CliTexts.h"
#include "texts/DialogTexts.h"
#include "texts/FrameTexts.h"
#include "texts/MainWindowTexts.h"
#include "texts/SettingsTexts.h"
#include "texts/ShellTexts.h"
#include "texts/Texts.h"
#include "texts/Words.h"

namespace orvanta::texts {

// The span views the pair's two pointers in place, English then Russian, so the pair must outlive
// the entry. This holds for the namespace-scope tables and for the shell rows registered below.
// byMode keeps its default of false.
RegisteredText::RegisteredText(std::string name, const TextPair& pair, TextUse use)
    : name(std::move(name)), texts(pair), use(use) {}

// Views all four pointers and sets byMode, so items 0 and 1 belong to mode 0 and items 2 and 3 to
// mode 1, which matches the index workMode * 2 + language used by Tr. In texts(texts), the name in
// parentheses is the parameter, so the member receives the table.
RegisteredText::RegisteredText(std::string name, const ModeTexts& texts, TextUse use)
    : name(std::move(name)), texts(texts), byMode(true), use(use) {}

// Serves the plain lists such as WeekdayNames and MonthNames, whose length becomes the span's
// length and whose items interleave English and Russian. A std::array would also convert to this
// span, but the exact TextPair and ModeTexts overloads win. byMode is therefore set only for
// ModeTexts.
RegisteredText::RegisteredText(std::string name, std::span<const char* const> list, TextUse use)
    : name(std::move(name)), texts(list), use(use) {}

// One line per text: TEXT(its name below texts::, its TextUse).
#define TEXT(text, use) RegisteredText(#text, text, TextUse::use)

// Returns a reference to a function-local static vector that is built on the first call and then
// shared. C++ runs that initialization once even if several threads call at the same moment. The
// order is the written list followed by the shell rows, so an entry's index is the same on every
// call.
const std::vector<RegisteredText>& RegisteredTexts() {
    // The lambda is invoked at once, so the written list and the appending loop both run before
    // the result is bound to a const vector.
    static const std::vector<RegisteredText> registry = [] {
        // Each TEXT line makes a temporary that is copied into the vector. Names resolve inside
        // orvanta::texts, so plain names such as Loading come from texts/Texts.h and prefixed ones
        // such as cli::Usage come from nested namespaces. The stringized name keeps the prefix
        // exactly as typed. The TextUse given here is what the tests check a text's form against,
        // so cli::Usage, marked Terminal, is the one whose lines end in LF. Nothing checks for
        // duplicates, so a text listed twice appears twice.
        std::vector<RegisteredText> all = {
            // texts/Texts.h: the passes over the files and the report.
            TEXT(Loading, Message),
            TEXT(Rename, Message),
            TEXT(FileExistsQuestion, Message),
            TEXT(ReportFileArg, Message),
            TEXT(DatabaseFileArg, Message),
            TEXT(RenameFailed, Message),
            TEXT(FileLocked, Message),
            TEXT(IncorrectDatabaseHeader, Message),
            TEXT(TooManyExtensions, Message),
            TEXT(ExtensionTableTooLong, Message),
            TEXT(FolderTooLong, Message),
            TEXT(DatabaseCreateFailed, Message),
            TEXT(DatabaseWriteFailed, Message),
            TEXT(DatabaseSyncFailed, Message),
            TEXT(ReportSaveFailed, Message),
            TEXT(FolderOpenFailed, Message),
            TEXT(DatabaseForeignFolder, Message),
            TEXT(DatabaseCutShort, Message),
            TEXT(DatabaseDamaged, Message),
            TEXT(DatabaseRepaired, Message),
            TEXT(FolderListingFailed, Message),
            TEXT(FolderBusy, Message),
            TEXT(FolderMoved, Message),
            TEXT(TreeTooDeep, Message),
            TEXT(TreeFolderChanged, Message),
            TEXT(TreeDatabaseNotOwn, Message),
            TEXT(TreeDatabaseUnreadable, Message),
            TEXT(TreeDeclined, Message),
            TEXT(TreeNotReached, Message),
            TEXT(OutputChanged, Message),
            TEXT(ReportAppeared, Message),
            TEXT(ReportNotOurs, Message),
            TEXT(DatabaseUnreadable, Message),
            TEXT(DatabaseRecordsDamaged, Message),
            TEXT(DatabaseNotReplaced, Message),
            TEXT(OutputNotDeleted, Message),
            TEXT(DatabaseChangedKept, Message),
            TEXT(DatabaseOtherKept, Message),
            TEXT(ReportUnreadable, Message),
            TEXT(RestoreSyncFailed, Message),
            TEXT(ReasonNotStorable, Message),
            TEXT(ReasonBadRecordName, Message),
            TEXT(ReasonBadExtensionNumber, Message),
            TEXT(ReasonDatabaseStopped, Message),
            TEXT(ReasonNameTaken, Message),
            TEXT(ReasonFormerNameTaken, Message),
            TEXT(ReasonSameTarget, Message),
            TEXT(ReasonTooLong, Message),
            TEXT(ReasonGone, Message),
            TEXT(ReasonReservedName, Message),
            TEXT(ReasonNotText, Message),
            TEXT(ReasonRecordNamesAnOutput, Message),
            TEXT(ReportConverting, Message),
            TEXT(ReportWithCyrillicToLatin, Message),
            TEXT(WeekdayNames, Message),
            TEXT(MonthNames, Message),

            // texts/CliTexts.h: orvanta-cli.
            TEXT(cli::Usage, Terminal),
            TEXT(cli::UnknownOption, Message),
            TEXT(cli::OptionNotFor, Message),
            TEXT(cli::MissingCommand, Message),
            TEXT(cli::UnknownCommand, Message),
            TEXT(MissingPaths, Message),
            TEXT(cli::OneDatabase, Message),
            TEXT(cli::BadLanguage, Message),
            TEXT(NotFound, Message),
            TEXT(FolderAmongFiles, Message),
            TEXT(FilesInOneFolder, Message),
            TEXT(cli::NoFilesInFolder, Message),
            TEXT(cli::ForeignDatabase, Message),
            TEXT(cli::AnswerYes, Message),
            TEXT(cli::AnswerNo, Message),
            TEXT(cli::AskYesNo, Message),
            TEXT(cli::ResultWillRename, Message),
            TEXT(cli::ResultUnchanged, Message),
            TEXT(cli::ResultRenamed, Message),
            TEXT(cli::ResultFailed, Message),
            TEXT(cli::ResultNotTried, Message),
            TEXT(cli::SummaryPreview, Message),
            TEXT(cli::SummaryRun, Message),
            TEXT(cli::Deleted, Message),
            TEXT(cli::DeletedBoth, Message),
            TEXT(cli::ResultWillFail, Message),
            TEXT(cli::ResultAlreadyRestored, Message),
            TEXT(cli::SummaryRestorePreview, Message),
            TEXT(cli::SummaryAlreadyRestored, Message),
            TEXT(cli::OutputFailed, Message),
            TEXT(cli::TreeOneFolder, Message),
            TEXT(cli::ResultRefused, Message),
            TEXT(cli::SummaryTreePreview, Message),
            TEXT(cli::SummaryTreeRun, Message),
            TEXT(cli::ProgressFolder, Message),
            TEXT(cli::TreeNoDatabase, Message),
            TEXT(cli::OutputsKept, Message),
            TEXT(cli::SummaryNotRenamed, Message),
            TEXT(cli::OutputsKeptDamaged, Message),

            // texts/Words.h
            TEXT(words::Ok, Message),
            TEXT(words::Close, Message),
            TEXT(words::Yes, Message),
            TEXT(words::No, Message),
            TEXT(words::Cancel, Message),
            TEXT(words::Open, Message),
            TEXT(words::Help, MenuItem),

            // texts/MainWindowTexts.h
            TEXT(mainwin::ModeTitle, Message),
            TEXT(mainwin::GoText, StatusHint),
            TEXT(mainwin::Prompt, Message),
            TEXT(mainwin::WorkNoun, Message),
            TEXT(mainwin::CaptionPad, MenuItem),
            TEXT(mainwin::FileMenu, MenuItem),
            TEXT(mainwin::FileMenuHint, StatusHint),
            TEXT(mainwin::New, MenuItem),
            TEXT(mainwin::NewHint, StatusHint),
            TEXT(mainwin::OpenFile, MenuItem),
            TEXT(mainwin::OpenFileHint, StatusHint),
            TEXT(mainwin::OpenFolder, MenuItem),
            TEXT(mainwin::OpenFolderHint, StatusHint),
            TEXT(mainwin::Go, MenuItem),
            TEXT(mainwin::Exit, MenuItem),
            TEXT(mainwin::ExitHint, StatusHint),
            TEXT(mainwin::LanguageMenu, MenuItem),
            TEXT(mainwin::LanguageMenuHint, StatusHint),
            TEXT(mainwin::English, MenuItem),
            TEXT(mainwin::Russian, MenuItem),
            TEXT(mainwin::ModeMenu, MenuItem),
            TEXT(mainwin::ModeMenuHint, StatusHint),
            TEXT(mainwin::ModeConvert, MenuItem),
            TEXT(mainwin::ModeConvertHint, StatusHint),
            TEXT(mainwin::ModeRestore, MenuItem),
            TEXT(mainwin::ModeRestoreHint, StatusHint),
            TEXT(mainwin::ToolsMenu, MenuItem),
            TEXT(mainwin::ToolsMenuHint, StatusHint),
            TEXT(mainwin::Options, MenuItem),
            TEXT(mainwin::OptionsHint, StatusHint),
            TEXT(mainwin::HelpMenuHint, StatusHint),
            TEXT(mainwin::About, MenuItem),
            TEXT(mainwin::AboutHint, StatusHint),
            TEXT(mainwin::PopupOpenFile, MenuItem),
            TEXT(mainwin::PopupOpenFolder, MenuItem),
            TEXT(mainwin::ExitButtonHint, ControlHint),
            TEXT(mainwin::LoadButton, Message),
            TEXT(mainwin::LoadButtonHint, ControlHint),
            TEXT(mainwin::FilesTitle, Message),
            TEXT(mainwin::TotalHint, ControlHint),
            TEXT(mainwin::WorkHint, ControlHint),
            TEXT(mainwin::ClearListQuestion, Message),
            TEXT(mainwin::CloseQuestion, Message),
            TEXT(mainwin::PathsRefusedBusy, Message),
            TEXT(mainwin::MoreTreeMessages, Message),
            TEXT(opendlg::Title, Message),
            TEXT(opendlg::Filter, Message),
            TEXT(opendlg::FileTypeLabel, Message),
            TEXT(opendlg::FileNameLabel, Message),
            TEXT(opendlg::LookInLabel, Message),
            TEXT(opendlg::FolderType, Message),
            TEXT(opendlg::FolderTitle, Message),

            // texts/DialogTexts.h
            TEXT(dialogs::ExitQuestion, Message),
            TEXT(progress::RemainedForProcessing, Message),
            TEXT(folderdlg::Caption, Message),
            TEXT(folderdlg::OkHint, ControlHint),
            TEXT(folderdlg::CloseHint, ControlHint),
            TEXT(folderdlg::DriveNotReady, Message),
            TEXT(folderdlg::Subfolders, Message),
            TEXT(folderdlg::SubfoldersHint, ControlHint),
            TEXT(options::Caption, Message),
            TEXT(options::Beep, Message),
            TEXT(options::Line, Message),
            TEXT(options::Clear, Message),
            TEXT(options::ReportLead, Message),
            TEXT(options::Backup, Message),
            TEXT(options::Delete, Message),
            TEXT(options::ClickMeToSet, ControlHint),
            TEXT(options::YesNo, Message),
            TEXT(options::OkHint, ControlHint),
            TEXT(options::CloseHint, ControlHint),
            TEXT(startup::SplashLoading, Message),
            TEXT(startup::AlreadyRunning, Message),

            // texts/FrameTexts.h
            TEXT(SystemMenuRestore, MenuItem),
            TEXT(SystemMenuMove, MenuItem),
            TEXT(SystemMenuSize, MenuItem),
            TEXT(SystemMenuMinimize, MenuItem),
            TEXT(SystemMenuMaximize, MenuItem),
            TEXT(SystemMenuClose, MenuItem),
            TEXT(SystemMenuAbout, MenuItem),
            TEXT(CaptionMinimizeTip, Message),
            TEXT(CaptionMaximizeTip, Message),
            TEXT(CaptionRestoreTip, Message),
            TEXT(CaptionCloseTip, Message),
            TEXT(CaptionSystemMenuTip, Message),

            // texts/SettingsTexts.h
            TEXT(UnableToWrite, Message),
            TEXT(ExceptionCondition, Message),
            TEXT(ExceptionLogged, Message),
            TEXT(ExceptionContact, Message),

            // texts/ShellTexts.h (its failure table's rows are added below)
            TEXT(shell::LoadPageFailed, Message),

            // texts/AboutTexts.h
            TEXT(about::NoticeHint, StatusHint),
            TEXT(about::MailHint, StatusHint),
            TEXT(about::SysInfoHint, StatusHint),
            TEXT(about::CloseHint, ControlHint),
        };
        // Rows are taken in table order, so codes 0, 2, 3 through 32 follow the last written
        // entry. Each row's text is viewed in the static table, never copied.
        for (const shell::ShellErrorText& row : shell::ShellErrorTexts) {
            // std::to_string receives the uint8_t promoted to int, so the name shows digits rather
            // than a character, for example "shell::ShellErrorTexts[code 5]". Because row.text is
            // a TextPair, emplace_back uses the pair constructor and the entry holds two pointers.
            all.emplace_back("shell::ShellErrorTexts[code " + std::to_string(row.code) + "]",
                             row.text, TextUse::Message);
        }
        // The local vector is moved or elided into the static, so only one set of entries exists.
        return all;
    }();
    // The vector lives until the program ends, and so do the spans inside it, because every table
    // they view has static storage.
    return registry;
}

#undef TEXT

}  // namespace orvanta::texts
