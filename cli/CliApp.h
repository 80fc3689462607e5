#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvanta::cli {

enum ExitCode { kExitDone = 0, kExitSomeFailed = 1, kExitRefused = 2 };

struct CliStreams {
    std::FILE* input = stdin;
    std::FILE* output = stdout;
    std::FILE* errors = stderr;
    bool interactive = false;   // questions may be asked on input
    bool showProgress = false;  // draw the progress bar on errors
};

// Runs one command of the front end; args excludes the program name. Returns the exit code.
int RunCli(const std::vector<std::string>& args, FileSystem& fs, const CliStreams& streams);

}  // namespace orvanta::cli
