/*
 * Runs the measured commands from a helper process forked at construction, talking to it over two
 * pipes. Run writes a message of length-prefixed strings (work folder, output file, then the
 * arguments) to the request pipe. Serve reads it in the helper, Start forks, execs and waits with
 * wait4, and the Measure goes back as raw bytes on the reply pipe. Closing the request pipe in the
 * destructor ends the helper's loop, and the helper is then reaped.
 */
#include "bench/Launcher.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace orvanta::bench {
namespace {

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Loops over partial reads; end of file (the other side closed) or an error gives false, which is
// how Serve sees the launcher is gone.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

double CpuSeconds(const struct rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// message: work folder, output file, then the command's arguments.
Measure Start(std::vector<std::string>& message) {
    // execvp needs mutable char pointers, hence data() on a message taken by non-const reference;
    // the strings must last until the exec.
    std::vector<char*> args;
    for (std::size_t i = 2; i < message.size(); ++i) {
        args.push_back(message[i].data());
    }
    args.push_back(nullptr);
    Measure m;
    // The clock starts before fork, so the elapsed time includes starting the process.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!message[0].empty() && ::chdir(message[0].c_str()) != 0) {
            ::_exit(126);
        }
        // In the child, standard input and error go to /dev/null and standard output to the given
        // file or /dev/null. Exit 126 means the folder or the file could not be opened, and 127
        // that exec failed.
        const int null = ::open("/dev/null", O_RDWR);
        const int out = message[1].empty()
                            ? null
                            : ::open(message[1].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) {
            ::_exit(126);
        }
        ::dup2(null, 0);
        ::dup2(out, 1);
        ::dup2(null, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child with its own waited-for children, and ru_maxrss is
    // taken as KB. A failed fork or wait, like a command ended by a signal, gives status -1.
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) {
        m.status = -1;
        return m;
    }
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.cpuSeconds = CpuSeconds(usage);
    m.peakKb = usage.ru_maxrss;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

void Serve(int requests, int replies) {
    for (;;) {
        std::uint32_t count = 0;
        if (!ReadAll(requests, &count, sizeof count)) {
            return;
        }
        std::vector<std::string> message(count);
        for (auto& item : message) {
            std::uint32_t size = 0;
            if (!ReadAll(requests, &size, sizeof size)) {
                return;
            }
            item.resize(size);
            if (!ReadAll(requests, item.data(), size)) {
                return;
            }
        }
        const Measure m = Start(message);
        // The Measure goes as raw bytes: both ends are the same program after fork, so its layout
        // matches.
        if (!WriteAll(replies, &m, sizeof m)) {
            return;
        }
    }
}

}  // namespace

Launcher::Launcher() {
    int request[2];
    int reply[2];
    // O_CLOEXEC keeps the pipes out of every measured command.
    if (::pipe2(request, O_CLOEXEC) != 0 || ::pipe2(reply, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create pipes");
    }
    m_pid = ::fork();
    if (m_pid < 0) {
        throw std::runtime_error("cannot fork");
    }
    // The helper keeps only the read end of requests and the write end of replies, so the parent's
    // close makes its next read hit end of file.
    if (m_pid == 0) {
        ::close(request[1]);
        ::close(reply[0]);
        Serve(request[0], reply[1]);
        ::_exit(0);
    }
    ::close(request[0]);
    ::close(reply[1]);
    m_request = request[1];
    m_reply = reply[0];
}

Launcher::~Launcher() {
    ::close(m_request);
    ::close(m_reply);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

Measure Launcher::Run(const std::vector<std::string>& argv, const std::string& workDir,
                      const std::string& output) {
    std::vector<std::string> message = {workDir, output};
    message.insert(message.end(), argv.begin(), argv.end());
    const auto count = static_cast<std::uint32_t>(message.size());
    bool sent = WriteAll(m_request, &count, sizeof count);
    for (const auto& item : message) {
        const auto size = static_cast<std::uint32_t>(item.size());
        sent = sent && WriteAll(m_request, &size, sizeof size) &&
               WriteAll(m_request, item.data(), item.size());
    }
    Measure m;
    // Throws when any write failed or the reply did not arrive whole.
    if (!sent || !ReadAll(m_reply, &m, sizeof m)) {
        throw std::runtime_error("the launcher stopped");
    }
    return m;
}

}  // namespace orvanta::bench
