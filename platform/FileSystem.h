#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvanta {

// Every result is 0 on success or an errno value.
using SysError = int;

// An output file under construction. It is written under a private name in its folder and
// put in place under its final name by commit(), which replaces whatever had that name (a
// symbolic link is replaced itself, its target is never written). Dropping the object
// without commit() removes the private file. After commit() the file stays open for further
// appends; dropping it then only closes it.
class OutputFile {
public:
    virtual ~OutputFile() = default;

    // Appends all of data, or fails; a partial write counts as a failure.
    virtual SysError append(std::string_view data) = 0;
    // Cuts the file back to size bytes; the next append continues there.
    virtual SysError truncate(std::uint64_t size) = 0;
    virtual std::uint64_t size() const = 0;
    virtual SysError sync() = 0;
    virtual SysError commit() = 0;
};

struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    bool isSymlink = false;
};

struct FolderEntry {
    std::string_view name;
    bool isDirectory;
    std::uint64_t size;
};

// The operating system's file operations as the engine uses them. Operations on names work
// relative to an open folder handle, so the process's current directory is never changed.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The canonical absolute path of a folder (links resolved), ending with "/".
    virtual SysError canonicalFolder(const std::string& path, std::string& out) = 0;

    virtual SysError openFolder(const std::string& path, int& folder) = 0;
    virtual void closeFolder(int folder) = 0;
    // Makes the renames done in the folder durable.
    virtual SysError syncFolder(int folder) = 0;

    // Renames within the folder; never replaces an existing file (EEXIST then).
    virtual SysError renameNoReplace(int folder, const std::string& from,
                                     const std::string& to) = 0;
    // Removes a file (or a link itself); ENOENT when there is none.
    virtual SysError removeFile(int folder, const std::string& name) = 0;
    virtual SysError status(int folder, const std::string& name, FileStatus& out) = 0;

    // Whether another process holds a lock on the file. A missing file, or a symbolic link
    // (which an output replaces rather than follows), is not in use. Other failures to open
    // the file for reading are returned.
    virtual SysError checkInUse(const std::string& path, bool& inUse) = 0;

    // Starts an output file (see OutputFile). With lock, the file holds an exclusive lock
    // that other processes see while it is open.
    virtual SysError createOutput(int folder, const std::string& name, bool lock,
                                  std::unique_ptr<OutputFile>& out) = 0;

    // Reads a whole file (following links), at most maxBytes; EFBIG when it is larger.
    virtual SysError readFile(const std::string& path, std::uint64_t maxBytes,
                              std::string& out) = 0;

    // Calls visit for each entry directly inside the folder ("." and ".." left out), in the
    // order the file system delivers them. Without withSizes, sizes are 0 and an entry costs
    // no look-up of its own where the file system tells its kind in the listing.
    virtual SysError listFolder(const std::string& path,
                                const std::function<void(const FolderEntry&)>& visit,
                                bool withSizes = true) = 0;
};

// The system's own text for an errno value.
std::string SystemErrorText(SysError error);

}  // namespace orvanta
