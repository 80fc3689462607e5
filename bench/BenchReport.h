#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvanta::bench {

// CountOnly: the tool's names cannot be foreseen, so only the number of files is checked.
enum class Check { Ok, Wrong, CountOnly };

// One tool at one size over all runs.
struct Result {
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    long peakKb = 0;  // the largest over the runs; 0 when not measured
    Check check = Check::Ok;
    double Time() const;  // the median
    double CpuTime() const;
    // The median of this tool's time over the other's in each run.
    double RatioTo(const Result& other) const;
    double PeakBytes() const { return static_cast<double>(peakKb) * 1024.0; }
};

// Keyed by the tools' keys: floor, preview, convert, restore, desktop, perl, detox.
using Results = std::map<std::string, Result>;

struct SizeResults {
    int files = 0;
    Results results;
    double loadBefore = 0;  // the machine's load average (1 minute) before and after
    double loadAfter = 0;
    long emptyWindowKb = 0;  // the desktop program's peak with its window shown, nothing loaded
};

enum class Goals { NotApplicable, Met, NotMet };

// 1234567 as "1,234,567".
std::string Thousands(long long value);

// The table of one size: time, time per file, ratios, peak memory, bytes per file, checks.
void PrintSize(const SizeResults& size, int runs);

// The goals beside the figures and whether each is met; the verdict counts only at the sizes
// the goals are set for.
Goals PrintGoals(const SizeResults& size);

// Time and memory per file at every size, and the memory each further file adds between
// sizes, so that any growth faster than the number of files stands out.
void PrintPerFile(const std::vector<SizeResults>& sizes);

}  // namespace orvanta::bench
