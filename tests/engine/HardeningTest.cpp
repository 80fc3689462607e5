// Races and failures around a run: the folder swapped for a link, a second run in the same
// folder, outputs that appear or change during a run, failed syncs, leftovers of a killed run.
// Each race happens at a fixed point of the run, through a pause point of the file layer.

#include <unistd.h>

#include <cerrno>

#include "EngineFixture.h"
#include "engine/Folder.h"

namespace orvanta::test {
namespace {

using Kind = FaultyFileSystem::Kind;

// How many of the messages told hold a text.
int CountTold(const ScriptedPrompter& prompter, const std::string& text) {
    int n = 0;
    for (const std::string& message : prompter.told()) {
        n += message.find(text) != std::string::npos;
    }
    return n;
}

// Replaces a file with another of the same name: a new file, never the same inode again.
void ReplaceFile(const TempFolder& folder, const std::string& name, const std::string& contents) {
    folder.write(name + ".new", contents);
    ASSERT_EQ(::rename((folder.path() + name + ".new").c_str(), (folder.path() + name).c_str()), 0);
}

// ---------------------------------------------------------------------------------------------
// The folder is found once: whatever its path leads to later, the run stays in the folder it
// loaded.

enum class Moment { AfterLoad, BeforeRun, BeforeFirstRename, MidRun, AtTheEnd };

struct SwapCase {
    const char* label;
    Moment moment;
    bool chosenFiles;  // loaded as chosen files rather than the whole folder
};

class FolderSwap : public EngineFixture, public ::testing::WithParamInterface<SwapCase> {
protected:
    FolderSwap() {
        folder.makeFolder("work");
        folder.makeFolder("other");
        work = folder.path() + "work";
        for (const char* name : kNames) {
            folder.write(std::string("work/") + name, std::string("work ") + name);
            folder.write(std::string("other/") + name, std::string("other ") + name);
        }
        options.report = true;
    }

    // The path "work" now leads to "other"; the folder loaded lives on as "moved".
    void swap() {
        if (swapped) {
            return;
        }
        swapped = true;
        ASSERT_EQ(::rename(work.c_str(), (folder.path() + "moved").c_str()), 0);
        ASSERT_EQ(::symlink("other", work.c_str()), 0);
    }

    // Arms the swap at a moment of the run: a pause point before the count-th operation of a
    // kind (counted from here), or before the first one on a name.
    void swapAt(Moment moment, Kind kind, int count, const std::string& name = {}) {
        fs.failAt(Kind::None, 0);  // counts from here
        if (GetParam().moment == moment) {
            fs.pauseAt(kind, [this, count, name](int n, const std::string& on) {
                if (name.empty() ? n == count : on == name) {
                    swap();
                }
            });
        }
    }

    static constexpr const char* kNames[] = {"Щука.txt", "Жук.txt", "Ёж.txt"};
    std::string work;
    bool swapped = false;
};

class ConversionSwap : public FolderSwap {};

TEST_P(ConversionSwap, StaysInTheFolderItLoaded) {
    if (GetParam().chosenFiles) {
        std::vector<std::string> paths;
        for (const char* name : kNames) {
            paths.push_back(work + "/" + name);
        }
        ASSERT_FALSE(LoadFiles(fs, paths, loaded));
    } else {
        ASSERT_FALSE(LoadFolder(fs, work, loaded));
    }
    const std::string loadedPath = loaded.folder->path();
    EXPECT_TRUE(loaded.folder->stillAt(work));
    if (GetParam().moment == Moment::AfterLoad) {
        swap();
    }
    PreviewConversion(loaded, options.backup, context);
    if (GetParam().moment == Moment::BeforeRun) {
        swap();
    }
    // Rename 1 puts the database in place; 2 is the first file, 3 the second. At the end the
    // report is written.
    swapAt(Moment::BeforeFirstRename, Kind::Rename, 2);
    swapAt(Moment::MidRun, Kind::Rename, 3);
    swapAt(Moment::AtTheEnd, Kind::Open, 0, "Orvanta.rtf");
    const RunSummary summary = convert();
    ASSERT_TRUE(swapped);
    EXPECT_FALSE(loaded.folder->stillAt(work));
    EXPECT_TRUE(loaded.folder->stillAt(folder.path() + "moved"));

    EXPECT_TRUE(summary.clean());
    EXPECT_EQ(summary.renamed, 3u);
    // The other folder is as it was; the loaded one holds the new names and the outputs.
    for (const char* name : kNames) {
        EXPECT_EQ(folder.read(std::string("other/") + name), std::string("other ") + name);
    }
    EXPECT_FALSE(folder.exists("other/Orvanta.vesk"));
    EXPECT_FALSE(folder.exists("other/Orvanta.rtf"));
    EXPECT_EQ(folder.read("moved/Wuka.txt"), "work Щука.txt");
    EXPECT_EQ(folder.read("moved/Zhuk.txt"), "work Жук.txt");
    EXPECT_EQ(folder.read("moved/Jozh.txt"), "work Ёж.txt");
    EXPECT_TRUE(folder.exists("moved/Orvanta.rtf"));
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("moved/Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.folder, loadedPath);
    EXPECT_EQ(contents.records.size(), 3u);
}

class RestoreSwap : public FolderSwap {};

TEST_P(RestoreSwap, StaysInTheFolderItLoaded) {
    // A converted folder, and another that holds the same names and byte-identical outputs.
    ASSERT_FALSE(LoadFolder(fs, work, loaded));
    PreviewConversion(loaded, options.backup, context);
    ASSERT_TRUE(convert().clean());
    for (const char* name : {"Wuka.txt", "Zhuk.txt", "Jozh.txt"}) {
        folder.write(std::string("other/") + name, std::string("other ") + name);
    }
    for (const char* name : {"Orvanta.vesk", "Orvanta.rtf"}) {
        folder.write(std::string("other/") + name, folder.read(std::string("work/") + name));
    }
    const std::vector<std::string> otherBefore = [&] {
        std::vector<std::string> out;
        for (const char* name : {"Щука.txt", "Жук.txt", "Ёж.txt", "Wuka.txt", "Zhuk.txt",
                                 "Jozh.txt", "Orvanta.vesk", "Orvanta.rtf"}) {
            out.push_back(folder.read(std::string("other/") + name));
        }
        return out;
    }();

    ASSERT_EQ(LoadDatabase(fs, work + "/Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
    if (GetParam().moment == Moment::AfterLoad) {
        swap();
    }
    swapAt(Moment::BeforeFirstRename, Kind::Rename, 1);
    swapAt(Moment::MidRun, Kind::Rename, 2);
    swapAt(Moment::AtTheEnd, Kind::Sync, 1);  // before the outputs are deleted
    const RunSummary summary = restore();
    ASSERT_TRUE(swapped);

    EXPECT_TRUE(summary.clean());
    EXPECT_EQ(summary.renamed, 3u);
    EXPECT_TRUE(summary.databaseDeleted);
    EXPECT_TRUE(summary.reportDeleted);
    std::size_t i = 0;
    for (const char* name : {"Щука.txt", "Жук.txt", "Ёж.txt", "Wuka.txt", "Zhuk.txt", "Jozh.txt",
                             "Orvanta.vesk", "Orvanta.rtf"}) {
        EXPECT_EQ(folder.read(std::string("other/") + name), otherBefore[i++]) << name;
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"moved", "other", "work"}));
    EXPECT_EQ(folder.read("moved/Щука.txt"), "work Щука.txt");
    EXPECT_FALSE(folder.exists("moved/Orvanta.vesk"));
    EXPECT_FALSE(folder.exists("moved/Orvanta.rtf"));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ConversionSwap,
    ::testing::Values(SwapCase{"AfterLoad", Moment::AfterLoad, false},
                      SwapCase{"AfterLoadOfChosenFiles", Moment::AfterLoad, true},
                      SwapCase{"BeforeRun", Moment::BeforeRun, false},
                      SwapCase{"BeforeFirstRename", Moment::BeforeFirstRename, false},
                      SwapCase{"MidRun", Moment::MidRun, false},
                      SwapCase{"BeforeTheReport", Moment::AtTheEnd, false}),
    [](const auto& info) { return info.param.label; });

INSTANTIATE_TEST_SUITE_P(Moments, RestoreSwap,
                         ::testing::Values(SwapCase{"AfterLoad", Moment::AfterLoad, false},
                                           SwapCase{"BeforeFirstRename", Moment::BeforeFirstRename,
                                                    false},
                                           SwapCase{"MidRun", Moment::MidRun, false},
                                           SwapCase{"BeforeDeleting", Moment::AtTheEnd, false}),
                         [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// One run per folder at a time.

enum class RunKind { Conversion, Restore };

class RunLock : public EngineFixture, public ::testing::WithParamInterface<RunKind> {
protected:
    RunLock() {
        folder.write("Щука.txt", "pike");
        folder.write("Жук.txt", "beetle");
        options.report = true;
    }

    // Loads what the run works on: the folder, or the database of a conversion of it.
    void load() {
        ASSERT_FALSE(loadFolder());
        if (GetParam() == RunKind::Restore) {
            ASSERT_TRUE(convert().clean());
            ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
        }
    }
    RunSummary run() { return GetParam() == RunKind::Conversion ? convert() : restore(); }
};

// Another run holds the folder (here through a handle of its own, as another process
// would): the run is refused at once, says why, and changes nothing.
TEST_P(RunLock, SecondRunInTheFolderIsRefusedAtOnce) {
    load();
    const std::vector<std::string> before = folder.names();
    std::unique_ptr<Folder> other;
    ASSERT_EQ(Folder::Open(real, folder.path(), other), 0);
    ASSERT_EQ(other->lock(), 0);
    prompter.messages.clear();
    fs.failAt(Kind::None, 0);  // counts from here

    const RunSummary summary = run();
    EXPECT_EQ(summary.status, RunStatus::Refused);
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_FALSE(summary.clean());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.messages[0].text, "Another run is working in the folder «" + folder.path() +
                                             "».\rTry again when it has finished.");
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(fs.count(Kind::Rename), 0);
    EXPECT_EQ(fs.count(Kind::Open), 0);

    // Once the other run ends, this one goes ahead.
    other.reset();
    EXPECT_TRUE(run().clean());
}

// The lock is held from the first change to the last, outputs included, and released after.
TEST_P(RunLock, RunHoldsTheLockToItsEnd) {
    load();
    std::vector<SysError> tries;
    auto tryLock = [&](int, const std::string&) {
        std::unique_ptr<Folder> other;
        ASSERT_EQ(Folder::Open(real, folder.path(), other), 0);
        tries.push_back(other->lock());
    };
    fs.pauseAt(Kind::Rename, tryLock);
    fs.pauseAt(Kind::Remove, tryLock);
    EXPECT_TRUE(run().clean());
    ASSERT_FALSE(tries.empty());
    for (const SysError error : tries) {
        EXPECT_EQ(error, EWOULDBLOCK);
    }
    std::unique_ptr<Folder> after;
    ASSERT_EQ(Folder::Open(real, folder.path(), after), 0);
    EXPECT_EQ(after->lock(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunLock, ::testing::Values(RunKind::Conversion, RunKind::Restore),
                         [](const auto& info) {
                             return info.param == RunKind::Conversion ? "Conversion" : "Restore";
                         });

// ---------------------------------------------------------------------------------------------
// Outputs replace only what the user agreed to replace.

struct ReservedCase {
    const char* name;  // holds a Cyrillic letter: the rest is an output's name
    bool outputsOn;
};

class ReservedNames : public EngineFixture, public ::testing::WithParamInterface<ReservedCase> {};

// A name that would become the report's or the database's is not renamed: the output would
// replace it at the end, or a restore would take it for the program's own. Nor is one that
// would become a private output's name: the next run would remove it as a leftover.
TEST_P(ReservedNames, AreNeverRenamedToAnOutputName) {
    folder.write(GetParam().name, "the user's own");
    folder.write("Щука.txt", "pike");
    options.report = GetParam().outputsOn;
    options.backup = GetParam().outputsOn;
    ASSERT_FALSE(loadNames({GetParam().name, "Щука.txt"}));
    const PlanEntry& e = entryOf(GetParam().name);
    EXPECT_EQ(e.verdict, Verdict::WillFail);
    EXPECT_EQ(e.reason, Reason::ReservedName);

    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_FALSE(summary.reportFailed);
    EXPECT_EQ(entryOf(GetParam().name).result, Result::Failed);
    EXPECT_EQ(entryOf(GetParam().name).failure, Reason::ReservedName);
    EXPECT_EQ(folder.read(GetParam().name), "the user's own");
    EXPECT_EQ(folder.exists("Orvanta.rtf"), GetParam().outputsOn);
    EXPECT_EQ(folder.exists("Orvanta.vesk"), GetParam().outputsOn);
    if (GetParam().outputsOn) {
        EXPECT_EQ(folder.read("Orvanta.rtf").rfind("{\\rtf1", 0), 0u);
    }

    // The next run in the folder leaves the file alone as well.
    ASSERT_FALSE(loadFolder());
    prompter.answerYes = true;
    convert();
    EXPECT_EQ(folder.read(GetParam().name), "the user's own");
}

INSTANTIATE_TEST_SUITE_P(Names, ReservedNames,
                         ::testing::Values(ReservedCase{"Оrvanta.rtf", true},
                                           ReservedCase{"Оrvanta.vesk", true},
                                           ReservedCase{"Оrvanta.rtf", false},
                                           ReservedCase{"Оrvanta.vesk", false},
                                           ReservedCase{".Оrvanta.vesk.a1b2c3d4.part", true},
                                           ReservedCase{".Orvanta.rtf.а1b2c3d4.part", false}));

using Outputs = EngineFixture;

// A file that takes the report's name during the run is kept; the report is not saved, and
// the run says so and does not count as clean.
TEST_F(Outputs, ReportNameTakenDuringTheRunIsKept) {
    folder.write("Щука.txt");
    folder.write("Жук.txt");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    fs.pauseAt(Kind::Rename, [&](int n, const std::string&) {
        if (n == 2) {
            folder.write("Orvanta.rtf", "appeared");
        }
    });
    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, RunStatus::Completed);
    EXPECT_EQ(summary.renamed, 2u);
    EXPECT_TRUE(summary.reportFailed);
    EXPECT_FALSE(summary.clean());
    EXPECT_EQ(folder.read("Orvanta.rtf"), "appeared");
    EXPECT_EQ(prompter.told(),
              std::vector<std::string>{
                  "The report was not saved: a file «Orvanta.rtf» appeared during the run and "
                  "was kept."});
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.rtf", "Orvanta.vesk", "Wuka.txt", "Zhuk.txt"}));
}

// The user agreed to replace the report there was; another file put in its place since is
// not what they agreed to.
TEST_F(Outputs, ReportReplacedSinceTheQuestionIsKept) {
    folder.write("Щука.txt");
    folder.write("Orvanta.rtf", "old report");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    fs.pauseAt(Kind::Rename, [&](int n, const std::string&) {
        if (n == 2) {
            ReplaceFile(folder, "Orvanta.rtf", "newcomer");
        }
    });
    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_TRUE(summary.reportFailed);
    EXPECT_FALSE(summary.clean());
    EXPECT_EQ(folder.read("Orvanta.rtf"), "newcomer");
    EXPECT_EQ(CountTold(prompter, "appeared during the run"), 1);
}

struct DatabaseSwapCase {
    const char* label;
    Kind kind;  // the swap happens before the first operation of this kind on the database
};

class DatabaseSwap : public EngineFixture,
                     public ::testing::WithParamInterface<DatabaseSwapCase> {};

// The user agreed to replace the database there was; when another file takes its place
// before the new one is put there, that file stays and nothing is renamed.
TEST_P(DatabaseSwap, DatabaseReplacedSinceTheQuestionIsKept) {
    folder.write("Щука.txt");
    folder.write("Orvanta.vesk", "old database");
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    bool done = false;
    fs.pauseAt(GetParam().kind, [&](int, const std::string& name) {
        if (name == "Orvanta.vesk" && !done) {
            done = true;
            ReplaceFile(folder, "Orvanta.vesk", "another program's");
        }
    });
    const RunSummary summary = convert();
    ASSERT_TRUE(done);
    EXPECT_EQ(summary.status, RunStatus::Refused);
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_EQ(folder.read("Orvanta.vesk"), "another program's");
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_EQ(prompter.told(),
              std::vector<std::string>{"«Orvanta.vesk» was changed by another program after the "
                                       "question.\rNothing was renamed."});
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Orvanta.vesk", "Щука.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Moments, DatabaseSwap,
                         ::testing::Values(DatabaseSwapCase{"BeforeCreating", Kind::Open},
                                           DatabaseSwapCase{"BeforePuttingInPlace", Kind::Rename}),
                         [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// A failed sync is never a clean run.

struct SyncCase {
    const char* label;
    int k;  // 1: the database's head, 2: the folder, 3: the records at the end, 4: the report
    RunStatus status;
    std::size_t renamed;
    bool databaseSyncFailed;
    bool reportFailed;
    const char* message;
};

class FailedSync : public EngineFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(FailedSync, IsToldAndNeverClean) {
    folder.write("Щука.txt");
    folder.write("Жук.txt");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    fs.failAt(Kind::Sync, GetParam().k, EIO);
    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, GetParam().status);
    EXPECT_EQ(summary.renamed, GetParam().renamed);
    EXPECT_EQ(summary.databaseSyncFailed, GetParam().databaseSyncFailed);
    EXPECT_EQ(summary.reportFailed, GetParam().reportFailed);
    EXPECT_FALSE(summary.clean());
    EXPECT_EQ(prompter.told(), std::vector<std::string>{GetParam().message});
    if (GetParam().renamed == 0) {
        EXPECT_TRUE(folder.exists("Щука.txt"));
        EXPECT_TRUE(folder.exists("Жук.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Syncs, FailedSync,
    ::testing::Values(
        SyncCase{"DatabaseHead", 1, RunStatus::Refused, 0, false, false,
                 "The name database «Orvanta.vesk» could not be created:\rInput/output error\r"
                 "Nothing was renamed."},
        // The new database is in place by then: the run stopped rather than was refused.
        SyncCase{"Folder", 2, RunStatus::Stopped, 0, true, false,
                 "The name database «Orvanta.vesk» could not be created:\rInput/output error\r"
                 "Nothing was renamed."},
        SyncCase{"Records", 3, RunStatus::Completed, 2, true, false,
                 "The name database could not be saved to disk:\rInput/output error"},
        SyncCase{"Report", 4, RunStatus::Completed, 2, false, true,
                 "The report «Orvanta.rtf» could not be saved:\rInput/output error"}),
    [](const auto& info) { return info.param.label; });

using Failures = EngineFixture;

// A database whose folder cannot be opened loads nothing and says why.
TEST_F(Failures, DatabaseInAFolderThatCannotBeOpened) {
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), {}, {{"Щука", 0}}));
    fs.failAt(Kind::Open, 1, EACCES);
    EXPECT_EQ(loadDatabase(), DatabaseLoadStatus::CannotOpenFolder);
    EXPECT_EQ(prompter.told(),
              std::vector<std::string>{"The folder «" +
                                       folder.path().substr(0, folder.path().size() - 1) +
                                       "» could not be opened:\rPermission denied"});
    EXPECT_TRUE(plan().empty());
}

// ---------------------------------------------------------------------------------------------
// Leftovers of a killed run.

struct LeftoverCase {
    const char* name;
    bool removed;
};

class Leftovers : public EngineFixture, public ::testing::WithParamInterface<LeftoverCase> {
protected:
    void SetUp() override {
        folder.write("Щука.txt", "pike");
        folder.write(GetParam().name, "left");
    }
    void expectTidied() {
        EXPECT_EQ(folder.exists(GetParam().name), !GetParam().removed);
        if (!GetParam().removed) {
            EXPECT_EQ(folder.read(GetParam().name), "left");
        }
    }
};

// The next conversion in the folder removes what a killed run left under a private output
// name; the preview before it changes nothing.
TEST_P(Leftovers, NextConversionRemovesThem) {
    ASSERT_FALSE(loadFolder());
    EXPECT_TRUE(folder.exists(GetParam().name));
    EXPECT_TRUE(convert().clean());
    expectTidied();
}

TEST_P(Leftovers, NextConversionOfChosenFilesRemovesThem) {
    ASSERT_FALSE(loadNames({"Щука.txt"}));
    EXPECT_TRUE(convert().clean());
    expectTidied();
}

TEST_P(Leftovers, NextRestoreRemovesThem) {
    ASSERT_FALSE(loadFolder());
    ASSERT_TRUE(convert().clean());
    folder.write(GetParam().name, "left");  // the conversion removed it
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_TRUE(restore().clean());
    expectTidied();
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
}

INSTANTIATE_TEST_SUITE_P(
    Names, Leftovers,
    ::testing::Values(LeftoverCase{".Orvanta.vesk.a1b2c3d4.part", true},
                      LeftoverCase{".Orvanta.rtf.0000zzzz.part", true},
                      LeftoverCase{".Orvanta.vesk.A1B2C3D4.part", false},   // not ours: capitals
                      LeftoverCase{".Orvanta.vesk.a1b2c3.part", false},     // too short
                      LeftoverCase{".Orvanta.vesk.a1b2c3d4e.part", false},  // too long
                      LeftoverCase{"Orvanta.vesk.a1b2c3d4.part", false},    // not hidden
                      LeftoverCase{".Orvanta.vesk.a1b2c3d4.part.txt", false},
                      LeftoverCase{".Orvanta.vesk.a1b2-3d4.part", false},
                      LeftoverCase{".Other.vesk.a1b2c3d4.part", false},
                      LeftoverCase{".orvanta.vesk.a1b2c3d4.part", false}),
    [](const auto& info) {
        std::string label =
            std::string(info.param.removed ? "Removed" : "Kept") + std::to_string(info.index);
        return label;
    });

using LeftoverShapes = EngineFixture;

// Only plain files are leftovers: a folder or a link of such a name stays, and so does what
// the link leads to.
TEST_F(LeftoverShapes, FolderOrLinkOfAPrivateNameIsKept) {
    folder.write("Щука.txt");
    folder.makeFolder(".Orvanta.vesk.aaaaaaaa.part");
    TempFolder elsewhere;
    elsewhere.write("target", "keep");
    ASSERT_EQ(::symlink((elsewhere.path() + "target").c_str(),
                        (folder.path() + ".Orvanta.rtf.bbbbbbbb.part").c_str()),
              0);
    ASSERT_FALSE(loadFolder());
    EXPECT_TRUE(convert().clean());
    EXPECT_TRUE(folder.exists(".Orvanta.vesk.aaaaaaaa.part"));
    EXPECT_TRUE(folder.exists(".Orvanta.rtf.bbbbbbbb.part"));
    EXPECT_EQ(elsewhere.read("target"), "keep");
}

}  // namespace
}  // namespace orvanta::test
