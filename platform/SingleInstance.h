#pragma once

#include <string>

namespace orvanta {

enum class InstanceCheck {
    Only,                // this is the only running copy
    AlreadyRunning,      // another copy holds the lock
    IncorrectParameter,  // empty name or zero size
    AllocateFailed,      // the lock file could not be made
};

// Tells whether this is the only running copy of the program. The first copy keeps a lock on
// a file named after `name` for its whole life; the kernel releases it when the process ends,
// however it ends, so a crashed copy never locks the user out. The file lies in
// $XDG_RUNTIME_DIR, or in /tmp (named with the user's id) when that is not set. size is kept
// for the callers' sake and must not be 0.
InstanceCheck CheckSingleInstance(const std::string& name, unsigned size);

// Where the lock file of name lies.
std::string SingleInstanceLockPath(const std::string& name);

}  // namespace orvanta
