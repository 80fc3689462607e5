/*
 * Creates a uniquely named folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and
 * keeps its resolved path with a trailing slash. The file helpers append a name to that path. On
 * destruction, owner permissions are restored through the whole tree so that remove_all can delete
 * read-only subfolders; every error there is ignored.
 */
#include "support/TempFolder.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvanta::test {

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvanta-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    // realpath resolves links in the base, for example a /tmp that is a symbolic link, so path()
    // compares equal to canonical paths worked out elsewhere.
    char* real = ::realpath(pattern.c_str(), nullptr);
    m_path = real;
    ::free(real);
    m_path += '/';
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Make read-only subfolders removable again first.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             m_path, std::filesystem::directory_options::skip_permission_denied, ignored)) {
        // Linked folders are skipped, so permissions are never changed on a target outside the
        // folder through a link.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(m_path + name, std::ios::binary | std::ios::trunc);
    out << contents;
    // One check catches both a failed open, such as a missing subfolder, and a failed write.
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

void TempFolder::makeFolder(const std::string& name) const {
    ::mkdir((m_path + name).c_str(), 0755);
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(m_path + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempFolder::exists(const std::string& name) const {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return ::lstat((m_path + name).c_str(), &st) == 0;
}

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> out;
    if (DIR* dir = ::opendir(m_path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                out.push_back(name);
            }
        }
        ::closedir(dir);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace orvanta::test
