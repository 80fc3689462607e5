#pragma once

#include "platform/FileSystem.h"

namespace orvanta {

// The file operations of the running system, over POSIX descriptors.
class PosixFileSystem final : public FileSystem {
public:
    SysError canonicalFolder(const std::string& path, std::string& out) override;
    SysError openFolder(const std::string& path, int& folder) override;
    void closeFolder(int folder) override;
    SysError syncFolder(int folder) override;
    SysError renameNoReplace(int folder, const std::string& from, const std::string& to) override;
    SysError removeFile(int folder, const std::string& name) override;
    SysError status(int folder, const std::string& name, FileStatus& out) override;
    SysError checkInUse(const std::string& path, bool& inUse) override;
    SysError createOutput(int folder, const std::string& name, bool lock,
                          std::unique_ptr<OutputFile>& out) override;
    SysError readFile(const std::string& path, std::uint64_t maxBytes, std::string& out) override;
    SysError listFolder(const std::string& path,
                        const std::function<void(const FolderEntry&)>& visit,
                        bool withSizes = true) override;
};

}  // namespace orvanta
