#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Plan.h"
#include "engine/Run.h"

namespace orvanta::cli {

// What a command did, for the summary line.
struct CommandTotals {
    const char* command = "";
    bool ran = false;  // false for a preview
    Plan::Counts counts;
    RunSummary run;
    int exitStatus = 0;
    // A tree (--recursive): its folders, those that ran (or will) and those left as they are.
    bool tree = false;
    std::size_t folders = 0;
    std::size_t foldersRun = 0;
    std::size_t foldersRefused = 0;
    bool stopped = false;  // a run stopped before every name was tried
};

// Prints a plan, one line or object per entry, and the command's summary: tab-separated text
// for people and simple scripts, or JSON lines for programs.
class PlanPrinter {
public:
    virtual ~PlanPrinter() = default;

    // Every entry of the plan, in order; folder (a tree's path below its top, ending with "/")
    // is put before each name.
    void printEntries(const Plan& plan, bool ran, std::string_view folder = {});
    // A tree's folder that was left as it is, and why (one line).
    virtual void printFolderRefused(std::string_view folder, const std::string& reason) = 0;
    virtual void printSummary(const CommandTotals& totals) = 0;

protected:
    explicit PlanPrinter(std::FILE* out) : m_out(out) {}

    // result is a fixed keyword ("renamed", "will fail"...); reason may be empty.
    virtual void printEntry(std::string_view oldName, std::string_view newName, const char* result,
                            const std::string& reason) = 0;
    void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), m_out); }

    std::FILE* m_out;
    std::string m_line;
    // Names listed as not renamed after a run: a run that stopped, a folder left as it is.
    // The summary counts them, so that its figures add up to the lines.
    std::size_t m_notRenamed = 0;
};

std::unique_ptr<PlanPrinter> MakeTextPrinter(std::FILE* out);
std::unique_ptr<PlanPrinter> MakeJsonPrinter(std::FILE* out);

}  // namespace orvanta::cli
