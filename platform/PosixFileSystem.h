/*
 * Declares PosixFileSystem, the FileSystem built on file descriptors. Each int folder is an open
 * directory descriptor that the caller owns and releases with closeFolder.
 */
#pragma once

#include "platform/FileSystem.h"

namespace orvanta {

// The file operations of the running system, over POSIX descriptors.
class PosixFileSystem final : public FileSystem {
public:
    // The canonical path is read back from /proc/self/fd, with realpath as a fallback that is
    // checked against the opened folder's identity.
    SysError openFolder(const std::string& path, int& folder, std::string& canonical) override;
    SysError openSubfolder(int parent, const std::string& name, int& folder) override;
    void closeFolder(int folder) override;
    SysError identify(int folder, FileIdentity& out) override;
    SysError identifyPath(const std::string& path, FileIdentity& out) override;
    SysError lockFolder(int folder) override;
    void unlockFolder(int folder) override;
    SysError syncFolder(int folder) override;
    std::size_t maxNameLength(int folder) override;
    SysError renameNoReplace(int folder, const std::string& from, const std::string& to) override;
    SysError removeFile(int folder, const std::string& name) override;
    SysError status(int folder, const std::string& name, FileStatus& out) override;
    SysError checkInUse(int folder, const std::string& name, bool& inUse) override;
    // The OutputFile given back owns a duplicate of the folder descriptor, so the caller may close
    // folder afterwards.
    SysError createOutput(int folder, const std::string& name, bool lock,
                          std::unique_ptr<OutputFile>& out) override;
    SysError readFile(int folder, const std::string& name, std::uint64_t maxBytes, std::string& out,
                      FileIdentity* identity = nullptr) override;
    SysError listFolder(int folder, const std::function<void(const FolderEntry&)>& visit,
                        bool withSizes = true) override;
};

}  // namespace orvanta
