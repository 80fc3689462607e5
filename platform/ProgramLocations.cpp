/*
 * Works out where the program keeps its per-user files and creates their folders.
 * SettingsFileLocation and LogFileLocation both start from the executable's path (see
 * ExecutablePath) and swap its extension with WithExtension. ChooseFileLocation then keeps that
 * path beside the executable or moves the same file name into the folder from XdgProgramFolder.
 * FolderOf and FileNameOf split paths for these steps. MakeFolders creates a chosen folder and its
 * parents, and the caller runs it before writing there.
 */
#include "platform/ProgramLocations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace orvanta {

namespace {

// HOME counts only when it is absolute. Otherwise the password database entry for the real user id
// is used, and "/tmp" is the last resort.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return "/tmp";
}

}  // namespace

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink adds no terminating nul and cuts off silently. A result that fills the whole
        // buffer may be truncated, so the buffer doubles (4096, 8192, ...) and the call is
        // repeated until the result is shorter than the buffer.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string out(path);
    // The dot must lie after the start of the last name. "/a.b/c" keeps its dot in the folder and
    // gives "/a.b/c.ini", and ".hidden" (dot at nameStart) gives ".hidden.ini".
    if (dot != std::string_view::npos && dot > nameStart) {
        out.resize(dot);
    }
    out += extension;
    return out;
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    // A file directly under the root, such as "/x", yields "/" rather than an empty string.
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ChooseFileLocation(const std::string& besideExecutable,
                               const std::string& fallbackFolder) {
    struct stat st {};
    // lstat makes a link beside the executable count as existing, even a dangling one.
    if (::lstat(besideExecutable.c_str(), &st) == 0) {
        return besideExecutable;
    }
    // Creating a file in a folder takes both write and search permission on it.
    if (::access(FolderOf(besideExecutable).c_str(), W_OK | X_OK) == 0) {
        return besideExecutable;
    }
    std::string folder = fallbackFolder;
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder + FileNameOf(besideExecutable);
}

std::string XdgProgramFolder(const char* variable, std::string_view underHome) {
    // The XDG base folder rules say a relative value is invalid and is ignored.
    if (const char* base = std::getenv(variable); base != nullptr && base[0] == '/') {
        return std::string(base) + "/orvanta";
    }
    return HomeFolder() + "/" + std::string(underHome) + "/orvanta";
}

std::string SettingsFileLocation(const std::string& executablePath) {
    const std::string fallback = XdgProgramFolder("XDG_CONFIG_HOME", ".config");
    if (executablePath.empty()) {
        return fallback + "/orvanta.ini";
    }
    return ChooseFileLocation(WithExtension(executablePath, ".ini"), fallback);
}

std::string LogFileLocation(const std::string& executablePath) {
    const std::string fallback = XdgProgramFolder("XDG_STATE_HOME", ".local/state");
    if (executablePath.empty()) {
        return fallback + "/orvanta.log";
    }
    return ChooseFileLocation(WithExtension(executablePath, ".log"), fallback);
}

SysError MakeFolders(const std::string& folder) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as an existing folder.
    if (::stat(folder.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    const std::string parent = FolderOf(folder);
    // The recursion ends at a relative path's first part, whose FolderOf is ".", or at "/", whose
    // FolderOf is itself.
    if (parent != folder && parent != ".") {
        if (const SysError error = MakeFolders(parent); error != 0) {
            return error;
        }
    }
    // EEXIST is accepted in case another process made the folder between the stat above and this
    // mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace orvanta
