#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace orvanta::test {

// What one command of the front end did.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the front end in this process with memory streams for its input and outputs, on the
// real file system or the given one. The language goes back to English afterwards.
CliRun InvokeCli(const std::vector<std::string>& args, const std::string& input = {},
                 bool interactive = false, FileSystem* fileSystem = nullptr);

// Runs a program with its outputs on /dev/null, killed with SIGKILL after the given time
// when it is not negative. Its exit status, or minus the signal that ended it.
int RunProgram(const char* program, const std::vector<std::string>& args,
               long killAfterMicroseconds = -1);

}  // namespace orvanta::test
