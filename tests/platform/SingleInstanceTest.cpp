#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/SingleInstance.h"
#include "support/TempFolder.h"

namespace orvanta {
namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_old = old ? old : "";
        m_hadOld = old != nullptr;
        ::setenv("XDG_RUNTIME_DIR", m_folder.path().c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld) {
            ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }

    // Starts a second process that takes the lock and waits; returns its id once it holds it.
    pid_t StartHolder(const std::string& name) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const bool only = CheckSingleInstance(name, 32) == InstanceCheck::Only;
            const char answer = only ? '1' : '0';
            (void)::write(ready[1], &answer, 1);
            ::pause();
            ::_exit(0);
        }
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, '1');
        ::close(ready[0]);
        ::close(ready[1]);
        return pid;
    }

    test::TempFolder m_folder;
    std::string m_old;
    bool m_hadOld = false;
};

// The first copy holds the lock; a second one is refused until the first ends, even by a
// crash.
TEST_F(SingleInstance, SecondCopyRefusedUntilTheFirstEnds) {
    const pid_t first = StartHolder("orvanta-test-instance");
    EXPECT_EQ(CheckSingleInstance("orvanta-test-instance", 32), InstanceCheck::AlreadyRunning);
    EXPECT_EQ(CheckSingleInstance("orvanta-other-name", 32), InstanceCheck::Only);

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    const pid_t next = StartHolder("orvanta-test-instance");
    ::kill(next, SIGKILL);
    ::waitpid(next, nullptr, 0);
}

TEST_F(SingleInstance, BadParameters) {
    EXPECT_EQ(CheckSingleInstance("   ", 32), InstanceCheck::IncorrectParameter);
    EXPECT_EQ(CheckSingleInstance("name", 0), InstanceCheck::IncorrectParameter);
    EXPECT_EQ(CheckSingleInstance("a/b", 32), InstanceCheck::IncorrectParameter);
}

// Without a runtime folder the lock goes into the user's private folder under /tmp, never
// straight into /tmp, where another user could take its name first.
TEST_F(SingleInstance, LockWithoutRuntimeFolderIsPrivate) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string path = SingleInstanceLockPath("orvanta-test-instance");
    EXPECT_EQ(path, "/tmp/orvanta-" + std::to_string(::getuid()) + "/orvanta-test-instance.lock");
    const pid_t holder = StartHolder("orvanta-test-instance");
    EXPECT_EQ(CheckSingleInstance("orvanta-test-instance", 32), InstanceCheck::AlreadyRunning);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::unlink(path.c_str());
}

TEST_F(SingleInstance, UnusableLockFolder) {
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent/runtime", 1);
    EXPECT_EQ(CheckSingleInstance("orvanta-test-instance", 32), InstanceCheck::AllocateFailed);
}

}  // namespace
}  // namespace orvanta
