/*
 * A Folder owns one open handle together with its canonical path and its device and inode
 * identity. Open resolves a user path, and openChild descends by handle from an open Folder. Both
 * close the new handle themselves when identifying it fails, so a constructed Folder always has a
 * handle for its destructor to close. The lock flag makes a repeated lock() do nothing and keeps
 * unlock() from releasing a lock this object never took.
 */
#include "engine/Folder.h"

#include <cerrno>

namespace orvanta {

Folder::Folder(FileSystem& fs, int handle, std::string path, FileIdentity identity)
    : m_fs(fs), m_handle(handle), m_path(std::move(path)), m_identity(identity) {}

Folder::~Folder() {
    // Closing the handle also releases the run lock.
    m_fs.closeFolder(m_handle);
}

SysError Folder::Open(FileSystem& fs, const std::string& path, std::unique_ptr<Folder>& out) {
    int handle = -1;
    std::string canonical;
    if (const SysError error = fs.openFolder(path, handle, canonical); error != 0) {
        return error;
    }
    FileIdentity identity;
    if (const SysError error = fs.identify(handle, identity); error != 0) {
        fs.closeFolder(handle);
        return error;
    }
    out.reset(new Folder(fs, handle, std::move(canonical), identity));
    return 0;
}

SysError Folder::openChild(const std::string& name, std::unique_ptr<Folder>& out) const {
    int handle = -1;
    if (const SysError error = m_fs.openSubfolder(m_handle, name, handle); error != 0) {
        return error;
    }
    FileIdentity identity;
    if (const SysError error = m_fs.identify(handle, identity); error != 0) {
        m_fs.closeFolder(handle);
        return error;
    }
    // A child on another device is closed and refused with EXDEV, which keeps a walk down a tree
    // on one file system.
    if (identity.device != m_identity.device) {
        m_fs.closeFolder(handle);
        return EXDEV;
    }
    // The parent's path ends with "/", so appending the name and a "/" keeps that form for the
    // child.
    out.reset(new Folder(m_fs, handle, m_path + name + "/", identity));
    return 0;
}

SysError Folder::lock() {
    if (m_locked) {
        return 0;
    }
    const SysError error = m_fs.lockFolder(m_handle);
    m_locked = error == 0;
    return error;
}

void Folder::unlock() {
    if (m_locked) {
        m_fs.unlockFolder(m_handle);
        m_locked = false;
    }
}

bool Folder::stillAt(const std::string& path) const {
    FileIdentity now;
    // A path that can no longer be identified counts as not leading here.
    return m_fs.identifyPath(path, now) == 0 && now == m_identity;
}

}  // namespace orvanta
