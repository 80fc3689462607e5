/*
 * Turns the paths a user gives into a LoadedNames: the opened folder plus one sorted conversion
 * plan entry per name, or a LoadProblem that says why nothing loaded. LoadPaths picks between
 * listing a whole folder and checking chosen files. Folder listings go through ListInto, which
 * fills the plan, the full name set and the hidden ".part" files. Every entry point clears out
 * first, and each failure clears it again, so on return out holds either a complete load or
 * nothing.
 */
#include "engine/Sources.h"

#include <cerrno>

#include "engine/FileNames.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta {

std::string LoadProblem::message() const {
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::NoPaths:
            return Tr(texts::MissingPaths);
        case Kind::NotFound:
            return FormatText(Tr(texts::NotFound), {path, SystemErrorText(error)});
        case Kind::FolderAmongFiles:
            return FormatText(Tr(texts::FolderAmongFiles), {path});
        case Kind::FilesInManyFolders:
            return Tr(texts::FilesInOneFolder);
        case Kind::CannotOpenFolder:
            return FormatText(Tr(texts::FolderOpenFailed), {path, SystemErrorText(error)});
        case Kind::ListingFailed:
            return FormatText(Tr(texts::FolderListingFailed), {path, SystemErrorText(error)});
        // There is no separate text for this case: it is told as a listing failure whose reason is
        // the system's out-of-memory text.
        case Kind::TooManyNames:
            return FormatText(Tr(texts::FolderListingFailed), {path, SystemErrorText(ENOMEM)});
    }
    return {};
}

void LoadedNames::clear() {
    folder.reset();
    // Whatever was loaded before (a restore, perhaps), what loads now is a conversion's.
    plan = Plan(PlanKind::Conversion);
    present.clear();
    listed = false;
    partFiles.clear();
    partFilesKnown = false;
}

namespace {

// Takes ownership of folder and moves it into out only on success; on any problem out is cleared
// and the handle is dropped on return.
LoadProblem ListInto(std::unique_ptr<Folder> folder, LoadedNames& out, bool withSubfolders,
                     const std::function<void()>& pump) {
    FileSystem& fs = folder->fs();
    LoadProblem problem;
    Plan& plan = out.plan;
    const SysError error = fs.listFolder(
        folder->handle(),
        [&](const FolderEntry& entry) {
            if (pump) {
                pump();
            }
            // Once a problem is found, the listing still runs to its end, but later entries only
            // call pump.
            if (problem) {
                return;
            }
            // Every entry, including hidden and skipped ones, goes into present so later lookups
            // see the whole folder.
            out.present.set(entry.name, NameSet::State::Present);
            // ".a.part" counts as a leftover; ".part" alone, at five characters, does not.
            if (entry.name.size() > 5 && entry.name[0] == '.' &&
                entry.name.substr(entry.name.size() - 5) == ".part") {
                out.partFiles.emplace_back(entry.name);
            }
            // A link to a folder is never loaded. A real folder is loaded only with
            // withSubfolders.
            const bool subfolder = entry.isDirectory && !entry.isSymlink;
            if (entry.name.empty() || entry.name[0] == '.' || entry.name[0] == '?' ||
                (entry.isDirectory && !(withSubfolders && subfolder))) {
                return;
            }
            if (!plan.hasRoomFor(entry.name.size())) {
                problem = {LoadProblem::Kind::TooManyNames, folder->path(), 0};
                return;
            }
            plan.add(entry.name).flags = entry.isDirectory ? kFolderEntry : 0;
        },
        false);
    // A listing error replaces an earlier TooManyNames problem.
    if (error != 0) {
        problem = {LoadProblem::Kind::ListingFailed, folder->path(), error};
    }
    if (problem) {
        out.clear();
        return problem;
    }
    // Sorting waits until the whole listing has loaded, and it gets pump too because a large
    // folder takes long to sort.
    plan.sortByName(pump);
    out.folder = std::move(folder);
    out.listed = true;
    // Only a full listing sets this, so a run can trust partFiles without listing again.
    out.partFilesKnown = true;
    return {};
}

}  // namespace

LoadProblem LoadFolder(FileSystem& fs, const std::string& path, LoadedNames& out,
                       const std::function<void()>& pump) {
    out.clear();
    std::unique_ptr<Folder> folder;
    if (const SysError error = Folder::Open(fs, path, folder); error != 0) {
        return {LoadProblem::Kind::CannotOpenFolder, path, error};
    }
    return ListInto(std::move(folder), out, false, pump);
}

LoadProblem LoadOpenFolder(std::unique_ptr<Folder> folder, LoadedNames& out, bool withSubfolders,
                           const std::function<void()>& pump) {
    out.clear();
    return ListInto(std::move(folder), out, withSubfolders, pump);
}

LoadProblem LoadFiles(FileSystem& fs, const std::vector<std::string>& paths, LoadedNames& out) {
    out.clear();
    if (paths.empty()) {
        return {LoadProblem::Kind::NoPaths, {}, 0};
    }
    std::unique_ptr<Folder> folder;
    NameSet loaded;
    for (const std::string& path : paths) {
        const std::string name(NameOfPath(path));
        if (name.empty() || name == "." || name == "..") {
            out.clear();
            return {LoadProblem::Kind::FolderAmongFiles, path, 0};
        }
        const std::string parent = FolderOfPath(path);
        // The first path's parent is opened, and every later path must lie in that same folder.
        if (!folder) {
            if (const SysError error = Folder::Open(fs, parent, folder); error != 0) {
                out.clear();
                return {LoadProblem::Kind::NotFound, path, error};
            }
        } else if (!folder->stillAt(parent)) {
            out.clear();
            return {LoadProblem::Kind::FilesInManyFolders, path, 0};
        }
        FileStatus status;
        if (const SysError error = fs.status(folder->handle(), name, status); error != 0) {
            out.clear();
            return {LoadProblem::Kind::NotFound, path, error};
        }
        // A missing file with no system error is still told as NotFound, with ENOENT as the
        // reason.
        if (!status.exists) {
            out.clear();
            return {LoadProblem::Kind::NotFound, path, ENOENT};
        }
        if (status.isDirectory) {
            out.clear();
            return {LoadProblem::Kind::FolderAmongFiles, path, 0};
        }
        // A repeated path is skipped, so ["a.txt", "a.txt"] loads one entry.
        if (loaded.find(name) != NameSet::State::Absent) {
            continue;
        }
        loaded.set(name, NameSet::State::Present);
        out.plan.add(name);
    }
    out.plan.sortByName();
    out.folder = std::move(folder);
    // present stays empty and partFilesKnown false: names are checked one by one, and a run has to
    // list the folder to find leftovers.
    out.listed = false;
    return {};
}

LoadProblem LoadPaths(FileSystem& fs, const std::vector<std::string>& paths, LoadedNames& out,
                      const std::function<void()>& pump) {
    out.clear();
    if (paths.size() == 1) {
        // A single path that opens as a folder is that folder, opened once.
        std::unique_ptr<Folder> folder;
        // The open error is kept so it can be reported if the path turns out to be a folder.
        const SysError error = Folder::Open(fs, paths[0], folder);
        if (error == 0) {
            return ListInto(std::move(folder), out, false, pump);
        }
        // If it did not open as a folder, the single path is tried as one chosen file.
        LoadProblem problem = LoadFiles(fs, paths, out);
        // A folder given alone that cannot be opened is told as such, with the reason.
        if (problem.kind == LoadProblem::Kind::FolderAmongFiles) {
            problem = {LoadProblem::Kind::CannotOpenFolder, paths[0], error};
        }
        return problem;
    }
    return LoadFiles(fs, paths, out);
}

}  // namespace orvanta
