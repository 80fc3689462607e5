// Measures, side by side on the same folders: the floor (one renameat2 and one small record
// write per file, names computed in advance, in the name order the program goes; the same
// with the records written a group at a time, as the program writes them; and the same in
// the order the files were made, which some file systems favour), orvanta-cli preview,
// convert and restore, the desktop program's load, preview and run, perl rename with the
// same letter table, and detox. Prints for each size the median time, time per file, ratios to the
// floor, each process's own peak resident memory and its bytes per file, then time and memory per
// file across the sizes and the performance goals beside the figures. Checks that every file got
// the expected name and got it back.
//
//   orvanta-bench --cli PATH [--gui PATH] [--work DIR] [--files 10000,100000] [--runs N]
//                 [--callgrind]
//   orvanta-bench --make-folder N DIR     (a folder of N names, e.g. for a memory profile)

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchReport.h"
#include "bench/Launcher.h"
#include "engine/Conversion.h"
#include "engine/NameDatabase.h"
#include "engine/NameOrder.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"

namespace orvanta::bench {
namespace {

using Clock = std::chrono::steady_clock;

// One renameat2 per file and its small record, the records written `perWrite` at a time,
// each write before its files' renames, in the given order, everything else done before the
// clock starts: a bare loop with nothing of a tool's own work (listing, ordering, checking).
Measure Floor(const std::string& folder, const std::vector<std::string>& names,
              const std::vector<std::string>& converted, const std::vector<std::size_t>& order,
              std::size_t perWrite) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const int record = ::openat(dir, ".floor-records", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    struct Group {
        std::string records;
        std::vector<std::size_t> files;
    };
    std::vector<Group> groups;
    for (const std::size_t i : order) {
        if (converted[i] == names[i]) {
            continue;
        }
        if (groups.empty() || groups.back().files.size() == perWrite) {
            groups.emplace_back();
        }
        std::string cp;
        Utf8ToCp1251(names[i], cp);
        groups.back().records += EncodeNameRecord(cp, 1);
        groups.back().files.push_back(i);
    }
    Measure m;
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    off_t offset = 0;
    for (const Group& group : groups) {
        ::pwrite(record, group.records.data(), group.records.size(), offset);
        offset += static_cast<off_t>(group.records.size());
        for (const std::size_t i : group.files) {
            ::renameat2(dir, names[i].c_str(), dir, converted[i].c_str(), RENAME_NOREPLACE);
        }
    }
    ::fsync(record);
    m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    auto cpu = [](const struct rusage& u) {
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    m.cpuSeconds = cpu(after) - cpu(before);
    ::close(record);
    ::unlinkat(dir, ".floor-records", 0);
    ::close(dir);
    return m;
}

double LoadAverage() {
    double load = 0;
    return ::getloadavg(&load, 1) == 1 ? load : 0;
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

// True when the preview's output (old name, new name, result per line, then a summary) gives
// every file its expected new name.
bool PreviewListsNames(const std::string& outputFile, const std::vector<std::string>& names,
                       const std::vector<std::string>& converted) {
    std::ifstream in(outputFile);
    std::unordered_map<std::string, std::string> listed;
    listed.reserve(names.size());
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find('\t');
        const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second != std::string::npos) {
            listed.emplace(line.substr(0, first), line.substr(first + 1, second - first - 1));
        }
    }
    if (listed.size() != names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = listed.find(names[i]);
        if (found == listed.end() || found->second != converted[i]) {
            return false;
        }
    }
    return true;
}

// Instructions orvanta-cli preview spends per file in user space, counted by callgrind over
// the whole process: an empty folder against one of `count` files. Repeatable, unlike time.
std::optional<long long> PreviewInstructionsPerFile(Launcher& launcher, const std::string& cli,
                                                    const std::string& work, int count) {
    const std::string out = work + "/callgrind.out";
    auto instructions = [&](int files) -> std::optional<long long> {
        const std::string folder = work + "/callgrind-folder";
        CreateFiles(folder, MakeNames(files));
        launcher.Run({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, cli, "preview",
                      folder});
        RemoveFolder(folder);
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
                return std::atoll(line.c_str() + line.find(':') + 1);
            }
        }
        return std::nullopt;
    };
    const auto base = instructions(0);
    const auto full = instructions(count);
    std::filesystem::remove(out);
    if (!base || !full) {
        return std::nullopt;
    }
    return (*full - *base) / count;
}

// What a run needs on disk: a master folder per size (kept until the end, so that no
// creation has to step over freshly freed inodes), one working folder, and for the largest
// size a name database, a preview listing and the directories' blocks.
bool EnoughDisk(const std::string& work, const std::vector<int>& sizes) {
    constexpr std::uint64_t kBytesPerMasterFile = 256;
    constexpr std::uint64_t kBytesPerWorkingFile = 1024;
    constexpr std::uint64_t kMargin = 256ull << 20;
    std::uint64_t bytes = kMargin;
    std::uint64_t inodes = 1000;
    int largest = 0;
    for (const int n : sizes) {
        bytes += kBytesPerMasterFile * static_cast<std::uint64_t>(n);
        inodes += static_cast<std::uint64_t>(n);
        largest = std::max(largest, n);
    }
    bytes += kBytesPerWorkingFile * static_cast<std::uint64_t>(largest);
    const DiskSpace free = FreeSpace(work);
    if (free.freeBytes >= bytes && free.freeInodes >= inodes) {
        return true;
    }
    std::fprintf(stderr,
                 "orvanta-bench: not enough room in %s: the run needs about %s MB and %s "
                 "inodes; %s MB and %s inodes are free. Free some space, pass smaller --files "
                 "or another --work folder.\n",
                 work.c_str(), Thousands(static_cast<long long>(bytes >> 20)).c_str(),
                 Thousands(static_cast<long long>(inodes)).c_str(),
                 Thousands(static_cast<long long>(free.freeBytes >> 20)).c_str(),
                 Thousands(static_cast<long long>(free.freeInodes)).c_str());
    return false;
}

bool ParseSizes(const std::string& list, std::vector<int>& sizes) {
    sizes.clear();
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || n < 1 || n > 100'000'000) {
            return false;
        }
        sizes.push_back(static_cast<int>(n));
    }
    return !sizes.empty();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: orvanta-bench --cli PATH [--gui PATH] [--work DIR] "
                 "[--files N,N] [--runs N] [--callgrind]\n"
                 "       orvanta-bench --make-folder N DIR\n");
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    // First, while this process is still small.
    Launcher launcher;

    std::string cli;
    std::string gui;
    std::string work = "bench-work";
    std::vector<int> sizes = {10000, 100000};
    int runs = 5;  // the machine's speed drifts: a median of five holds steadier
    bool callgrind = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--make-folder") {
            std::vector<int> count;
            const std::string n = next();
            const std::string folder = next();
            if (!ParseSizes(n, count) || count.size() != 1 || folder.empty()) {
                return Usage();
            }
            CreateFiles(folder, MakeNames(count.front()));
            return 0;
        } else if (arg == "--cli") {
            cli = next();
        } else if (arg == "--gui") {
            gui = next();
        } else if (arg == "--work") {
            work = next();
        } else if (arg == "--runs") {
            runs = std::max(1, std::atoi(next().c_str()));
        } else if (arg == "--files") {
            if (!ParseSizes(next(), sizes)) {
                std::fprintf(stderr, "orvanta-bench: --files takes counts such as 10000,100000\n");
                return 2;
            }
        } else if (arg == "--callgrind") {
            callgrind = true;
        } else {
            return Usage();
        }
    }
    if (cli.empty()) {
        return Usage();
    }
    std::filesystem::create_directories(work);
    work = std::filesystem::canonical(work).string();
    // Folders an interrupted run left behind (only this program's own names).
    bool leftovers = false;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (name == "folder" || name == "folder.old" || name == "callgrind-folder" ||
            name.rfind("master-", 0) == 0) {
            leftovers = RemoveFolder(entry.path().string()) || leftovers;
        }
    }
    if (!EnoughDisk(work, sizes)) {
        return 2;
    }
    if (leftovers) {
        // Inodes freed in the last few seconds are stepped over one by one on each creation
        // on some file systems; let those of an interrupted run age first.
        ::sync();
        std::this_thread::sleep_for(std::chrono::seconds(6));
    }
    cli = std::filesystem::absolute(cli).string();
    if (!gui.empty()) {
        gui = std::filesystem::absolute(gui).string();
    }
    const std::string folder = work + "/folder";
    const std::string listing = work + "/preview.txt";
    const std::string perlTable = WritePerlTable(work + "/translit.pl");
    const bool haveRename = launcher.Run({"sh", "-c", "command -v file-rename"}).status == 0;
    const bool haveDetox = launcher.Run({"sh", "-c", "command -v detox"}).status == 0;
    bool allChecked = true;
    Goals goals = Goals::NotApplicable;
    std::vector<SizeResults> measured;

    for (const int n : sizes) {
        const auto names = MakeNames(n);
        std::vector<std::string> converted;
        converted.reserve(names.size());
        for (const auto& name : names) {
            converted.push_back(ConvertedName(name));
        }
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        const auto sortedNames = sorted(names);
        // The program renames in name order, as a file manager shows the names; the files
        // were made in the order of names, which is also the order of their inodes.
        std::vector<std::size_t> madeOrder(names.size());
        std::iota(madeOrder.begin(), madeOrder.end(), std::size_t{0});
        std::vector<std::size_t> nameOrder = madeOrder;
        std::sort(nameOrder.begin(), nameOrder.end(),
                  [&](std::size_t a, std::size_t b) { return NaturalLess{}(names[a], names[b]); });
        const auto sortedConverted = sorted(converted);
        auto withDatabase = converted;
        withDatabase.push_back("Orvanta.vesk");
        const auto sortedWithDatabase = sorted(withDatabase);
        auto holds = [&](const std::vector<std::string>& expected) {
            return ListNames(folder) == expected;
        };

        const std::string master = work + "/master-" + std::to_string(n);
        const auto created = Clock::now();
        CreateFiles(master, names);
        std::fprintf(stderr, "%s files: folder created in %.1f s\n", Thousands(n).c_str(),
                     std::chrono::duration<double>(Clock::now() - created).count());
        double filling = 0;
        int fills = 0;
        auto fill = [&] {
            const auto start = Clock::now();
            LinkFiles(folder, master, names);
            // Each tool starts on a settled folder, as real folders are: the making of this
            // one and the removal of the last are on disk, not left for the tool's first
            // sync to write.
            ::sync();
            filling += std::chrono::duration<double>(Clock::now() - start).count();
            ++fills;
        };

        SizeResults size;
        size.files = n;
        size.loadBefore = LoadAverage();
        auto record = [&](const char* key, const Measure& m, Check check) {
            Result& x = size.results[key];
            x.seconds.push_back(m.seconds);
            x.cpuSeconds.push_back(m.cpuSeconds);
            x.peakKb = std::max(x.peakKb, m.peakKb);
            if (x.check != Check::Wrong) {
                x.check = check;
            }
        };
        auto checked = [](bool ok) { return ok ? Check::Ok : Check::Wrong; };
        if (!gui.empty()) {
            size.emptyWindowKb = launcher.Run({gui, "--empty"}).peakKb;
        }
        for (int run = 0; run < runs; ++run) {
            fill();
            const Measure floorRun = Floor(folder, names, converted, nameOrder, 1);
            record("floor", floorRun, checked(holds(sortedConverted)));
            fill();
            const Measure groupedRun = Floor(folder, names, converted, nameOrder, kRecordsPerWrite);
            record("floor-grouped", groupedRun, checked(holds(sortedConverted)));
            fill();
            const Measure createdRun = Floor(folder, names, converted, madeOrder, 1);
            record("floor-created", createdRun, checked(holds(sortedConverted)));

            fill();
            const Measure preview = launcher.Run({cli, "preview", folder}, {}, listing);
            record("preview", preview,
                   checked(preview.status == 0 && holds(sortedNames) &&
                           PreviewListsNames(listing, names, converted)));
            std::filesystem::remove(listing);
            const Measure convert = launcher.Run({cli, "convert", "--yes", folder});
            const bool convertedRight = convert.status == 0 && holds(sortedWithDatabase);
            record("convert", convert, checked(convertedRight));
            const Measure restore =
                launcher.Run({cli, "restore", "--yes", folder + "/Orvanta.vesk"});
            // Names got back only count when the conversion itself was right.
            record("restore", restore,
                   checked(convertedRight && restore.status == 0 && holds(sortedNames)));

            if (!gui.empty()) {
                fill();
                const Measure desktop = launcher.Run({gui, folder});
                record("desktop", desktop,
                       checked(desktop.status == 0 && holds(sortedWithDatabase)));
            }
            if (haveRename) {
                fill();
                const std::string script =
                    "find . -maxdepth 1 -type f ! -name '.*' -printf '%f\\0' | "
                    "file-rename -0 -u utf8 -e 'BEGIN { require \"" +
                    perlTable + "\" } orvanta_translit()'";
                const Measure perl = launcher.Run({"sh", "-c", script}, folder);
                record("perl", perl, checked(perl.status == 0 && holds(sortedConverted)));
            }
            if (haveDetox) {
                fill();
                // detox drops the Cyrillic letters instead of converting them: its names
                // cannot be foreseen, only counted.
                const Measure detox = launcher.Run({"detox", "-r", folder});
                const bool kept = detox.status == 0 && ListNames(folder).size() == names.size();
                record("detox", detox, kept ? Check::CountOnly : Check::Wrong);
            }
        }
        RemoveFolder(folder);
        size.loadAfter = LoadAverage();
        std::fprintf(stderr, "%s files: %d fresh folders linked in %.1f s on average\n",
                     Thousands(n).c_str(), fills, filling / fills);

        PrintSize(size, runs);
        const Goals here = PrintGoals(size);
        if (here == Goals::NotMet || (here == Goals::Met && goals == Goals::NotApplicable)) {
            goals = here;
        }
        for (const auto& [key, x] : size.results) {
            allChecked = allChecked && x.check != Check::Wrong;
        }
        measured.push_back(std::move(size));
    }
    // Counted before the master folders go, so that its folder is not created among the
    // inodes they free.
    constexpr int kCounted = 10000;
    const auto perFile =
        callgrind ? PreviewInstructionsPerFile(launcher, cli, work, kCounted) : std::nullopt;
    for (const int n : sizes) {
        RemoveFolder(work + "/master-" + std::to_string(n));
    }
    std::filesystem::remove(perlTable);
    ::sync();

    if (measured.size() > 1) {
        PrintPerFile(measured);
    }
    if (callgrind) {
        if (perFile) {
            std::printf(
                "\norvanta-cli preview: %s instructions per file (callgrind, whole "
                "process, %s files against none)\n",
                Thousands(*perFile).c_str(), Thousands(kCounted).c_str());
        } else {
            std::printf("\norvanta-cli preview: no instruction count (callgrind failed)\n");
        }
    }
    std::printf("\n%s; %s.\n",
                allChecked ? "every file got its expected name and got it back"
                           : "SOME FILES GOT A WRONG NAME (see WRONG above)",
                goals == Goals::Met      ? "every goal is met"
                : goals == Goals::NotMet ? "some goals are NOT MET"
                                         : "the goals are set from 100,000 files on");
    return allChecked ? 0 : 1;
}

}  // namespace orvanta::bench

int main(int argc, char** argv) {
    try {
        return orvanta::bench::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvanta-bench: %s\n", e.what());
        return 2;
    }
}
