#pragma once

#include <string>

#include "engine/Run.h"
#include "engine/Sources.h"

namespace orvanta {

enum class DatabaseLoadStatus {
    Loaded,
    CannotOpenFolder,  // the database's folder cannot be opened
    InUse,             // another process holds the database
    BadHeader,         // not a name database, or it cannot be read
    ForeignFolder,     // written for another folder
    CutShort,          // the folder part or the extension table is cut short
};

// Reads the name database at path and plans the restore of each of its records, in their
// order: renamed back, already back (a restore that was interrupted), or why not. Every
// problem is told through the context's prompter once; a database that is damaged further on
// loads with every record that can be read.
DatabaseLoadStatus LoadDatabase(FileSystem& fs, const std::string& path, LoadedNames& out,
                                RunContext& context);

// The same for the database of the given name in a folder that is open already. The
// database must name expectedFolder (the folder's own path when empty): a tree's subfolder
// is checked against the path it will have once its parent's names are back.
DatabaseLoadStatus LoadDatabaseIn(std::unique_ptr<Folder> folder, const std::string& name,
                                  LoadedNames& out, RunContext& context,
                                  const std::string& expectedFolder = {});

// Gives the loaded files their former names back. When every file is back and the database
// was whole, and the options say so, deletes the database restored from and the report of
// the conversion it records, and nothing else.
RunSummary RunRestore(LoadedNames& loaded, const Options& options, RunContext& context);

}  // namespace orvanta
