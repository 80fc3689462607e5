// Kills a running conversion or restore at random moments (fixed seeds) and checks that every
// file can be given its former name back: no file lost, none replaced, every renamed file
// recorded; a killed restore is finished by the next one, and a killed conversion run again
// hands its records on, so that one restore still gives every name back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>

#include "engine/Conversion.h"
#include "engine/NameDatabase.h"
#include "platform/Cp1251.h"
#include "support/CliRunner.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

constexpr int kFiles = 3000;
constexpr int kTrials = 40;
// The trials that follow a kill with a second run each cost a run more.
constexpr int kRerunTrials = 25;

using Files = std::map<std::string, std::string>;

// A folder of Cyrillic, Latin and mixed names.
Files MakeFolder(const TempFolder& folder) {
    static const char* const kPatterns[] = {
        "Отчёт за год %d.docx", "Фото_%d.jpg",      "plain %d.txt", "Смешанный mixed %d.pdf",
        "Заметки %d",           "Щука и ёж %d.TXT", "Жук %d.txt",   "Зхук-%d.txt",
        "ЪЫЬ %d.tar.gz",        "Объявление-%d.odt"};
    Files files;
    for (int i = 0; i < kFiles; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, kPatterns[i % 10], i);
        const std::string contents = "file " + std::to_string(i) + " " + name;
        folder.write(name, contents);
        files[name] = contents;
    }
    return files;
}

// Runs the installed program, killed after the given time when it is not negative.
int RunCli(const std::vector<std::string>& args, long killAfterMicroseconds = -1) {
    return RunProgram(ORVANTA_CLI_PATH, args, killAfterMicroseconds);
}

// How long an undisturbed command takes here, in microseconds; the trials kill theirs at a
// random moment up to a little beyond that.
int Measure(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunCli(args), 0);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
}

int RandomDelay(std::mt19937& random, int fullRun) {
    return static_cast<int>(random() % static_cast<unsigned>(fullRun * 6 / 5 + 1));
}

int CountLeft(const TempFolder& folder, const Files& original) {
    int left = 0;
    for (const auto& entry : original) {
        left += folder.exists(entry.first);
    }
    return left;
}

// Every file renamed so far must have its record. Records of files that were not renamed may
// only be the last ones, at most one write's worth: written just before renames that never
// happened (all of them when the kill came between a write and its group's first rename).
void CheckDatabaseCoversRenames(const TempFolder& folder, const Files& original) {
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    std::set<std::string> recorded;
    std::vector<std::string> extensions = {""};
    for (const auto& e : contents.extensions) {
        extensions.push_back("." + Cp1251ToUtf8(e));
    }
    std::size_t stray = 0;
    for (const NameRecord& record : contents.records) {
        ASSERT_LT(record.extensionNumber, extensions.size());
        const std::string former =
            Cp1251ToUtf8(record.formerBase) + extensions[record.extensionNumber];
        recorded.insert(former);
        if (folder.exists(former)) {
            ++stray;
        } else {
            EXPECT_EQ(stray, 0u) << former << " renamed after a record of a file that was not";
        }
    }
    EXPECT_LE(stray, kRecordsPerWrite) << "records of files that were not renamed";
    for (const auto& [name, contents_] : original) {
        if (!folder.exists(name)) {
            EXPECT_TRUE(recorded.count(name)) << name << " was renamed without a record";
        }
    }
}

// Every file is back with its contents, and nothing else is left in the folder: no database,
// no private output file of a killed run.
void ExpectExactlyTheOriginals(const TempFolder& folder, const Files& original) {
    for (const auto& [name, contents] : original) {
        ASSERT_TRUE(folder.exists(name)) << name << " did not come back";
        ASSERT_EQ(folder.read(name), contents) << name;
    }
    for (const std::string& name : folder.names()) {
        EXPECT_TRUE(original.count(name)) << name << " was left";
    }
}

TEST(Crash, KilledConversionLosesNoName) {
    int fullRun = 0;
    {
        TempFolder folder;
        MakeFolder(folder);
        fullRun = Measure({"convert", "--yes", folder.path()});
    }

    int caughtMidRun = 0;
    for (unsigned seed = 1; seed <= kTrials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder folder;
        const Files original = MakeFolder(folder);
        std::mt19937 random(seed);
        RunCli({"convert", "--yes", folder.path()}, RandomDelay(random, fullRun));

        if (!folder.exists("Orvanta.vesk")) {
            // Killed before the database was in place: nothing may have been renamed. The
            // private file of the database may be left until the next run in the folder.
            EXPECT_EQ(CountLeft(folder, original), kFiles);
            for (const std::string& name : folder.names()) {
                if (!original.count(name)) {
                    EXPECT_EQ(name.rfind(".Orvanta.vesk.", 0), 0u) << name;
                }
            }
            continue;
        }
        const int left = CountLeft(folder, original);
        caughtMidRun += left > 0 && left < kFiles * 9 / 10;
        CheckDatabaseCoversRenames(folder, original);
        // A record whose rename never happened counts as already restored, so the restore is
        // complete and tidies up, leftovers of the killed run included.
        EXPECT_EQ(RunCli({"restore", folder.path() + "Orvanta.vesk"}), 0);
        ExpectExactlyTheOriginals(folder, original);
    }
    // The trials must really have stopped conversions half-way, or they prove nothing.
    EXPECT_GT(caughtMidRun, 0);
    std::printf("%d of %d conversions were killed in the middle of renaming\n", caughtMidRun,
                kTrials);
}

// A restore killed part-way leaves some files back and some not; the next restore gives the
// rest back, counts the others as already restored, and deletes the outputs as usual.
TEST(Crash, KilledRestoreIsFinishedByTheNext) {
    int fullRun = 0;
    {
        TempFolder folder;
        MakeFolder(folder);
        ASSERT_EQ(RunCli({"convert", "--yes", "--report", folder.path()}), 0);
        fullRun = Measure({"restore", folder.path() + "Orvanta.vesk"});
    }

    int caughtMidRun = 0;
    for (unsigned seed = 1; seed <= kRerunTrials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder folder;
        const Files original = MakeFolder(folder);
        ASSERT_EQ(RunCli({"convert", "--yes", "--report", folder.path()}), 0);
        std::mt19937 random(seed);
        RunCli({"restore", folder.path() + "Orvanta.vesk"}, RandomDelay(random, fullRun));

        const int back = CountLeft(folder, original);
        caughtMidRun += back > kFiles / 10 && back < kFiles * 9 / 10;
        if (folder.exists("Orvanta.vesk")) {
            EXPECT_EQ(RunCli({"restore", folder.path() + "Orvanta.vesk"}), 0);
        } else {
            // The database goes only after every name is back.
            EXPECT_EQ(back, kFiles);
        }
        // The report goes with its database (a kill between the two deletions aside, which
        // leaves a report no restore can tie to its conversion any more).
        if (folder.exists("Orvanta.rtf")) {
            EXPECT_FALSE(folder.exists("Orvanta.vesk"));
            ::unlink((folder.path() + "Orvanta.rtf").c_str());
        }
        ExpectExactlyTheOriginals(folder, original);
    }
    EXPECT_GT(caughtMidRun, 0);
    std::printf("%d of %d restores were killed in the middle of renaming\n", caughtMidRun,
                kRerunTrials);
}

// A conversion killed part-way and then run again (replacing its database) hands the records
// of the files it renamed on to the new database, so that one restore gives every name back.
TEST(Crash, KilledConversionRunAgainKeepsEveryRecord) {
    int fullRun = 0;
    {
        TempFolder folder;
        MakeFolder(folder);
        fullRun = Measure({"convert", "--yes", folder.path()});
    }

    int caughtMidRun = 0;
    for (unsigned seed = 1; seed <= kRerunTrials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder folder;
        const Files original = MakeFolder(folder);
        std::mt19937 random(seed + 1000);
        RunCli({"convert", "--yes", folder.path()}, RandomDelay(random, fullRun));
        const int left = CountLeft(folder, original);
        caughtMidRun +=
            folder.exists("Orvanta.vesk") && left > kFiles / 10 && left < kFiles * 9 / 10;

        ASSERT_EQ(RunCli({"convert", "--yes", folder.path()}), 0);
        EXPECT_EQ(RunCli({"restore", folder.path() + "Orvanta.vesk"}), 0);
        ExpectExactlyTheOriginals(folder, original);
    }
    EXPECT_GT(caughtMidRun, 0);
    std::printf("%d of %d conversions run again were killed in the middle of renaming\n",
                caughtMidRun, kRerunTrials);
}

}  // namespace
}  // namespace orvanta::test
