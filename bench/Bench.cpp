// Measures, side by side on the same folders: the floor (one renameat2 and one small record
// write per file, names computed in advance), orvanta-cli convert and restore, perl rename
// with the same letter table, and detox. Prints median times, ratios to the floor and peak
// memory, and checks that every file got the expected name and got it back.
//
//   orvanta-bench --cli PATH [--work DIR] [--files 10000,100000] [--runs N] [--gui PATH]
//   orvanta-bench --preview-only N     (for instruction counts under callgrind)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/Conversion.h"
#include "engine/Sources.h"
#include "engine/NameDatabase.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"
#include "platform/PosixFileSystem.h"

namespace orvanta::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
    double seconds = 0;
    long peakKb = 0;
    int status = 0;
};

// Runs a command (argv[0] is a path or a name on PATH); its output goes to /dev/null.
Measure RunCommand(const std::vector<std::string>& argv, const std::string& workDir = {}) {
    Measure m;
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) {
            ::_exit(126);
        }
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::dup2(null, 0);
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    m.peakKb = usage.ru_maxrss;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

// One renameat2 and one small record write per file, everything else done before the clock
// starts: what no correct tool can beat.
Measure Floor(const std::string& folder, const std::vector<std::string>& names,
              const std::vector<std::string>& converted) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const int record = ::openat(dir, ".floor-records", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> records;
    records.reserve(names.size());
    for (const auto& name : names) {
        std::string cp;
        Utf8ToCp1251(name, cp);
        records.push_back(EncodeNameRecord(cp, 1));
    }
    Measure m;
    const auto start = Clock::now();
    off_t offset = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (converted[i] == names[i]) {
            continue;
        }
        ::pwrite(record, records[i].data(), records[i].size(), offset);
        offset += static_cast<off_t>(records[i].size());
        ::renameat2(dir, names[i].c_str(), dir, converted[i].c_str(), RENAME_NOREPLACE);
    }
    ::fsync(record);
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(record);
    ::unlinkat(dir, ".floor-records", 0);
    ::close(dir);
    return m;
}

// A perl expression file for rename(1) that applies the program's letter table to the base
// name (everything before the last dot).
std::string WritePerlTable(const std::string& path) {
    std::ostringstream perl;
    perl << "our %m;\nBEGIN {\n";
    auto add = [&perl](char32_t cp) {
        std::string letter;
        if (cp < 0x800) {
            letter += static_cast<char>(0xC0 | (cp >> 6));
            letter += static_cast<char>(0x80 | (cp & 0x3F));
        }
        std::string latin = Transliterate(letter);
        std::string quoted;
        for (char c : latin) {
            if (c == '\'' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        perl << "  $m{chr(" << static_cast<unsigned>(cp) << ")} = '" << quoted << "';\n";
    };
    for (char32_t cp = 0x410; cp <= 0x44F; ++cp) {
        add(cp);
    }
    add(0x401);
    add(0x451);
    perl << "}\n"
            "sub orvanta_translit {\n"
            "  my ($b, $e) = /^(.+)(\\.[^.]*)$/s ? ($1, $2) : ($_, '');\n"
            "  $b =~ s/([\\x{401}\\x{410}-\\x{44f}\\x{451}])/$m{$1}/g;\n"
            "  $_ = $b . $e;\n"
            "}\n1;\n";
    std::ofstream(path) << perl.str();
    return path;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

bool SameNames(const std::string& folder, std::vector<std::string> expected) {
    std::sort(expected.begin(), expected.end());
    return ListNames(folder) == expected;
}

// Loads the names into a plan and previews them, as a folder load would, without a folder on
// disk: the cost of the engine's own work per name.
int PreviewOnly(int count) {
    PosixFileSystem fs;
    LoadedNames loaded;
    if (Folder::Open(fs, "/tmp", loaded.folder) != 0) {
        return 1;
    }
    for (const auto& name : MakeNames(count)) {
        loaded.plan.add(name);
    }
    loaded.plan.sortByName();
    loaded.listed = true;
    struct Quiet final : Prompter {
        bool ask(std::string_view) override { return true; }
        void tell(std::string_view, MessageKind) override {}
    } quiet;
    RunEvents events;
    RunContext context{quiet, events};
    PreviewConversion(loaded, true, context);
    return loaded.plan.counts().toRename == 0 && count > 0 ? 1 : 0;
}

struct Row {
    std::string label;
    double seconds = 0;
    long peakKb = 0;
    bool checked = true;
};

}  // namespace

int Main(int argc, char** argv) {
    std::string cli;
    std::string gui;
    std::string work = "bench-work";
    std::vector<int> sizes = {10000, 100000};
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--preview-only") {
            return PreviewOnly(std::atoi(next().c_str()));
        } else if (arg == "--cli") {
            cli = next();
        } else if (arg == "--gui") {
            gui = next();
        } else if (arg == "--work") {
            work = next();
        } else if (arg == "--runs") {
            runs = std::max(1, std::atoi(next().c_str()));
        } else if (arg == "--files") {
            sizes.clear();
            std::stringstream list(next());
            for (std::string item; std::getline(list, item, ',');) {
                sizes.push_back(std::atoi(item.c_str()));
            }
        }
    }
    if (cli.empty()) {
        std::fprintf(stderr,
                     "usage: orvanta-bench --cli PATH [--gui PATH] [--work DIR] "
                     "[--files N,N] [--runs N]\n");
        return 2;
    }
    std::filesystem::create_directories(work);
    work = std::filesystem::canonical(work).string();
    const std::string folder = work + "/folder";
    const std::string perlTable = WritePerlTable(work + "/translit.pl");
    const bool haveRename = RunCommand({"sh", "-c", "command -v file-rename"}).status == 0;
    const bool haveDetox = RunCommand({"sh", "-c", "command -v detox"}).status == 0;
    bool allChecked = true;

    for (const int n : sizes) {
        const auto names = MakeNames(n);
        std::vector<std::string> converted;
        for (const auto& name : names) {
            converted.push_back(ConvertedName(name));
        }
        std::map<std::string, std::vector<double>> times;
        std::map<std::string, long> peaks;
        std::map<std::string, bool> correct;
        auto record = [&](const std::string& label, const Measure& m, bool ok) {
            times[label].push_back(m.seconds);
            peaks[label] = std::max(peaks[label], m.peakKb);
            correct.try_emplace(label, true);
            correct[label] = correct[label] && ok;
        };
        for (int run = 0; run < runs; ++run) {
            FillFolder(folder, names);
            const Measure floorRun = Floor(folder, names, converted);
            record("floor", floorRun, SameNames(folder, converted));

            FillFolder(folder, names);
            const Measure convert = RunCommand({cli, "convert", "--yes", folder});
            std::vector<std::string> withDatabase = converted;
            withDatabase.push_back("Orvanta.vesk");
            record("orvanta-cli convert", convert,
                   convert.status == 0 && SameNames(folder, withDatabase));
            const Measure restore = RunCommand({cli, "restore", "--yes", folder + "/Orvanta.vesk"});
            record("orvanta-cli restore", restore, restore.status == 0 && SameNames(folder, names));

            if (!gui.empty()) {
                FillFolder(folder, names);
                const Measure desktop = RunCommand({gui, folder});
                record("GUI load+preview+run", desktop,
                       desktop.status == 0 && SameNames(folder, withDatabase));
            }
            if (haveRename) {
                FillFolder(folder, names);
                const std::string script =
                    "find . -maxdepth 1 -type f ! -name '.*' -printf '%f\\0' | "
                    "file-rename -0 -u utf8 -e 'BEGIN { require \"" +
                    perlTable + "\" } orvanta_translit()'";
                const Measure perl = RunCommand({"sh", "-c", script}, folder);
                record("perl rename", perl, SameNames(folder, converted));
            }
            if (haveDetox) {
                FillFolder(folder, names);
                // detox drops the Cyrillic letters instead of converting them: timed only.
                const Measure detox = RunCommand({"detox", "-r", folder});
                record("detox -r", detox, true);
            }
        }
        RemoveFolder(folder);

        const double floor = Median(times["floor"]);
        std::printf("\n%d files (median of %d runs)\n", n, runs);
        std::printf("  %-24s %10s %8s %10s %s\n", "", "seconds", "ratio", "peak MB", "names");
        for (const char* label : {"floor", "orvanta-cli convert", "orvanta-cli restore",
                                  "GUI load+preview+run", "perl rename", "detox -r"}) {
            if (!times.count(label)) {
                continue;
            }
            const double t = Median(times[label]);
            const long kb = peaks[label];
            std::printf("  %-24s %10.3f %8.2f %10s %s\n", label, t, floor > 0 ? t / floor : 0.0,
                        kb > 0 ? std::to_string(kb / 1024.0).substr(0, 5).c_str() : "-",
                        correct[label] ? "ok" : "WRONG");
            allChecked = allChecked && correct[label];
        }
    }
    return allChecked ? 0 : 1;
}

}  // namespace orvanta::bench

int main(int argc, char** argv) {
    return orvanta::bench::Main(argc, argv);
}
