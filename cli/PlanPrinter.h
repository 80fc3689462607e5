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
};

// Prints a plan, one line or object per entry, and the command's summary: tab-separated text
// for people and simple scripts, or JSON lines for programs.
class PlanPrinter {
public:
    virtual ~PlanPrinter() = default;

    // Every entry of the plan, in order.
    void printEntries(const Plan& plan, bool ran);
    virtual void printSummary(const CommandTotals& totals) = 0;

protected:
    explicit PlanPrinter(std::FILE* out) : m_out(out) {}

    // result is a fixed keyword ("renamed", "will fail"...); reason may be empty.
    virtual void printEntry(std::string_view oldName, std::string_view newName, const char* result,
                            const std::string& reason) = 0;
    void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), m_out); }

    std::FILE* m_out;
    std::string m_line;
};

std::unique_ptr<PlanPrinter> MakeTextPrinter(std::FILE* out);
std::unique_ptr<PlanPrinter> MakeJsonPrinter(std::FILE* out);

}  // namespace orvanta::cli
