// The restore: the database load that lists the converted files and the run that gives them
// their former names back.

#include "engine/Engine.h"
#include "engine/NameDatabase.h"
#include "engine/ScopeExit.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

namespace {

// Far above any real database (a record per file of a folder), low enough to read at once.
constexpr std::uint64_t kMaxDatabaseBytes = 256ull << 20;

// Returns the text after the last '/', or the whole path when there is none; "a/b/" gives an empty
// name.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LoadStatus Engine::LoadDatabase() {
    WorkState& s = m_state;
    s.sourceNames.clear();
    s.restoreNames.clear();
    // Slot 0 holds the empty extension, so a record's extension number 0 means no extension and
    // the database's own table begins at 1.
    s.storedExtensions.assign(1, std::string());
    s.plannedCount = 0;

    // This returns before the list is shown and before the ScopeExit exists, so the command state
    // stays as it was.
    if (CheckFileInUse(s.databasePath)) {
        return LoadStatus::InUse;
    }
    // The path label shows the database's folder at once, not after the next resize.
    m_view.refreshPathLabel();
    m_view.showList();

    // Runs on every return below, error returns included, so the pending flag and the commands
    // follow whether any entry was loaded.
    ScopeExit always([&] {
        s.listPending = !s.restoreNames.empty();
        m_view.setCommandsEnabled(s.listPending);
        m_view.relayoutList();
    });

    std::string file;
    DatabaseContents contents;
    const SysError readError = m_fs.readFile(s.databasePath, kMaxDatabaseBytes, file);
    // A read failure is treated as a bad header; the file's bytes are released once parsed, since
    // contents holds what is needed.
    const DatabaseReadStatus status =
        readError != 0 ? DatabaseReadStatus::BadHeader : ReadDatabase(file, contents);
    file.clear();
    file.shrink_to_fit();
    if (status == DatabaseReadStatus::BadHeader) {
        ShowError(BaseName(s.databasePath) + '\r' + Tr(texts::IncorrectDatabaseHeader));
        return LoadStatus::BadHeader;
    }
    // This and ForeignFolder return without a message here, unlike BadHeader and TableCutShort.
    if (status == DatabaseReadStatus::FolderCutShort) {
        return LoadStatus::CutShort;
    }
    // The folder is compared first, so a cut-short table of another folder's database gives
    // ForeignFolder; the working folder is converted to Windows-1251 because that is how it is
    // stored.
    if (!SameStoredFolder(contents.folder, Utf8ToCp1251Lossy(s.workingFolder))) {
        return LoadStatus::ForeignFolder;
    }
    if (status == DatabaseReadStatus::TableCutShort) {
        ShowError(FormatText(Tr(texts::DatabaseCutShort), {BaseName(s.databasePath)}));
        return LoadStatus::CutShort;
    }

    for (const std::string& extension : contents.extensions) {
        s.storedExtensions.push_back("." + Cp1251ToUtf8(extension));
    }
    s.plannedCount = contents.header.plannedCount;

    m_view.setTotalText("1");
    m_view.repaintNow();

    // The planned count wraps at 65,536; the records themselves say how many there are.
    const auto total = static_cast<std::int32_t>(
        std::max<std::size_t>(contents.header.plannedCount, contents.records.size()));
    m_progress.progressOpen(Tr(texts::Loading), total);
    ScopeExit closeProgress([&] { m_progress.progressClose(); });

    s.restoreNames.reserve(contents.records.size());
    for (const NameRecord& record : contents.records) {
        m_progress.progressStep();
        RestoreEntry entry;
        const std::string formerBase = Cp1251ToUtf8(record.formerBase);
        std::string extension;
        // An out-of-range number keeps the entry with an empty extension and a refusal, so it
        // still shows and fails in the run.
        if (record.extensionNumber < s.storedExtensions.size()) {
            extension = s.storedExtensions[record.extensionNumber];
        } else {
            entry.refusal = Tr(texts::ReasonBadExtensionNumber);
        }
        entry.currentName = Transliterate(formerBase) + extension;
        entry.formerName = formerBase + extension;
        // No record can name a file outside the folder.
        if (entry.refusal.empty() &&
            (!IsPlainFileName(entry.currentName) || !IsPlainFileName(entry.formerName))) {
            entry.refusal = Tr(texts::ReasonBadRecordName);
        }
        // Every entry counts up, refused ones too; RunRestore counts down only the ones it
        // renames.
        PendingCountUp();
        const std::int32_t image = entry.refusal.empty()
                                       ? m_view.systemIconIndex(s.workingFolder, entry.currentName)
                                       : m_view.resultIcon(false);
        // Each entry adds two rows, the current name with its icon and the former name with none;
        // only the first row's index is kept for later notes.
        entry.row =
            m_view.addRow(entry.currentName, image, static_cast<std::int32_t>(RowKind::SourceRow));
        if (!entry.refusal.empty()) {
            m_view.setRowNote(entry.row, entry.refusal);
        }
        m_view.addRow(entry.formerName, -1, static_cast<std::int32_t>(RowKind::NewNameRow));
        s.restoreNames.push_back(std::move(entry));
    }
    return LoadStatus::Loaded;
}

RunOutcome Engine::RunRestore() {
    WorkState& s = m_state;
    // Copied, so the ScopeExit below uses the options as they were when the run began.
    const Options options = s.options;
    RunOutcome outcome;
    outcome.status = RunStatus::Completed;

    m_progress.progressOpen(Tr(texts::Rename), static_cast<std::int32_t>(s.restoreNames.size()));

    int folder = -1;
    const SysError openError = m_fs.openFolder(s.workingFolder, folder);
    // When the folder cannot be opened, nothing counts as restored and no output is deleted.
    bool allRestored = openError == 0;
    {
        // This runs when the block ends, also if the loop throws; it removes the report first,
        // then the database only when the bytes at the loaded path equal those in the working
        // folder.
        ScopeExit always([&] {
            // The database is the only record of the former names of any file that did not
            // come back, so it is deleted only after a complete restore, and only when the
            // database in the folder is the one that was restored from.
            if (options.deleteAfterRestore && allRestored && folder >= 0) {
                m_fs.removeFile(folder, s.reportName());
                std::string loaded;
                std::string inFolder;
                const bool same =
                    m_fs.readFile(s.databasePath, kMaxDatabaseBytes, loaded) == 0 &&
                    m_fs.readFile(s.databaseFilePath(), kMaxDatabaseBytes, inFolder) == 0 &&
                    loaded == inFolder;
                if (same) {
                    const SysError error = m_fs.removeFile(folder, s.databaseName());
                    // A database already gone also counts as deleted.
                    outcome.outputsDeleted = error == 0 || error == ENOENT;
                }
            }
            // Closed only after the deletions, which need the folder handle.
            if (folder >= 0) {
                m_fs.closeFolder(folder);
            }
            // The list is cleared whatever the outcome, so the same entries cannot be run twice.
            s.restoreNames.clear();
            s.sourceNames.clear();
            s.listPending = false;
            m_view.setCommandsEnabled(false);
            if (options.clear) {
                m_view.clearList();
            }
            m_progress.progressClose();
        });

        for (const RestoreEntry& entry : s.restoreNames) {
            m_progress.progressStep();
            // When the open failed, each entry gets that error as its note and counts as failed,
            // with no rename tried.
            SysError error = openError;
            if (error == 0 && entry.refusal.empty()) {
                error = m_fs.renameNoReplace(folder, entry.currentName, entry.formerName);
            }
            if (error == 0 && entry.refusal.empty()) {
                m_view.setRowImage(entry.row, m_view.resultIcon(true));
                PendingCountDown();
                ++outcome.renamed;
            } else {
                m_view.setRowImage(entry.row, m_view.resultIcon(false));
                m_view.setRowNote(entry.row,
                                  entry.refusal.empty() ? SystemErrorText(error) : entry.refusal);
                allRestored = false;
                ++outcome.failed;
            }
        }
    }
    // Shown after the ScopeExit has already closed the progress.
    if (openError != 0) {
        ShowError(
            FormatText(Tr(texts::FolderOpenFailed), {s.workingFolder, SystemErrorText(openError)}));
    }
    return outcome;
}

}  // namespace orvanta
