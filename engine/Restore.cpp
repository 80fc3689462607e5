// The restore: the database load that lists the converted files and the run that gives them
// their former names back.

#include "engine/Restore.h"

#include <cerrno>

#include "engine/FileNames.h"
#include "engine/NameDatabase.h"
#include "engine/Outputs.h"
#include "engine/ReportParser.h"
#include "engine/Transliterate.h"
#include "engine/Waiting.h"
#include "platform/Cp1251.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

namespace {

// Far above any real database (a record per file of a folder), low enough to read at once.
constexpr std::uint64_t kMaxDatabaseBytes = 256ull << 20;
// A report lists every renamed file in a few lines; this is far above any real one.
constexpr std::uint64_t kMaxReportBytes = 512ull << 20;

std::uint64_t ContentHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Works out for each record, in order, whether its file carries the converted name, its
// former name already, or neither.
void PredictRestore(LoadedNames& loaded) {
    Plan& plan = loaded.plan;
    const Folder& folder = *loaded.folder;
    FileSystem& fs = folder.fs();
    const std::size_t maxName = fs.maxNameLength(folder.handle());
    NameSet changes;
    auto present = [&](const std::string& name) {
        const std::uint64_t hash = NameSet::Hash(name);
        switch (changes.findHash(hash)) {
            case NameSet::State::Added:
                return true;
            case NameSet::State::Freed:
                return false;
            default:
                break;
        }
        if (loaded.listed) {
            return loaded.present.findHash(hash) != NameSet::State::Absent;
        }
        FileStatus status;
        return fs.status(folder.handle(), name, status) == 0 && status.exists;
    };
    std::string current;
    std::string former;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        PlanEntry& e = plan.entry(i);
        if (e.verdict == Verdict::WillFail) {
            continue;
        }
        plan.sourceName(i, current);
        plan.targetName(i, former);
        if (former.size() > maxName) {
            e.verdict = Verdict::WillFail;
            e.reason = Reason::TooLong;
            continue;
        }
        const bool isCurrent = present(current);
        const bool isFormer = present(former);
        if (isCurrent && !isFormer) {
            e.verdict = Verdict::Rename;
            changes.set(current, NameSet::State::Freed);
            changes.set(former, NameSet::State::Added);
        } else if (!isCurrent && isFormer) {
            e.verdict = Verdict::AlreadyRestored;
        } else {
            e.verdict = Verdict::WillFail;
            e.reason = isCurrent ? Reason::NameTaken : Reason::Gone;
        }
    }
}

// Whether the report in the folder is the report of the conversion being restored: it names
// this folder, and every file it lists is one this restore gave its name back (a report
// lists the renames of one run; carried-over records may add more).
bool ReportBelongsTo(std::string_view rtf, const Folder& folder, const Plan& plan) {
    ParsedReport report;
    if (!ParseReport(rtf, report) || report.folder != folder.path()) {
        return false;
    }
    NameSet restored;
    std::string current;
    std::string former;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanEntry& e = plan.entry(i);
        if (e.result != Result::Renamed && e.result != Result::AlreadyRestored) {
            continue;
        }
        plan.sourceName(i, current);
        plan.targetName(i, former);
        restored.set(former + '/' + current, NameSet::State::Present);
    }
    for (const ReportEntry& file : report.files) {
        if (restored.find(file.oldName + '/' + file.newName) == NameSet::State::Absent) {
            return false;
        }
    }
    return true;
}

}  // namespace

DatabaseLoadStatus LoadDatabase(FileSystem& fs, const std::string& path, LoadedNames& out,
                                RunContext& context) {
    out.clear();
    // A path that ends in "/" names a folder, never a database.
    if (NameOfPath(path).empty()) {
        context.prompter.tell(
            FormatText(Tr(texts::DatabaseUnreadable), {path, SystemErrorText(EISDIR)}),
            MessageKind::Error);
        return DatabaseLoadStatus::BadHeader;
    }
    out.plan = Plan(PlanKind::Restore);
    std::unique_ptr<Folder> folder;
    if (const SysError error = Folder::Open(fs, FolderOfPath(path), folder); error != 0) {
        context.prompter.tell(
            FormatText(Tr(texts::FolderOpenFailed), {FolderOfPath(path), SystemErrorText(error)}),
            MessageKind::Error);
        return DatabaseLoadStatus::CannotOpenFolder;
    }
    return LoadDatabaseIn(std::move(folder), std::string(NameOfPath(path)), out, context);
}

DatabaseLoadStatus LoadDatabaseIn(std::unique_ptr<Folder> folder, const std::string& name,
                                  LoadedNames& out, RunContext& context,
                                  const std::string& expectedFolder) {
    Prompter& prompter = context.prompter;
    FileSystem& fs = folder->fs();
    out.clear();
    out.plan = Plan(PlanKind::Restore);
    if (TellIfInUse(*folder, name, prompter)) {
        return DatabaseLoadStatus::InUse;
    }

    std::string file;
    DatabaseHead head;
    const SysError readError = fs.readFile(folder->handle(), name, kMaxDatabaseBytes, file);
    // A file far larger than any database is not one; any other failure is told as it is.
    if (readError != 0 && readError != EFBIG) {
        prompter.tell(FormatText(Tr(texts::DatabaseUnreadable), {name, SystemErrorText(readError)}),
                      MessageKind::Error);
        return DatabaseLoadStatus::BadHeader;
    }
    const std::string& expected = expectedFolder.empty() ? folder->path() : expectedFolder;
    const std::string expectedCp1251 = Utf8ToCp1251Lossy(expected);
    bool folderRepaired = false;
    const DatabaseReadStatus status =
        readError != 0 ? DatabaseReadStatus::BadHeader
                       : ReadDatabaseHeadFor(file, expectedCp1251, head, folderRepaired);
    if (status == DatabaseReadStatus::BadHeader) {
        prompter.tell(NoLineBreaks(name) + '\r' + Tr(texts::IncorrectDatabaseHeader),
                      MessageKind::Error);
        return DatabaseLoadStatus::BadHeader;
    }
    if (status == DatabaseReadStatus::FolderCutShort) {
        prompter.tell(FormatText(Tr(texts::DatabaseCutShort), {name}), MessageKind::Error);
        return DatabaseLoadStatus::CutShort;
    }
    if (!SameStoredFolder(head.folder, expectedCp1251)) {
        prompter.tell(
            FormatText(Tr(texts::DatabaseForeignFolder), {name, Cp1251ToUtf8(head.folder)}),
            MessageKind::Error);
        return DatabaseLoadStatus::ForeignFolder;
    }
    // A damaged length byte of the extension table puts every record out of step; when one
    // other length makes the table and every record read cleanly, that is the table.
    bool repaired = false;
    if (!ReadHeadAsRestoreDoes(file, status, head, repaired)) {
        prompter.tell(FormatText(Tr(texts::DatabaseCutShort), {name}), MessageKind::Error);
        return DatabaseLoadStatus::CutShort;
    }

    Plan& plan = out.plan;
    for (const std::string& extension : head.extensions) {
        plan.storedExtensions().push_back("." + Cp1251ToUtf8(extension));
    }
    DatabaseFacts& facts = plan.database();
    facts.name = name;
    facts.plannedCount = head.header.plannedCount;
    facts.size = file.size();
    facts.contentHash = ContentHash(file);

    // Counted first, so that the entries are allocated once.
    std::size_t records = 0;
    RecordDamage counting;
    ForEachDatabaseRecord(file, head.recordsStart, counting,
                          [&](std::string_view, std::uint8_t) { ++records; });
    std::string former;
    std::string formerUtf8;
    std::string current;
    RecordDamage damage;
    // A record may not rename the program's outputs, nor give a file such a name: the run
    // would move the database it works from, or later take the file for its own.
    const std::vector<std::string> outputs = {context.databaseName(), context.reportName()};
    const auto isOutputName = [&](const std::string& file) {
        return file == outputs[0] || file == outputs[1] || file == name ||
               IsPrivateOutputName(file, outputs);
    };
    plan.reserve(records);
    ForEachDatabaseRecord(file, head.recordsStart, damage,
                          [&](std::string_view scrambled, std::uint8_t number) {
                              UnscrambleNameInto(scrambled, former);
                              formerUtf8 = Cp1251ToUtf8(former);
                              PlanEntry& e = plan.add(formerUtf8);
                              e.extension = number;
                              e.verdict = Verdict::Rename;
                              if (number >= plan.storedExtensions().size()) {
                                  e.verdict = Verdict::WillFail;
                                  e.reason = Reason::BadExtensionNumber;
                                  return;
                              }
                              // No record can name a file outside the folder.
                              TransliterateInto(formerUtf8, current);
                              current += plan.storedExtensions()[number];
                              formerUtf8 += plan.storedExtensions()[number];
                              if (!IsPlainFileName(current) || !IsPlainFileName(formerUtf8)) {
                                  e.verdict = Verdict::WillFail;
                                  e.reason = Reason::BadRecord;
                              } else if (isOutputName(current) || isOutputName(formerUtf8)) {
                                  e.verdict = Verdict::WillFail;
                                  e.reason = Reason::ReservedName;
                              }
                          });
    file.clear();
    file.shrink_to_fit();
    facts.damage.tableLengthRepaired = repaired;
    facts.damage.folderLengthRepaired = folderRepaired;
    facts.damage.lastRecordCutShort = damage.lastRecordCutShort;
    facts.damage.badRecords = damage.emptyRecords;

    context.events.passStarted(Pass::DatabaseLoad, plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        context.events.entryStarted(i);
    }
    out.folder = std::move(folder);
    const SysError listError = fs.listFolder(
        out.folder->handle(),
        [&](const FolderEntry& entry) {
            out.present.set(entry.name, NameSet::State::Present);
            if (entry.name.size() > 5 && entry.name[0] == '.' &&
                entry.name.substr(entry.name.size() - 5) == ".part") {
                out.partFiles.emplace_back(entry.name);
            }
        },
        false);
    out.listed = listError == 0;
    out.partFilesKnown = out.listed;
    if (!out.listed) {
        out.present.clear();
        out.partFiles.clear();
    }
    PredictRestore(out);
    out.present.clear();
    out.listed = false;
    context.events.passFinished(Pass::DatabaseLoad);

    if (facts.damage.any()) {
        // A repaired table length alone lost no record: that is told as it is.
        const bool onlyRepaired = !facts.damage.lastRecordCutShort &&
                                  facts.damage.badRecords == 0 && !facts.damage.tableCutShort;
        prompter.tell(
            FormatText(Tr(onlyRepaired ? texts::DatabaseRepaired : texts::DatabaseDamaged), {name}),
            MessageKind::Error);
    }
    return DatabaseLoadStatus::Loaded;
}

namespace {

// Deletes what is provably this conversion's after a complete restore: the database that
// was restored from (the same bytes) and a report that names this folder and the names
// restored; anything else is kept, and what is kept is told.
void DeleteOutputs(const Folder& folder, const Plan& plan, const std::string& databaseName,
                   const std::string& reportName, RunSummary& summary,
                   std::vector<std::string>& told) {
    FileSystem& fs = folder.fs();
    std::string bytes;
    const SysError databaseReadError =
        fs.readFile(folder.handle(), databaseName, kMaxDatabaseBytes, bytes);
    if (databaseReadError == 0 && bytes.size() == plan.database().size &&
        ContentHash(bytes) == plan.database().contentHash) {
        const SysError error = fs.removeFile(folder.handle(), databaseName);
        summary.databaseDeleted = error == 0;
        if (error != 0) {
            told.push_back(
                FormatText(Tr(texts::OutputNotDeleted), {databaseName, SystemErrorText(error)}));
        }
    } else if (databaseReadError == 0 || databaseReadError == EFBIG) {
        // Restored from a copy under another name, the folder's database is another one.
        const bool restoredFromIt = plan.database().name == databaseName;
        told.push_back(
            FormatText(Tr(restoredFromIt ? texts::DatabaseChangedKept : texts::DatabaseOtherKept),
                       {databaseName}));
    } else if (databaseReadError != ENOENT) {
        told.push_back(FormatText(Tr(texts::OutputNotDeleted),
                                  {databaseName, SystemErrorText(databaseReadError)}));
    }
    bytes.clear();
    FileStatus reportStatus;
    if (fs.status(folder.handle(), reportName, reportStatus) == 0 && reportStatus.exists) {
        const SysError readError = fs.readFile(folder.handle(), reportName, kMaxReportBytes, bytes);
        if (readError == 0 && ReportBelongsTo(bytes, folder, plan)) {
            const SysError error = fs.removeFile(folder.handle(), reportName);
            summary.reportDeleted = error == 0;
            if (error != 0) {
                summary.reportKept = true;
                told.push_back(
                    FormatText(Tr(texts::OutputNotDeleted), {reportName, SystemErrorText(error)}));
            }
        } else if (readError != 0 && readError != EFBIG) {
            summary.reportKept = true;
            told.push_back(
                FormatText(Tr(texts::ReportUnreadable), {reportName, SystemErrorText(readError)}));
        } else {
            summary.reportKept = true;
            told.push_back(FormatText(Tr(texts::ReportNotOurs), {reportName}));
        }
    }
}

}  // namespace

RunSummary RunRestore(LoadedNames& loaded, const Options& options, RunContext& context) {
    RunSummary summary;
    Plan& plan = loaded.plan;
    const Folder& folder = *loaded.folder;
    FileSystem& fs = folder.fs();
    Prompter& prompter = context.prompter;
    const std::string reportName = context.reportName();
    const std::string databaseName = context.databaseName();
    const std::vector<std::string> outputs = {databaseName, reportName};

    const FolderLock lock(*loaded.folder);
    if (!StartRun(lock.error(), folder, loaded.partFilesKnown, loaded.partFiles, outputs,
                  prompter)) {
        return summary;
    }

    summary.status = RunStatus::Completed;
    summary.damaged = plan.database().damage.any();
    context.events.passStarted(Pass::Restore, plan.size());
    std::string current;
    std::string former;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        context.events.entryStarted(i);
        PlanEntry& e = plan.entry(i);
        e.failure = Reason::None;
        e.error = 0;
        if (e.verdict == Verdict::WillFail &&
            (e.reason == Reason::BadRecord || e.reason == Reason::BadExtensionNumber ||
             e.reason == Reason::ReservedName || e.reason == Reason::TooLong)) {
            e.result = Result::Failed;
            e.failure = e.reason;
            ++summary.failed;
            continue;
        }
        plan.sourceName(i, current);
        plan.targetName(i, former);
        const SysError error = fs.renameNoReplace(folder.handle(), current, former);
        if (error == 0) {
            e.result = Result::Renamed;
            ++summary.renamed;
            continue;
        }
        // A file that carries its former name already came back in an earlier restore that
        // did not finish (or its conversion's rename never reached the disk).
        FileStatus formerStatus;
        if (error == ENOENT && fs.status(folder.handle(), former, formerStatus) == 0 &&
            formerStatus.exists) {
            e.result = Result::AlreadyRestored;
            ++summary.alreadyRestored;
            continue;
        }
        e.result = Result::Failed;
        e.failure = Reason::SystemError;
        e.error = static_cast<std::int16_t>(error);
        ++summary.failed;
    }
    // The database is the only record of the former names of any file that did not come
    // back, so it goes only after a complete restore whose renames have reached the disk.
    // This happens while the run's progress still shows; what there is to tell comes after.
    std::vector<std::string> told;
    const bool complete = summary.failed == 0 && !summary.damaged;
    if (options.deleteAfterRestore && complete) {
        if (const SysError error =
                WhileWaiting(context.events, [&] { return fs.syncFolder(folder.handle()); });
            error != 0) {
            summary.databaseSyncFailed = true;
            told.push_back(FormatText(Tr(texts::RestoreSyncFailed), {SystemErrorText(error)}));
        } else {
            DeleteOutputs(folder, plan, databaseName, reportName, summary, told);
        }
    }
    context.events.passFinished(Pass::Restore);
    for (const std::string& text : told) {
        prompter.tell(text,
                      summary.databaseSyncFailed ? MessageKind::Error : MessageKind::Information);
    }
    return summary;
}

}  // namespace orvanta
