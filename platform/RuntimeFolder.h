#pragma once

#include <sys/types.h>

#include <string>

namespace orvanta {

// The folder for what only this user may reach, such as the socket a second start hands its
// paths over: $XDG_RUNTIME_DIR, or /tmp/orvanta-<uid> (made when missing) when that is not
// set. Empty when the folder is not the user's alone.
std::string PrivateRuntimeFolder();

// Whether path is a directory itself (not a link to one), owned by uid, that no other user
// may enter, read or write.
bool IsPrivateFolder(const std::string& path, uid_t uid);

// The user of the process at the other end of a connected local socket, as the kernel saw
// it when the connection was made. False when the kernel cannot tell.
bool PeerUserId(int socket, uid_t& uid);

}  // namespace orvanta
