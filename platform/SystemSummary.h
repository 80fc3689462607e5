#pragma once

// Facts about the running system for the About box: the distribution's name, the kernel's
// version, the processor and its clock. Each fact that the system reads from a file or from
// uname is worked out by a pure function over that text, so that the rules can be tested
// without the machine they describe.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

// The kernel release split into its leading numbers and the rest ("6.1.0-18-amd64" gives
// 6, 1, 0 and "18-amd64").
struct KernelVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string extra;  // what follows the numbers, without leading separators and blanks
};

// The summary the About box shows.
struct SystemSummary {
    std::string distributionName;  // PRETTY_NAME of os-release; "" when there is no os-release
    std::string kernelRelease;     // as uname gives it; "" when unknown
    std::string machine;           // uname's machine name ("x86_64")
    int processorCount = 1;        // processors online, at least 1
    bool coProcessor = false;
    bool is64Bit = false;  // the system (not only this program) is 64-bit
};

// The summary of this machine.
SystemSummary ReadSystemSummary();

// The value of a key in os-release text: KEY=value lines, the value optionally in double or
// single quotes; inside double quotes a backslash escapes the next character. Comments and
// malformed lines are skipped; the last line with the key wins. "" when the key is absent.
std::string OsReleaseValue(std::string_view text, std::string_view key);

// The name to show for os-release text: its PRETTY_NAME, or "Linux" when the file does not
// set one (the default os-release itself gives).
std::string PrettyNameFromOsRelease(std::string_view text);

KernelVersion ParseKernelRelease(std::string_view release);

// Whether a machine name stands for an x86 processor (i386 to i686, x86_64, amd64).
bool IsX86Machine(std::string_view machine);

// Whether a machine name stands for a 64-bit system (x86_64, aarch64, ppc64le, s390x, ...).
bool IsMachine64Bit(std::string_view machine);

// Whether /proc/cpuinfo text reports a floating-point unit: "fpu : yes" or the flag "fpu"
// (x86), or the feature "fp" or "vfp..." (ARM).
bool CpuinfoReportsFpu(std::string_view text);

// True when the system is 64-bit, whether or not this program is.
bool IsSystem64Bit();

// The processor's clock in MHz, measured with the time-stamp counter over half a second
// against the monotonic clock; 0 where the processor has no usable counter. The thread's
// priority is raised for the measurement when the system allows it. handlePending, when set,
// runs before and after the measurement (the windows keep painting); the call blocks for
// about half a second.
double CpuClockMHz(const std::function<void()>& handlePending = {});

// Cycles counted over a time span in MHz; 0 when either is 0.
double ClockMHzFromCounts(std::uint64_t cycles, std::uint64_t nanoseconds);

}  // namespace orvanta
