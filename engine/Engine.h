#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ProgressSink.h"
#include "engine/Prompter.h"
#include "engine/Report.h"
#include "engine/ResultView.h"
#include "engine/WorkState.h"
#include "platform/FileSystem.h"

namespace orvanta {

// How a run ended.
enum class RunStatus {
    Completed,  // every entry was tried
    Refused,    // stopped before anything on disk changed (a question answered No, a lock...)
    Stopped,    // a write of the name database failed; no further file was renamed
};

struct RunOutcome {
    RunStatus status = RunStatus::Refused;
    std::int32_t renamed = 0;
    std::int32_t failed = 0;
    bool reportFailed = false;    // the report could not be saved
    bool outputsDeleted = false;  // restore: the report and the database were deleted
};

enum class LoadStatus {
    Loaded,
    InUse,          // another process holds the database (message shown)
    BadHeader,      // not a name database, or it cannot be read (message shown)
    ForeignFolder,  // written for another folder (no message, as for a cut folder)
    CutShort,       // the folder part or the extension table is cut short
};

// Facts about the screen and the clock that the report needs; the command line uses the
// defaults, the desktop program measures its screen.
struct EngineEnvironment {
    int pixelsPerInch = 96;
    PixelMeasure measure = Tahoma13Width;
    std::function<ReportDate()> today = LocalReportDate;
};

// The conversion and restore passes over one WorkState. Everything a pass shows goes through
// the view, the progress sink and the prompter; every file operation through the file system.
class Engine {
public:
    Engine(WorkState& state, FileSystem& fs, ResultView& view, ProgressSink& progress,
           Prompter& prompter, EngineEnvironment environment = {});

    // Conversion: lists the new names of the loaded files; changes nothing on disk.
    void BuildPreview();
    // Conversion: renames the listed files, writing the database and the report.
    RunOutcome RunConversion();
    // Restore: lists the files of the database at state.databasePath.
    LoadStatus LoadDatabase();
    // Restore: gives the listed files their former names back.
    RunOutcome RunRestore();

    // True (after telling the user) when the file exists and cannot be used: another process
    // holds it, or it cannot be opened.
    bool CheckFileInUse(const std::string& path, bool fullPathInMessage = false);

    void PendingCountUp();
    void PendingCountDown();

    WorkState& state() { return m_state; }

private:
    struct DatabasePlan;
    bool PlanDatabase(DatabasePlan& plan);
    bool AskReplace(const char* argument, const char* extension);
    void ShowError(std::string_view text);
    void ShowPendingCount();

    WorkState& m_state;
    FileSystem& m_fs;
    ResultView& m_view;
    ProgressSink& m_progress;
    Prompter& m_prompter;
    EngineEnvironment m_environment;
};

// The extension is what follows the last dot; a name that ends with its dot has no
// extension and keeps the dot in its base name, so that the name comes back exactly.
void SplitFileName(std::string_view name, std::string_view& base, std::string_view& extension,
                   bool& hasExtension);

// A name the program may rename to or from: not empty, not "." or "..", no "/" or NUL.
bool IsPlainFileName(std::string_view name);

}  // namespace orvanta
