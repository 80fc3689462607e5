#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace orvanta::test {

// The real file operations, except that the k-th operation of one kind fails with a chosen
// error, like a failing device; and a pause point runs a test's own code just before any
// chosen operation, so that races happen at the same moment every time.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Kind { None, Write, Rename, Open, Sync, List, Read, Lock, Remove };

    explicit FaultyFileSystem(FileSystem& real) : m_real(real) {}

    // Fails the k-th (counted from 1) operation of the kind, and, with sticky, every later one.
    void failAt(Kind kind, int k, SysError error = EIO, bool sticky = false);
    // A second fault beside the one of failAt (which must come first): the k-th operation of
    // the kind fails too.
    void alsoFailAt(Kind kind, int k, SysError error = EIO);
    int count(Kind kind) const { return m_counts[static_cast<int>(kind)]; }
    // Runs before every operation of the kind with the operation's count and name.
    void pauseAt(Kind kind, std::function<void(int count, const std::string& name)> pause);

    // Counts an operation, runs its pause point and tells whether it must fail.
    SysError tick(Kind kind, const std::string& name = {});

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
    SysError createOutput(int folder, const std::string& name, bool lock,
                          std::unique_ptr<OutputFile>& out) override;
    SysError readFile(int folder, const std::string& name, std::uint64_t maxBytes, std::string& out,
                      FileIdentity* identity = nullptr) override;
    SysError listFolder(int folder, const std::function<void(const FolderEntry&)>& visit,
                        bool withSizes = true) override;

    // The listing delivers this many entries, then fails with the fault's error (Kind::List).
    int listFailsAfter = -1;

    // Decides before each operation in a folder whether it fails, so that one folder of a
    // tree can be unreadable or read-only: the kind, the folder's name (the last part of the
    // path it was opened by) and the name acted on (a file, an output, or a subfolder being
    // opened; empty for a listing or a lock). Returns 0 to let the operation run.
    std::function<SysError(Kind kind, const std::string& folder, const std::string& name)>
        folderFault;

private:
    // tick(), then folderFault for the folder behind the handle.
    SysError tickIn(int folder, Kind kind, const std::string& name = {});

    static constexpr int kKinds = 9;
    FileSystem& m_real;
    Kind m_kind = Kind::None;
    int m_at = 0;
    SysError m_error = EIO;
    bool m_sticky = false;
    Kind m_alsoKind = Kind::None;
    int m_alsoAt = 0;
    SysError m_alsoError = EIO;
    int m_counts[kKinds] = {};
    std::function<void(int, const std::string&)> m_pauses[kKinds];
    std::map<int, std::string> m_folderNames;  // open folder handle -> its name
};

}  // namespace orvanta::test
