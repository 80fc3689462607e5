/*
 * Takes a non-blocking exclusive flock on the opened folder, so held is false instead of waiting
 * when the lock is taken elsewhere; closing the handle releases it.
 */
#include "HeldRunLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvanta::test {

HeldRunLock::HeldRunLock(const std::string& folder)
    : m_handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    m_held = m_handle >= 0 && ::flock(m_handle, LOCK_EX | LOCK_NB) == 0;
}

HeldRunLock::~HeldRunLock() {
    if (m_handle >= 0) {
        ::close(m_handle);
    }
}

}  // namespace orvanta::test
