#pragma once

// Folder trees: every folder below a top folder, each converted or restored by an ordinary
// folder run.
//
// A conversion goes children first: each subfolder's tree, then the folder's own entries
// (its subfolders' names among them), recorded in the folder's own name database. Every
// database therefore names the path its folder has while the folders above still carry the
// names they had, and a restore, going top down, gives a folder that path back before it
// reads the folder's own database. A kill at any moment leaves each folder either untouched,
// or renamed with its records, or named in its parent's records: one restore of the tree
// brings every name back.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Run.h"
#include "engine/Sources.h"
#include "engine/TreeEvents.h"

namespace orvanta {

// How far below its top a tree is entered. Far beyond real trees (a database cannot record a
// path of more than 255 bytes anyway), and it bounds the folder handles held at once: one
// per level.
constexpr std::size_t kMaxTreeDepth = 100;

enum class TreeFolderState : std::uint8_t {
    Planned,    // to run when its turn comes
    Unchanged,  // nothing to change (conversion) or no name database (restore): not run, and
                // no database is written there
    Ran,        // its run ended; summary tells how
    Refused,    // left as it is, its own name included; problem says why
};

// An existing name database in a folder, as a tree conversion sees it.
enum class TreeDatabase : std::uint8_t {
    None,
    Own,     // written for the path the folder records: its records are handed over
    NotOwn,  // written for another folder, or not readable: never replaced
};

// What describes one folder of a tree and its run, apart from its names.
struct TreeFolderFacts {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Its path below the top as it was named during its turn: "" for the top, otherwise
    // ending with "/". A conversion's folder keeps its former name here (its own name
    // changes only in its parent's turn, after its own); a restore's has its name back.
    std::string relative;
    // The absolute path its name database names. A conversion records where the folder
    // will be once the folders above it have their former names back: the path it has now,
    // unless a database above already holds a former name of it.
    std::string recorded;
    std::size_t parent = kNone;
    std::size_t entryInParent = kNone;  // its name's entry in the parent's plan
    std::size_t subtreeEnd = 0;         // one past its last descendant among the folders
    std::size_t depth = 0;              // 0 for the top
    FileIdentity identity;              // the folder seen when it was planned
    TreeDatabase database = TreeDatabase::None;
    // A subfolder the tree does not enter holds a database (looked for only when a tree is
    // converted without databases).
    bool databaseOutOfSight = false;
    TreeFolderState state = TreeFolderState::Planned;
    // Why it was refused or, for a folder that ran, why its subfolders could not be reached;
    // one line.
    std::string problem;
    RunSummary summary;
};

// One folder of a tree.
struct TreeFolder : TreeFolderFacts {
    // Its names: a conversion's plan, or a restore's plan from its database. The folder's
    // handle is held only during its turn.
    LoadedNames loaded;

    // Its own name ("" for the top).
    std::string name() const;
    // Whether its conversion would rename something.
    bool hasRenames() const;
};

// A tree's conversion: its folders top down (each before its subfolders, siblings in name
// order), each previewed.
struct TreePlan {
    std::unique_ptr<Folder> top;  // held from planning to the end of the run
    std::vector<TreeFolder> folders;

    void clear();
};

// What a tree's pass did, over all its folders.
struct TreeTotals {
    // Refused when another run held the top folder: nothing was done.
    RunStatus status = RunStatus::Completed;
    std::size_t folders = 0;
    std::size_t ran = 0;
    std::size_t refused = 0;  // folders with a problem
    Plan::Counts counts;      // every folder's plan: verdicts, and results when it ran
    std::size_t renamed = 0;
    // Names that stayed: failed in a run, or predicted to fail in a folder that did not run
    // because nothing in it would be renamed.
    std::size_t failed = 0;
    std::size_t unchanged = 0;
    std::size_t alreadyRestored = 0;
    std::size_t databasesDeleted = 0;
    std::size_t reportsDeleted = 0;
    bool stopped = false;  // a database write failed somewhere
    bool damaged = false;
    bool databaseSyncFailed = false;
    bool reportFailed = false;

    void add(const TreeFolder& folder);
    // Every folder went where it should.
    bool clean() const {
        return status == RunStatus::Completed && refused == 0 && failed == 0 && !stopped &&
               !damaged && !databaseSyncFailed && !reportFailed;
    }
};
TreeTotals SumTree(const std::vector<TreeFolder>& folders);

// Looks at every folder of the tree below top, top included: links to folders are not
// followed, other file systems are not entered, names that begin with "." or "?" are
// skipped. Each folder's files and subfolder names are loaded and previewed; a folder that
// cannot be read, lies too deep, is over the name database's limits or holds a database
// that is not its own is refused with a message (the others go on). Only a top that cannot
// be opened or read is a problem. Changes nothing on disk.
LoadProblem PlanTreeConversion(FileSystem& fs, const std::string& top, bool backup,
                               RunContext& context, TreePlan& out, TreeEvents* events = nullptr,
                               std::size_t maxDepth = kMaxTreeDepth);

// Runs the planned folders children first, each as RunConversion with its folder's lock,
// records and outputs. Each folder is opened again from its parent, name by name, and must
// be the folder that was planned. A folder with nothing to rename is not run; a refused
// folder keeps its name in its parent's run.
TreeTotals RunTreeConversion(TreePlan& plan, const Options& options, RunContext& context,
                             TreeEvents* events = nullptr);

// Called once a folder's restore is done (before its subfolders are visited). It may take
// the folder's plan away; its handle is still needed.
using TreeFolderDone = std::function<void(TreeFolder&)>;

// Restores the tree top down. top holds the top folder, with its name database loaded
// (LoadDatabase) or none. A folder's database is restored first, giving its subfolders
// their names back; then each subfolder, as it is named now, is visited, and its own
// database (the context's name) loaded and restored in turn. A folder without a database is
// only passed through; a database that cannot be loaded (written for another folder,
// damaged at its head, in use) is told and left, and the rest goes on. When another run
// holds the top, the tree is refused and top stays as it was.
TreeTotals RestoreTree(LoadedNames& top, const Options& options, RunContext& context,
                       const TreeFolderDone& done, TreeEvents* events = nullptr,
                       std::size_t maxDepth = kMaxTreeDepth);

// Opens the folder at top, loads its name database when it holds one, and restores the
// tree. Only a top that cannot be opened is a problem.
LoadProblem RestoreTreeAt(FileSystem& fs, const std::string& top, const Options& options,
                          RunContext& context, const TreeFolderDone& done, TreeTotals& totals,
                          TreeEvents* events = nullptr, std::size_t maxDepth = kMaxTreeDepth);

// Whether a folder below this one (not the folder itself) holds a name database of the
// context's name: what tells the desktop program to restore a tree rather than one folder.
bool SubfoldersHoldDatabases(const Folder& folder, const std::string& databaseName,
                             std::size_t maxDepth = kMaxTreeDepth);

}  // namespace orvanta
