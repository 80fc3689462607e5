#include "platform/SingleInstance.h"

#include "platform/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace orvanta {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SingleInstanceLockPath(const std::string& name) {
    // In a folder only this user may enter, no other user can take the lock's name first and
    // keep the program from starting.
    if (const std::string folder = PrivateRuntimeFolder(); !folder.empty()) {
        return folder + "/" + name + ".lock";
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/" + name + ".lock";
    }
    // /tmp is shared by every user: the user's id keeps the files apart.
    return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

InstanceCheck CheckSingleInstance(const std::string& name, unsigned size) {
    const std::string trimmed = Trimmed(name);
    if (trimmed.empty() || size == 0 || trimmed.find('/') != std::string::npos) {
        return InstanceCheck::IncorrectParameter;
    }
    const std::string path = SingleInstanceLockPath(trimmed);
    // Left open on purpose for the life of the process: closing it would drop the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return InstanceCheck::AllocateFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? InstanceCheck::AlreadyRunning : InstanceCheck::AllocateFailed;
    }
    return InstanceCheck::Only;
}

}  // namespace orvanta
