// The desktop program started where no window can be shown: one line on standard error and
// exit status 2, instead of the windowing plugin's abort.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/DisplayCheck.h"
#include "support/ScopedState.h"
#include "support/TempFolder.h"
#include "texts/DialogTexts.h"

namespace orvanta {
namespace {

// An X display no server serves.
constexpr char kDeadDisplay[] = ":4271";

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs the desktop program with exactly the given environment and no arguments; a program
// still running after ten seconds is killed.
ProgramRun RunProgram(const std::vector<std::string>& environment) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        std::vector<char*> envp;
        for (const std::string& entry : environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(ORVANTA_PATH), nullptr};
        ::execve(ORVANTA_PATH, argv, envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ProgramRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(fds, 2, 100) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            char buffer[512];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
            ::kill(child, SIGKILL);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

// A Unix socket that listens, standing in for a Wayland compositor.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = m_fd >= 0 &&
                      ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      ::listen(m_fd, 1) == 0;
    }
    ~ListeningSocket() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

struct StartCase {
    const char* name;
    std::vector<std::string> environment;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartWithoutDisplay : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartWithoutDisplay, PrintsOneLineAndExitsWithTwo) {
    test::TempFolder runtime;
    std::vector<std::string> environment = GetParam().environment;
    // Settings and logs stay out of the user's home.
    environment.push_back("HOME=" + runtime.path());
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.path());
    const ProgramRun run = RunProgram(environment);
    EXPECT_EQ(run.status, kExitNoDisplay);
    EXPECT_EQ(run.err, std::string(texts::startup::NoDisplay) + "\n");
    EXPECT_EQ(run.out, "");
    // Nothing was left behind: no settings file, no log.
    EXPECT_TRUE(runtime.names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Environments, StartWithoutDisplay,
    ::testing::Values(StartCase{"Empty", {}},
                      StartCase{"DisplayWithoutServer", {std::string("DISPLAY=") + kDeadDisplay}},
                      StartCase{"WaylandWithoutCompositor", {"WAYLAND_DISPLAY=wayland-none"}},
                      StartCase{"XcbAskedForWithoutServer",
                                {"QT_QPA_PLATFORM=xcb", std::string("DISPLAY=") + kDeadDisplay}},
                      StartCase{"NeitherPlatformOfTheList", {"QT_QPA_PLATFORM=wayland;xcb"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The check itself, for the environments in which the program goes on to start.
class DisplayCheck : public ::testing::Test {
protected:
    test::ScopedEnvironment m_platform{"QT_QPA_PLATFORM"};
    test::ScopedEnvironment m_display{"DISPLAY"};
    test::ScopedEnvironment m_wayland{"WAYLAND_DISPLAY"};
    test::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR"};

    void SetUp() override {
        m_platform.unset();
        m_display.set(kDeadDisplay);
        m_wayland.unset();
        m_runtime.unset();
    }

    static bool Available(std::vector<const char*> arguments = {}) {
        arguments.insert(arguments.begin(), "orvanta");
        return DisplayAvailable(static_cast<int>(arguments.size()), arguments.data());
    }
};

TEST_F(DisplayCheck, PlatformsWithoutAWindowingSystemNeedNoDisplay) {
    EXPECT_FALSE(Available());
    m_platform.set("offscreen");
    EXPECT_TRUE(Available());
    m_platform.set("xcb;offscreen");
    EXPECT_TRUE(Available());
    m_platform.set("xcb");
    EXPECT_FALSE(Available());
    // The command line wins over the environment, as it does for Qt.
    EXPECT_TRUE(Available({"-platform", "offscreen"}));
    EXPECT_TRUE(Available({"--platform", "minimal"}));
    EXPECT_FALSE(Available({"-display", kDeadDisplay}));
}

TEST_F(DisplayCheck, WaylandCountsOnlyWhenTheCompositorListens) {
    test::TempFolder runtime;
    m_runtime.set(runtime.path());
    m_wayland.set("wayland-test");
    EXPECT_FALSE(Available());
    ListeningSocket compositor(runtime.path() + "wayland-test");
    ASSERT_TRUE(compositor.listening());
    EXPECT_TRUE(Available());
    m_wayland.set(runtime.path() + "wayland-test");  // an absolute path needs no runtime folder
    m_runtime.unset();
    EXPECT_TRUE(Available());
    m_platform.set("xcb");
    EXPECT_FALSE(Available());
}

}  // namespace
}  // namespace orvanta
