#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace orvanta::bench {

struct Measure {
    double seconds = 0;
    // Processor time (user and system), with its waited-for children: unlike the elapsed
    // time, it barely moves when other work shares the machine.
    double cpuSeconds = 0;
    long peakKb = 0;  // the process's own peak resident memory, with its waited-for children
    int status = 0;
};

// Starts every measured command from a small process forked before the benchmark holds any
// names. A forked child carries its parent's resident pages until it calls exec, and the
// kernel keeps that figure as the child's peak: forked from the benchmark itself at 100,000
// names, even detox would show 40 MB. Create it first thing in main.
class Launcher {
public:
    Launcher();
    ~Launcher();

    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Runs argv (argv[0] a path or a name on PATH) in workDir and measures it; its output
    // goes to the file output, or nowhere when output is empty. Throws when the launcher is
    // gone.
    Measure Run(const std::vector<std::string>& argv, const std::string& workDir = {},
                const std::string& output = {});

private:
    pid_t m_pid = -1;
    int m_request = -1;
    int m_reply = -1;
};

}  // namespace orvanta::bench
