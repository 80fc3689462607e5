#pragma once

// What the runs are given and what they give back.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Options.h"
#include "engine/Prompter.h"
#include "engine/Report.h"
#include "engine/RunEvents.h"

namespace orvanta {

// Facts about the screen and the clock that the report needs; the command line uses the
// defaults, the desktop program measures its screen.
struct EngineEnvironment {
    int pixelsPerInch = 96;
    PixelMeasure measure = Tahoma13Width;
    std::function<ReportDate()> today = LocalReportDate;
};

// Who a run talks to.
struct RunContext {
    RunContext(Prompter& prompter, RunEvents& events, EngineEnvironment environment = {},
               std::string productName = "Orvanta")
        : prompter(prompter),
          events(events),
          environment(std::move(environment)),
          productName(std::move(productName)) {}

    Prompter& prompter;
    RunEvents& events;
    EngineEnvironment environment;
    std::string productName;

    std::string reportName() const { return productName + ".rtf"; }
    std::string databaseName() const { return productName + ".vesk"; }
};

// How a run ended.
enum class RunStatus {
    Completed,  // every entry was tried
    Refused,    // stopped before anything on disk changed (a question answered No, a lock...)
    Stopped,    // a write of the name database failed; no further file was renamed
};

struct RunSummary {
    RunStatus status = RunStatus::Refused;
    std::size_t renamed = 0;
    std::size_t failed = 0;
    std::size_t unchanged = 0;
    std::size_t alreadyRestored = 0;
    bool databaseSyncFailed = false;
    bool reportFailed = false;  // the report could not be saved
    // A restore: the database was damaged, so the restore is not complete.
    bool damaged = false;
    bool databaseDeleted = false;
    bool reportDeleted = false;
    bool reportKept = false;  // a file of the report's name stayed: not this conversion's

    // Every name went where it should and everything was saved.
    bool clean() const {
        return status == RunStatus::Completed && failed == 0 && !damaged && !reportFailed &&
               !databaseSyncFailed;
    }
};

}  // namespace orvanta
