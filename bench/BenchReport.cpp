/*
 * Turns the benchmark's timings into printed tables and a verdict on the goals. Each Result holds
 * one tool's times over all runs: Time and CpuTime take medians, and RatioTo compares two tools
 * run by run. PrintSize prints one table per size, with rows in the order of kTools and absent
 * tools skipped. PrintGoals checks a size against fixed limits and returns whether they hold, and
 * PrintPerFile sets all sizes side by side.
 */
#include "bench/BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace orvanta::bench {
namespace {

// Takes the values by copy, so the caller's order is kept. With an even count it returns the upper
// of the two middle values, so {1, 2, 3, 4} gives 3; an empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// snprintf cuts off anything past 63 characters.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

constexpr double kMiB = 1024.0 * 1024.0;

struct Tool {
    const char* key;
    const char* label;
};

// This order is the row order of every table; each key matches a key in Results.
constexpr Tool kTools[] = {
    {"floor", "floor"},
    {"floor-grouped", "floor, records grouped"},
    {"floor-created", "floor, creation order"},
    {"preview", "orvanta-cli preview"},
    {"convert", "orvanta-cli convert"},
    {"restore", "orvanta-cli restore"},
    {"desktop", "desktop load+preview+run"},
    {"perl", "perl rename"},
    {"detox", "detox -r"},
};

// The goals set for the program (time against the floor and the command line's convert,
// peak memory as a fixed part plus a part per file).
constexpr double kCliFixedBytes = 8.0 * kMiB;
constexpr double kCliBytesPerFile = 128;
constexpr double kCliTimeToFloor = 1.1;
constexpr double kDesktopTimeToConvert = 1.3;
constexpr double kDesktopPeakToCli = 2.0;
constexpr int kGoalsFromFiles = 100000;

}  // namespace

double Result::Time() const {
    return Median(seconds);
}

double Result::CpuTime() const {
    return Median(cpuSeconds);
}

double Result::RatioTo(const Result& other) const {
    // Each run measures every tool within a few seconds, while the machine's speed drifts
    // over minutes: the ratios within each run, then their median, see through the drift.
    if (seconds.size() != other.seconds.size()) {
        // When the runs are not paired one to one, falls back to the ratio of the medians, or 0
        // when the other's median is not positive.
        return other.Time() > 0 ? Time() / other.Time() : 0;
    }
    std::vector<double> ratios;
    // Runs where the other's time is not positive are skipped, and if all are skipped the result
    // is 0. For example, seconds {2, 3} against {1, 2} give ratios {2, 1.5}, whose median is 2.
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (other.seconds[i] > 0) {
            ratios.push_back(seconds[i] / other.seconds[i]);
        }
    }
    return Median(ratios);
}

std::string Thousands(long long value) {
    std::string digits = std::to_string(value);
    // Inserts from the right so the earlier positions stay valid: 1234567 has 7 digits, so commas
    // go in at 4 and then at 1, giving 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

void PrintSize(const SizeResults& size, int runs) {
    const Results& r = size.results;
    const double n = size.files;
    const Result* floor = r.count("floor") ? &r.at("floor") : nullptr;
    const Result* convert = r.count("convert") ? &r.at("convert") : nullptr;
    std::printf(
        "\n%s files (medians of %d runs, ratios taken within each run; largest peak; load "
        "average %.1f before, %.1f after)\n",
        Thousands(size.files).c_str(), runs, size.loadBefore, size.loadAfter);
    std::printf("  %-26s %8s %8s %8s %8s %10s %8s %10s  %s\n", "", "seconds", "cpu s", "us/file",
                "/ floor", "/ convert", "peak MB", "bytes/file", "names");
    for (const Tool& tool : kTools) {
        const auto found = r.find(tool.key);
        if (found == r.end()) {
            continue;
        }
        const Result& x = found->second;
        const double t = x.Time();
        const bool desktop = std::strcmp(tool.key, "desktop") == 0;
        // Each Format returns a temporary whose c_str stays valid until printf returns. The ratio
        // to convert shows only on the desktop row, and a peak of 0 means not measured, so it
        // prints as a dash.
        std::printf("  %-26s %8.3f %8.3f %8.2f %8s %10s %8s %10s  %s\n", tool.label, t, x.CpuTime(),
                    t / n * 1e6, floor ? Format("%.2f", x.RatioTo(*floor)).c_str() : "-",
                    desktop && convert ? Format("%.2f", x.RatioTo(*convert)).c_str() : "",
                    x.peakKb > 0 ? Format("%.1f", x.PeakBytes() / kMiB).c_str() : "-",
                    x.peakKb > 0 ? Format("%.0f", x.PeakBytes() / n).c_str() : "-",
                    x.check == Check::Ok      ? "ok"
                    : x.check == Check::Wrong ? "WRONG"
                                              : "count ok");
    }
}

Goals PrintGoals(const SizeResults& size) {
    const Results& r = size.results;
    const double n = size.files;
    const bool applies = size.files >= kGoalsFromFiles;
    std::printf("\n  goals at %s files%s\n", Thousands(size.files).c_str(),
                applies ? "" : " (set from 100,000 files on; shown for reference)");
    std::printf("  %-46s %10s %10s\n", "", "limit", "measured");
    bool allMet = true;
    // Prints one goal line; a goal holds when measured does not exceed limit, and any miss makes
    // allMet false for the verdict.
    auto line = [&](const std::string& what, double limit, double measured, const char* unit) {
        const bool met = measured <= limit;
        allMet = allMet && met;
        std::printf("  %-46s %7.2f %-2s %7.2f %-2s  %s\n", what.c_str(), limit, unit, measured,
                    unit, met ? "met" : "NOT MET");
    };
    // At 100,000 files this is 8 MiB plus 12,800,000 bytes, about 8 + 12.21 = 20.21 MB.
    const double cliLimit = (kCliFixedBytes + kCliBytesPerFile * n) / kMiB;
    for (const char* key : {"preview", "convert", "restore"}) {
        if (r.count(key) && r.at(key).peakKb > 0) {
            line(std::string("orvanta-cli ") + key + " peak <= 8 MB + 128 B/file", cliLimit,
                 r.at(key).PeakBytes() / kMiB, "MB");
        }
    }
    for (const char* key : {"preview", "convert", "restore"}) {
        if (r.count("floor") && r.count(key)) {
            line(std::string("orvanta-cli ") + key + " time <= 1.1 x floor", kCliTimeToFloor,
                 r.at(key).RatioTo(r.at("floor")), "x");
        }
    }
    if (r.count("floor-grouped")) {
        for (const char* key : {"convert", "restore"}) {
            if (r.count(key)) {
                std::printf(
                    "  (not a goal) orvanta-cli %s against the floor with its records "
                    "grouped as the program groups them: %.2f x\n",
                    key, r.at(key).RatioTo(r.at("floor-grouped")));
            }
        }
    }
    if (r.count("desktop") && r.count("convert")) {
        const Result& desktop = r.at("desktop");
        const Result& convert = r.at("convert");
        line("desktop time <= 1.3 x orvanta-cli convert", kDesktopTimeToConvert,
             desktop.RatioTo(convert), "x");
        // The limit follows convert's own peak at the same size, in MB.
        line("desktop peak <= 2 x orvanta-cli convert peak",
             kDesktopPeakToCli * convert.PeakBytes() / kMiB, desktop.PeakBytes() / kMiB, "MB");
        if (size.emptyWindowKb > 0 && desktop.peakKb > 0) {
            // What the files add, apart from what Qt and the window cost before any file.
            const double added = static_cast<double>(desktop.peakKb - size.emptyWindowKb) * 1024.0;
            std::printf(
                "  (not a goal) the desktop program with nothing loaded peaks at %.1f MB; "
                "the files add %.1f MB, %.0f B/file\n",
                static_cast<double>(size.emptyWindowKb) / 1024.0, added / kMiB, added / n);
        }
    }
    // Below the goal size the verdict is NotApplicable, whatever the printed lines said.
    return !applies ? Goals::NotApplicable : allMet ? Goals::Met : Goals::NotMet;
}

void PrintPerFile(const std::vector<SizeResults>& sizes) {
    std::printf(
        "\nPer file at each size: microseconds, peak bytes, and bytes each further file "
        "adds\n  %-26s",
        "");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The first size's header spans two 8-wide columns and a space, 17 characters; each later
        // size also has the 11-character added column, 28 in all.
        std::printf(" | %-*s", i == 0 ? 17 : 28, (Thousands(sizes[i].files) + " files").c_str());
    }
    std::printf("\n  %-26s", "");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::printf(" | %8s %8s", "us", "bytes");
        if (i > 0) {
            std::printf(" %10s", "added");
        }
    }
    std::printf("\n");
    for (const Tool& tool : kTools) {
        // Rows come from the tools present at the first size; at() on each later size expects the
        // same tools there.
        if (!sizes.front().results.count(tool.key)) {
            continue;
        }
        std::printf("  %-26s", tool.label);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const Result& x = sizes[i].results.at(tool.key);
            const double n = sizes[i].files;
            std::printf(" | %8.2f %8s", x.Time() / n * 1e6,
                        x.peakKb > 0 ? Format("%.0f", x.PeakBytes() / n).c_str() : "-");
            if (i > 0) {
                const Result& before = sizes[i - 1].results.at(tool.key);
                // Growth in peak between two sizes over growth in files. For example, 20 MiB at
                // 10,000 files and 32 MiB at 100,000 files give 12,582,912 / 90,000, about 140
                // bytes per further file.
                const double added = (x.PeakBytes() - before.PeakBytes()) /
                                     (n - static_cast<double>(sizes[i - 1].files));
                std::printf(" %10s", x.peakKb > 0 ? Format("%.0f", added).c_str() : "-");
            }
        }
        std::printf("\n");
    }
}

}  // namespace orvanta::bench
