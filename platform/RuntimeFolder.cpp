#include "platform/RuntimeFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace orvanta {

bool IsPrivateFolder(const std::string& path, uid_t uid) {
    struct stat st {};
    // lstat: a link to a folder could lead anywhere, another user's folder included.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string PrivateRuntimeFolder() {
    const uid_t uid = ::getuid();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
    } else {
        // /tmp is shared: a folder another user made first under this name fails the test
        // below, and the caller goes without.
        folder = "/tmp/orvanta-" + std::to_string(uid);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return {};
        }
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return IsPrivateFolder(folder, uid) ? folder : std::string();
}

bool PeerUserId(int socket, uid_t& uid) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (socket < 0 || ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return false;
    }
    uid = credentials.uid;
    return true;
}

}  // namespace orvanta
