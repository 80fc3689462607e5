/*
 * Implements the command-line program. RunCli parses the arguments, answers help and version,
 * refuses options a command would ignore, then sends preview and convert to Convert and restore to
 * Restore; each hands off to a tree variant under --recursive. Each command builds a Terminal
 * whose prompter and progress bar form the RunContext passed to the engine. It prints entries and
 * a summary through a text or JSON PlanPrinter and returns its status through CheckOutput, which
 * turns a failed write of the output into a worse status.
 */
#include "cli/CliApp.h"

#include <cerrno>

#include "Version.h"
#include "cli/Escape.h"
#include "cli/PlanPrinter.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompter.h"
#include "engine/Conversion.h"
#include "engine/Restore.h"
#include "engine/Tree.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta::cli {

namespace {

// Backup starts on; every other field stays off until an option sets it.
struct Arguments {
    std::string command;
    std::vector<std::string> paths;
    bool report = false;
    bool backup = true;
    bool keep = false;
    bool yes = false;
    bool help = false;
    bool version = false;
    bool json = false;
    bool recursive = false;
};

void Say(std::FILE* stream, std::string_view text) {
    std::fprintf(stream, "%s\n", TerminalText(text).c_str());
}

// Returns false (after saying why) when the arguments cannot be used.
bool Parse(const std::vector<std::string>& args, Arguments& out, std::FILE* errors) {
    // After "--" every argument, even the first, is a path, so no command can follow it. Options
    // may come before or after the command, and a lone "-" counts as a word, not an option.
    bool onlyPaths = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyPaths && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                onlyPaths = true;
            } else if (arg == "--report") {
                out.report = true;
            } else if (arg == "--no-backup") {
                out.backup = false;
            } else if (arg == "--json") {
                out.json = true;
            } else if (arg == "--recursive" || arg == "-r") {
                out.recursive = true;
            } else if (arg == "--keep") {
                out.keep = true;
            } else if (arg == "--yes" || arg == "-y") {
                out.yes = true;
            } else if (arg == "--help" || arg == "-h") {
                out.help = true;
            } else if (arg == "--version") {
                out.version = true;
            } else if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
                std::string value;
                if (arg == "--lang") {
                    if (i + 1 >= args.size()) {
                        Say(errors, FormatText(Tr(texts::cli::BadLanguage), {""}));
                        return false;
                    }
                    value = args[++i];
                } else {
                    value = arg.substr(7);
                }
                if (value != "en" && value != "ru") {
                    Say(errors, FormatText(Tr(texts::cli::BadLanguage), {value}));
                    return false;
                }
                SetLanguageIndex(value == "ru" ? 1 : 0);
            } else {
                Say(errors, FormatText(Tr(texts::cli::UnknownOption), {arg}));
                return false;
            }
        } else if (out.command.empty() && !onlyPaths) {
            out.command = arg;
        } else {
            out.paths.push_back(arg);
        }
    }
    return true;
}

// The context of one command: the terminal's prompter and progress bar.
struct Terminal {
    // Members are built in declaration order, so prompter and progress exist before context refers
    // to them. The prompter clears the bar's line before writing, so a question never lands on the
    // bar; the lambda holds this, so a Terminal must stay where it was built.
    Terminal(const Arguments& a, const CliStreams& streams)
        : prompter(a.yes, streams.interactive, streams.input, streams.errors),
          progress(streams.showProgress),
          context{prompter, progress} {
        prompter.setBeforeWriting([this] { progress.clearLine(); });
    }

    TerminalPrompter prompter;
    TerminalProgress progress;
    RunContext context;
};

std::unique_ptr<PlanPrinter> MakePrinter(const Arguments& a, std::FILE* out) {
    return a.json ? MakeJsonPrinter(out) : MakeTextPrinter(out);
}

// Output that could not be written (a full disk, a closed pipe) is a failure: worse than the
// status the command would have had, and said on standard error.
int CheckOutput(int status, bool changedSomething, const CliStreams& streams) {
    // fflush pushes out anything buffered, and ferror catches earlier failed writes; errno names
    // the failure, with EIO when it is 0.
    if (std::fflush(streams.output) == 0 && std::ferror(streams.output) == 0) {
        return status;
    }
    const int error = errno != 0 ? errno : EIO;
    Say(streams.errors, FormatText(Tr(texts::cli::OutputFailed), {SystemErrorText(error)}));
    // A status already worse than done stays; otherwise a change already made gives
    // kExitSomeFailed, and none gives kExitRefused.
    if (status != kExitDone) {
        return status;
    }
    return changedSomething ? kExitSomeFailed : kExitRefused;
}

// Fills a command's totals from a tree's.
void TakeTreeTotals(const TreeTotals& tree, CommandTotals& totals) {
    totals.tree = true;
    totals.counts = tree.counts;
    totals.folders = tree.folders;
    totals.foldersRefused = tree.refused;
    totals.run.status = tree.status;
    totals.run.renamed = tree.renamed;
    totals.run.failed = tree.failed;
    totals.run.unchanged = tree.unchanged;
    totals.run.alreadyRestored = tree.alreadyRestored;
    totals.run.damaged = tree.damaged;
    // The tree's counts of deleted databases and reports become yes or no.
    totals.run.databaseDeleted = tree.databasesDeleted > 0;
    totals.run.reportDeleted = tree.reportsDeleted > 0;
    totals.stopped = tree.stopped;
}

// preview|convert --recursive FOLDER: every folder of the tree, children first.
int ConvertTree(const Arguments& a, bool run, FileSystem& fs, const CliStreams& streams) {
    // A tree has one top folder; more or fewer paths are refused.
    if (a.paths.size() != 1) {
        Say(streams.errors, Tr(texts::cli::TreeOneFolder));
        return kExitRefused;
    }
    Terminal terminal(a, streams);
    Options options;
    options.report = a.report;
    options.backup = a.backup;
    TreePlan plan;
    if (const LoadProblem problem = PlanTreeConversion(fs, a.paths[0], options.backup,
                                                       terminal.context, plan, &terminal.progress);
        problem) {
        Say(streams.errors, problem.message());
        return kExitRefused;
    }
    TreeTotals tree;
    // A refused run returns before printing anything; a preview only sums what the plan holds.
    if (run) {
        tree = RunTreeConversion(plan, options, terminal.context, &terminal.progress);
        if (tree.status == RunStatus::Refused) {
            return kExitRefused;
        }
    } else {
        tree = SumTree(plan.folders);
    }
    CommandTotals totals;
    totals.command = run ? "convert" : "preview";
    totals.ran = run;
    TakeTreeTotals(tree, totals);
    totals.foldersRun = 0;
    for (const TreeFolder& folder : plan.folders) {
        // A folder counts as run when it ran, or, for a preview, when it was planned.
        const bool counts =
            run ? folder.state == TreeFolderState::Ran : folder.state == TreeFolderState::Planned;
        totals.foldersRun += counts ? 1 : 0;
    }
    // A preview fails only when some folder was refused.
    totals.exitStatus = (run ? tree.clean() : tree.refused == 0) ? kExitDone : kExitSomeFailed;
    auto printer = MakePrinter(a, streams.output);
    for (const TreeFolder& folder : plan.folders) {
        // A folder left as it is shows what would have been renamed as not renamed.
        printer->printEntries(folder.loaded.plan, run || folder.state == TreeFolderState::Refused,
                              folder.relative);
        if (!folder.problem.empty()) {
            // A refused folder's reason follows its entries.
            printer->printFolderRefused(folder.relative, folder.problem);
        }
    }
    printer->printSummary(totals);
    if (run && tree.failed > 0) {
        Say(streams.errors,
            std::string(Tr(texts::RenameFailed)) + "   (" + std::to_string(tree.failed) + ")");
    }
    // A folder that ran wrote its database, even with nothing renamed.
    return CheckOutput(totals.exitStatus, run && (tree.renamed > 0 || tree.ran > 0), streams);
}

int Convert(const Arguments& a, bool run, FileSystem& fs, const CliStreams& streams) {
    if (a.recursive) {
        return ConvertTree(a, run, fs, streams);
    }
    if (a.paths.empty()) {
        Say(streams.errors, Tr(texts::MissingPaths));
        return kExitRefused;
    }
    LoadedNames loaded;
    if (const LoadProblem problem = LoadPaths(fs, a.paths, loaded); problem) {
        Say(streams.errors, problem.message());
        return kExitRefused;
    }
    // The Terminal is set up only after the paths have loaded, so load errors are said before any
    // prompt or bar.
    Terminal terminal(a, streams);
    Options options;
    options.report = a.report;
    options.backup = a.backup;
    PreviewConversion(loaded, options.backup, terminal.context);
    auto printer = MakePrinter(a, streams.output);
    CommandTotals totals;
    totals.command = run ? "convert" : "preview";
    totals.ran = run;
    if (!run) {
        // What a conversion would refuse, the preview refuses too.
        if (!ConversionWouldStart(loaded, options, terminal.context)) {
            return kExitRefused;
        }
        totals.counts = loaded.plan.counts();
        printer->printEntries(loaded.plan, false);
        printer->printSummary(totals);
        return CheckOutput(kExitDone, false, streams);
    }
    // A refused run returns before any entry is printed; a stopped run is kept and still printed
    // with its summary.
    totals.run = RunConversion(loaded, options, terminal.context);
    totals.stopped = totals.run.status == RunStatus::Stopped;
    if (totals.run.status == RunStatus::Refused) {
        return kExitRefused;
    }
    totals.counts = loaded.plan.counts();
    totals.exitStatus = totals.run.clean() ? kExitDone : kExitSomeFailed;
    printer->printEntries(loaded.plan, true);
    printer->printSummary(totals);
    // The count of failed renames also goes to the error stream, but only for a completed run.
    if (totals.run.status == RunStatus::Completed && totals.run.failed > 0) {
        Say(streams.errors, std::string(Tr(texts::RenameFailed)) + "   (" +
                                std::to_string(totals.run.failed) + ")");
    }
    // Past the refusals, the run wrote its database or report, when on, or renamed.
    const bool changed = totals.run.renamed > 0 || options.backup || options.report;
    return CheckOutput(totals.exitStatus, changed, streams);
}

// Says which outputs a restore deleted, and that the database stayed when not every name
// came back; folder is a tree's path below its top. The names are escaped as in the name
// lines, once.
void SayOutputs(const Arguments& a, const RunSummary& run, const std::string& folder,
                const std::string& database, const RunContext& context, const CliStreams& streams) {
    // Both names join the folder prefix to the context's file names; for a single restore the
    // prefix is empty.
    const std::string report = folder + context.reportName();
    const std::string ownDatabase = folder + context.databaseName();
    auto line = [&](const std::string& text) {
        std::fprintf(streams.output, "%s\n", text.c_str());
    };
    if (run.databaseDeleted && run.reportDeleted) {
        line(
            FormatText(Tr(texts::cli::DeletedBoth), {EscapeName(report), EscapeName(ownDatabase)}));
    } else if (run.databaseDeleted || run.reportDeleted) {
        line(FormatText(Tr(texts::cli::Deleted),
                        {EscapeName(run.databaseDeleted ? ownDatabase : report)}));
    }
    // With --keep nothing was to be deleted, so nothing is said about keeping; otherwise failures
    // or damage mean the database stayed.
    if (!a.keep && (run.failed > 0 || run.damaged)) {
        line(FormatText(
            Tr(run.failed > 0 ? texts::cli::OutputsKept : texts::cli::OutputsKeptDamaged),
            {EscapeName(folder + database)}));
    }
}

// restore --recursive FOLDER: the folder's database, then each subfolder's, top down.
int RestoreTreeCommand(const Arguments& a, FileSystem& fs, const CliStreams& streams) {
    if (a.paths.size() != 1) {
        Say(streams.errors, Tr(texts::cli::TreeOneFolder));
        return kExitRefused;
    }
    Terminal terminal(a, streams);
    Options options;
    options.deleteAfterRestore = !a.keep;
    auto printer = MakePrinter(a, streams.output);
    TreeTotals tree;
    // The lambda gets one folder at a time. It prints that folder's entries and its refusal, and
    // in text mode after a run what was deleted, then flushes.
    const LoadProblem problem = RestoreTreeAt(
        fs, a.paths[0], options, terminal.context,
        [&](TreeFolder& folder) {
            // Each folder's lines go out whole, on lines of their own beside the bar.
            terminal.progress.clearLine();
            printer->printEntries(folder.loaded.plan, true, folder.relative);
            if (!folder.problem.empty()) {
                printer->printFolderRefused(folder.relative, folder.problem);
            }
            if (!a.json && folder.state == TreeFolderState::Ran) {
                SayOutputs(a, folder.summary, folder.relative, folder.loaded.plan.database().name,
                           terminal.context, streams);
            }
            std::fflush(streams.output);
        },
        tree, &terminal.progress);
    if (problem) {
        Say(streams.errors, problem.message());
        return kExitRefused;
    }
    if (tree.status == RunStatus::Refused) {
        return kExitRefused;  // another run holds the tree; told
    }
    // A tree without a single database is most likely not the tree meant.
    if (tree.ran == 0 && tree.refused == 0) {
        Say(streams.errors, FormatText(Tr(texts::cli::TreeNoDatabase),
                                       {terminal.context.databaseName(), a.paths[0]}));
        // Goes through CheckOutput even though nothing changed, so a write failure is still
        // reported.
        return CheckOutput(kExitRefused, false, streams);
    }
    CommandTotals totals;
    totals.command = "restore";
    totals.ran = true;
    TakeTreeTotals(tree, totals);
    totals.foldersRun = tree.ran;
    totals.exitStatus = tree.clean() ? kExitDone : kExitSomeFailed;
    printer->printSummary(totals);
    // A tree counts as changed when any name came back or any database or report was deleted.
    const bool changed = tree.renamed > 0 || tree.databasesDeleted > 0 || tree.reportsDeleted > 0;
    return CheckOutput(totals.exitStatus, changed, streams);
}

int Restore(const Arguments& a, FileSystem& fs, const CliStreams& streams) {
    if (a.recursive) {
        return RestoreTreeCommand(a, fs, streams);
    }
    if (a.paths.size() != 1) {
        Say(streams.errors, Tr(texts::cli::OneDatabase));
        return kExitRefused;
    }
    Terminal terminal(a, streams);
    LoadedNames loaded;
    // Any load outcome other than Loaded ends the command as refused, with nothing printed here.
    if (LoadDatabase(fs, a.paths[0], loaded, terminal.context) != DatabaseLoadStatus::Loaded) {
        return kExitRefused;
    }
    Options options;
    options.deleteAfterRestore = !a.keep;
    CommandTotals totals;
    totals.command = "restore";
    totals.ran = true;
    totals.run = RunRestore(loaded, options, terminal.context);
    totals.stopped = totals.run.status == RunStatus::Stopped;
    if (totals.run.status == RunStatus::Refused) {
        return kExitRefused;
    }
    totals.counts = loaded.plan.counts();
    totals.exitStatus = totals.run.clean() ? kExitDone : kExitSomeFailed;
    auto printer = MakePrinter(a, streams.output);
    // The printer is made only after the run, once the entries carry their results.
    printer->printEntries(loaded.plan, true);
    printer->printSummary(totals);
    if (!a.json) {
        SayOutputs(a, totals.run, {}, loaded.plan.database().name, terminal.context, streams);
    }
    const bool changed =
        totals.run.renamed > 0 || totals.run.databaseDeleted || totals.run.reportDeleted;
    return CheckOutput(totals.exitStatus, changed, streams);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, FileSystem& fs, const CliStreams& streams) {
    Arguments a;
    if (!Parse(args, a, streams.errors)) {
        return kExitRefused;
    }
    // Help is checked before version and before the command, so either works without a command.
    if (a.help) {
        std::fputs(Tr(texts::cli::Usage), streams.output);
        return CheckOutput(kExitDone, false, streams);
    }
    if (a.version) {
        std::fprintf(streams.output, "orvanta-cli %s\n", version::Full);
        return CheckOutput(kExitDone, false, streams);
    }
    if (a.command.empty()) {
        Say(streams.errors, Tr(texts::cli::MissingCommand));
        std::fputs(Tr(texts::cli::Usage), streams.errors);
        return kExitRefused;
    }
    // An option the command would quietly ignore is refused: it was meant for something.
    const char* notFor = nullptr;
    // Only the first unfit option found is named: preview with both --keep and --report reports
    // --keep. convert accepts --report, and restore accepts --keep.
    if ((a.command == "preview" || a.command == "convert") && a.keep) {
        notFor = "--keep";
    } else if ((a.command == "restore" || a.command == "preview") && a.report) {
        notFor = "--report";
    } else if (a.command == "restore" && !a.backup) {
        notFor = "--no-backup";
    }
    if (notFor != nullptr) {
        Say(streams.errors, FormatText(Tr(texts::cli::OptionNotFor), {notFor, a.command}));
        return kExitRefused;
    }
    if (a.command == "preview") {
        return Convert(a, false, fs, streams);
    }
    if (a.command == "convert") {
        return Convert(a, true, fs, streams);
    }
    if (a.command == "restore") {
        return Restore(a, fs, streams);
    }
    // A command word matching none of the three is refused by name.
    Say(streams.errors, FormatText(Tr(texts::cli::UnknownCommand), {a.command}));
    return kExitRefused;
}

}  // namespace orvanta::cli
