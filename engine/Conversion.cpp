// The conversion: the preview that works out the new names and the run that renames the
// files, writing the name database and the report.

#include "engine/Conversion.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "engine/FileNames.h"
#include "engine/NameDatabase.h"
#include "engine/Outputs.h"
#include "engine/Transliterate.h"
#include "engine/Waiting.h"
#include "platform/Cp1251.h"
#include "platform/Utf8.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

namespace {

// Far above any real database (a record per file of a folder), low enough to read at once.
constexpr std::uint64_t kMaxDatabaseBytes = 256ull << 20;

bool HasControlCharacter(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Whether the database's extension table can hold an extension exactly. A control character
// is kept out as well: a reader takes one for a sign of damage.
bool ExtensionStorable(std::string_view extension, std::string& scratch) {
    return Utf8ToCp1251(extension, scratch) && !HasControlCharacter(scratch);
}

// Whether the database can hold a base name exactly; encoded receives its bytes. A name
// with a control character is kept out, so that every database written reads cleanly.
bool BaseStorable(std::string_view base, std::string& encoded) {
    return Utf8ToCp1251(base, encoded) && encoded.size() <= kDatabaseFieldLimit &&
           !HasControlCharacter(encoded);
}

// A record of an earlier database that still names a converted file.
struct CarriedRecord {
    std::string formerBase;  // Windows-1251
    std::uint32_t key = 0;   // the extension's key in the new database's list
};

// The parts of the new database before its records, and how plan extensions are numbered
// in it.
struct DatabaseLayout {
    std::string folder;  // Windows-1251
    std::string table;   // the extensions joined with CR
    ExtensionList extensions;
    std::vector<std::uint32_t> numberOfPlanExtension;  // plan number -> database number
    std::vector<bool> storable;                        // per database number
    std::vector<CarriedRecord> carried;
};

// Reads the database that is about to be replaced and, when out is given, keeps the records
// whose files still carry their converted names, so that one restore still gives every name
// back. A file that is no name database at all carries nothing. False, after telling the
// user, when the database cannot be carried over whole: it cannot be read, it was written
// for another folder, or some of its records cannot be read even with its table's length
// repaired. Replacing it then would lose names, so it stays and nothing is renamed.
bool ReadStillConverted(const Folder& folder, const std::string& name, const std::string& recorded,
                        std::vector<std::pair<std::string, std::string>>* out, Prompter& prompter) {
    if (out != nullptr) {
        out->clear();  // base, extension (Windows-1251)
    }
    auto refuse = [&](const std::string& why) {
        prompter.tell(why + '\r' + Tr(texts::DatabaseNotReplaced), MessageKind::Error);
        return false;
    };
    // A link of that name is no database of this folder: it is replaced, never followed.
    FileStatus status;
    if (folder.fs().status(folder.handle(), name, status) == 0 && status.isSymlink) {
        return true;
    }
    std::string file;
    const SysError readError = folder.fs().readFile(folder.handle(), name, kMaxDatabaseBytes, file);
    if (readError == ENOENT || readError == EFBIG) {
        return true;  // gone meanwhile, or far larger than any database
    }
    if (readError != 0) {
        return refuse(
            FormatText(Tr(texts::DatabaseUnreadable), {name, SystemErrorText(readError)}));
    }
    DatabaseHead head;
    const std::string recordedCp1251 = Utf8ToCp1251Lossy(recorded);
    bool folderRepaired = false;
    const DatabaseReadStatus headStatus =
        ReadDatabaseHeadFor(file, recordedCp1251, head, folderRepaired);
    if (headStatus == DatabaseReadStatus::BadHeader) {
        return true;
    }
    if (headStatus == DatabaseReadStatus::FolderCutShort) {
        return refuse(FormatText(Tr(texts::DatabaseCutShort), {name}));
    }
    if (!SameStoredFolder(head.folder, recordedCp1251)) {
        return refuse(
            FormatText(Tr(texts::DatabaseForeignFolder), {name, Cp1251ToUtf8(head.folder)}));
    }
    // As a restore reads it, with a damaged length of the extension table repaired. A record
    // a restore could not use (cut short, empty, of an extension the table lacks, naming no
    // plain file) stops the run: dropping it would drop what is left of a name.
    bool repaired = false;
    if (!ReadHeadAsRestoreDoes(file, headStatus, head, repaired)) {
        return refuse(FormatText(Tr(texts::DatabaseCutShort), {name}));
    }
    bool unusable = false;
    std::string base;
    std::string current;
    // Each file's record once, however often the database repeats it: the first, which a
    // restore would take.
    NameSet kept;
    RecordDamage damage;
    ForEachDatabaseRecord(
        file, head.recordsStart, damage, [&](std::string_view scrambled, std::uint8_t number) {
            if (unusable || number > head.extensions.size()) {
                unusable = true;
                return;
            }
            UnscrambleNameInto(scrambled, base);
            const std::string extension = number == 0 ? std::string() : head.extensions[number - 1];
            const std::string former = Cp1251ToUtf8(base);
            TransliterateInto(former, current);
            const std::string dotExtension =
                number == 0 ? std::string() : "." + Cp1251ToUtf8(extension);
            current += dotExtension;
            if (!IsPlainFileName(current) || !IsPlainFileName(former + dotExtension)) {
                unusable = true;
                return;
            }
            if (out == nullptr || kept.find(current) != NameSet::State::Absent) {
                return;
            }
            FileStatus fileStatus;
            if (folder.fs().status(folder.handle(), current, fileStatus) == 0 &&
                fileStatus.exists) {
                kept.set(current, NameSet::State::Present);
                out->emplace_back(base, extension);
            }
        });
    if (unusable || damage.lastRecordCutShort || damage.emptyRecords > 0) {
        if (out != nullptr) {
            out->clear();
        }
        return refuse(FormatText(Tr(texts::DatabaseRecordsDamaged), {name}));
    }
    return true;
}

// Works out the database's head; false (after telling the user) when it cannot hold it.
bool LayOutDatabase(const std::string& recorded, const Plan& plan,
                    const std::vector<std::pair<std::string, std::string>>& carried,
                    DatabaseLayout& layout, Prompter& prompter) {
    // The folder is only compared on loading, so characters the code page lacks may be
    // replaced; the same replacement happens there.
    layout.folder = Utf8ToCp1251Lossy(recorded);
    if (layout.folder.size() > kDatabaseFieldLimit) {
        prompter.tell(FormatText(Tr(texts::FolderTooLong), {std::to_string(layout.folder.size())}),
                      MessageKind::Error);
        return false;
    }
    const ExtensionList& planExtensions = plan.extensions();
    layout.extensions.reset();
    std::vector<std::uint32_t> planKeys(planExtensions.size(), 0);
    for (std::size_t i = 1; i < planExtensions.size(); ++i) {
        planKeys[i] = layout.extensions.add(planExtensions.at(i));
    }
    layout.carried.reserve(carried.size());
    for (const auto& [base, extension] : carried) {
        layout.carried.push_back({base, layout.extensions.add(Cp1251ToUtf8(extension))});
    }
    layout.extensions.finish();
    layout.numberOfPlanExtension.assign(planExtensions.size(), 0);
    for (std::size_t i = 1; i < planExtensions.size(); ++i) {
        layout.numberOfPlanExtension[i] = layout.extensions.numberOf(planKeys[i]);
    }
    for (CarriedRecord& record : layout.carried) {
        record.key = layout.extensions.numberOf(record.key);
    }

    const std::size_t count = layout.extensions.size() - 1;
    if (count > kDatabaseFieldLimit) {
        prompter.tell(FormatText(Tr(texts::TooManyExtensions), {std::to_string(count)}),
                      MessageKind::Error);
        return false;
    }
    layout.storable.assign(layout.extensions.size(), true);
    std::string encoded;
    for (std::size_t i = 1; i < layout.extensions.size(); ++i) {
        const std::string& extension = layout.extensions.at(i);
        if (!ExtensionStorable(extension, encoded)) {
            // Kept in the table so the numbers stay right; no file with it is renamed.
            layout.storable[i] = false;
            encoded = Utf8ToCp1251Lossy(extension);
            for (char& c : encoded) {
                if (c == '\r' || c == '\n') {
                    c = '?';
                }
            }
        }
        if (i > 1) {
            layout.table += '\r';
        }
        layout.table += encoded;
    }
    if (layout.table.size() > kDatabaseFieldLimit) {
        prompter.tell(
            FormatText(Tr(texts::ExtensionTableTooLong), {std::to_string(layout.table.size())}),
            MessageKind::Error);
        return false;
    }
    return true;
}

// Entries a batch takes at most, unchanged ones included, so that a folder of names that
// mostly stay keeps its batches small.
constexpr std::size_t kEntriesPerBatch = 1024;

// An entry of a batch of the run, with its record's place among the batch's records.
struct BatchItem {
    std::size_t index = 0;
    Reason failure = Reason::None;  // found before the batch is written
    std::size_t recordStart = 0;
    std::size_t recordLength = 0;
    std::size_t targetStart = 0;  // its new name's place among the batch's new names
    std::size_t targetLength = 0;
};

void Fail(PlanEntry& entry, Reason reason, SysError error, RunSummary& summary) {
    entry.result = Result::Failed;
    entry.failure = reason;
    entry.error = static_cast<std::int16_t>(error);
    ++summary.failed;
}

void ClearResults(Plan& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
        PlanEntry& e = plan.entry(i);
        e.result = Result::NotRun;
        e.failure = Reason::None;
        e.error = 0;
    }
}

}  // namespace

void PreviewConversion(LoadedNames& loaded, bool backup, RunContext& context) {
    Plan& plan = loaded.plan;
    const Folder& folder = *loaded.folder;
    FileSystem& fs = folder.fs();
    const std::string reportName = context.reportName();
    const std::string databaseName = context.databaseName();
    const std::vector<std::string> outputs = {databaseName, reportName};
    const std::size_t maxName = fs.maxNameLength(folder.handle());

    ExtensionList& extensions = plan.extensions();
    extensions.reset();
    std::vector<bool> storable{true};  // per extension key

    // What the renames predicted so far change: names freed and names taken.
    NameSet changes;
    auto exists = [&](const std::string& name) {
        FileStatus status;
        return fs.status(folder.handle(), name, status) == 0 && status.exists;
    };
    auto occupied = [&](const std::string& name, bool& byPlan) {
        byPlan = false;
        const std::uint64_t hash = NameSet::Hash(name);
        switch (changes.findHash(hash)) {
            case NameSet::State::Added:
                byPlan = true;
                return true;
            case NameSet::State::Freed:
                return false;
            default:
                break;
        }
        return loaded.listed ? loaded.present.findHash(hash) != NameSet::State::Absent
                             : exists(name);
    };

    context.events.passStarted(Pass::Preview, plan.size());
    std::string newBase;
    std::string newName;
    std::string name;
    std::string scratch;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        context.events.entryStarted(i);
        PlanEntry& e = plan.entry(i);
        e.verdict = Verdict::Unchanged;
        e.reason = Reason::None;
        e.extension = 0;
        e.result = Result::NotRun;
        e.failure = Reason::None;
        e.error = 0;
        name.assign(plan.storedName(i));
        // A folder's name is converted whole: what follows a dot in it is no extension.
        const NameParts parts =
            (e.flags & kFolderEntry) != 0 ? NameParts{name, {}, false} : SplitFileName(name);
        e.baseLength = static_cast<std::uint16_t>(parts.base.size());
        // A name that is not valid text is shown as it is and never renamed; one that holds
        // Russian letters among its other bytes is told why.
        if (!utf8::IsValid(name)) {
            TransliterateInto(parts.base, newBase);
            if (newBase != parts.base) {
                e.verdict = Verdict::WillFail;
                e.reason = Reason::NotText;
            }
            continue;
        }
        TransliterateInto(parts.base, newBase);
        if (newBase == parts.base) {
            continue;
        }
        e.verdict = Verdict::Rename;
        const std::uint32_t key = extensions.add(parts.extension);
        if (key >= storable.size()) {
            storable.push_back(ExtensionStorable(parts.extension, scratch));
        }
        e.extension = key;
        newName.assign(newBase).append(name, parts.base.size());

        auto willFail = [&](Reason reason) {
            e.verdict = Verdict::WillFail;
            e.reason = reason;
        };
        bool byPlan = false;
        // No name of an output, nor of a private output file, which the next run would remove
        // as a leftover.
        if (newName == reportName || newName == databaseName ||
            IsPrivateOutputName(newName, outputs)) {
            willFail(Reason::ReservedName);
        } else if (backup && (!storable[key] || !BaseStorable(parts.base, scratch))) {
            willFail(Reason::NotRecordable);
        } else if (newName.size() > maxName) {
            willFail(Reason::TooLong);
        } else if (!loaded.listed && !exists(name)) {
            willFail(Reason::Gone);
        } else if (occupied(newName, byPlan)) {
            willFail(byPlan ? Reason::SameTarget : Reason::NameTaken);
        }
        if (e.verdict == Verdict::Rename) {
            changes.set(name, NameSet::State::Freed);
            changes.set(newName, NameSet::State::Added);
        }
    }

    // Extensions added later may have moved earlier ones: number them now.
    extensions.finish();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        PlanEntry& e = plan.entry(i);
        if (e.verdict != Verdict::Unchanged) {
            e.extension = extensions.numberOf(e.extension);
        }
    }
    context.events.passFinished(Pass::Preview);
}

bool ConversionWouldStart(const LoadedNames& loaded, const Options& options, RunContext& context) {
    if (!options.backup || !loaded.folder) {
        return true;
    }
    const Folder& folder = *loaded.folder;
    // The records a replaced database hands on may add extensions; judging them would look
    // for every recorded file, which a preview does not: a run still checks the whole table.
    if (!ReadStillConverted(folder, context.databaseName(), folder.path(), nullptr,
                            context.prompter)) {
        return false;
    }
    DatabaseLayout layout;
    return LayOutDatabase(folder.path(), loaded.plan, {}, layout, context.prompter);
}

RunSummary RunConversion(LoadedNames& loaded, const Options& options, RunContext& context,
                         const std::string& recordedFolder) {
    RunSummary summary;
    Plan& plan = loaded.plan;
    const Folder& folder = *loaded.folder;
    const std::string& recorded = recordedFolder.empty() ? folder.path() : recordedFolder;
    FileSystem& fs = folder.fs();
    Prompter& prompter = context.prompter;
    const std::string reportName = context.reportName();
    const std::string databaseName = context.databaseName();
    const std::vector<std::string> outputs = {databaseName, reportName};

    // One run per folder at a time.
    const FolderLock lock(*loaded.folder);
    if (!StartRun(lock.error(), folder, loaded.partFilesKnown, loaded.partFiles, outputs,
                  prompter)) {
        return summary;
    }

    // A database that could not be handed on whole is told before any question about the
    // outputs: agreeing to replace it would change nothing. Which records go on is worked out
    // once the replacing is agreed, from the file agreed to.
    if (options.backup && !ReadStillConverted(folder, databaseName, recorded, nullptr, prompter)) {
        return summary;
    }

    std::optional<FileIdentity> reportReplacing;
    std::unique_ptr<ReportDocument> report;
    if (options.report) {
        if (!ClearOutputName(folder, reportName, Tr(texts::ReportFileArg), ".RTF", prompter,
                             reportReplacing)) {
            return summary;
        }
        report = std::make_unique<ReportDocument>(context.environment.pixelsPerInch,
                                                  context.environment.measure);
        report->start(context.environment.today(), recorded);
    }

    std::size_t planned = 0;
    for (const PlanEntry& e : plan.entries()) {
        planned += e.verdict != Verdict::Unchanged ? 1 : 0;
    }

    std::unique_ptr<OutputFile> database;
    DatabaseLayout layout;
    if (options.backup) {
        std::optional<FileIdentity> replacing;
        if (!ClearOutputName(folder, databaseName, Tr(texts::DatabaseFileArg), ".VESK", prompter,
                             replacing)) {
            return summary;
        }
        std::vector<std::pair<std::string, std::string>> carried;
        if (replacing && !ReadStillConverted(folder, databaseName, recorded, &carried, prompter)) {
            return summary;
        }
        if (!LayOutDatabase(recorded, plan, carried, layout, prompter)) {
            return summary;
        }
        DatabaseHeader header;
        header.plannedCount =
            static_cast<std::uint16_t>((planned + layout.carried.size()) & 0xFFFF);
        header.extensionTableLength = static_cast<std::uint8_t>(layout.table.size());
        header.folderLength = static_cast<std::uint8_t>(layout.folder.size());
        std::string head =
            EncodeDatabaseHeader(header) + ScrambleName(layout.folder) + layout.table;
        std::string record;
        for (const CarriedRecord& carriedRecord : layout.carried) {
            EncodeNameRecordInto(carriedRecord.formerBase,
                                 static_cast<std::uint8_t>(carriedRecord.key), record);
            head += record;
        }
        layout.carried.clear();
        SysError error = fs.createOutput(folder.handle(), databaseName, true, database);
        if (error == 0) {
            error = database->append(head);
        }
        // Only a complete head replaces an earlier database, and only the one agreed on.
        if (error == 0) {
            error = database->sync();
        }
        if (error == 0) {
            error = database->commit(replacing);
        }
        if (error != 0) {
            database.reset();
            prompter.tell(error == EEXIST ? FormatText(Tr(texts::OutputChanged), {databaseName})
                                          : FormatText(Tr(texts::DatabaseCreateFailed),
                                                       {databaseName, SystemErrorText(error)}),
                          MessageKind::Error);
            return summary;
        }
        // The database's own name must outlast a power cut before any file changes; when it
        // cannot, no file is renamed. The database is in place by now: the run stopped, it
        // was not refused.
        if (const SysError error = fs.syncFolder(folder.handle()); error != 0) {
            database.reset();
            prompter.tell(
                FormatText(Tr(texts::DatabaseCreateFailed), {databaseName, SystemErrorText(error)}),
                MessageKind::Error);
            summary.status = RunStatus::Stopped;
            summary.databaseSyncFailed = true;
            return summary;
        }
    }

    summary.status = RunStatus::Completed;
    ClearResults(plan);
    context.events.passStarted(Pass::Conversion, planned);
    SysError writeError = 0;
    std::size_t number = 0;  // position among the names that change, from 1
    std::string encodedBase;
    std::string oldName;
    std::string newName;
    std::vector<BatchItem> items;
    std::string records;  // the batch's records, in its order
    std::string targets;  // the batch's new names, worked out once
    std::string record;
    std::size_t next = 0;
    bool stopped = false;
    while (next < plan.size() && !stopped) {
        // The records of a batch of files go in with one write, before any of its renames,
        // so that a renamed file always has its record.
        items.clear();
        records.clear();
        targets.clear();
        std::size_t renames = 0;
        for (; next < plan.size() && renames < kRecordsPerWrite && items.size() < kEntriesPerBatch;
             ++next) {
            const PlanEntry& e = plan.entry(next);
            BatchItem item{next};
            if (e.verdict == Verdict::Unchanged) {
                items.push_back(item);
                continue;
            }
            if (e.verdict == Verdict::WillFail && e.reason == Reason::NotText) {
                item.failure = Reason::NotText;  // never tried, never recorded
                items.push_back(item);
                continue;
            }
            // A file predicted to fail is tried alone, so that its record is never among
            // others that wait for their renames.
            if (e.verdict == Verdict::WillFail && renames > 0) {
                break;
            }
            plan.targetName(next, newName);
            item.targetStart = targets.size();
            item.targetLength = newName.size();
            targets += newName;
            // Outputs are never made by a rename: they would replace it at the end, or a
            // restore would take it for the program's own; the next run would remove a private
            // output's.
            if (newName == reportName || newName == databaseName ||
                IsPrivateOutputName(newName, outputs)) {
                item.failure = Reason::ReservedName;
            } else if (database) {
                const std::uint32_t key = layout.numberOfPlanExtension[e.extension];
                if (!BaseStorable(plan.base(next), encodedBase) || !layout.storable[key]) {
                    item.failure = Reason::NotRecordable;
                } else {
                    item.recordStart = records.size();
                    EncodeNameRecordInto(encodedBase, static_cast<std::uint8_t>(key), record);
                    records += record;
                    item.recordLength = record.size();
                }
            }
            items.push_back(item);
            if (item.failure == Reason::None) {
                ++renames;
                if (e.verdict == Verdict::WillFail) {
                    ++next;
                    break;
                }
            }
        }
        const std::uint64_t batchStart = database ? database->size() : 0;
        if (database && !records.empty()) {
            writeError = database->append(records);
        }
        std::uint64_t removed = 0;  // bytes of records taken out again after failed renames
        for (const BatchItem& item : items) {
            PlanEntry& e = plan.entry(item.index);
            if (e.verdict == Verdict::Unchanged) {
                e.result = Result::Unchanged;
                ++summary.unchanged;
                continue;
            }
            ++number;
            context.events.entryStarted(item.index);
            if (item.failure != Reason::None) {
                Fail(e, item.failure, 0, summary);
                continue;
            }
            if (writeError != 0) {
                Fail(e, Reason::DatabaseStopped, writeError, summary);
                stopped = true;
                break;
            }
            plan.sourceName(item.index, oldName);
            newName.assign(targets, item.targetStart, item.targetLength);
            const SysError error = fs.renameNoReplace(folder.handle(), oldName, newName);
            if (error == 0) {
                e.result = Result::Renamed;
                ++summary.renamed;
                if (report) {
                    report->appendFile(static_cast<int>(number), oldName, newName);
                }
                continue;
            }
            Fail(e, Reason::SystemError, error, summary);
            // The failed file's record goes; the batch's later records, whose files are still
            // to be renamed, are written again after it. Should cutting fail, the record
            // stays: restoring it finds no such file (or its former name taken) and changes
            // nothing.
            if (database && database->truncate(batchStart + item.recordStart - removed) == 0) {
                removed += item.recordLength;
                const std::size_t later = item.recordStart + item.recordLength;
                if (later < records.size()) {
                    writeError = database->append(std::string_view(records).substr(later));
                }
            }
        }
    }
    // The end of the run, while its progress still shows: the records reach the disk, the
    // report is written.
    SysError syncError = 0;
    if (database) {
        syncError = WhileWaiting(context.events, [&] { return database->sync(); });
        database.reset();
    }
    SysError reportError = 0;
    if (report) {
        const std::string rtf = report->toRtf();
        report.reset();
        reportError = WhileWaiting(
            context.events, [&] { return WriteOutput(folder, reportName, rtf, reportReplacing); });
    }
    context.events.passFinished(Pass::Conversion);

    if (writeError != 0) {
        summary.status = RunStatus::Stopped;
        prompter.tell(FormatText(Tr(texts::DatabaseWriteFailed), {SystemErrorText(writeError)}),
                      MessageKind::Error);
    }
    if (syncError != 0) {
        summary.databaseSyncFailed = true;
        prompter.tell(FormatText(Tr(texts::DatabaseSyncFailed), {SystemErrorText(syncError)}),
                      MessageKind::Error);
    }
    if (reportError != 0) {
        summary.reportFailed = true;
        prompter.tell(reportError == EEXIST
                          ? FormatText(Tr(texts::ReportAppeared), {reportName})
                          : FormatText(Tr(texts::ReportSaveFailed),
                                       {reportName, SystemErrorText(reportError)}),
                      MessageKind::Error);
    }
    return summary;
}

}  // namespace orvanta
