// Kills a running tree conversion at random moments (fixed seeds), sometimes converts again
// and kills that too, then restores the tree once: every folder and file must be back under
// its former name with its contents, and nothing else left behind. And a tree of a few
// thousand folders converts and comes back whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/Transliterate.h"
#include "support/CliRunner.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

namespace orvanta::test {
namespace {

constexpr int kTrials = 32;

// Runs the installed program, killed after the given time when it is not negative.
int RunCli(const std::vector<std::string>& args, long killAfterMicroseconds = -1) {
    return RunProgram(ORVANTA_CLI_PATH, args, killAfterMicroseconds);
}

// Folders of Cyrillic, Latin and mixed names three levels deep, each with a few files.
void MakeTree(const TempFolder& top, int sections, int cases, int sheets, int files) {
    static const char* const kFiles[] = {"Отчёт %d.docx",          "Фото_%d.jpg", "plain %d.txt",
                                         "Смешанный mixed %d.pdf", "Заметки %d",  "Щука %d.TXT"};
    auto fill = [&](const std::string& folder, int seed) {
        for (int i = 0; i < files; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, kFiles[(i + seed) % 6], i);
            top.write(folder + name, folder + name);
        }
    };
    fill("", 0);
    for (int a = 0; a < sections; ++a) {
        const std::string section = (a % 3 == 2 ? "part " : "Раздел ") + std::to_string(a) + "/";
        top.makeFolder(section);
        fill(section, a);
        for (int b = 0; b < cases; ++b) {
            const std::string folder =
                section + (b % 2 ? "Дело " : "Ёлка.") + std::to_string(b) + "/";
            top.makeFolder(folder);
            fill(folder, a + b);
            for (int c = 0; c < sheets; ++c) {
                const std::string sheet = folder + "Лист " + std::to_string(c) + "/";
                top.makeFolder(sheet);
                fill(sheet, a + b + c);
            }
        }
    }
}

// Whether a folder's path now ("a/b/") is where the original path leads with some of its
// folders converted and some not.
bool IsNowAt(const std::string& now, const std::string& original) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() && j < original.size()) {
        const std::size_t nowEnd = now.find('/', i);
        const std::size_t originalEnd = original.find('/', j);
        const std::string part = now.substr(i, nowEnd - i);
        const std::string originalPart = original.substr(j, originalEnd - j);
        if (part != originalPart && part != Transliterate(originalPart)) {
            return false;
        }
        i = nowEnd + 1;
        j = originalEnd + 1;
    }
    return i == now.size() && j == original.size();
}

// A new Cyrillic file in every folder as it is now, and in the snapshot where the restore
// will put it back: the next conversion has work in folders that were renamed already.
void AddFileEverywhere(const TempFolder& top, TreeSnapshot& before) {
    std::vector<std::string> originals = {""};
    for (const auto& [path, contents] : before) {
        if (contents == "<folder>") {
            originals.push_back(path + "/");
        }
    }
    std::vector<std::string> folders = {""};
    for (const auto& [path, contents] : SnapshotTree(top.path())) {
        if (contents == "<folder>") {
            folders.push_back(path + "/");
        }
    }
    for (const std::string& folder : folders) {
        for (const std::string& original : originals) {
            if (IsNowAt(folder, original)) {
                top.write(folder + "Новый.txt", original);
                before[original + "Новый.txt"] = original;
                break;
            }
        }
    }
}

TEST(TreeCrash, KilledTreeConversionsComeBackWithOneRestore) {
    // One undisturbed run tells how long a tree's conversion takes here.
    std::chrono::microseconds fullRun{};
    {
        TempFolder top;
        MakeTree(top, 4, 3, 2, 10);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(RunCli({"convert", "--recursive", "--yes", top.path()}), 0);
        fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }

    int caughtMidRun = 0;
    for (unsigned seed = 1; seed <= kTrials; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder top;
        MakeTree(top, 4, 3, 2, 10);
        TreeSnapshot before = SnapshotTree(top.path());
        std::mt19937 random(seed);
        const auto delay = [&] {
            return static_cast<long>(random() % static_cast<unsigned>(fullRun.count() * 6 / 5 + 1));
        };
        RunCli({"convert", "--recursive", "--yes", top.path()}, delay());

        std::size_t converted = 0;
        std::size_t left = 0;
        for (const auto& [path, contents] : SnapshotTree(top.path())) {
            (HasCyrillic(path) ? left : converted) += 1;
        }
        caughtMidRun += left > 0 && converted > before.size() / 10;

        // Every other trial converts again first, with a new file in every folder, answering
        // yes to every database it would replace; every fourth is killed once more.
        if (seed % 2 == 0) {
            AddFileEverywhere(top, before);
            const int code = RunCli({"convert", "--recursive", "--yes", top.path()},
                                    seed % 4 == 0 ? delay() : -1);
            if (seed % 4 != 0) {
                EXPECT_EQ(code, 0);
            }
        }
        // A run killed before its first database leaves nothing to restore: said so, exit 2.
        bool databases = false;
        for (const auto& [path, contents] : SnapshotTree(top.path())) {
            const std::string name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0
            databases = databases || name == "Orvanta.vesk";
        }
        EXPECT_EQ(RunCli({"restore", "--recursive", top.path()}), databases ? 0 : 2);
        const TreeSnapshot after = SnapshotTree(top.path());
        for (const auto& [path, contents] : before) {
            const auto found = after.find(path);
            ASSERT_NE(found, after.end()) << path << " did not come back";
            ASSERT_EQ(found->second, contents) << path;
        }
        for (const auto& [path, contents] : after) {
            EXPECT_TRUE(before.count(path)) << path << " was left behind";
        }
    }
    // The trials must really have stopped conversions half-way, or they prove nothing.
    EXPECT_GT(caughtMidRun, 0);
    std::printf("%d of %d trials were killed in the middle of the tree\n", caughtMidRun, kTrials);
}

TEST(TreeScale, ThousandsOfFoldersComeBackWhole) {
    TempFolder top;
    MakeTree(top, 15, 20, 9, 2);  // 3,016 folders
    const TreeSnapshot before = SnapshotTree(top.path());
    ASSERT_EQ(RunCli({"convert", "--recursive", top.path()}), 0);
    for (const auto& [path, contents] : SnapshotTree(top.path())) {
        ASSERT_FALSE(HasCyrillic(path)) << path;
    }
    ASSERT_EQ(RunCli({"restore", "--recursive", top.path()}), 0);
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

}  // namespace
}  // namespace orvanta::test
