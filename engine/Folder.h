#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace orvanta {

// The folder a command works in. It is resolved once from the path the user gave and held
// open; every later step (listing, reading the database, renames, outputs, deletions) goes
// through that handle, so a path that is swapped for a link in the meantime leads nowhere
// else.
class Folder {
public:
    // Opens the folder at path (links followed).
    static SysError Open(FileSystem& fs, const std::string& path, std::unique_ptr<Folder>& out);
    // Opens a folder inside this one; a link is not followed and another file system is not
    // entered (EXDEV).
    SysError openChild(const std::string& name, std::unique_ptr<Folder>& out) const;

    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The canonical absolute path, ending with "/": what the database and the report record.
    const std::string& path() const { return m_path; }
    int handle() const { return m_handle; }
    FileSystem& fs() const { return m_fs; }
    const FileIdentity& identity() const { return m_identity; }

    // Takes the folder's run lock: one conversion or restore per folder at a time, released
    // by the kernel when the process ends. EWOULDBLOCK when another run holds it.
    SysError lock();
    void unlock();
    bool locked() const { return m_locked; }

    // Whether the path still leads to this very folder (same device and inode).
    bool stillAt(const std::string& path) const;

private:
    Folder(FileSystem& fs, int handle, std::string path, FileIdentity identity);

    FileSystem& m_fs;
    int m_handle;
    std::string m_path;
    FileIdentity m_identity;
    bool m_locked = false;
};

}  // namespace orvanta

namespace orvanta {

// Holds a folder's run lock for a scope.
class FolderLock {
public:
    // A lock held already (a tree's top, held for the whole tree) stays held at the end.
    explicit FolderLock(Folder& folder)
        : m_folder(folder), m_heldBefore(folder.locked()), m_error(folder.lock()) {}
    ~FolderLock() {
        if (m_error == 0 && !m_heldBefore) {
            m_folder.unlock();
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    SysError error() const { return m_error; }

private:
    Folder& m_folder;
    bool m_heldBefore;
    SysError m_error;
};

}  // namespace orvanta
