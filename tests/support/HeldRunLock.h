#pragma once

#include <string>

namespace orvanta::test {

// Holds a folder's run lock, as another run of the program would, until it goes out of
// scope.
class HeldRunLock final {
public:
    explicit HeldRunLock(const std::string& folder);
    ~HeldRunLock();
    HeldRunLock(const HeldRunLock&) = delete;
    HeldRunLock& operator=(const HeldRunLock&) = delete;

    // Whether the lock was taken: a test must check it before relying on it.
    bool held() const { return m_held; }

private:
    int m_handle = -1;
    bool m_held = false;
};

}  // namespace orvanta::test
