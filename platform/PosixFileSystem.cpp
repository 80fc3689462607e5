/*
 * Implements FileSystem over POSIX and Linux calls, resolving every name relative to an open
 * folder descriptor through the *at functions. createOutput duplicates the caller's folder
 * descriptor, so each PosixOutputFile owns its own folder handle and a file opened under a random
 * hidden name. commit moves that file to its final name, either without replacing anything or by
 * an exchange that checks the identity of what it swaps out. The destructor deletes the private
 * file when no commit succeeded. Folders are locked with flock and outputs with
 * open-file-description record locks, and checkInUse probes for both kinds.
 */
#include "platform/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace orvanta {

namespace {

// Failure paths call this right after the failing call, before anything else can overwrite errno.
// The EIO fallback keeps a zero errno from being reported as success.
SysError LastError() {
    return errno != 0 ? errno : EIO;
}

// Device and inode together name one file on the system; an inode number alone can repeat between
// file systems.
FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A private name beside the final one: hidden, and unlike any name the program loads. The
// next run in the folder recognises a leftover of a killed run by this shape.
std::string PrivateName(const std::string& name) {
    // Seeded once per process and shared by all calls. Eight base-36 digits give about 2.8e12
    // names, and createOutput retries with a fresh draw when a name is taken.
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // For "report.txt" this gives a name like ".report.txt.k3f9a0zq.part": a leading dot, the
    // final name and a .part suffix.
    std::string out = "." + name + ".";
    for (int i = 0; i < 8; ++i) {
        out += kDigits[generator() % 36];
    }
    out += ".part";
    return out;
}

// Puts from in place as to, never replacing anything; EEXIST when to is taken. Where the
// file system lacks RENAME_NOREPLACE, a hard link does the same atomically.
SysError PlaceWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE checks and renames in one step, so a file created at the target name in
    // between is never overwritten.
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL or ENOSYS mean the kernel or the file system lacks the flag. Any other error, EEXIST
    // included, is returned as the answer.
    if (errno != EINVAL && errno != ENOSYS) {
        return LastError();
    }
    // linkat fails with EEXIST when the target exists, which keeps the no-replace rule. On success
    // the private name is then unlinked, leaving only the final one.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) {
        return LastError();
    }
    ::unlinkat(folder, from.c_str(), 0);
    return 0;
}

// Owns two descriptors, the duplicated folder handle and the file itself. m_size is the logical
// end, and append writes at that position with pwrite rather than at the file offset.
class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(int folder, int fd, std::string privateName, std::string finalName)
        : m_folder(folder),
          m_fd(fd),
          m_privateName(std::move(privateName)),
          m_finalName(std::move(finalName)) {}

    // The unlink goes through the owned folder handle, so it reaches the folder where the private
    // file was made even if that folder was renamed in the meantime.
    ~PosixOutputFile() override {
        if (!m_committed) {
            ::unlinkat(m_folder, m_privateName.c_str(), 0);
        }
        ::close(m_fd);
        ::close(m_folder);
    }

    // Each chunk is written at m_size + done, so a truncate before an append decides where it
    // continues. m_size moves only after every byte is written.
    SysError append(std::string_view data) override {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::pwrite(m_fd, data.data() + done, data.size() - done,
                                       static_cast<off_t>(m_size + done));
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                // errno is saved here, before ftruncate can overwrite it.
                const SysError error = LastError();
                // Leave the file as it was before this append.
                if (done > 0) {
                    (void)::ftruncate(m_fd, static_cast<off_t>(m_size));
                }
                return error;
            }
            // A write that returns zero bytes for a nonzero request is reported as a full disk,
            // after the partial append has been rolled back.
            if (n == 0) {
                (void)::ftruncate(m_fd, static_cast<off_t>(m_size));
                return ENOSPC;
            }
            done += static_cast<std::size_t>(n);
        }
        m_size += data.size();
        return 0;
    }

    // The file can also grow this way: ftruncate pads it with zero bytes, and m_size follows so
    // that the next append lands at the new end.
    SysError truncate(std::uint64_t size) override {
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
            return LastError();
        }
        m_size = size;
        return 0;
    }

    std::uint64_t size() const override { return m_size; }

    SysError sync() override { return ::fsync(m_fd) == 0 ? 0 : LastError(); }

    // A second commit after a success does nothing and returns 0. A failed commit leaves
    // m_committed false, so it can be retried; if it never succeeds, the destructor removes the
    // private file.
    SysError commit(std::optional<FileIdentity> replacing) override {
        if (m_committed) {
            return 0;
        }
        // Without an identity the final name must be free. With one, Replace checks that this
        // exact file is still there.
        const SysError error = replacing
                                   ? Replace(*replacing)
                                   : PlaceWithoutReplacing(m_folder, m_privateName, m_finalName);
        if (error == 0) {
            m_committed = true;
        }
        return error;
    }

private:
    // Swaps the new file with the one at the final name, then makes sure the one swapped out
    // is the file that was agreed on: anything else is swapped back and kept.
    SysError Replace(const FileIdentity& expected) {
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW examines a link itself, so the identity compared is the link's own
        // and the link is replaced rather than followed.
        if (::fstatat(m_folder, m_finalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // The file to be replaced is gone. Placing without replacing still refuses anything
            // that appears at the name in the meantime.
            if (errno == ENOENT) {
                return PlaceWithoutReplacing(m_folder, m_privateName, m_finalName);
            }
            return LastError();
        }
        // A directory is never swapped out, even when its identity matches.
        if (IdentityOf(st) != expected || S_ISDIR(st.st_mode)) {
            return EEXIST;
        }
        // RENAME_EXCHANGE swaps both names atomically. The old file then sits at the private name,
        // where it can be checked before it is deleted.
        if (::renameat2(m_folder, m_privateName.c_str(), m_folder, m_finalName.c_str(),
                        RENAME_EXCHANGE) != 0) {
            // ENOENT here means the final name vanished after the check above.
            if (errno == ENOENT) {
                return PlaceWithoutReplacing(m_folder, m_privateName, m_finalName);
            }
            if (errno != EINVAL && errno != ENOSYS) {
                return LastError();
            }
            // No atomic exchange here: the check above is the best that can be done.
            return ::renameat(m_folder, m_privateName.c_str(), m_folder, m_finalName.c_str()) == 0
                       ? 0
                       : LastError();
        }
        // After the exchange the private name holds whatever was at the final name. It is removed
        // only when it is the expected file.
        struct stat old {};
        if (::fstatat(m_folder, m_privateName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
            IdentityOf(old) == expected) {
            ::unlinkat(m_folder, m_privateName.c_str(), 0);
            return 0;
        }
        // Another file took the name in between: give it its place back.
        ::renameat2(m_folder, m_privateName.c_str(), m_folder, m_finalName.c_str(),
                    RENAME_EXCHANGE);
        // EEXIST is the same answer commit gives when the name now leads elsewhere.
        return EEXIST;
    }

    // A duplicate of the caller's folder descriptor, owned by this object and closed in the
    // destructor.
    int m_folder;
    int m_fd;
    std::string m_privateName;
    std::string m_finalName;
    // Bytes written so far, which is also the offset where the next append starts.
    std::uint64_t m_size = 0;
    // Set only once the file is at its final name; it stops the destructor from deleting the file.
    bool m_committed = false;
};

}  // namespace

// When no text comes back, the result is "error " followed by the number.
std::string SystemErrorText(SysError error) {
    char buffer[256];
    // GNU strerror_r returns the text, which need not be in buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string("error ") + std::to_string(error);
}

// O_DIRECTORY makes a path to a non-folder fail with ENOTDIR. The descriptor is handed out only
// after every check passes, and each failure path closes it.
SysError PosixFileSystem::openFolder(const std::string& path, int& folder, std::string& canonical) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const SysError error = LastError();
        ::close(fd);
        return error;
    }
    // The path is taken from the handle itself, so that it names what was opened even if
    // the path the user gave has changed since.
    std::string resolved;
    // readlink does not terminate the buffer, so exactly n bytes are used. A reply that is not an
    // absolute path, or no /proc at all, falls back to realpath of the given path.
    char link[PATH_MAX + 1];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), link, PATH_MAX);
    if (n > 0 && link[0] == '/') {
        resolved.assign(link, static_cast<std::size_t>(n));
    } else if (char* real = ::realpath(path.c_str(), nullptr); real != nullptr) {
        resolved = real;
        std::free(real);
        struct stat check {};
        // realpath resolves the path again, so its answer is accepted only when it still leads to
        // the device and inode of the opened handle; otherwise the result is ESTALE.
        if (::stat(resolved.c_str(), &check) != 0 || IdentityOf(check) != IdentityOf(st)) {
            ::close(fd);
            return ESTALE;
        }
    } else {
        const SysError error = LastError();
        ::close(fd);
        return error;
    }
    if (st.st_nlink == 0) {  // removed while being opened
        ::close(fd);
        return ENOENT;
    }
    // Ensures a single trailing slash: "/data/out" becomes "/data/out/", and "/" stays "/".
    if (resolved.back() != '/') {
        resolved += '/';
    }
    canonical = std::move(resolved);
    folder = fd;
    return 0;
}

SysError PosixFileSystem::openSubfolder(int parent, const std::string& name, int& folder) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
#ifdef STATX_ATTR_MOUNT_ROOT
    // A mount point is another file system's folder even when it shares the device (a bind
    // mount): it is not this folder's subfolder.
    struct statx stx {};
    // The mount-root flag counts only when the kernel marks it as supported in
    // stx_attributes_mask. Where it does not, the folder is accepted.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE, &stx) == 0 &&
        (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
        (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
        ::close(fd);
        return EXDEV;
    }
#endif
    folder = fd;
    return 0;
}

// Negative handles are ignored, so a folder variable left at -1 can be passed here without a
// check.
void PosixFileSystem::closeFolder(int folder) {
    if (folder >= 0) {
        ::close(folder);
    }
}

SysError PosixFileSystem::identify(int folder, FileIdentity& out) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) {
        return LastError();
    }
    out = IdentityOf(st);
    return 0;
}

// stat follows links, so this is the identity of the final target, unlike the identity status
// gives.
SysError PosixFileSystem::identifyPath(const std::string& path, FileIdentity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return LastError();
    }
    out = IdentityOf(st);
    return 0;
}

// Only EINTR is retried. With LOCK_NB, a lock held elsewhere returns EWOULDBLOCK at once instead
// of waiting.
SysError PosixFileSystem::lockFolder(int folder) {
    while (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return LastError();
        }
    }
    return 0;
}

// flock locks belong to the open file description, so the unlock must come through the descriptor
// passed to lockFolder or a duplicate of it.
void PosixFileSystem::unlockFolder(int folder) {
    ::flock(folder, LOCK_UN);
}

SysError PosixFileSystem::syncFolder(int folder) {
    return ::fsync(folder) == 0 ? 0 : LastError();
}

std::size_t PosixFileSystem::maxNameLength(int folder) {
    // fpathconf returns -1 when the limit is indeterminate or the call fails, and NAME_MAX is used
    // then.
    const long max = ::fpathconf(folder, _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

SysError PosixFileSystem::renameNoReplace(int folder, const std::string& from,
                                          const std::string& to) {
    // A file system without RENAME_NOREPLACE fails the file (EINVAL) rather than risking
    // replacing another one.
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) != 0) {
        return LastError();
    }
    return 0;
}

SysError PosixFileSystem::removeFile(int folder, const std::string& name) {
    // unlinkat without AT_REMOVEDIR refuses folders, so only files and links are removed.
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : LastError();
}

SysError PosixFileSystem::status(int folder, const std::string& name, FileStatus& out) {
    // The result is reset first, so a missing name returns 0 with exists false and a zeroed
    // identity.
    out = FileStatus{};
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return 0;
        }
        return LastError();
    }
    out.exists = true;
    out.isSymlink = S_ISLNK(st.st_mode);
    out.isDirectory = S_ISDIR(st.st_mode);
    out.isRegular = S_ISREG(st.st_mode);
    out.identity = IdentityOf(st);
    return 0;
}

SysError PosixFileSystem::checkInUse(int folder, const std::string& name, bool& inUse) {
    inUse = false;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? 0 : LastError();
    }
    if (S_ISLNK(st.st_mode)) {
        return 0;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO. O_NOFOLLOW stops it following a link that
    // appeared after the check above; that case returns the open's error.
    const int fd =
        ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? 0 : LastError();
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    // Two kinds of lock are probed. F_OFD_GETLK reports a conflicting record lock, such as the one
    // createOutput sets; failing that, taking and releasing a flock shows whether another process
    // holds one.
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
        inUse = true;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK counts as in use; any other flock failure is treated as not in use.
        inUse = errno == EWOULDBLOCK;
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return 0;
}

SysError PosixFileSystem::createOutput(int folder, const std::string& name, bool lock,
                                       std::unique_ptr<OutputFile>& out) {
    // The duplicate stays valid after the caller closes its own handle, and the output file keeps
    // it until its destructor runs.
    const int ownFolder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (ownFolder < 0) {
        return LastError();
    }
    std::string privateName;
    int fd = -1;
    // Up to 16 names are tried. Only EEXIST leads to another try; any other error stops the loop
    // at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        privateName = PrivateName(name);
        fd = ::openat(ownFolder, privateName.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        const SysError error = LastError();
        ::close(ownFolder);
        return error;
    }
    // The lock is zero-initialised, so l_start and l_len are 0 and it covers the whole file
    // however far the file grows. It lasts as long as this descriptor is open, and checkInUse
    // finds it through F_OFD_GETLK.
    if (lock) {
        struct flock exclusive {};
        exclusive.l_type = F_WRLCK;
        exclusive.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &exclusive) != 0) {
            const SysError error = LastError();
            ::unlinkat(ownFolder, privateName.c_str(), 0);
            ::close(fd);
            ::close(ownFolder);
            return error;
        }
    }
    // From here the object owns both descriptors and the private file.
    out = std::make_unique<PosixOutputFile>(ownFolder, fd, std::move(privateName), name);
    return 0;
}

// fstat runs on the opened descriptor, so the file checked for type and size is the one that gets
// read. Growth past maxBytes during the read is caught at the end.
SysError PosixFileSystem::readFile(int folder, const std::string& name, std::uint64_t maxBytes,
                                   std::string& out, FileIdentity* identity) {
    out.clear();
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const SysError error = LastError();
        ::close(fd);
        return error;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return EFBIG;
    }
    if (identity != nullptr) {
        *identity = IdentityOf(st);
    }
    // Reads into a buffer sized from fstat, growing it 64 KiB at a time up to maxBytes + 1;
    // reading that one extra byte reveals growth past the limit. With maxBytes 262144 and a
    // 1000-byte file, the buffer fills to 1000, grows to 66536, and the next read returns 0 and
    // ends the loop.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() >= maxBytes + 1) {
                break;
            }
            // The file may have grown since fstat.
            out.resize(std::min<std::uint64_t>(maxBytes + 1, out.size() + 65536));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const SysError error = LastError();
            ::close(fd);
            out.clear();
            return error;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    // A file that grew past the limit after fstat fails the same way as one that was too large
    // from the start.
    if (done > maxBytes) {
        out.clear();
        return EFBIG;
    }
    return 0;
}

SysError PosixFileSystem::listFolder(int folder,
                                     const std::function<void(const FolderEntry&)>& visit,
                                     bool withSizes) {
    // A handle of its own, so that the listing's position is not shared with the folder's.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    // fdopendir takes over fd, so after a success only closedir releases it.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const SysError error = LastError();
        ::close(fd);
        return error;
    }
    SysError result = 0;
    for (;;) {
        // errno is cleared so that a null from readdir can tell the end of the listing (errno
        // still 0) from a failure.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            result = errno;
            break;
        }
        const char* name = entry->d_name;
        // Only "." and ".." are skipped. Other dot names, such as leftover ".name.xxxxxxxx.part"
        // files, are delivered.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        FolderEntry item{name, entry->d_type == DT_DIR, entry->d_type == DT_LNK, 0};
        // The listing's own type is used only for non-links of a known kind. Links and DT_UNKNOWN
        // entries always get an lstat, and a link also gets a stat of its target.
        const bool kindKnown = entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK;
        if (withSizes || !kindKnown) {
            struct stat st {};
            // If the look-up fails, for example because the entry was removed in the meantime, the
            // listing's own flags are kept and size stays 0.
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                item.isSymlink = S_ISLNK(st.st_mode);
                item.isDirectory = S_ISDIR(st.st_mode);
                item.size = withSizes ? static_cast<std::uint64_t>(st.st_size) : 0;
                // A link counts as what it points to; a broken link as itself.
                struct stat target {};
                if (item.isSymlink && ::fstatat(fd, name, &target, 0) == 0) {
                    item.isDirectory = S_ISDIR(target.st_mode);
                    item.size = withSizes ? static_cast<std::uint64_t>(target.st_size) : 0;
                }
            }
        }
        visit(item);
    }
    ::closedir(dir);
    return result;
}

}  // namespace orvanta
