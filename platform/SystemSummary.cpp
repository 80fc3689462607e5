/*
 * Collects a short description of the machine: the distribution name from os-release, the kernel
 * release and machine name from uname, the online processor count, whether a floating-point unit
 * is present, and whether the system is 64-bit. The text parsers (OsReleaseValue,
 * ParseKernelRelease, CpuinfoReportsFpu, IsMachine64Bit) take plain strings and touch no files,
 * and ReadSystemSummary feeds them what it reads. CpuClockMHz estimates the clock by counting
 * time-stamp-counter ticks across a 500 ms sleep timed with the steady clock, with the thread
 * raised to the highest priority it can get.
 */
#include "platform/SystemSummary.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define ORVANTA_X86 1
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace orvanta {

namespace {

// Carriage return is included so lines of files with CRLF ends trim cleanly.
constexpr std::string_view kBlanks = " \t\r";

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Calls visit(line) for each line of the text, without its line break.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // A final line break gives no empty last line. "a\n\nb\n" visits "a", "", "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

std::string ReadWholeFile(const char* path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found) {
        return {};
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at pos into value (saturating); gives false when there are none.
bool ReadNumber(std::string_view text, std::size_t& pos, int& value) {
    if (pos >= text.size() || !IsDigit(text[pos])) {
        return false;
    }
    long long number = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        number = std::min<long long>(number * 10 + (text[pos] - '0'), INT_MAX);
        ++pos;
    }
    value = static_cast<int>(number);
    return true;
}

// The words of a text separated by blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

bool ProcessorHasFpu() {
#ifdef ORVANTA_X86
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid returns 0 when leaf 1 is unsupported. Then, and on non-x86 builds, the answer
    // comes from /proc/cpuinfo instead.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0) {
        return (edx & 1U) != 0;
    }
#endif
    bool found = false;
    const std::string cpuinfo = ReadWholeFile("/proc/cpuinfo", found);
    return found && CpuinfoReportsFpu(cpuinfo);
}

bool TimeStampCounterUsable() {
#ifdef ORVANTA_X86
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (edx & (1U << 4)) == 0) {
        return false;
    }
    // A process may be barred from reading the counter; reading it would then kill it.
    int mode = 0;
    if (::prctl(PR_GET_TSC, &mode, 0, 0, 0) == 0 && mode == PR_TSC_SIGSEGV) {
        return false;
    }
    return true;
#else
    return false;
#endif
}

std::uint64_t ReadTimeStampCounter() {
#ifdef ORVANTA_X86
    return __rdtsc();
#else
    return 0;
#endif
}

// Raises the calling thread to the highest priority the system grants for its lifetime and
// puts the former priority back afterwards. A refusal (an ordinary user) changes nothing.
class HighestPriority final {
public:
    HighestPriority() : m_thread(::pthread_self()) {
        // getpriority can legitimately return -1, so only errno shows whether the call failed.
        errno = 0;
        m_nice = ::getpriority(PRIO_PROCESS, 0);
        m_niceSaved = errno == 0;
        if (m_niceSaved) {
            ::setpriority(PRIO_PROCESS, 0, -20);
        }
        m_schedSaved = ::pthread_getschedparam(m_thread, &m_policy, &m_param) == 0;
        if (m_schedSaved) {
            sched_param highest{};
            highest.sched_priority = ::sched_get_priority_max(SCHED_FIFO);
            ::pthread_setschedparam(m_thread, SCHED_FIFO, &highest);
        }
    }
    // Settings are restored in the reverse order of the constructor: scheduling policy first, then
    // the nice value.
    ~HighestPriority() {
        if (m_schedSaved) {
            ::pthread_setschedparam(m_thread, m_policy, &m_param);
        }
        if (m_niceSaved) {
            ::setpriority(PRIO_PROCESS, 0, m_nice);
        }
    }
    HighestPriority(const HighestPriority&) = delete;
    HighestPriority& operator=(const HighestPriority&) = delete;

private:
    pthread_t m_thread;
    int m_nice = 0;
    bool m_niceSaved = false;
    int m_policy = SCHED_OTHER;
    sched_param m_param{};
    bool m_schedSaved = false;
};

}  // namespace

std::string OsReleaseValue(std::string_view text, std::string_view key) {
    std::string result;
    // Every matching line overwrites result, so the last assignment of the key wins. Keys match
    // exactly and case-sensitively.
    ForEachLine(text, [&](std::string_view line) {
        line = TrimBlanks(line);
        if (line.empty() || line.front() == '#') {
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || line.substr(0, equals) != key) {
            return;
        }
        std::string_view raw = line.substr(equals + 1);
        std::string value;
        if (!raw.empty() && raw.front() == '"') {
            // A backslash takes the next character literally and the first unescaped quote ends
            // the value. NAME="A \"B\"" gives A "B", and an unclosed quote runs to the end of the
            // line.
            for (std::size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
                if (raw[i] == '\\' && i + 1 < raw.size()) {
                    ++i;
                }
                value += raw[i];
            }
        } else if (!raw.empty() && raw.front() == '\'') {
            const std::size_t close = raw.find('\'', 1);
            // Single quotes have no escapes. The value runs to the next quote, or to the end of
            // the line when none follows.
            value = std::string(raw.substr(1, close == std::string_view::npos ? close : close - 1));
        } else {
            value = std::string(TrimBlanks(raw));
        }
        result = std::move(value);
    });
    return result;
}

std::string PrettyNameFromOsRelease(std::string_view text) {
    std::string name(TrimBlanks(OsReleaseValue(text, "PRETTY_NAME")));
    // A missing, empty or all-blank PRETTY_NAME falls back to "Linux".
    return name.empty() ? std::string("Linux") : name;
}

// "5.15.0-91-generic" gives 5, 15, 0 with extra "91-generic". The leading separator is stripped
// from the rest. "6.1-rc2" stops at '-', leaves build at its default and gives extra "rc2".
KernelVersion ParseKernelRelease(std::string_view release) {
    KernelVersion version;
    std::size_t pos = 0;
    int* const parts[] = {&version.major, &version.minor, &version.build};
    for (int i = 0; i < 3; ++i) {
        // A dot only separates numbers when a number follows it.
        if (i > 0) {
            if (pos + 1 >= release.size() || release[pos] != '.' || !IsDigit(release[pos + 1])) {
                break;
            }
            ++pos;
        }
        if (!ReadNumber(release, pos, *parts[i])) {
            break;
        }
    }
    std::string_view rest = release.substr(pos);
    const std::size_t start = rest.find_first_not_of(" \t\r\n-._+~");
    rest = start == std::string_view::npos ? std::string_view() : rest.substr(start);
    version.extra = std::string(TrimBlanks(rest));
    return version;
}

bool IsX86Machine(std::string_view machine) {
    if (machine == "x86_64" || machine == "amd64") {
        return true;
    }
    // Accepts "i386" through "i686" only.
    return machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86" &&
           machine[1] >= '3' && machine[1] <= '6';
}

bool IsMachine64Bit(std::string_view machine) {
    // Matches any machine name containing "64" (x86_64, aarch64, ppc64le and the like), plus the
    // two 64-bit names without it.
    return machine.find("64") != std::string_view::npos || machine == "s390x" || machine == "alpha";
}

bool CpuinfoReportsFpu(std::string_view text) {
    bool fpu = false;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t colon = line.find(':');
        // Once a line has reported an FPU, later lines are skipped, so a later "fpu : no" cannot
        // clear it.
        if (fpu || colon == std::string_view::npos) {
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, colon));
        const std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (key == "fpu") {
            fpu = value == "yes";
        } else if (key == "flags") {
            for (std::string_view word : Words(value)) {
                fpu = fpu || word == "fpu";
            }
        } else if (key == "Features") {
            for (std::string_view word : Words(value)) {
                // The ARM "Features" line names floating point as "fp" or as a word starting with
                // "vfp".
                fpu = fpu || word == "fp" || word.substr(0, 3) == "vfp";
            }
        }
    });
    return fpu;
}

bool IsSystem64Bit() {
    // A 32-bit build asks uname, so a 32-bit process on a 64-bit kernel still reports true.
    if (sizeof(void*) == 8) {
        return true;
    }
    utsname names{};
    return ::uname(&names) == 0 && IsMachine64Bit(names.machine);
}

SystemSummary ReadSystemSummary() {
    SystemSummary summary;
    bool found = false;
    std::string osRelease = ReadWholeFile("/etc/os-release", found);
    // Falls back to the copy under /usr/lib. When neither file opens, distributionName keeps its
    // default.
    if (!found) {
        osRelease = ReadWholeFile("/usr/lib/os-release", found);
    }
    if (found) {
        summary.distributionName = PrettyNameFromOsRelease(osRelease);
    }
    utsname names{};
    if (::uname(&names) == 0) {
        summary.kernelRelease = names.release;
        summary.machine = names.machine;
    }
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure, which becomes 1, and a count beyond int is clamped.
    summary.processorCount = online > 0 ? static_cast<int>(std::min<long>(online, INT_MAX)) : 1;
    summary.coProcessor = ProcessorHasFpu();
    summary.is64Bit = IsSystem64Bit();
    return summary;
}

double ClockMHzFromCounts(std::uint64_t cycles, std::uint64_t nanoseconds) {
    if (cycles == 0 || nanoseconds == 0) {
        return 0.0;
    }
    // Cycles per microsecond.
    return static_cast<double>(cycles) * 1000.0 / static_cast<double>(nanoseconds);
}

double CpuClockMHz(const std::function<void()>& handlePending) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t cycles = 0;
    std::uint64_t nanoseconds = 0;
    {
        // The block scope ends the raised priority before the result is computed.
        HighestPriority priority;
        if (handlePending) {
            // Pending work runs before and after the measurement, never inside the timed span.
            handlePending();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (TimeStampCounterUsable()) {
            // The steady clock is read before the first counter read and after the last, so the
            // timed interval encloses the counted one. When the counter cannot be used, cycles
            // stays 0 and the result is 0.
            const Clock::time_point startTime = Clock::now();
            const std::uint64_t start = ReadTimeStampCounter();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::uint64_t end = ReadTimeStampCounter();
            const Clock::time_point endTime = Clock::now();
            cycles = end - start;
            nanoseconds = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(endTime - startTime).count());
        }
        if (handlePending) {
            handlePending();
        }
    }
    return ClockMHzFromCounts(cycles, nanoseconds);
}

}  // namespace orvanta
