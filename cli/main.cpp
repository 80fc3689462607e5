#include <unistd.h>

#include <clocale>
#include <csignal>

#include "cli/CliApp.h"
#include "platform/PosixFileSystem.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // A closed pipe is reported as an output failure, not by dying silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    orvanta::PosixFileSystem fs;
    orvanta::cli::CliStreams streams;
    streams.interactive = ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO);
    streams.showProgress = ::isatty(STDERR_FILENO);
    const int code = orvanta::cli::RunCli(args, fs, streams);
    std::fflush(stdout);
    return code;
}
