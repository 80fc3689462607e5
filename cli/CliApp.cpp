#include "cli/CliApp.h"

#include <cerrno>

#include "Version.h"
#include "cli/Escape.h"
#include "cli/PlanPrinter.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompter.h"
#include "engine/Conversion.h"
#include "engine/Restore.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texts/Texts.h"

namespace orvanta::cli {

namespace {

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
};

void Say(std::FILE* stream, std::string_view text) {
    std::fprintf(stream, "%s\n", TerminalText(text).c_str());
}

// Returns false (after saying why) when the arguments cannot be used.
bool Parse(const std::vector<std::string>& args, Arguments& out, std::FILE* errors) {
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
    Terminal(const Arguments& a, const CliStreams& streams)
        : prompter(a.yes, streams.interactive, streams.input, streams.errors),
          progress(streams.showProgress),
          context{prompter, progress} {}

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
    if (std::fflush(streams.output) == 0 && std::ferror(streams.output) == 0) {
        return status;
    }
    const int error = errno != 0 ? errno : EIO;
    Say(streams.errors, FormatText(Tr(texts::cli::OutputFailed), {SystemErrorText(error)}));
    if (status != kExitDone) {
        return status;
    }
    return changedSomething ? kExitSomeFailed : kExitRefused;
}

int Convert(const Arguments& a, bool run, FileSystem& fs, const CliStreams& streams) {
    if (a.paths.empty()) {
        Say(streams.errors, Tr(texts::cli::MissingPaths));
        return kExitRefused;
    }
    LoadedNames loaded;
    if (const LoadProblem problem = LoadPaths(fs, a.paths, loaded); problem) {
        Say(streams.errors, problem.message());
        return kExitRefused;
    }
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
        totals.counts = loaded.plan.counts();
        printer->printEntries(loaded.plan, false);
        printer->printSummary(totals);
        return CheckOutput(kExitDone, false, streams);
    }
    totals.run = RunConversion(loaded, options, terminal.context);
    if (totals.run.status == RunStatus::Refused) {
        return kExitRefused;
    }
    totals.counts = loaded.plan.counts();
    totals.exitStatus = totals.run.clean() ? kExitDone : kExitSomeFailed;
    printer->printEntries(loaded.plan, true);
    printer->printSummary(totals);
    if (totals.run.status == RunStatus::Completed && totals.run.failed > 0) {
        Say(streams.errors, std::string(Tr(texts::RenameFailed)) + "   (" +
                                std::to_string(totals.run.failed) + ")");
    }
    return CheckOutput(totals.exitStatus, totals.run.renamed > 0, streams);
}

int Restore(const Arguments& a, FileSystem& fs, const CliStreams& streams) {
    if (a.paths.size() != 1) {
        Say(streams.errors, Tr(texts::cli::OneDatabase));
        return kExitRefused;
    }
    Terminal terminal(a, streams);
    LoadedNames loaded;
    if (LoadDatabase(fs, a.paths[0], loaded, terminal.context) != DatabaseLoadStatus::Loaded) {
        return kExitRefused;
    }
    Options options;
    options.deleteAfterRestore = !a.keep;
    CommandTotals totals;
    totals.command = "restore";
    totals.ran = true;
    totals.run = RunRestore(loaded, options, terminal.context);
    if (totals.run.status == RunStatus::Refused) {
        return kExitRefused;
    }
    totals.counts = loaded.plan.counts();
    totals.exitStatus = totals.run.clean() ? kExitDone : kExitSomeFailed;
    auto printer = MakePrinter(a, streams.output);
    printer->printEntries(loaded.plan, true);
    printer->printSummary(totals);
    if (!a.json) {
        const std::string& report = terminal.context.reportName();
        const std::string& database = loaded.plan.database().name;
        if (totals.run.databaseDeleted && totals.run.reportDeleted) {
            Say(streams.output,
                FormatText(Tr(texts::cli::DeletedBoth),
                           {EscapeName(report), EscapeName(terminal.context.databaseName())}));
        } else if (totals.run.databaseDeleted || totals.run.reportDeleted) {
            Say(streams.output,
                FormatText(Tr(texts::cli::Deleted),
                           {EscapeName(totals.run.databaseDeleted ? terminal.context.databaseName()
                                                                  : report)}));
        }
        if (!a.keep && !(totals.run.failed == 0 && !totals.run.damaged)) {
            Say(streams.output, FormatText(Tr(texts::cli::OutputsKept), {EscapeName(database)}));
        }
    }
    return CheckOutput(totals.exitStatus, totals.run.renamed > 0, streams);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, FileSystem& fs, const CliStreams& streams) {
    Arguments a;
    if (!Parse(args, a, streams.errors)) {
        return kExitRefused;
    }
    if (a.help) {
        std::fputs(Tr(texts::cli::Usage), streams.output);
        return kExitDone;
    }
    if (a.version) {
        std::fprintf(streams.output, "orvanta-cli %s\n", version::Full);
        return kExitDone;
    }
    if (a.command.empty()) {
        Say(streams.errors, Tr(texts::cli::MissingCommand));
        std::fputs(Tr(texts::cli::Usage), streams.errors);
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
    Say(streams.errors, FormatText(Tr(texts::cli::UnknownCommand), {a.command}));
    return kExitRefused;
}

}  // namespace orvanta::cli
