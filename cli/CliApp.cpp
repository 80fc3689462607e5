#include "cli/CliApp.h"

#include "Version.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompter.h"
#include "cli/TerminalView.h"
#include "engine/Engine.h"
#include "engine/FolderListing.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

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
};

void Say(std::FILE* stream, std::string_view text) {
    std::fprintf(stream, "%s\n", TerminalText(text).c_str());
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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

// Fills the working folder and the source names from the command's paths: one folder, or
// files that all lie in one folder.
bool LoadSources(const Arguments& a, FileSystem& fs, WorkState& state, std::FILE* errors) {
    if (a.paths.empty()) {
        Say(errors, Tr(texts::cli::MissingPaths));
        return false;
    }
    std::string folder;
    if (a.paths.size() == 1 && fs.canonicalFolder(a.paths[0], folder) == 0) {
        state.workingFolder = folder;
        // The sizes are of no use here, and looking them up costs a call per file.
        ListFolderFiles(fs, folder, state.sourceNames, {}, false);
        return true;
    }
    state.sourceNames.clear();
    for (const std::string& path : a.paths) {
        std::string probe;
        if (fs.canonicalFolder(path, probe) == 0) {
            Say(errors, FormatText(Tr(texts::cli::FolderAmongFiles), {path}));
            return false;
        }
        std::string parent;
        if (const SysError error = fs.canonicalFolder(FolderOf(path), parent); error != 0) {
            Say(errors, FormatText(Tr(texts::cli::NotFound), {path, SystemErrorText(error)}));
            return false;
        }
        int handle = -1;
        FileStatus status;
        if (fs.openFolder(parent, handle) == 0) {
            fs.status(handle, FileNameOf(path), status);
            fs.closeFolder(handle);
        }
        if (!status.exists) {
            Say(errors, FormatText(Tr(texts::cli::NotFound), {path, SystemErrorText(ENOENT)}));
            return false;
        }
        if (folder.empty()) {
            folder = parent;
        } else if (parent != folder) {
            Say(errors, Tr(texts::cli::FilesInOneFolder));
            return false;
        }
        state.sourceNames.push_back({FileNameOf(path), 0});
    }
    state.workingFolder = folder;
    return true;
}

const char* ResultOf(const TerminalView::Row& row, bool ran) {
    if (!ran) {
        return Tr(texts::cli::ResultWillRename);
    }
    if (row.image == TerminalView::kDoneIcon) {
        return Tr(texts::cli::ResultRenamed);
    }
    if (row.image == TerminalView::kErrorIcon) {
        return Tr(texts::cli::ResultFailed);
    }
    return Tr(texts::cli::ResultNotTried);
}

// One line per file: old name, new name, result (tab-separated), then the summary.
void PrintRows(const TerminalView& view, bool ran, std::FILE* out) {
    const auto& rows = view.rows();
    std::string line;
    int unchanged = 0;
    int toRename = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        line.clear();
        if (row.kind == 0 && i + 1 < rows.size()) {
            ++toRename;
            line += row.caption;
            line += '\t';
            line += rows[i + 1].caption;
            line += '\t';
            line += ResultOf(row, ran);
            if (!row.note.empty()) {
                line += ": ";
                line += row.note;
            }
            ++i;
        } else {
            ++unchanged;
            line += row.caption;
            line += '\t';
            line += row.caption;
            line += '\t';
            line += Tr(texts::cli::ResultUnchanged);
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    if (!ran) {
        Say(out, FormatText(Tr(texts::cli::SummaryPreview),
                            {std::to_string(toRename), std::to_string(unchanged)}));
    }
}

int Convert(const Arguments& a, bool run, FileSystem& fs, const CliStreams& streams) {
    WorkState state;
    state.options.report = a.report;
    state.options.backup = a.backup;
    state.options.clear = false;
    if (!LoadSources(a, fs, state, streams.errors)) {
        return kExitRefused;
    }
    TerminalView view;
    TerminalProgress progress(streams.showProgress);
    TerminalPrompter prompter(a.yes, streams.interactive, streams.input, streams.errors);
    Engine engine(state, fs, view, progress, prompter);
    engine.BuildPreview();
    if (!run) {
        PrintRows(view, false, streams.output);
        return kExitDone;
    }
    const RunOutcome outcome = engine.RunConversion();
    if (outcome.status == RunStatus::Refused) {
        return kExitRefused;
    }
    PrintRows(view, true, streams.output);
    Say(streams.output, FormatText(Tr(texts::cli::SummaryRun), {std::to_string(outcome.renamed),
                                                                std::to_string(outcome.failed)}));
    const bool clean =
        outcome.status == RunStatus::Completed && outcome.failed == 0 && !outcome.reportFailed;
    return clean ? kExitDone : kExitSomeFailed;
}

int Restore(const Arguments& a, FileSystem& fs, const CliStreams& streams) {
    if (a.paths.size() != 1) {
        Say(streams.errors, Tr(texts::cli::OneDatabase));
        return kExitRefused;
    }
    const std::string& path = a.paths[0];
    WorkState state;
    state.workMode = WorkMode::Restore;
    state.options.deleteAfterRestore = !a.keep;
    state.options.clear = false;
    std::string folder;
    if (const SysError error = fs.canonicalFolder(FolderOf(path), folder); error != 0) {
        Say(streams.errors, FormatText(Tr(texts::cli::NotFound), {path, SystemErrorText(error)}));
        return kExitRefused;
    }
    state.workingFolder = folder;
    state.databasePath = folder + FileNameOf(path);

    TerminalView view;
    TerminalProgress progress(streams.showProgress);
    TerminalPrompter prompter(a.yes, streams.interactive, streams.input, streams.errors);
    Engine engine(state, fs, view, progress, prompter);
    switch (engine.LoadDatabase()) {
        case LoadStatus::Loaded:
            break;
        case LoadStatus::ForeignFolder:
            Say(streams.errors, FormatText(Tr(texts::cli::ForeignDatabase), {FileNameOf(path)}));
            return kExitRefused;
        case LoadStatus::CutShort:
            Say(streams.errors, FormatText(Tr(texts::cli::FolderCutShort), {FileNameOf(path)}));
            return kExitRefused;
        case LoadStatus::InUse:
        case LoadStatus::BadHeader:
            return kExitRefused;
    }
    const RunOutcome outcome = engine.RunRestore();
    PrintRows(view, true, streams.output);
    Say(streams.output, FormatText(Tr(texts::cli::SummaryRun), {std::to_string(outcome.renamed),
                                                                std::to_string(outcome.failed)}));
    if (outcome.outputsDeleted) {
        Say(streams.output,
            FormatText(Tr(texts::cli::OutputsDeleted), {state.reportName(), state.databaseName()}));
    } else if (!a.keep && outcome.failed > 0) {
        Say(streams.output, FormatText(Tr(texts::cli::OutputsKept), {FileNameOf(path)}));
    }
    return outcome.failed == 0 ? kExitDone : kExitSomeFailed;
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
