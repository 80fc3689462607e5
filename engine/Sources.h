#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Folder.h"
#include "engine/Plan.h"

namespace orvanta {

// Why a set of paths could not be loaded.
struct LoadProblem {
    enum class Kind {
        None,
        NoPaths,
        NotFound,            // path: a file that is not there (error says why)
        FolderAmongFiles,    // path: a folder given together with other paths
        FilesInManyFolders,  // the files do not all lie in one folder
        CannotOpenFolder,    // path: the folder cannot be opened (error says why)
        ListingFailed,       // path: the folder could not be read to its end
        TooManyNames,        // the names do not fit into memory's bounds
    };
    Kind kind = Kind::None;
    std::string path;
    SysError error = 0;

    explicit operator bool() const { return kind != Kind::None; }
    // The message for the user, in the language in force.
    std::string message() const;
};

// The names a conversion starts from: the folder, opened once, and one plan entry per name
// in name order, not yet previewed.
struct LoadedNames {
    std::unique_ptr<Folder> folder;
    Plan plan{PlanKind::Conversion};
    // Every name in the folder when it was listed; otherwise names are looked up one by one.
    NameSet present;
    bool listed = false;
    // Hidden ".part" files seen in the listing: perhaps outputs a killed run left. Known
    // when the folder was listed whole (else a run lists it to find them).
    std::vector<std::string> partFiles;
    bool partFilesKnown = false;

    void clear();
};

// Loads every file directly inside the folder: no subfolders, no names that begin with "."
// or "?". pump runs before each entry and now and then while the names are sorted, so that a
// window can stay responsive. A folder that cannot be read to its end loads nothing.
LoadProblem LoadFolder(FileSystem& fs, const std::string& path, LoadedNames& out,
                       const std::function<void()>& pump = {});

// The same for a folder that is open already. With withSubfolders, the names of its
// subfolders are loaded too (links to folders are not: they are not entered either), marked
// kFolderEntry.
LoadProblem LoadOpenFolder(std::unique_ptr<Folder> folder, LoadedNames& out, bool withSubfolders,
                           const std::function<void()>& pump = {});

// Loads chosen files, which must all lie in one folder; a file named twice is loaded once.
LoadProblem LoadFiles(FileSystem& fs, const std::vector<std::string>& paths, LoadedNames& out);

// A single folder is loaded whole; otherwise the paths are files of one folder.
LoadProblem LoadPaths(FileSystem& fs, const std::vector<std::string>& paths, LoadedNames& out,
                      const std::function<void()>& pump = {});

}  // namespace orvanta
