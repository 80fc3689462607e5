/*
 * Wraps a real FileSystem so tests can make chosen operations fail. Each counted operation goes
 * through tick, which bumps a per-kind counter, runs any pause hook with that count and the name,
 * then returns the configured error when the count matches. Operations on a folder handle go
 * through tickIn, which also asks folderFault, using names recorded in m_folderNames when folders
 * open and dropped when they close. Created outputs are wrapped too, so their writes, syncs and
 * commits count against the same counters. Identity, status, in-use checks, name length and
 * unlocking pass straight through uncounted.
 */
#include "support/FaultyFileSystem.h"

namespace orvanta::test {

namespace {

// Keeps a reference to the FaultyFileSystem, so it must not outlive it; every tick reports the
// name the output was created under.
class FaultyOutputFile final : public OutputFile {
public:
    FaultyOutputFile(FaultyFileSystem& fs, std::unique_ptr<OutputFile> real, std::string name)
        : m_fs(fs), m_real(std::move(real)), m_name(std::move(name)) {}

    SysError append(std::string_view data) override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Write, m_name)) {
            return error;
        }
        return m_real->append(data);
    }
    SysError truncate(std::uint64_t size) override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Write, m_name)) {
            return error;
        }
        return m_real->truncate(size);
    }
    // Not counted, so size never takes part in an injected fault.
    std::uint64_t size() const override { return m_real->size(); }
    SysError sync() override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Sync, m_name)) {
            return error;
        }
        return m_real->sync();
    }
    // A commit counts as a Rename, so failAt(Kind::Rename, k) hits folder renames and output
    // commits alike, in the order they happen.
    SysError commit(std::optional<FileIdentity> replacing) override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Rename, m_name)) {
            return error;
        }
        return m_real->commit(replacing);
    }

private:
    FaultyFileSystem& m_fs;
    std::unique_ptr<OutputFile> m_real;
    std::string m_name;
};

}  // namespace

// Resets every counter and clears the second fault, so counts start from 1 again and alsoFailAt
// must come after this call.
void FaultyFileSystem::failAt(Kind kind, int k, SysError error, bool sticky) {
    m_kind = kind;
    m_at = k;
    m_error = error;
    m_sticky = sticky;
    m_alsoKind = Kind::None;
    for (int& c : m_counts) {
        c = 0;
    }
}

void FaultyFileSystem::alsoFailAt(Kind kind, int k, SysError error) {
    m_alsoKind = kind;
    m_alsoAt = k;
    m_alsoError = error;
}

void FaultyFileSystem::pauseAt(Kind kind, std::function<void(int, const std::string&)> pause) {
    m_pauses[static_cast<int>(kind)] = std::move(pause);
}

// The pause runs before the fault check, so a hook sees even the operation about to fail. With
// failAt(Write, 3, EIO, true), writes 1 and 2 pass, and writes 3, 4 and on return EIO. The second
// fault is checked only when the first does not fire.
SysError FaultyFileSystem::tick(Kind kind, const std::string& name) {
    const int n = ++m_counts[static_cast<int>(kind)];
    if (const auto& pause = m_pauses[static_cast<int>(kind)]) {
        pause(n, name);
    }
    if (kind == m_kind && (n == m_at || (m_sticky && n > m_at))) {
        return m_error;
    }
    if (kind == m_alsoKind && n == m_alsoAt) {
        return m_alsoError;
    }
    return 0;
}

// An error from tick wins; folderFault is consulted only after it, with an empty folder name when
// the handle was never recorded here.
SysError FaultyFileSystem::tickIn(int folder, Kind kind, const std::string& name) {
    if (const SysError error = tick(kind, name)) {
        return error;
    }
    if (folderFault) {
        const auto found = m_folderNames.find(folder);
        return folderFault(kind, found != m_folderNames.end() ? found->second : std::string(),
                           name);
    }
    return 0;
}

SysError FaultyFileSystem::openFolder(const std::string& path, int& folder,
                                      std::string& canonical) {
    if (const SysError error = tick(Kind::Open, path)) {
        return error;
    }
    const SysError error = m_real.openFolder(path, folder, canonical);
    if (error == 0) {
        // Takes the last part of the canonical path: with "/a/b/", end is 4 and the slash before
        // it is at 2, so the recorded name is "b".
        const std::size_t end = canonical.size() > 1 ? canonical.size() - 1 : canonical.size();
        const std::size_t slash = canonical.rfind('/', end - 1);
        m_folderNames[folder] =
            slash == std::string::npos ? canonical : canonical.substr(slash + 1, end - slash - 1);
    }
    return error;
}

SysError FaultyFileSystem::openSubfolder(int parent, const std::string& name, int& folder) {
    if (const SysError error = tickIn(parent, Kind::Open, name)) {
        return error;
    }
    const SysError error = m_real.openSubfolder(parent, name, folder);
    if (error == 0) {
        // A subfolder is recorded under the name it was opened by, which is what folderFault later
        // receives as the folder.
        m_folderNames[folder] = name;
    }
    return error;
}

// The name is forgotten here, so a later folder given the same handle number is not reported under
// the old name.
void FaultyFileSystem::closeFolder(int folder) {
    m_folderNames.erase(folder);
    m_real.closeFolder(folder);
}

SysError FaultyFileSystem::identify(int folder, FileIdentity& out) {
    return m_real.identify(folder, out);
}

SysError FaultyFileSystem::identifyPath(const std::string& path, FileIdentity& out) {
    return m_real.identifyPath(path, out);
}

SysError FaultyFileSystem::lockFolder(int folder) {
    if (const SysError error = tickIn(folder, Kind::Lock)) {
        return error;
    }
    return m_real.lockFolder(folder);
}

void FaultyFileSystem::unlockFolder(int folder) {
    m_real.unlockFolder(folder);
}

SysError FaultyFileSystem::syncFolder(int folder) {
    if (const SysError error = tickIn(folder, Kind::Sync)) {
        return error;
    }
    return m_real.syncFolder(folder);
}

std::size_t FaultyFileSystem::maxNameLength(int folder) {
    return m_real.maxNameLength(folder);
}

SysError FaultyFileSystem::renameNoReplace(int folder, const std::string& from,
                                           const std::string& to) {
    if (const SysError error = tickIn(folder, Kind::Rename, from)) {
        return error;
    }
    return m_real.renameNoReplace(folder, from, to);
}

SysError FaultyFileSystem::removeFile(int folder, const std::string& name) {
    if (const SysError error = tickIn(folder, Kind::Remove, name)) {
        return error;
    }
    return m_real.removeFile(folder, name);
}

SysError FaultyFileSystem::status(int folder, const std::string& name, FileStatus& out) {
    return m_real.status(folder, name, out);
}

SysError FaultyFileSystem::checkInUse(int folder, const std::string& name, bool& inUse) {
    return m_real.checkInUse(folder, name, inUse);
}

// Counted as Open, on the same counter as folder opens. On success, the real output is wrapped so
// its later operations are counted too.
SysError FaultyFileSystem::createOutput(int folder, const std::string& name, bool lock,
                                        std::unique_ptr<OutputFile>& out) {
    if (const SysError error = tickIn(folder, Kind::Open, name)) {
        return error;
    }
    std::unique_ptr<OutputFile> real;
    if (const SysError error = m_real.createOutput(folder, name, lock, real)) {
        return error;
    }
    out = std::make_unique<FaultyOutputFile>(*this, std::move(real), name);
    return 0;
}

SysError FaultyFileSystem::readFile(int folder, const std::string& name, std::uint64_t maxBytes,
                                    std::string& out, FileIdentity* identity) {
    if (const SysError error = tickIn(folder, Kind::Read, name)) {
        return error;
    }
    return m_real.readFile(folder, name, maxBytes, out, identity);
}

SysError FaultyFileSystem::listFolder(int folder,
                                      const std::function<void(const FolderEntry&)>& visit,
                                      bool withSizes) {
    if (const SysError error = tickIn(folder, Kind::List)) {
        return error;
    }
    // At its default of -1, the listing runs unchanged.
    if (listFailsAfter < 0) {
        return m_real.listFolder(folder, visit, withSizes);
    }
    // Otherwise the real listing runs in full, but only the first listFailsAfter entries reach
    // visit. Its own result is discarded and m_error is returned: with listFailsAfter 2 and five
    // entries, visit sees two and the call returns the failAt error, EIO by default.
    int delivered = 0;
    m_real.listFolder(
        folder,
        [&](const FolderEntry& entry) {
            if (delivered++ < listFailsAfter) {
                visit(entry);
            }
        },
        withSizes);
    return m_error;
}

}  // namespace orvanta::test
