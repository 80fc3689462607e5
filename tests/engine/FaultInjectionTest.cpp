#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "engine/FolderListing.h"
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
};

std::string Describe(const ::testing::TestParamInfo<Fault>& info) {
    static const char* names[] = {"None", "Write", "Rename", "Open", "Sync"};
    return std::string(names[static_cast<int>(info.param.kind)]) + std::to_string(info.param.k) +
           (info.param.sticky ? "OnwardsFail" : "Fails");
}

const std::map<std::string, std::string> kFiles = {{"Щука.txt", "pike"},   {"Жук.doc", "beetle"},
                                                   {"Ёж", "hedgehog"},     {"Мальчик.txt", "boy"},
                                                   {"plain.txt", "plain"}, {"Отчёт.DOC", "report"}};

// The files above in a fresh folder, previewed by an engine over a file layer that can fail.
struct FaultyRun {
    FaultyRun() {
        for (const auto& [name, contents] : kFiles) {
            folder.write(name, contents);
        }
        state.workingFolder = folder.path();
        ListFolderFiles(real, state.workingFolder, state.sourceNames);
        engine.BuildPreview();
    }

    TempFolder folder;
    PosixFileSystem real;
    FaultyFileSystem faulty{real};
    WorkState state;
    RecordingView view;
    RecordingProgress progress;
    ScriptedPrompter prompter;
    Engine engine{state, faulty, view, progress, prompter};
};

// Converts with one failing operation, then restores with the real file system: whatever
// failed, every file must come back with its name and contents, and the user must be told.
class ConversionUnderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ConversionUnderFault, LosesNoName) {
    FaultyRun run;
    auto& [folder, real, faulty, state, view, progress, prompter, engine] = run;
    state.options.report = true;

    faulty.failAt(GetParam().kind, GetParam().k, EIO, GetParam().sticky);
    const RunOutcome outcome = engine.RunConversion();
    const bool faultHit = faulty.count(GetParam().kind) >= GetParam().k;

    if (faultHit) {
        // A failure is never silent: a message or a failed row says so.
        EXPECT_TRUE(!prompter.messages.empty() || outcome.failed > 0);
    }
    EXPECT_FALSE(progress.open);
    // A run refused before any rename keeps its list, so that Go can be given again.
    EXPECT_EQ(state.listPending, outcome.status == RunStatus::Refused);

    // Nothing was lost or overwritten: each file is there once, under its old or new name.
    std::map<std::string, std::string> contentsSeen;
    for (const std::string& name : folder.names()) {
        if (name != "Orvanta.vesk" && name != "Orvanta.rtf") {
            contentsSeen[folder.read(name)] = name;
        }
    }
    ASSERT_EQ(contentsSeen.size(), kFiles.size()) << "a file went missing";
    for (const auto& name : folder.names()) {
        ASSERT_EQ(name.rfind(".Orvanta", 0), std::string::npos) << "private file left: " << name;
    }

    // The database, when written, restores every renamed file.
    if (folder.exists("Orvanta.vesk")) {
        WorkState back;
        back.workingFolder = folder.path();
        back.workMode = WorkMode::Restore;
        back.databasePath = folder.path() + "Orvanta.vesk";
        RecordingView backView;
        ScriptedPrompter backPrompter;
        Engine restorer(back, real, backView, progress, backPrompter);
        ASSERT_EQ(restorer.LoadDatabase(), LoadStatus::Loaded);
        restorer.RunRestore();
    } else {
        EXPECT_EQ(outcome.renamed, 0) << "files renamed without a database";
    }
    for (const auto& [name, contents] : kFiles) {
        EXPECT_EQ(folder.read(name), contents) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConversionUnderFault,
    ::testing::Values(
        Fault{Kind::Open, 1, false}, Fault{Kind::Open, 2, false}, Fault{Kind::Open, 3, false},
        Fault{Kind::Write, 1, false}, Fault{Kind::Write, 2, false}, Fault{Kind::Write, 3, false},
        Fault{Kind::Write, 4, false}, Fault{Kind::Write, 6, false}, Fault{Kind::Write, 3, true},
        Fault{Kind::Rename, 1, false}, Fault{Kind::Rename, 2, false}, Fault{Kind::Rename, 4, false},
        Fault{Kind::Rename, 2, true}, Fault{Kind::Sync, 1, false}, Fault{Kind::Sync, 2, false}),
    Describe);

// A database write that fails mid-run stops the renaming; what was renamed stays recorded.
TEST(ConversionUnderFault, FailedRecordWriteStopsTheRun) {
    FaultyRun run;
    auto& [folder, real, faulty, state, view, progress, prompter, engine] = run;
    state.options.clear = false;

    // Write 1 is the database's head; writes 2 and 3 the first two records.
    faulty.failAt(Kind::Write, 3, ENOSPC);
    const RunOutcome outcome = engine.RunConversion();
    EXPECT_EQ(outcome.status, RunStatus::Stopped);
    EXPECT_EQ(outcome.renamed, 1);
    EXPECT_EQ(faulty.count(Kind::Rename), 2);  // the database commit and one file
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().kind, MessageKind::Error);
    EXPECT_NE(prompter.messages.back().text.find("No space left on device"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::test
