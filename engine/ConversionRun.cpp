// The conversion: the preview that lists the new names and the run that renames the files.

#include <memory>

#include "engine/Engine.h"
#include "engine/NameDatabase.h"
#include "engine/ScopeExit.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"
#include "platform/NumberFormat.h"
#include "platform/Utf8.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

// What the name database of a run holds before its records.
struct Engine::DatabasePlan {
    std::string folder;          // Windows-1251
    std::string table;           // the extensions joined with CR
    std::vector<bool> storable;  // per extension number: the table holds it exactly
};

// Each loaded name that is valid text and whose base name changes becomes a RenameEntry with two
// rows: its source row, whose index the run later marks, and its new-name row. Any other name gets
// a single unchanged row and no entry. The pending count rises once for each entry.
void Engine::BuildPreview() {
    WorkState& s = m_state;
    m_view.refreshPathLabel();
    m_view.showList();
    m_view.setTotalText(FormatCount(static_cast<std::int64_t>(s.sourceNames.size())));
    m_view.repaintNow();

    // After reset the empty string already has key 0, so every name without an extension shares
    // that key and ends up as number 0.
    s.extensionList.reset();
    s.renameList.clear();
    s.renameList.reserve(s.sourceNames.size());

    m_progress.progressOpen(Tr(texts::Loading), static_cast<std::int32_t>(s.sourceNames.size()));
    // This runs on every way out of the loop. The commands are enabled whenever any name was
    // loaded, even if none of them changes.
    ScopeExit always([&] {
        s.listPending = !s.sourceNames.empty();
        m_view.setCommandsEnabled(s.listPending);
        m_view.relayoutList();
        m_progress.progressClose();
    });

    std::string newBase;
    std::string newName;
    for (const SourceName& source : s.sourceNames) {
        m_progress.progressStep();
        const std::string& name = source.name;
        const std::int32_t icon = m_view.systemIconIndex(s.workingFolder, name);
        std::string_view base;
        std::string_view extension;
        bool hasExtension = false;
        SplitFileName(name, base, extension, hasExtension);
        // A name that is not valid text is shown as it is and never renamed.
        const bool valid = utf8::IsValid(name);
        if (valid) {
            TransliterateInto(base, newBase);
        }
        if (!valid || newBase == base) {
            m_view.addRow(name, icon, static_cast<std::int32_t>(RowKind::UnchangedRow));
            continue;
        }
        PendingCountUp();
        // The key is provisional: it is the extension's order of first arrival, not its final
        // number.
        const std::uint32_t key = s.extensionList.add(extension);
        RenameEntry entry;
        // Without an extension, dotExtension stays empty, so oldBase alone rebuilds the name. For
        // example, "a." splits into base "a." with no extension.
        if (hasExtension) {
            entry.dotExtension.reserve(extension.size() + 1);
            entry.dotExtension += '.';
            entry.dotExtension += extension;
        }
        entry.oldBase.assign(base);
        entry.newBase = newBase;
        entry.tag.row = m_view.addRow(name, icon, static_cast<std::int32_t>(RowKind::SourceRow));
        entry.tag.extension = key;
        newName.assign(newBase).append(entry.dotExtension);
        m_view.addRow(newName, -1, static_cast<std::int32_t>(RowKind::NewNameRow));
        s.renameList.push_back(std::move(entry));
    }

    // Extensions added later may have moved earlier ones: number them now.
    s.extensionList.finish();
    for (RenameEntry& entry : s.renameList) {
        entry.tag.extension = s.extensionList.numberOf(entry.tag.extension);
    }
}

// Fills the plan with the encoded folder and the extension table, or shows why they cannot be
// stored and returns false. A false result makes RunConversion refuse before it touches the disk.
bool Engine::PlanDatabase(DatabasePlan& plan) {
    const WorkState& s = m_state;
    // The folder is only compared on loading, so characters the code page lacks may be
    // replaced; the same replacement happens there.
    plan.folder = Utf8ToCp1251Lossy(s.workingFolder);
    if (plan.folder.size() > kDatabaseFieldLimit) {
        ShowError(FormatText(Tr(texts::FolderTooLong), {std::to_string(plan.folder.size())}));
        return false;
    }
    // Position 0 is the empty extension, which the table does not hold. Table line k-1 therefore
    // stands for extension number k, and number 0 means no extension.
    const std::size_t extensions = s.extensionList.size() - 1;
    if (extensions > kDatabaseFieldLimit) {
        ShowError(FormatText(Tr(texts::TooManyExtensions), {std::to_string(extensions)}));
        return false;
    }
    // Entry 0, the empty extension, stays storable because the loop below never visits it.
    plan.storable.assign(s.extensionList.size(), true);
    std::string encoded;
    for (std::size_t i = 1; i < s.extensionList.size(); ++i) {
        const std::string& extension = s.extensionList.at(i);
        // A CR or LF inside an extension would split it into two lines when the table is read
        // back, which would shift every later number.
        if (!Utf8ToCp1251(extension, encoded) ||
            encoded.find_first_of("\r\n") != std::string::npos) {
            // Kept in the table so the numbers stay right; no file with it is renamed.
            plan.storable[i] = false;
            encoded = Utf8ToCp1251Lossy(extension);
            for (char& c : encoded) {
                if (c == '\r' || c == '\n') {
                    c = '?';
                }
            }
        }
        // CR goes only between entries. For example, "doc" and "txt" give "doc\rtxt", which is 7
        // bytes.
        if (i > 1) {
            plan.table += '\r';
        }
        plan.table += encoded;
    }
    if (plan.table.size() > kDatabaseFieldLimit) {
        ShowError(
            FormatText(Tr(texts::ExtensionTableTooLong), {std::to_string(plan.table.size())}));
        return false;
    }
    return true;
}

// Every refusal happens before the progress opens and returns status Refused. The order is: plan
// the database, open the folder, vet the report, then create the database and commit its head.
// Only after that does the rename loop run, and its cleanup then writes the report and syncs the
// database.
RunOutcome Engine::RunConversion() {
    WorkState& s = m_state;
    // A copy, so the options stay fixed for the whole run.
    const Options options = s.options;
    RunOutcome outcome;

    DatabasePlan plan;
    if (options.backup && !PlanDatabase(plan)) {
        return outcome;
    }

    int folder = -1;
    if (const SysError error = m_fs.openFolder(s.workingFolder, folder); error != 0) {
        ShowError(
            FormatText(Tr(texts::FolderOpenFailed), {s.workingFolder, SystemErrorText(error)}));
        return outcome;
    }
    // This is declared before the inner block's cleanup, so the folder closes only after the
    // report has been written and the database synced through this handle.
    ScopeExit closeFolder([&] { m_fs.closeFolder(folder); });

    std::unique_ptr<ReportDocument> report;
    if (options.report) {
        if (CheckFileInUse(s.reportPath())) {
            return outcome;
        }
        FileStatus status;
        m_fs.status(folder, s.reportName(), status);
        if (status.exists && !AskReplace(Tr(texts::ReportFileArg), ".RTF")) {
            return outcome;
        }
        // The report is built in memory and written only by the cleanup after the loop.
        report =
            std::make_unique<ReportDocument>(m_environment.pixelsPerInch, m_environment.measure);
        report->start(m_environment.today(), s.workingFolder);
    }

    std::unique_ptr<OutputFile> database;
    if (options.backup) {
        if (CheckFileInUse(s.databaseFilePath())) {
            return outcome;
        }
        FileStatus status;
        m_fs.status(folder, s.databaseName(), status);
        if (status.exists && !AskReplace(Tr(texts::DatabaseFileArg), ".VESK")) {
            return outcome;
        }
        DatabaseHeader header;
        // Only the low 16 bits are kept. For example, 70000 entries are recorded as 4464.
        header.plannedCount = static_cast<std::uint16_t>(s.renameList.size() & 0xFFFF);
        header.extensionTableLength = static_cast<std::uint8_t>(plan.table.size());
        header.folderLength = static_cast<std::uint8_t>(plan.folder.size());
        SysError error = m_fs.createOutput(folder, s.databaseName(), true, database);
        if (error == 0) {
            // The head is laid out as header, scrambled folder, then table, which is the order in
            // which a reader finds them.
            error = database->append(EncodeDatabaseHeader(header) + ScrambleName(plan.folder) +
                                     plan.table);
        }
        // Only a complete head replaces an earlier database.
        if (error == 0) {
            error = database->commit();
        }
        if (error != 0) {
            database.reset();
            ShowError(FormatText(Tr(texts::DatabaseCreateFailed),
                                 {s.databaseName(), SystemErrorText(error)}));
            return outcome;
        }
    }

    m_progress.progressOpen(Tr(texts::Rename), static_cast<std::int32_t>(s.renameList.size()));
    s.errorCount = 0;
    s.firstErrorRow = -1;

    // Marks the row as failed with its reason and remembers the first failed row for scrolling. It
    // counts the failure both in the session total and in the outcome.
    auto failRow = [&](std::int32_t row, std::string_view note) {
        m_view.setRowImage(row, m_view.resultIcon(false));
        m_view.setRowNote(row, note);
        if (s.firstErrorRow == -1) {
            s.firstErrorRow = row;
        }
        ++s.errorCount;
        ++outcome.failed;
    };

    // These errors are kept so that their messages are shown only after the cleanup has run and
    // the progress has closed.
    SysError writeError = 0;
    SysError syncError = 0;
    SysError reportError = 0;
    bool completed = false;
    {
        // This runs after the loop, including after a break. The report lists what was renamed so
        // far. Clearing sourceNames and listPending keeps the same list from being run a second
        // time.
        ScopeExit always([&] {
            if (report) {
                std::unique_ptr<OutputFile> file;
                reportError = m_fs.createOutput(folder, s.reportName(), false, file);
                if (reportError == 0) {
                    reportError = file->append(report->toRtf());
                }
                if (reportError == 0) {
                    reportError = file->commit();
                }
            }
            if (database) {
                // The records reach the disk; the renames need not: a record of a rename
                // that a power cut undid names a file that is not there, which a restore
                // passes over.
                syncError = database->sync();
                database.reset();
            }
            s.sourceNames.clear();
            s.listPending = false;
            m_view.setCommandsEnabled(false);
            if (options.clear) {
                m_view.clearList();
            }
            m_progress.progressClose();
        });

        std::string encodedBase;
        std::string record;
        std::string oldName;
        std::string newName;
        // The report numbers a file by its position in renameList. A failed entry therefore leaves
        // a gap in the numbering.
        for (std::size_t i = 0; i < s.renameList.size(); ++i) {
            m_progress.progressStep();
            const RenameEntry& entry = s.renameList[i];
            const std::int32_t row = entry.tag.row;
            oldName.assign(entry.oldBase).append(entry.dotExtension);
            newName.assign(entry.newBase).append(entry.dotExtension);

            // The record goes in before the rename, so that a renamed file always has one.
            std::uint64_t recordStart = 0;
            if (database) {
                // In these cases the base name, or the extension, cannot be recorded. The file is
                // left under its name with no record, and the loop goes on with the next one.
                if (!Utf8ToCp1251(entry.oldBase, encodedBase) ||
                    encodedBase.size() > kDatabaseFieldLimit ||
                    !plan.storable[entry.tag.extension]) {
                    failRow(row, Tr(texts::ReasonNotStorable));
                    continue;
                }
                // The record's start is kept so that a failed rename can cut exactly its record
                // back off the file.
                recordStart = database->size();
                EncodeNameRecordInto(encodedBase, static_cast<std::uint8_t>(entry.tag.extension),
                                     record);
                writeError = database->append(record);
                if (writeError != 0) {
                    failRow(row, Tr(texts::ReasonDatabaseStopped));
                    // A failed record write stops the whole run: neither this file nor any later
                    // one is renamed, and the status becomes Stopped.
                    break;
                }
            }

            // The rename fails if newName already exists, so a file is never replaced; the system
            // error text becomes the row's note.
            const SysError error = m_fs.renameNoReplace(folder, oldName, newName);
            if (error == 0) {
                m_view.setRowImage(row, m_view.resultIcon(true));
                PendingCountDown();
                ++outcome.renamed;
                if (report) {
                    report->appendFile(static_cast<int>(i + 1), oldName, newName);
                }
            } else {
                if (database) {
                    // Should this fail too, the record stays: restoring it finds no such
                    // file (or its former name taken) and changes nothing.
                    database->truncate(recordStart);
                }
                failRow(row, SystemErrorText(error));
            }
        }
        // The only way out of the loop early is the break on a failed write, so completed is false
        // only in that case.
        completed = writeError == 0;
    }

    outcome.status = completed ? RunStatus::Completed : RunStatus::Stopped;
    // At most one database message is shown, and a failed write takes precedence over a failed
    // sync.
    if (writeError != 0) {
        ShowError(FormatText(Tr(texts::DatabaseWriteFailed), {SystemErrorText(writeError)}));
    } else if (syncError != 0) {
        ShowError(FormatText(Tr(texts::DatabaseSyncFailed), {SystemErrorText(syncError)}));
    }
    if (reportError != 0) {
        outcome.reportFailed = true;
        ShowError(FormatText(Tr(texts::ReportSaveFailed),
                             {s.reportName(), SystemErrorText(reportError)}));
    }
    // A stopped run shows only its database error. When the list has been cleared, the failed row
    // is gone, so no row is scrolled into view.
    if (completed && s.errorCount > 0) {
        if (!options.clear) {
            m_view.makeRowVisible(s.firstErrorRow);
        }
        m_prompter.messageDialogAt(
            std::string(Tr(texts::RenameFailed)) + "   (" + std::to_string(s.errorCount) + ")",
            MessageKind::Information);
    }
    return outcome;
}

}  // namespace orvanta
