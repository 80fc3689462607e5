// Kills a running conversion at random moments and checks that every file can be given its
// former name back: no file lost, none replaced, every renamed file recorded.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>

#include "engine/Engine.h"
#include "engine/NameDatabase.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

constexpr int kFiles = 3000;
constexpr int kTrials = 40;

// A folder of Cyrillic, Latin and mixed names.
std::map<std::string, std::string> MakeFolder(const TempFolder& folder) {
    static const char* const kPatterns[] = {
        "Отчёт за год %d.docx", "Фото_%d.jpg",      "plain %d.txt", "Смешанный mixed %d.pdf",
        "Заметки %d",           "Щука и ёж %d.TXT", "Жук %d.txt",   "Зхук-%d.txt",
        "ЪЫЬ %d.tar.gz",        "Объявление-%d.odt"};
    std::map<std::string, std::string> files;
    for (int i = 0; i < kFiles; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, kPatterns[i % 10], i);
        const std::string contents = "file " + std::to_string(i) + " " + name;
        folder.write(name, contents);
        files[name] = contents;
    }
    return files;
}

int RunCli(const std::vector<std::string>& args, int killAfterMicroseconds = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "r", stdin);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ORVANTA_CLI_PATH));
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(ORVANTA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    if (killAfterMicroseconds >= 0) {
        const timespec pause{killAfterMicroseconds / 1000000,
                             (killAfterMicroseconds % 1000000) * 1000L};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Every file renamed so far must have its record; at most the last record may name a file
// that was not renamed (written just before the rename that never happened).
void CheckDatabaseCoversRenames(const TempFolder& folder,
                                const std::map<std::string, std::string>& original) {
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    std::set<std::string> recorded;
    std::vector<std::string> extensions = {""};
    for (const auto& e : contents.extensions) {
        extensions.push_back("." + Cp1251ToUtf8(e));
    }
    int stray = 0;
    for (const NameRecord& record : contents.records) {
        ASSERT_LT(record.extensionNumber, extensions.size());
        const std::string former =
            Cp1251ToUtf8(record.formerBase) + extensions[record.extensionNumber];
        recorded.insert(former);
        if (folder.exists(former)) {
            ++stray;
        }
    }
    EXPECT_LE(stray, 1) << "records of files that were not renamed";
    for (const auto& [name, contents_] : original) {
        if (!folder.exists(name)) {
            EXPECT_TRUE(recorded.count(name)) << name << " was renamed without a record";
        }
    }
}

TEST(Crash, KilledConversionLosesNoName) {
    // One undisturbed run tells how long a conversion takes here.
    std::chrono::microseconds fullRun{};
    {
        TempFolder folder;
        MakeFolder(folder);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(RunCli({"convert", "--yes", folder.path()}), 0);
        fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }

    int caughtMidRun = 0;
    for (unsigned seed = 1; seed <= kTrials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder folder;
        const auto original = MakeFolder(folder);
        std::mt19937 random(seed);
        const int delay =
            static_cast<int>(random() % static_cast<unsigned>(fullRun.count() * 6 / 5 + 1));
        RunCli({"convert", "--yes", folder.path()}, delay);

        if (folder.exists("Orvanta.vesk")) {
            int left = 0;
            for (const auto& entry : original) {
                left += folder.exists(entry.first);
            }
            caughtMidRun += left > 0 && left < kFiles * 9 / 10;
            CheckDatabaseCoversRenames(folder, original);
            RunCli({"restore", "--yes", folder.path() + "Orvanta.vesk"});
        }
        for (const auto& [name, contents] : original) {
            ASSERT_TRUE(folder.exists(name)) << name << " did not come back";
            ASSERT_EQ(folder.read(name), contents) << name;
        }
        // Nothing else is left but the database (kept when a stray record failed) and the
        // private file of a database that was being created.
        for (const std::string& name : folder.names()) {
            if (!original.count(name)) {
                EXPECT_TRUE(name == "Orvanta.vesk" || name.rfind(".Orvanta.vesk.", 0) == 0) << name;
            }
        }
    }
    // The trials must really have stopped conversions half-way, or they prove nothing.
    EXPECT_GT(caughtMidRun, 0);
    std::printf("%d of %d trials were killed in the middle of renaming\n", caughtMidRun, kTrials);
}

}  // namespace
}  // namespace orvanta::test
