/*
 * Runs the front end for tests in two ways. InvokeCli calls it in this process, with temporary
 * files standing in for its three streams, and returns the code and both outputs. RunProgram forks
 * and execs a built program, and can kill it after a delay.
 */
#include "support/CliRunner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "cli/CliApp.h"
#include "platform/PosixFileSystem.h"
#include "texts/TextPair.h"

namespace orvanta::test {

namespace {

// Flushes first so buffered output reaches the file, then rewinds and reads it all from the start
// in 4096-byte chunks.
std::string Slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
    }
    return text;
}

}  // namespace

CliRun InvokeCli(const std::vector<std::string>& args, const std::string& input, bool interactive,
                 FileSystem* fileSystem) {
    PosixFileSystem real;
    FileSystem& fs = fileSystem != nullptr ? *fileSystem : real;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The whole input is written and rewound before the run, so the front end reads it from its
    // first byte.
    std::fputs(input.c_str(), in);
    std::rewind(in);
    cli::CliStreams streams{in, out, err, interactive, false};
    CliRun run;
    run.code = cli::RunCli(args, fs, streams);
    SetLanguageIndex(0);
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

int RunProgram(const char* program, const std::vector<std::string>& args,
               long killAfterMicroseconds) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "r", stdin);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv needs the list to end with a null pointer; if execv returns at all, the child
        // leaves at once with 127 through _exit.
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    // With 1500000 microseconds, for example, the pause is 1 second and 500000000 nanoseconds; a
    // negative value skips the kill and only waits.
    if (killAfterMicroseconds >= 0) {
        const timespec pause{killAfterMicroseconds / 1000000,
                             (killAfterMicroseconds % 1000000) * 1000L};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A run ended by SIGKILL gives -9, which no exit status can be.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace orvanta::test
