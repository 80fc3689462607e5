// Folder trees: planning a conversion of every folder, running it children first, and
// restoring a tree top down.

#include "engine/Tree.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

#include "engine/Conversion.h"
#include "engine/FileNames.h"
#include "engine/NameDatabase.h"
#include "engine/NameOrder.h"
#include "engine/Outputs.h"
#include "engine/Restore.h"
#include "engine/Transliterate.h"
#include "engine/TreePrompter.h"
#include "platform/Cp1251.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

std::string TreeFolder::name() const {
    if (relative.empty()) {
        return {};
    }
    const std::size_t slash = relative.rfind('/', relative.size() - 2);
    return relative.substr(slash == std::string::npos ? 0 : slash + 1,
                           relative.size() - 1 - (slash == std::string::npos ? 0 : slash + 1));
}

bool TreeFolder::hasRenames() const {
    const std::vector<PlanEntry>& entries = loaded.plan.entries();
    return std::any_of(entries.begin(), entries.end(),
                       [](const PlanEntry& e) { return e.verdict == Verdict::Rename; });
}

void TreePlan::clear() {
    top.reset();
    folders.clear();
}

void TreeTotals::add(const TreeFolder& folder) {
    ++folders;
    refused += folder.problem.empty() ? 0 : 1;
    const Plan::Counts c = folder.loaded.plan.counts();
    // A refused folder is left as it is: none of its names is to be renamed or to fail.
    if (folder.state == TreeFolderState::Refused) {
        counts.unchanged += c.unchanged;
        return;
    }
    counts.toRename += c.toRename;
    counts.willFail += c.willFail;
    counts.unchanged += c.unchanged;
    counts.alreadyRestored += c.alreadyRestored;
    counts.renamed += c.renamed;
    counts.failed += c.failed;
    if (folder.state == TreeFolderState::Ran) {
        const RunSummary& s = folder.summary;
        ++ran;
        renamed += s.renamed;
        failed += s.failed;
        unchanged += s.unchanged;
        alreadyRestored += s.alreadyRestored;
        databasesDeleted += s.databaseDeleted ? 1 : 0;
        reportsDeleted += s.reportDeleted ? 1 : 0;
        stopped = stopped || s.status == RunStatus::Stopped;
        damaged = damaged || s.damaged;
        databaseSyncFailed = databaseSyncFailed || s.databaseSyncFailed;
        reportFailed = reportFailed || s.reportFailed;
    } else if (folder.state == TreeFolderState::Unchanged) {
        // Nothing in it would be renamed; what was to be converted and cannot be stays.
        failed += c.willFail;
        unchanged += c.unchanged;
    }
}

TreeTotals SumTree(const std::vector<TreeFolder>& folders) {
    TreeTotals totals;
    for (const TreeFolder& folder : folders) {
        totals.add(folder);
    }
    return totals;
}

namespace {

// Far above any real database (a record per file of a folder), low enough to read at once.
constexpr std::uint64_t kMaxDatabaseBytes = 256ull << 20;

// A message on one line, for the folder's line in a list.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// One folder's turn: its messages carry its path, its passes go to the tree's events.
struct FolderTurn {
    FolderTurn(RunContext& tree, const std::string& path)
        : prompter(tree.prompter, path),
          context{prompter, tree.events, tree.environment, tree.productName} {}

    TreePrompter prompter;
    RunContext context;
};

void Refuse(TreeFolder& folder, const std::string& message, Prompter& prompter) {
    folder.state = TreeFolderState::Refused;
    folder.problem = OneLine(message);
    prompter.tell(message, MessageKind::Error);
}

// A subfolder that is left as it is keeps its name in its parent's run.
void KeepName(Plan& plan, std::size_t entry) {
    if (entry < plan.size()) {
        PlanEntry& e = plan.entry(entry);
        e.verdict = Verdict::Unchanged;
        e.reason = Reason::None;
    }
}

// Whether the folder holds a file of the database's name.
bool HoldsDatabase(const Folder& folder, const std::string& databaseName) {
    FileStatus status;
    return folder.fs().status(folder.handle(), databaseName, status) == 0 && status.exists &&
           !status.isDirectory;
}

// Whether a folder planned at index, or one below it, holds a database.
bool SubtreeHoldsDatabase(const std::vector<TreeFolder>& folders, std::size_t index) {
    for (std::size_t c = index; c < folders[index].subtreeEnd; ++c) {
        if (folders[c].database != TreeDatabase::None || folders[c].databaseOutOfSight) {
            return true;
        }
    }
    return false;
}

// Takes the top's run lock for a whole tree; false, after telling why, when another run
// holds it. A lock taken so stays until the top's handle goes or unlock() is called.
bool HoldTreeLock(Folder& top, RunContext& context) {
    FolderTurn turn(context, top.path());
    return !TellIfBusy(top.lock(), top, turn.prompter);
}

// A folder's existing name database, as a tree conversion sees it.
struct DatabaseLook {
    TreeDatabase state = TreeDatabase::None;
    std::string names;  // the folder it names (UTF-8), when its head could be read
    // For the asked names: the former name a restore of the database would give back.
    std::unordered_map<std::string, std::string> formerNames;
};

DatabaseLook LookAtDatabase(const Folder& folder, const std::string& name,
                            const std::string& recorded,
                            const std::unordered_set<std::string>& asked, const NameSet* present) {
    DatabaseLook look;
    std::string file;
    const SysError error = folder.fs().readFile(folder.handle(), name, kMaxDatabaseBytes, file);
    if (error == ENOENT) {
        return look;
    }
    look.state = TreeDatabase::NotOwn;
    DatabaseHead head;
    const std::string recordedCp1251 = Utf8ToCp1251Lossy(recorded);
    bool folderRepaired = false;
    const DatabaseReadStatus status =
        error != 0 ? DatabaseReadStatus::BadHeader
                   : ReadDatabaseHeadFor(file, recordedCp1251, head, folderRepaired);
    if (status == DatabaseReadStatus::BadHeader || status == DatabaseReadStatus::FolderCutShort) {
        return look;
    }
    look.names = Cp1251ToUtf8(head.folder);
    if (!SameStoredFolder(head.folder, recordedCp1251)) {
        return look;
    }
    // Its records as a restore reads them, a damaged table length repaired; a table cut short
    // beyond repair leaves them unreadable, and nothing could be handed over.
    bool repaired = false;
    if (!ReadHeadAsRestoreDoes(file, status, head, repaired)) {
        return look;
    }
    look.state = TreeDatabase::Own;
    if (asked.empty()) {
        return look;
    }
    // The same names a restore of this database would work out, record by record.
    std::string former;
    std::string formerUtf8;
    std::string current;
    RecordDamage damage;
    ForEachDatabaseRecord(
        file, head.recordsStart, damage, [&](std::string_view scrambled, std::uint8_t number) {
            if (number > head.extensions.size()) {
                return;
            }
            UnscrambleNameInto(scrambled, former);
            formerUtf8 = Cp1251ToUtf8(former);
            TransliterateInto(formerUtf8, current);
            if (number != 0) {
                const std::string dotExtension = "." + Cp1251ToUtf8(head.extensions[number - 1]);
                current += dotExtension;
                formerUtf8 += dotExtension;
            }
            if (asked.count(current) == 0 || !IsPlainFileName(formerUtf8) ||
                (present != nullptr && present->find(formerUtf8) != NameSet::State::Absent)) {
                return;
            }
            // The first record that can give the name back is the one a restore takes.
            look.formerNames.emplace(current, formerUtf8);
        });
    return look;
}

std::string NotOwnMessage(const DatabaseLook& look, const std::string& databaseName) {
    return look.names.empty()
               ? FormatText(Tr(texts::TreeDatabaseUnreadable), {databaseName})
               : FormatText(Tr(texts::TreeDatabaseNotOwn), {databaseName, look.names});
}

// Why the folder's database could not hold its records, or "".
std::string LimitProblem(const TreeFolder& folder) {
    const std::size_t pathBytes = Utf8ToCp1251Lossy(folder.recorded).size();
    if (pathBytes > kDatabaseFieldLimit) {
        return FormatText(Tr(texts::FolderTooLong), {std::to_string(pathBytes)});
    }
    const ExtensionList& extensions = folder.loaded.plan.extensions();
    const std::size_t count = extensions.size() > 0 ? extensions.size() - 1 : 0;
    if (count > kDatabaseFieldLimit) {
        return FormatText(Tr(texts::TooManyExtensions), {std::to_string(count)});
    }
    std::size_t table = 0;
    for (std::size_t i = 1; i < extensions.size(); ++i) {
        table += Utf8ToCp1251Lossy(extensions.at(i)).size() + (i > 1 ? 1 : 0);
    }
    if (table > kDatabaseFieldLimit) {
        return FormatText(Tr(texts::ExtensionTableTooLong), {std::to_string(table)});
    }
    return {};
}

// Whether openChild's failure means the name is no folder of this tree to enter: a link, or
// the mount point of another file system.
bool NotEntered(SysError error) {
    return error == ELOOP || error == ENOTDIR || error == EXDEV;
}

// The subfolders a tree enters, in name order: no links, no names that begin with "." or
// "?". partFiles, when given, receives the hidden ".part" files seen.
SysError ListSubfolders(const Folder& folder, std::vector<std::string>& names,
                        std::vector<std::string>* partFiles) {
    names.clear();
    const SysError error = folder.fs().listFolder(
        folder.handle(),
        [&](const FolderEntry& entry) {
            const std::string_view name = entry.name;
            if (partFiles != nullptr && name.size() > 5 && name[0] == '.' &&
                name.substr(name.size() - 5) == ".part") {
                partFiles->emplace_back(name);
            }
            if (name.empty() || name[0] == '.' || name[0] == '?' || !entry.isDirectory ||
                entry.isSymlink) {
                return;
            }
            names.emplace_back(name);
        },
        false);
    std::sort(names.begin(), names.end(), NaturalLess());
    return error;
}

// ---- Planning a conversion ----------------------------------------------------------------

// Which subfolders a look for databases goes into: those a tree enters, those it does not
// (names that begin with "." or "?"), or every one. Below a folder not entered, every one.
enum class Subfolders { Entered, NotEntered, Every };

// Whether a subfolder of the folder, of the kind asked, holds a database or has one below
// it, at most maxDepth - depth levels down. Links and mount points are not entered.
bool DatabaseBelow(const Folder& folder, const std::string& databaseName, Subfolders which,
                   std::size_t depth, std::size_t maxDepth) {
    if (depth >= maxDepth) {
        return false;
    }
    std::vector<std::string> names;
    if (which == Subfolders::Entered) {
        ListSubfolders(folder, names, nullptr);
    } else {
        folder.fs().listFolder(
            folder.handle(),
            [&](const FolderEntry& entry) {
                const std::string_view name = entry.name;
                const bool hidden = !name.empty() && (name[0] == '.' || name[0] == '?');
                if (entry.isDirectory && !entry.isSymlink && name != "." && name != ".." &&
                    (which == Subfolders::Every || hidden)) {
                    names.emplace_back(name);
                }
            },
            false);
    }
    const Subfolders below = which == Subfolders::Entered ? which : Subfolders::Every;
    for (const std::string& name : names) {
        std::unique_ptr<Folder> child;
        if (folder.openChild(name, child) == 0 &&
            (HoldsDatabase(*child, databaseName) ||
             DatabaseBelow(*child, databaseName, below, depth + 1, maxDepth))) {
            return true;
        }
    }
    return false;
}

// Whether the folder at index, or one between it and the top, is to be renamed: only then
// can a database below it be left naming a folder no longer there.
bool RenamedOnTheWayUp(const std::vector<TreeFolder>& folders, std::size_t index) {
    for (std::size_t i = index; folders[i].parent != TreeFolder::kNone; i = folders[i].parent) {
        const Plan& above = folders[folders[i].parent].loaded.plan;
        if (above.entry(folders[i].entryInParent).verdict != Verdict::Unchanged) {
            return true;
        }
    }
    return false;
}

// Whether the folder seen is the one at index or above it: a folder mounted inside itself is
// a loop, entered no more than a link.
bool IsAncestor(const std::vector<TreeFolder>& folders, std::size_t index,
                const FileIdentity& identity) {
    for (std::size_t i = index; i != TreeFolder::kNone; i = folders[i].parent) {
        if (folders[i].identity == identity) {
            return true;
        }
    }
    return false;
}

struct PlanWalk {
    bool backup;
    RunContext& context;
    TreeEvents* events;
    std::size_t maxDepth;
    std::vector<TreeFolder>& folders;
    std::string databaseName;
};

// Plans the folder and the tree below it; returns its handle, or none when it could not be
// read. A top that cannot be read is the caller's problem (topProblem), not a message.
std::unique_ptr<Folder> PlanFolder(PlanWalk& w, std::unique_ptr<Folder> folder, TreeFolder node,
                                   LoadProblem* topProblem = nullptr) {
    const std::size_t index = w.folders.size();
    node.identity = folder->identity();
    const std::string path = folder->path();
    w.folders.push_back(std::move(node));
    if (w.events != nullptr) {
        w.events->folderStarted(index + 1, w.folders[index].relative);
    }
    FolderTurn turn(w.context, path);
    {
        TreeFolder& f = w.folders[index];
        if (const LoadProblem problem = LoadOpenFolder(std::move(folder), f.loaded, true)) {
            if (topProblem != nullptr) {
                *topProblem = problem;
            } else {
                Refuse(f, problem.message(), turn.prompter);
            }
            f.state = TreeFolderState::Refused;
            f.subtreeEnd = index + 1;
            return nullptr;
        }
        PreviewConversion(f.loaded, w.backup, turn.context);
    }

    // Its subfolders, and the names a restore of its database would give them back: a
    // subfolder records the path it will have then.
    std::vector<std::string> names;
    std::vector<std::size_t> entries;
    std::unordered_set<std::string> asked;
    DatabaseLook look;
    {
        TreeFolder& f = w.folders[index];
        const Plan& plan = f.loaded.plan;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if ((plan.entry(i).flags & kFolderEntry) != 0) {
                names.emplace_back(plan.storedName(i));
                entries.push_back(i);
            }
        }
        asked.insert(names.begin(), names.end());
        if (f.loaded.present.find(w.databaseName) != NameSet::State::Absent) {
            look = LookAtDatabase(*f.loaded.folder, w.databaseName, f.recorded, asked,
                                  &f.loaded.present);
        }
        f.database = look.state;
        // The listing has served the preview; a tree keeps only what its runs need.
        f.loaded.present.clear();
    }
    const std::string relative = w.folders[index].relative;
    const std::string recorded = w.folders[index].recorded;
    const std::size_t depth = w.folders[index].depth;

    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        TreeFolder child;
        child.relative = relative + name + "/";
        const auto former = look.formerNames.find(name);
        child.recorded =
            recorded + (former != look.formerNames.end() ? former->second : name) + "/";
        child.parent = index;
        child.entryInParent = entries[k];
        child.depth = depth + 1;
        const std::string childPath = path + name + "/";
        if (child.depth > w.maxDepth) {
            FolderTurn childTurn(w.context, childPath);
            Refuse(child, FormatText(Tr(texts::TreeTooDeep), {std::to_string(w.maxDepth)}),
                   childTurn.prompter);
            child.subtreeEnd = w.folders.size() + 1;
            w.folders.push_back(std::move(child));
            continue;
        }
        std::unique_ptr<Folder> handle;
        const SysError error = w.folders[index].loaded.folder->openChild(name, handle);
        if (NotEntered(error) || (error == 0 && IsAncestor(w.folders, index, handle->identity()))) {
            KeepName(w.folders[index].loaded.plan, entries[k]);
            continue;
        }
        if (error != 0) {
            FolderTurn childTurn(w.context, childPath);
            Refuse(child,
                   FormatText(Tr(texts::FolderOpenFailed), {childPath, SystemErrorText(error)}),
                   childTurn.prompter);
            child.subtreeEnd = w.folders.size() + 1;
            w.folders.push_back(std::move(child));
            continue;
        }
        // With no databases written, a subfolder that holds one, or has one anywhere below
        // it, keeps its name: renamed, it would leave that database naming a folder that is
        // no longer there.
        const std::size_t childIndex = w.folders.size();
        const bool holdsDatabase = !w.backup && HoldsDatabase(*handle, w.databaseName);
        PlanFolder(w, std::move(handle), std::move(child));
        if (!w.backup && (holdsDatabase || SubtreeHoldsDatabase(w.folders, childIndex))) {
            KeepName(w.folders[index].loaded.plan, entries[k]);
        }
    }

    TreeFolder& f = w.folders[index];
    f.subtreeEnd = w.folders.size();
    // Without databases, a database in a subfolder the tree does not enter keeps this folder's
    // name too: renamed, it would leave that database naming a folder no longer there.
    if (!w.backup && f.loaded.folder && RenamedOnTheWayUp(w.folders, index)) {
        f.databaseOutOfSight = DatabaseBelow(*f.loaded.folder, w.databaseName,
                                             Subfolders::NotEntered, f.depth, w.maxDepth);
    }
    // No handle is held between planning and running: the run opens the folder again.
    std::unique_ptr<Folder> handle = std::move(f.loaded.folder);
    for (std::size_t c = index + 1; c < f.subtreeEnd; c = w.folders[c].subtreeEnd) {
        if (w.folders[c].state == TreeFolderState::Refused) {
            KeepName(f.loaded.plan, w.folders[c].entryInParent);
        }
    }
    if (!f.hasRenames()) {
        f.state = TreeFolderState::Unchanged;
    } else if (w.backup) {
        if (std::string problem = LimitProblem(f); !problem.empty()) {
            Refuse(f, problem, turn.prompter);
        } else if (f.database == TreeDatabase::NotOwn) {
            Refuse(f, NotOwnMessage(look, w.databaseName), turn.prompter);
        }
    }
    return handle;
}

// ---- Running a conversion -----------------------------------------------------------------

struct RunWalk {
    TreePlan& plan;
    const Options& options;
    RunContext& context;
    TreeEvents* events;
    std::size_t number = 0;
};

void NotReached(std::vector<TreeFolder>& folders, std::size_t index) {
    for (std::size_t c = index + 1; c < folders[index].subtreeEnd; ++c) {
        if (folders[c].state != TreeFolderState::Refused) {
            folders[c].state = TreeFolderState::Refused;
            folders[c].problem = OneLine(Tr(texts::TreeNotReached));
        }
    }
}

// Runs the subtree of the folder at index, which is open as folder: each subfolder's
// subtree first (opened from this folder, by the name it was planned under), then the
// folder's own entries.
void RunFolder(RunWalk& w, std::size_t index, std::unique_ptr<Folder>& folder) {
    std::vector<TreeFolder>& folders = w.plan.folders;
    TreeFolder& f = folders[index];
    for (std::size_t c = index + 1; c < f.subtreeEnd; c = folders[c].subtreeEnd) {
        TreeFolder& child = folders[c];
        if (child.state == TreeFolderState::Refused && child.subtreeEnd == c + 1) {
            continue;
        }
        std::unique_ptr<Folder> handle;
        const SysError error = folder->openChild(child.name(), handle);
        if (error != 0 || handle->identity() != child.identity) {
            FolderTurn turn(w.context, folder->path() + child.name() + "/");
            Refuse(child,
                   error != 0
                       ? FormatText(Tr(texts::FolderOpenFailed),
                                    {folder->path() + child.name() + "/", SystemErrorText(error)})
                       : std::string(Tr(texts::TreeFolderChanged)),
                   turn.prompter);
            NotReached(folders, c);
            continue;
        }
        RunFolder(w, c, handle);
    }

    // The folder's own turn; a subfolder left as it is keeps its name.
    for (std::size_t c = index + 1; c < f.subtreeEnd; c = folders[c].subtreeEnd) {
        if (folders[c].state == TreeFolderState::Refused) {
            KeepName(f.loaded.plan, folders[c].entryInParent);
        }
    }
    if (f.state == TreeFolderState::Refused) {
        return;
    }
    if (!f.hasRenames()) {
        // Not run: what was to be converted and cannot be failed as foreseen, and is shown
        // and counted so.
        f.state = TreeFolderState::Unchanged;
        Plan& plan = f.loaded.plan;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            PlanEntry& e = plan.entry(i);
            if (e.verdict == Verdict::WillFail) {
                e.result = Result::Failed;
                e.failure = e.reason;
                ++f.summary.failed;
            } else {
                e.result = Result::Unchanged;
            }
        }
        return;
    }
    ++w.number;
    if (w.events != nullptr) {
        w.events->folderStarted(w.number, f.relative);
    }
    FolderTurn turn(w.context, folder->path());
    // Under the folder's lock (which the run keeps), the database it would replace must be
    // one written for the path it records: another folder's records are never dropped.
    if (TellIfBusy(folder->lock(), *folder, turn.prompter)) {
        f.state = TreeFolderState::Refused;
        f.problem = OneLine(turn.prompter.lastError());
        return;
    }
    if (w.options.backup) {
        const DatabaseLook look =
            LookAtDatabase(*folder, w.context.databaseName(), f.recorded, {}, nullptr);
        f.database = look.state;
        if (look.state == TreeDatabase::NotOwn) {
            folder->unlock();
            Refuse(f, NotOwnMessage(look, w.context.databaseName()), turn.prompter);
            return;
        }
    }
    f.loaded.folder = std::move(folder);
    f.summary = RunConversion(f.loaded, w.options, turn.context, f.recorded);
    folder = std::move(f.loaded.folder);
    folder->unlock();
    if (f.summary.status == RunStatus::Refused) {
        f.state = TreeFolderState::Refused;
        f.problem = OneLine(turn.prompter.lastError().empty() ? Tr(texts::TreeDeclined)
                                                              : turn.prompter.lastError());
    } else {
        f.state = TreeFolderState::Ran;
    }
}

// ---- Restoring ----------------------------------------------------------------------------

struct RestoreWalk {
    const Options& options;
    RunContext& context;
    const TreeFolderDone& done;
    TreeEvents* events;
    std::size_t maxDepth;
    TreeTotals totals;
    std::size_t number = 0;
    std::vector<FileIdentity> above;  // the folders on the way down to the one visited
};

void Finish(RestoreWalk& w, TreeFolder& folder) {
    w.totals.add(folder);
    if (w.done) {
        w.done(folder);
    }
}

// Restores the folder (open in its loaded names), then visits its subfolders as they are
// named now. The folder's state says what it holds: Planned a loaded database, Unchanged
// none, Refused a database that could not be loaded.
void RestoreFolder(RestoreWalk& w, TreeFolder& node) {
    ++w.number;
    if (w.events != nullptr) {
        w.events->folderStarted(w.number, node.relative);
    }
    const std::string path = node.loaded.folder->path();
    const std::string databaseName = w.context.databaseName();
    const std::vector<std::string> outputs = {databaseName, w.context.reportName()};
    FolderTurn turn(w.context, path);
    if (node.state == TreeFolderState::Planned) {
        node.summary = RunRestore(node.loaded, w.options, turn.context);
        if (node.summary.status == RunStatus::Refused) {
            node.state = TreeFolderState::Refused;
            node.problem = OneLine(turn.prompter.lastError());
        } else {
            node.state = TreeFolderState::Ran;
        }
    }
    std::unique_ptr<Folder> folder = std::move(node.loaded.folder);
    std::vector<std::string> names;
    std::vector<std::string> partFiles;
    if (const SysError error = ListSubfolders(*folder, names, &partFiles); error != 0) {
        const std::string message =
            FormatText(Tr(texts::FolderListingFailed), {path, SystemErrorText(error)});
        turn.prompter.tell(message, MessageKind::Error);
        if (node.problem.empty()) {
            node.problem = OneLine(message);
        }
        names.clear();
    }
    // Outputs a killed conversion left in a folder that has no database to restore.
    if (node.state == TreeFolderState::Unchanged && !partFiles.empty()) {
        const FolderLock lock(*folder);
        if (lock.error() == 0) {
            RemoveLeftovers(*folder, partFiles, outputs);
        }
    }
    Finish(w, node);
    // Only its handle is needed below; the plans of the folders above stay small.
    node.loaded.plan.clear();

    w.above.push_back(folder->identity());
    for (const std::string& name : names) {
        TreeFolder child;
        child.relative = node.relative + name + "/";
        child.recorded = path + name + "/";
        child.depth = node.depth + 1;
        child.loaded.plan = Plan(PlanKind::Restore);
        FolderTurn childTurn(w.context, child.recorded);
        std::unique_ptr<Folder> handle;
        SysError error = folder->openChild(name, handle);
        if (child.depth > w.maxDepth) {
            // Too deep to restore: told only when it, or a folder below it, holds a database
            // that stays.
            if (error == 0 &&
                (HoldsDatabase(*handle, databaseName) ||
                 DatabaseBelow(*handle, databaseName, Subfolders::Entered, 0, w.maxDepth))) {
                Refuse(child, FormatText(Tr(texts::TreeTooDeep), {std::to_string(w.maxDepth)}),
                       childTurn.prompter);
                Finish(w, child);
            }
            continue;
        }
        if (NotEntered(error) || (error == 0 && std::find(w.above.begin(), w.above.end(),
                                                          handle->identity()) != w.above.end())) {
            continue;
        }
        if (error != 0) {
            Refuse(
                child,
                FormatText(Tr(texts::FolderOpenFailed), {child.recorded, SystemErrorText(error)}),
                childTurn.prompter);
            Finish(w, child);
            continue;
        }
        child.identity = handle->identity();
        if (HoldsDatabase(*handle, databaseName)) {
            if (LoadDatabaseIn(std::move(handle), databaseName, child.loaded, childTurn.context) ==
                DatabaseLoadStatus::Loaded) {
                child.state = TreeFolderState::Planned;
                child.database = TreeDatabase::Own;
            } else {
                // The database stays as it is; the folders below still go on, in the very
                // folder that was looked at.
                child.state = TreeFolderState::Refused;
                child.database = TreeDatabase::NotOwn;
                child.problem = OneLine(childTurn.prompter.lastError());
                error = folder->openChild(name, handle);
                if (error != 0 || handle->identity() != child.identity) {
                    Finish(w, child);
                    continue;
                }
                child.loaded.folder = std::move(handle);
            }
        } else {
            child.state = TreeFolderState::Unchanged;
            child.loaded.folder = std::move(handle);
        }
        RestoreFolder(w, child);
    }
    w.above.pop_back();
}

TreeTotals RestoreFromTop(TreeFolder top, const Options& options, RunContext& context,
                          const TreeFolderDone& done, TreeEvents* events, std::size_t maxDepth) {
    RestoreWalk w{options, context, done, events, maxDepth, {}, 0, {}};
    // One tree run at a time: the top's lock is held from the first folder to the last (its
    // handle lives until the walk ends).
    if (!HoldTreeLock(*top.loaded.folder, context)) {
        w.totals.status = RunStatus::Refused;
        return w.totals;
    }
    if (events != nullptr) {
        events->treeStarted(Pass::Restore, 0, 0);
    }
    RestoreFolder(w, top);
    if (events != nullptr) {
        events->treeFinished(Pass::Restore);
    }
    return w.totals;
}

}  // namespace

LoadProblem PlanTreeConversion(FileSystem& fs, const std::string& top, bool backup,
                               RunContext& context, TreePlan& out, TreeEvents* events,
                               std::size_t maxDepth) {
    out.clear();
    std::unique_ptr<Folder> folder;
    if (const SysError error = Folder::Open(fs, top, folder); error != 0) {
        return {LoadProblem::Kind::CannotOpenFolder, top, error};
    }
    if (events != nullptr) {
        events->treeStarted(Pass::Preview, 0, 0);
    }
    TreeFolder root;
    root.recorded = folder->path();
    PlanWalk w{backup, context, events, maxDepth, out.folders, context.databaseName()};
    LoadProblem problem;
    out.top = PlanFolder(w, std::move(folder), std::move(root), &problem);
    if (events != nullptr) {
        events->treeFinished(Pass::Preview);
    }
    if (problem) {
        out.clear();
    }
    return problem;
}

TreeTotals RunTreeConversion(TreePlan& plan, const Options& options, RunContext& context,
                             TreeEvents* events) {
    TreeTotals totals;
    if (plan.folders.empty() || !plan.top) {
        return totals;
    }
    // One tree run at a time: the top's lock is held from the first folder to the last.
    if (!HoldTreeLock(*plan.top, context)) {
        totals.status = RunStatus::Refused;
        return totals;
    }
    std::size_t folders = 0;
    std::size_t entries = 0;
    for (const TreeFolder& f : plan.folders) {
        if (f.state != TreeFolderState::Refused && f.hasRenames()) {
            ++folders;
            const Plan::Counts c = f.loaded.plan.counts();
            entries += c.toRename + c.willFail;
        }
    }
    if (events != nullptr) {
        events->treeStarted(Pass::Conversion, folders, entries);
    }
    RunWalk w{plan, options, context, events, 0};
    RunFolder(w, 0, plan.top);
    plan.top->unlock();
    if (events != nullptr) {
        events->treeFinished(Pass::Conversion);
    }
    return SumTree(plan.folders);
}

TreeTotals RestoreTree(LoadedNames& top, const Options& options, RunContext& context,
                       const TreeFolderDone& done, TreeEvents* events, std::size_t maxDepth) {
    // Another run holding the top refuses the whole tree, and the loaded names stay.
    if (!HoldTreeLock(*top.folder, context)) {
        TreeTotals refused;
        refused.status = RunStatus::Refused;
        return refused;
    }
    TreeFolder node;
    node.recorded = top.folder->path();
    node.identity = top.folder->identity();
    const bool hasDatabase = !top.plan.database().name.empty();
    node.state = hasDatabase ? TreeFolderState::Planned : TreeFolderState::Unchanged;
    node.database = hasDatabase ? TreeDatabase::Own : TreeDatabase::None;
    node.loaded = std::move(top);
    top.clear();
    return RestoreFromTop(std::move(node), options, context, done, events, maxDepth);
}

LoadProblem RestoreTreeAt(FileSystem& fs, const std::string& top, const Options& options,
                          RunContext& context, const TreeFolderDone& done, TreeTotals& totals,
                          TreeEvents* events, std::size_t maxDepth) {
    std::unique_ptr<Folder> folder;
    if (const SysError error = Folder::Open(fs, top, folder); error != 0) {
        return {LoadProblem::Kind::CannotOpenFolder, top, error};
    }
    const std::string databaseName = context.databaseName();
    TreeFolder node;
    node.recorded = folder->path();
    node.identity = folder->identity();
    node.loaded.plan = Plan(PlanKind::Restore);
    if (HoldsDatabase(*folder, databaseName)) {
        FolderTurn turn(context, folder->path());
        const std::string path = folder->path();
        if (LoadDatabaseIn(std::move(folder), databaseName, node.loaded, turn.context) ==
            DatabaseLoadStatus::Loaded) {
            node.state = TreeFolderState::Planned;
            node.database = TreeDatabase::Own;
        } else {
            node.state = TreeFolderState::Refused;
            node.database = TreeDatabase::NotOwn;
            node.problem = OneLine(turn.prompter.lastError());
            // The folders below still go on, in the very folder that was looked at.
            if (const SysError error = Folder::Open(fs, path, folder);
                error != 0 || folder->identity() != node.identity) {
                return {LoadProblem::Kind::CannotOpenFolder, top, error != 0 ? error : ESTALE};
            }
            node.loaded.folder = std::move(folder);
        }
    } else {
        node.state = TreeFolderState::Unchanged;
        node.loaded.folder = std::move(folder);
    }
    totals = RestoreFromTop(std::move(node), options, context, done, events, maxDepth);
    return {};
}

bool SubfoldersHoldDatabases(const Folder& folder, const std::string& databaseName,
                             std::size_t maxDepth) {
    return DatabaseBelow(folder, databaseName, Subfolders::Entered, 0, maxDepth);
}

}  // namespace orvanta
