#include "support/FaultyFileSystem.h"

namespace orvanta::test {

namespace {

class FaultyOutputFile final : public OutputFile {
public:
    FaultyOutputFile(FaultyFileSystem& fs, std::unique_ptr<OutputFile> real)
        : m_fs(fs), m_real(std::move(real)) {}

    SysError append(std::string_view data) override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Write)) {
            return error;
        }
        return m_real->append(data);
    }
    SysError truncate(std::uint64_t size) override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Write)) {
            return error;
        }
        return m_real->truncate(size);
    }
    std::uint64_t size() const override { return m_real->size(); }
    SysError sync() override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Sync)) {
            return error;
        }
        return m_real->sync();
    }
    SysError commit() override {
        if (const SysError error = m_fs.tick(FaultyFileSystem::Kind::Rename)) {
            return error;
        }
        return m_real->commit();
    }

private:
    FaultyFileSystem& m_fs;
    std::unique_ptr<OutputFile> m_real;
};

}  // namespace

void FaultyFileSystem::failAt(Kind kind, int k, SysError error, bool sticky) {
    m_kind = kind;
    m_at = k;
    m_error = error;
    m_sticky = sticky;
    for (int& c : m_counts) {
        c = 0;
    }
}

SysError FaultyFileSystem::tick(Kind kind) {
    const int n = ++m_counts[static_cast<int>(kind)];
    if (kind == m_kind && (n == m_at || (m_sticky && n > m_at))) {
        return m_error;
    }
    return 0;
}

SysError FaultyFileSystem::canonicalFolder(const std::string& path, std::string& out) {
    return m_real.canonicalFolder(path, out);
}

SysError FaultyFileSystem::openFolder(const std::string& path, int& folder) {
    if (const SysError error = tick(Kind::Open)) {
        return error;
    }
    return m_real.openFolder(path, folder);
}

void FaultyFileSystem::closeFolder(int folder) {
    m_real.closeFolder(folder);
}

SysError FaultyFileSystem::syncFolder(int folder) {
    if (const SysError error = tick(Kind::Sync)) {
        return error;
    }
    return m_real.syncFolder(folder);
}

SysError FaultyFileSystem::renameNoReplace(int folder, const std::string& from,
                                           const std::string& to) {
    if (const SysError error = tick(Kind::Rename)) {
        return error;
    }
    return m_real.renameNoReplace(folder, from, to);
}

SysError FaultyFileSystem::removeFile(int folder, const std::string& name) {
    return m_real.removeFile(folder, name);
}

SysError FaultyFileSystem::status(int folder, const std::string& name, FileStatus& out) {
    return m_real.status(folder, name, out);
}

SysError FaultyFileSystem::checkInUse(const std::string& path, bool& inUse) {
    return m_real.checkInUse(path, inUse);
}

SysError FaultyFileSystem::createOutput(int folder, const std::string& name, bool lock,
                                        std::unique_ptr<OutputFile>& out) {
    if (const SysError error = tick(Kind::Open)) {
        return error;
    }
    std::unique_ptr<OutputFile> real;
    if (const SysError error = m_real.createOutput(folder, name, lock, real)) {
        return error;
    }
    out = std::make_unique<FaultyOutputFile>(*this, std::move(real));
    return 0;
}

SysError FaultyFileSystem::readFile(const std::string& path, std::uint64_t maxBytes,
                                    std::string& out) {
    if (const SysError error = tick(Kind::Open)) {
        return error;
    }
    return m_real.readFile(path, maxBytes, out);
}

SysError FaultyFileSystem::listFolder(const std::string& path,
                                      const std::function<void(const FolderEntry&)>& visit,
                                      bool withSizes) {
    return m_real.listFolder(path, visit, withSizes);
}

}  // namespace orvanta::test
