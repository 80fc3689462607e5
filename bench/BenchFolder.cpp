/*
 * Builds and inspects the benchmark's test folders on a POSIX file system. MakeNames produces the
 * names and CreateFiles writes a master folder of empty files with them. Before each run,
 * LinkFiles refills a working folder from that master with hard links. ConvertedName gives the
 * name a conversion is expected to produce, to compare with what ListNames reads back. FreeSpace
 * reads the room left on the file system, and RemoveFolder clears a folder without throwing.
 */
#include "bench/BenchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/FileNames.h"
#include "engine/Transliterate.h"

namespace orvanta::bench {

// Each name is a base, a space, the index and an extension, and the index alone keeps the names
// distinct. Bases cycle every 20 names: 12 Cyrillic, 5 Latin and 3 mixed, while the extension
// changes every 7 names. For example, i = 13 gives kind 13, the Latin base at 13 % 5 = 3 ("notes")
// and the extension at (13 / 7) % 12 = 1 (".docx"), so "notes 13.docx".
std::vector<std::string> MakeNames(int count) {
    static const char* const kCyrillic[] = {
        "Документ", "Отчёт за квартал", "Фотография", "Письмо директору", "Щука и ёж", "Заметки",
        "Съезд",    "Объявление",       "ЖУРНАЛ",     "Мальчик"};
    static const char* const kLatin[] = {"report", "IMG", "backup copy", "notes", "Invoice"};
    static const char* const kMixed[] = {"Проект project", "scan Скан", "v2 Версия"};
    static const char* const kExtensions[] = {".txt", ".docx", ".pdf", ".jpg",    ".JPG", ".png",
                                              ".mp3", ".xlsx", ".odt", ".tar.gz", "",     ".DOC"};
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int kind = i % 20;
        std::string base;
        if (kind < 12) {
            base = kCyrillic[i % 10];
        } else if (kind < 17) {
            base = kLatin[i % 5];
        } else {
            base = kMixed[i % 3];
        }
        names.push_back(base + " " + std::to_string(i) + kExtensions[(i / 7) % 12]);
    }
    return names;
}

// Only the base goes through Transliterate; the extension from SplitFileName is appended unchanged
// after a dot.
std::string ConvertedName(const std::string& name) {
    const NameParts parts = SplitFileName(name);
    std::string out = Transliterate(parts.base);
    if (parts.hasExtension) {
        out += '.';
        out += parts.extension;
    }
    return out;
}

bool RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    // The error_code overload keeps a failure from throwing; the count removed decides the result,
    // so a missing folder gives false.
    return std::filesystem::remove_all(folder, ignored) > 0;
}

void CreateFiles(const std::string& folder, const std::vector<std::string>& names) {
    RemoveFolder(folder);
    std::filesystem::create_directories(folder);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        throw std::runtime_error("cannot open " + folder);
    }
    for (const auto& name : names) {
        // O_EXCL makes a name that already exists, such as a duplicate in names, fail and throw;
        // the directory descriptor is closed before throwing.
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            ::close(dir);
            throw std::runtime_error("cannot create " + folder + "/" + name);
        }
        ::close(fd);
    }
    ::close(dir);
    ::sync();
}

void LinkFiles(const std::string& folder, const std::string& master,
               const std::vector<std::string>& names) {
    // The last folder goes away while the new one fills: they share no directory, so the two
    // run side by side.
    const std::string old = folder + ".old";
    // Frees the .old path so the rename has a target; when folder does not exist, the rename fails
    // quietly and the thread finds nothing to remove.
    RemoveFolder(old);
    std::error_code ignored;
    std::filesystem::rename(folder, old, ignored);
    // The thread holds old by reference; the join below comes before old leaves scope and before
    // any throw, so the removal is done when sync runs.
    std::jthread removal([&old] { RemoveFolder(old); });

    std::filesystem::create_directories(folder);
    const int from = ::open(master.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int to = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that fails to open skips the loop; the first failed link ends it and names
    // itself in the message.
    bool linked = from >= 0 && to >= 0;
    std::string failed = linked ? "" : master + " or " + folder;
    for (std::size_t i = 0; linked && i < names.size(); ++i) {
        if (::linkat(from, names[i].c_str(), to, names[i].c_str(), 0) != 0) {
            linked = false;
            failed = folder + "/" + names[i];
        }
    }
    ::close(from);
    ::close(to);
    removal.join();
    if (!linked) {
        throw std::runtime_error("cannot link " + failed);
    }
    // Let the removal and the links reach the disk now, so that their write-back does not
    // slow down whichever tool runs next.
    ::sync();
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> out;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Also drops the "." and ".." entries; a folder that cannot be opened yields an empty
            // list.
            if (entry->d_name[0] != '.') {
                out.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    std::sort(out.begin(), out.end());
    return out;
}

DiskSpace FreeSpace(const std::string& path) {
    struct statvfs fs {};
    DiskSpace out;
    if (::statvfs(path.c_str(), &fs) == 0) {
        // Blocks free to unprivileged users times the fragment size; both fields stay 0 when
        // statvfs fails.
        out.freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
        out.freeInodes = fs.f_favail;
    }
    return out;
}

}  // namespace orvanta::bench
