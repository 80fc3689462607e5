#pragma once

#include <memory>

#include "platform/FileSystem.h"

namespace orvanta::test {

// The real file operations, except that the k-th operation of one kind fails with a chosen
// error, like a failing device.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Kind { None, Write, Rename, Open, Sync };

    explicit FaultyFileSystem(FileSystem& real) : m_real(real) {}

    // Fails the k-th (counted from 1) operation of the kind, and, with sticky, every later one.
    void failAt(Kind kind, int k, SysError error = EIO, bool sticky = false);
    int count(Kind kind) const { return m_counts[static_cast<int>(kind)]; }

    // Counts an operation and tells whether it must fail.
    SysError tick(Kind kind);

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

private:
    FileSystem& m_real;
    Kind m_kind = Kind::None;
    int m_at = 0;
    SysError m_error = EIO;
    bool m_sticky = false;
    int m_counts[5] = {};
};

}  // namespace orvanta::test
