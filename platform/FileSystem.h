#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Every result is 0 on success or an errno value.
using SysError = int;

// Which file a name led to when it was looked at: device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// An output file under construction. It is written under a private name in its folder and
// put in place under its final name by commit(). After commit() the file stays open for
// further appends; dropping the object without commit() removes the private file.
class OutputFile {
public:
    virtual ~OutputFile() = default;

    // Appends all of data, or fails and leaves the file as it was.
    virtual SysError append(std::string_view data) = 0;
    // Cuts the file back to size bytes; the next append continues there.
    virtual SysError truncate(std::uint64_t size) = 0;
    virtual std::uint64_t size() const = 0;
    virtual SysError sync() = 0;
    // Puts the file in place. Without replacing, nothing may hold the final name (EEXIST when
    // something does). With replacing, only that very file is replaced (a symbolic link
    // itself, never its target); EEXIST when the name now leads elsewhere. A file that was
    // to be replaced and has gone since is not missed.
    virtual SysError commit(std::optional<FileIdentity> replacing) = 0;
};

struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    bool isSymlink = false;
    bool isRegular = false;
    FileIdentity identity;
};

struct FolderEntry {
    std::string_view name;
    bool isDirectory;  // a directory, or a link to one
    bool isSymlink;
    std::uint64_t size;
};

// The operating system's file operations as the engine uses them. A folder is opened once
// from its path; every later operation works relative to that open handle, so a folder
// swapped for a link in the meantime is never reached by name.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens a folder by its path (links followed) and gives its canonical absolute path,
    // ending with "/", as the handle itself resolves it.
    virtual SysError openFolder(const std::string& path, int& folder, std::string& canonical) = 0;
    // Opens a folder inside an open one; a symbolic link is not followed (ELOOP/ENOTDIR), and
    // a mount point, of another file system or a bind mount, is not entered (EXDEV).
    virtual SysError openSubfolder(int parent, const std::string& name, int& folder) = 0;
    virtual void closeFolder(int folder) = 0;
    // Device and inode of an open folder, and of whatever a path leads to now.
    virtual SysError identify(int folder, FileIdentity& out) = 0;
    virtual SysError identifyPath(const std::string& path, FileIdentity& out) = 0;
    // An exclusive lock on the folder that the kernel releases when the process ends;
    // EWOULDBLOCK at once when another holder has it.
    virtual SysError lockFolder(int folder) = 0;
    virtual void unlockFolder(int folder) = 0;
    // Makes the renames and deletions done in the folder durable.
    virtual SysError syncFolder(int folder) = 0;
    // The longest file name the folder's file system takes, in bytes.
    virtual std::size_t maxNameLength(int folder) = 0;

    // Renames within the folder; never replaces an existing file (EEXIST then).
    virtual SysError renameNoReplace(int folder, const std::string& from,
                                     const std::string& to) = 0;
    // Removes a file (or a link itself); ENOENT when there is none.
    virtual SysError removeFile(int folder, const std::string& name) = 0;
    // Looks at a name without following a link; a missing name is not an error.
    virtual SysError status(int folder, const std::string& name, FileStatus& out) = 0;

    // Whether another process holds a lock on the file. A missing file, or a symbolic link
    // (which an output replaces rather than follows), is not in use. Other failures to open
    // the file for reading are returned.
    virtual SysError checkInUse(int folder, const std::string& name, bool& inUse) = 0;

    // Starts an output file (see OutputFile). With lock, the file holds an exclusive lock
    // that other processes see while it is open.
    virtual SysError createOutput(int folder, const std::string& name, bool lock,
                                  std::unique_ptr<OutputFile>& out) = 0;

    // Reads a whole regular file (a link followed), at most maxBytes; EFBIG when it is
    // larger. identity, when given, tells which file was read.
    virtual SysError readFile(int folder, const std::string& name, std::uint64_t maxBytes,
                              std::string& out, FileIdentity* identity = nullptr) = 0;

    // Calls visit for each entry directly inside the folder ("." and ".." left out), in the
    // order the file system delivers them. Without withSizes, sizes are 0 and an entry costs
    // no look-up of its own where the file system tells its kind in the listing.
    virtual SysError listFolder(int folder, const std::function<void(const FolderEntry&)>& visit,
                                bool withSizes = true) = 0;
};

// The system's own text for an errno value.
std::string SystemErrorText(SysError error);

}  // namespace orvanta
