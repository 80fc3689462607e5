#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "engine/Conversion.h"
#include "engine/NameDatabase.h"
#include "engine/Restore.h"
#include "platform/Cp1251.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

using Kind = FaultyFileSystem::Kind;

struct Fault {
    Kind kind;
    int k;
    bool sticky;
    // The fault must show in the summary or a message; false where the operation only looks
    // for leftovers to tidy away.
    bool mustShow = true;
};

std::string Describe(const ::testing::TestParamInfo<Fault>& info) {
    static const char* names[] = {"None", "Write", "Rename", "Open",  "Sync",
                                  "List", "Read",  "Lock",   "Remove"};
    return std::string(names[static_cast<int>(info.param.kind)]) + std::to_string(info.param.k) +
           (info.param.sticky ? "OnwardsFail" : "Fails");
}

const std::map<std::string, std::string> kFiles = {{"Щука.txt", "pike"},   {"Жук.doc", "beetle"},
                                                   {"Ёж", "hedgehog"},     {"Мальчик.txt", "boy"},
                                                   {"plain.txt", "plain"}, {"Отчёт.DOC", "report"}};

// The files above in a fresh folder, loaded and previewed over a file layer that can fail.
struct FaultyRun {
    explicit FaultyRun(std::map<std::string, std::string> fileSet = kFiles)
        : files(std::move(fileSet)) {
        for (const auto& [name, contents] : files) {
            folder.write(name, contents);
        }
        EXPECT_FALSE(LoadFolder(faulty, folder.path(), loaded));
        PreviewConversion(loaded, options.backup, context);
    }

    // Every file is there once, under its old or new name, and no private file is left.
    void expectNothingLost() const {
        std::map<std::string, std::string> contentsSeen;
        for (const std::string& name : folder.names()) {
            EXPECT_EQ(name.rfind(".Orvanta", 0), std::string::npos)
                << "private file left: " << name;
            if (name != "Orvanta.vesk" && name != "Orvanta.rtf") {
                contentsSeen[folder.read(name)] = name;
            }
        }
        EXPECT_EQ(contentsSeen.size(), files.size()) << "a file went missing";
    }

    bool everyFileBack() const {
        for (const auto& [name, contents] : files) {
            if (!folder.exists(name) || folder.read(name) != contents) {
                return false;
            }
        }
        return true;
    }

    // Restores with the real file system, as often as the database is still there and
    // something comes back.
    void restoreForReal() {
        for (int round = 0; round < 3 && folder.exists("Orvanta.vesk"); ++round) {
            ScriptedPrompter backPrompter;
            RecordingEvents backEvents;
            RunContext backContext{backPrompter, backEvents};
            LoadedNames back;
            ASSERT_EQ(LoadDatabase(real, folder.path() + "Orvanta.vesk", back, backContext),
                      DatabaseLoadStatus::Loaded);
            const RunSummary summary = RunRestore(back, options, backContext);
            if (summary.clean()) {
                break;
            }
        }
    }

    std::map<std::string, std::string> files;
    TempFolder folder;
    PosixFileSystem real;
    FaultyFileSystem faulty{real};
    Options options;
    RecordingEvents events;
    ScriptedPrompter prompter;
    RunContext context{prompter, events};
    LoadedNames loaded;
};

// Every pass that started has ended, whatever failed.
void ExpectPassesFinished(const RecordingEvents& events) {
    for (const auto& pass : events.passes) {
        EXPECT_TRUE(pass.finished);
    }
}

// Converts with one failing operation, then restores with the real file system: whatever
// failed, every file must come back with its name and contents, and the user must be told.
class ConversionUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ConversionUnderFault, LosesNoName) {
    FaultyRun run;
    run.options.report = true;

    run.faulty.failAt(GetParam().kind, GetParam().k, EIO, GetParam().sticky);
    const RunSummary summary = RunConversion(run.loaded, run.options, run.context);
    const bool faultHit = run.faulty.count(GetParam().kind) >= GetParam().k;

    if (faultHit) {
        // A failure is never silent, and never counts as a clean run.
        EXPECT_FALSE(summary.clean());
        EXPECT_TRUE(!run.prompter.told().empty() || summary.failed > 0);
    }
    ExpectPassesFinished(run.events);
    if (summary.status == RunStatus::Refused) {
        EXPECT_EQ(summary.renamed, 0u);
        EXPECT_FALSE(run.prompter.told().empty());
    }
    run.expectNothingLost();

    // The database, when written, restores every renamed file.
    if (run.folder.exists("Orvanta.vesk")) {
        run.restoreForReal();
    } else {
        EXPECT_EQ(summary.renamed, 0u) << "files renamed without a database";
    }
    for (const auto& [name, contents] : kFiles) {
        EXPECT_EQ(run.folder.read(name), contents) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConversionUnderFault,
    ::testing::Values(
        Fault{Kind::Open, 1, false}, Fault{Kind::Open, 2, false}, Fault{Kind::Open, 3, false},
        Fault{Kind::Write, 1, false}, Fault{Kind::Write, 2, false}, Fault{Kind::Write, 3, false},
        Fault{Kind::Write, 4, false}, Fault{Kind::Write, 6, false}, Fault{Kind::Write, 3, true},
        Fault{Kind::Rename, 1, false}, Fault{Kind::Rename, 2, false}, Fault{Kind::Rename, 4, false},
        Fault{Kind::Rename, 6, false}, Fault{Kind::Rename, 2, true}, Fault{Kind::Sync, 1, false},
        Fault{Kind::Sync, 2, false}, Fault{Kind::Sync, 3, false}, Fault{Kind::Sync, 4, false},
        Fault{Kind::Lock, 1, false}),
    Describe);

// Six hundred files that all change, so that their records go to the database in several
// batches.
std::map<std::string, std::string> ManyFiles() {
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 600; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Файл %03d.txt", i);
        files[name] = "contents " + std::to_string(i);
    }
    return files;
}

// The former names recorded in the folder's database (Windows-1251 bases).
std::multiset<std::string> RecordedBases(const TempFolder& folder) {
    DatabaseContents contents;
    EXPECT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    std::multiset<std::string> bases;
    for (const NameRecord& record : contents.records) {
        bases.insert(record.formerBase);
    }
    return bases;
}

std::string BaseOf(const std::string& name) {
    std::string base;
    EXPECT_TRUE(Utf8ToCp1251(name.substr(0, name.rfind('.')), base));
    return base;
}

// Every file renamed finds its record in the database on disk before its rename, and a file
// whose rename fails leaves no record, wherever in a batch it stands.
TEST(RecordBatches, EveryRenameFindsItsRecordWritten) {
    FaultyRun run(ManyFiles());
    // Rename 1 puts the database in place; 51 is the 50th file, inside the first batch, and
    // 300 one inside a later one.
    run.faulty.failAt(Kind::Rename, 51, EACCES);
    run.faulty.alsoFailAt(Kind::Rename, 300, EACCES);
    int missing = 0;
    run.faulty.pauseAt(Kind::Rename, [&](int n, const std::string& from) {
        if (n > 1 && RecordedBases(run.folder).count(BaseOf(from)) != 1) {
            ++missing;
        }
    });
    const RunSummary summary = RunConversion(run.loaded, run.options, run.context);
    run.faulty.pauseAt(Kind::Rename, nullptr);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(summary.renamed, 598u);
    EXPECT_EQ(summary.failed, 2u);

    std::multiset<std::string> renamed;
    for (std::size_t i = 0; i < run.loaded.plan.size(); ++i) {
        if (run.loaded.plan.entry(i).result == Result::Renamed) {
            renamed.insert(BaseOf(run.loaded.plan.sourceName(i)));
        }
    }
    EXPECT_EQ(RecordedBases(run.folder), renamed);
    run.restoreForReal();
    EXPECT_TRUE(run.everyFileBack());
}

// Failed writes among the batches of records: the renaming stops before any file without a
// record, the user is told, and one restore gives every renamed name back.
struct BatchFault {
    const char* name;
    Kind kind;
    int k;
    Kind alsoKind;
    int alsoK;
    std::size_t renamed;
    std::size_t failed;        // the failed rename and the file stopped, if any
    std::size_t strayRecords;  // records of files not renamed (their removal failed)
    bool stopped;
};

class RecordBatchUnderFault : public ::testing::TestWithParam<BatchFault> {};

TEST_P(RecordBatchUnderFault, StopsBeforeAnyFileWithoutRecord) {
    const BatchFault& fault = GetParam();
    FaultyRun run(ManyFiles());
    run.faulty.failAt(fault.kind, fault.k, ENOSPC);
    if (fault.alsoKind != Kind::None) {
        run.faulty.alsoFailAt(fault.alsoKind, fault.alsoK, ENOSPC);
    }
    const RunSummary summary = RunConversion(run.loaded, run.options, run.context);
    EXPECT_EQ(summary.status, fault.stopped ? RunStatus::Stopped : RunStatus::Completed);
    EXPECT_FALSE(summary.clean());
    EXPECT_EQ(summary.renamed, fault.renamed);
    EXPECT_EQ(summary.failed, fault.failed);
    ExpectPassesFinished(run.events);
    if (fault.stopped) {
        const std::vector<std::string> told = run.prompter.told();
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.back().find("No space left on device"), std::string::npos);
        // The file whose record could not be written is marked so; none after it was tried.
        std::size_t stopped = 0;
        std::size_t untried = 0;
        for (const PlanEntry& e : run.loaded.plan.entries()) {
            stopped += e.result == Result::Failed && e.failure == Reason::DatabaseStopped;
            untried += e.result == Result::NotRun;
        }
        EXPECT_EQ(stopped, 1u);
        EXPECT_EQ(untried, 600u - fault.renamed - fault.failed);
    }
    EXPECT_EQ(RecordedBases(run.folder).size(), fault.renamed + fault.strayRecords);
    run.expectNothingLost();
    run.restoreForReal();
    EXPECT_TRUE(run.everyFileBack());
}

// The 50th file's rename fails inside the first batch; the files fill several.
static_assert(kRecordsPerWrite > 50 && kRecordsPerWrite * 3 < 600);

// Write 1 is the database's head, 2 the first batch's records, 3 the second's. After a failed
// rename, the next write cuts its record off and the one after writes the later records again.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecordBatchUnderFault,
    ::testing::Values(
        BatchFault{"FirstBatch", Kind::Write, 2, Kind::None, 0, 0, 1, 0, true},
        BatchFault{"SecondBatch", Kind::Write, 3, Kind::None, 0, kRecordsPerWrite, 1, 0, true},
        BatchFault{"CutAfterFailedRename", Kind::Rename, 51, Kind::Write, 3, 599, 1, 1, false},
        BatchFault{"RewriteAfterFailedRename", Kind::Rename, 51, Kind::Write, 4, 49, 2, 0, true}),
    [](const ::testing::TestParamInfo<BatchFault>& info) { return info.param.name; });

// Converts cleanly, then restores with one failing operation: no name is lost, a failure
// never passes as a clean restore, and a later restore finishes the job.
class RestoreUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(RestoreUnderFault, LosesNoName) {
    FaultyRun run;
    run.options.report = true;
    ASSERT_TRUE(RunConversion(run.loaded, run.options, run.context).clean());

    ScriptedPrompter prompter;
    RecordingEvents events;
    RunContext context{prompter, events};
    LoadedNames loaded;
    ASSERT_EQ(LoadDatabase(run.faulty, run.folder.path() + "Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
    run.faulty.failAt(GetParam().kind, GetParam().k, EIO, GetParam().sticky);
    const RunSummary summary = RunRestore(loaded, run.options, context);
    const bool faultHit = run.faulty.count(GetParam().kind) >= GetParam().k;
    ExpectPassesFinished(events);

    // A restore that says it is complete has given every name back.
    if (summary.clean()) {
        EXPECT_TRUE(run.everyFileBack());
    }
    // The outputs go only when every name is back.
    if (summary.databaseDeleted || !run.folder.exists("Orvanta.vesk")) {
        EXPECT_TRUE(run.everyFileBack());
        EXPECT_TRUE(summary.clean());
    }
    if (faultHit && GetParam().mustShow) {
        // Either the summary says so, or the outputs were kept for another try.
        EXPECT_TRUE(!summary.clean() || !prompter.told().empty() || !summary.databaseDeleted ||
                    !summary.reportDeleted);
    }
    run.expectNothingLost();

    // A second restore, with nothing failing, finishes the job and cleans up; a report that
    // could not be deleted along with its database stays, as the summary said.
    run.restoreForReal();
    EXPECT_TRUE(run.everyFileBack());
    EXPECT_FALSE(run.folder.exists("Orvanta.vesk"));
    if (summary.databaseDeleted && !summary.reportDeleted) {
        EXPECT_TRUE(run.folder.exists("Orvanta.rtf"));
    } else {
        EXPECT_FALSE(run.folder.exists("Orvanta.rtf"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RestoreUnderFault,
    ::testing::Values(Fault{Kind::Rename, 1, false}, Fault{Kind::Rename, 3, false},
                      Fault{Kind::Rename, 5, false}, Fault{Kind::Rename, 2, true},
                      Fault{Kind::Sync, 1, false}, Fault{Kind::Read, 1, false},
                      Fault{Kind::Read, 2, false}, Fault{Kind::Remove, 1, false},
                      Fault{Kind::Remove, 2, false}, Fault{Kind::Remove, 1, true},
                      Fault{Kind::List, 1, false, false}, Fault{Kind::Lock, 1, false}),
    Describe);

// Faults while the database is read: the load refuses or lists what it can; the restore that
// follows (if any) loses nothing.
class RestoreLoadUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(RestoreLoadUnderFault, LosesNoName) {
    FaultyRun run;
    ASSERT_TRUE(RunConversion(run.loaded, run.options, run.context).clean());

    ScriptedPrompter prompter;
    RecordingEvents events;
    RunContext context{prompter, events};
    LoadedNames loaded;
    run.faulty.failAt(GetParam().kind, GetParam().k, EIO, GetParam().sticky);
    const DatabaseLoadStatus status =
        LoadDatabase(run.faulty, run.folder.path() + "Orvanta.vesk", loaded, context);
    if (status != DatabaseLoadStatus::Loaded) {
        EXPECT_FALSE(prompter.told().empty());
    } else {
        const RunSummary summary = RunRestore(loaded, run.options, context);
        if (summary.clean()) {
            EXPECT_TRUE(run.everyFileBack());
        }
    }
    run.expectNothingLost();
    run.restoreForReal();
    EXPECT_TRUE(run.everyFileBack());
}

INSTANTIATE_TEST_SUITE_P(Faults, RestoreLoadUnderFault,
                         ::testing::Values(Fault{Kind::Open, 1, false}, Fault{Kind::Read, 1, false},
                                           Fault{Kind::List, 1, false}),
                         Describe);

// A database that cannot be read is told with the reason, not taken for a damaged header; a
// file too large to be a database is no database.
struct ReadFailure {
    const char* label;
    SysError error;
    const char* message;
};

class UnreadableDatabase : public ::testing::TestWithParam<ReadFailure> {};

TEST_P(UnreadableDatabase, IsToldAndKept) {
    FaultyRun run;
    ASSERT_TRUE(RunConversion(run.loaded, run.options, run.context).clean());
    const std::string bytes = run.folder.read("Orvanta.vesk");

    ScriptedPrompter prompter;
    RecordingEvents events;
    RunContext context{prompter, events};
    LoadedNames loaded;
    run.faulty.failAt(Kind::Read, 1, GetParam().error);
    EXPECT_EQ(LoadDatabase(run.faulty, run.folder.path() + "Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::BadHeader);
    EXPECT_EQ(prompter.told(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(run.folder.read("Orvanta.vesk"), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, UnreadableDatabase,
    ::testing::Values(
        ReadFailure{"DeviceError", EIO,
                    "The name database «Orvanta.vesk» could not be read:\rInput/output error"},
        ReadFailure{"NoPermission", EACCES,
                    "The name database «Orvanta.vesk» could not be read:\rPermission denied"},
        ReadFailure{"TooLarge", EFBIG, "Orvanta.vesk\rIncorrect Database header value"}),
    [](const ::testing::TestParamInfo<ReadFailure>& info) { return info.param.label; });

}  // namespace
}  // namespace orvanta::test
