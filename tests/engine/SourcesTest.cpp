/*
 * Tests how sources become a conversion plan. LoadFolder lists one folder, LoadFiles takes chosen
 * files, and LoadPaths chooses between the two; each fills the shared LoadedNames and returns a
 * LoadProblem that is false on success. The fixture wraps the real POSIX file system in a
 * FaultyFileSystem, so tests can make an open or a listing fail at a chosen call. Such tests check
 * that a failed load leaves loaded empty and explains why. Other tests check ordering, links,
 * duplicate paths, and that a load after a database yields a conversion plan.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/Sources.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

// Collects the plan's source names in plan order, for comparison with expected lists.
std::vector<std::string> Names(const Plan& plan) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        out.push_back(plan.sourceName(i));
    }
    return out;
}

// Members are built in declaration order, so real exists before fs wraps it; swapping them would
// hand fs an unbuilt file system.
class Sources : public ::testing::Test {
protected:
    TempFolder folder;
    PosixFileSystem real;
    FaultyFileSystem fs{real};
    LoadedNames loaded;
};

TEST_F(Sources, FolderGivesItsFilesDirectlyInsideOnly) {
    folder.write("Щука.txt", "12345");
    folder.write("plain", "ab");
    folder.write(".hidden-dot");
    folder.write("?odd");
    folder.makeFolder("Папка");
    folder.write("Папка/inner.txt");
    // One link to a folder and one to a file, to check which kinds of entry the listing keeps.
    ASSERT_EQ(::symlink("Папка", (folder.path() + "link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("plain", (folder.path() + "link-to-file").c_str()), 0);

    int pumped = 0;
    ASSERT_FALSE(LoadFolder(fs, folder.path(), loaded, [&] { ++pumped; }));
    // Only plain files and the link to a file make entries. The dot-file, ?odd, the folder and the
    // link to it are skipped, and the file inside Папка is never reached.
    EXPECT_EQ(Names(loaded.plan), (std::vector<std::string>{"link-to-file", "plain", "Щука.txt"}));
    // Seven entries: Щука.txt, plain, .hidden-dot, ?odd, Папка and the two links.
    EXPECT_EQ(pumped, 7);  // once per entry, skipped ones included
    ASSERT_TRUE(loaded.folder);
    EXPECT_EQ(loaded.folder->path(), folder.path());
    EXPECT_EQ(loaded.plan.kind(), PlanKind::Conversion);
    // The listing is kept, so that the preview need not look at each name again.
    EXPECT_TRUE(loaded.listed);
    // A skipped name is still recorded in present, the set of names the listing found; Wuka.txt,
    // never written, is Absent.
    EXPECT_NE(loaded.present.find(".hidden-dot"), NameSet::State::Absent);
    EXPECT_EQ(loaded.present.find("Wuka.txt"), NameSet::State::Absent);
    for (const PlanEntry& e : loaded.plan.entries()) {
        EXPECT_EQ(e.verdict, Verdict::Unchanged);  // not previewed yet
        EXPECT_EQ(e.result, Result::NotRun);
    }
}

TEST_F(Sources, NamesComeInTheOrderAFileManagerShows) {
    for (const char* name : {"file10.txt", "File2.txt", "file1.txt", "Я.txt", "а.txt", "B.txt"}) {
        folder.write(name);
    }
    ASSERT_FALSE(LoadFolder(fs, folder.path(), loaded));
    // Case is ignored and digit runs compare by value, so file1 < File2 < file10, and Latin names
    // come before Cyrillic ones.
    EXPECT_EQ(Names(loaded.plan), (std::vector<std::string>{"B.txt", "file1.txt", "File2.txt",
                                                            "file10.txt", "а.txt", "Я.txt"}));
    // Chosen files come in the same order, whatever order they were given in.
    ASSERT_FALSE(LoadFiles(
        fs, {folder.path() + "Я.txt", folder.path() + "file10.txt", folder.path() + "File2.txt"},
        loaded));
    EXPECT_EQ(Names(loaded.plan), (std::vector<std::string>{"File2.txt", "file10.txt", "Я.txt"}));
}

// The same names loaded again after a database make a conversion's plan, not a restore's.
TEST_F(Sources, LoadAfterADatabaseIsAConversion) {
    folder.write("Wuka.txt");
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), {"txt"}, {{"Щука", 1}}));
    ScriptedPrompter prompter;
    RecordingEvents events;
    RunContext context{prompter, events};
    ASSERT_EQ(LoadDatabase(fs, folder.path() + "Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
    ASSERT_EQ(loaded.plan.kind(), PlanKind::Restore);
    ASSERT_FALSE(LoadFolder(fs, folder.path(), loaded));
    EXPECT_EQ(loaded.plan.kind(), PlanKind::Conversion);
    // The folder load lists the database file too, as an ordinary name in a conversion plan.
    EXPECT_EQ(Names(loaded.plan), (std::vector<std::string>{"Orvanta.vesk", "Wuka.txt"}));
    ASSERT_FALSE(LoadFiles(fs, {folder.path() + "Wuka.txt"}, loaded));
    EXPECT_EQ(loaded.plan.kind(), PlanKind::Conversion);
    PreviewConversion(loaded, true, context);
    // Wuka.txt is already Latin, so the preview leaves it as it is and finds nothing to rename.
    EXPECT_EQ(loaded.plan.targetName(0), "Wuka.txt");
    EXPECT_EQ(loaded.plan.counts().toRename, 0u);
}

TEST_F(Sources, EmptyFolderLoadsAnEmptyPlan) {
    ASSERT_FALSE(LoadFolder(fs, folder.path(), loaded));
    EXPECT_TRUE(loaded.plan.empty());
    // Even an empty folder sets loaded.folder.
    EXPECT_TRUE(loaded.folder);
}

// A folder given by a link is resolved once: the plan works in the folder it led to.
TEST_F(Sources, FolderGivenByALinkIsTheFolderItLeadsTo) {
    TempFolder links;
    folder.write("Щука.txt");
    ASSERT_EQ(::symlink(folder.path().c_str(), (links.path() + "via").c_str()), 0);
    ASSERT_FALSE(LoadFolder(fs, links.path() + "via", loaded));
    EXPECT_EQ(loaded.folder->path(), folder.path());
    // stillAt accepts the resolved folder and the link leading to it, but not the link's own
    // parent folder.
    EXPECT_TRUE(loaded.folder->stillAt(folder.path()));
    EXPECT_TRUE(loaded.folder->stillAt(links.path() + "via"));
    EXPECT_FALSE(loaded.folder->stillAt(links.path()));
}

TEST_F(Sources, FileNamedTwiceIsLoadedOnce) {
    folder.write("Щука.txt");
    folder.write("plain.txt");
    // "./Щука.txt" and the repeated path name the same file, so only one entry results.
    ASSERT_FALSE(LoadFiles(fs,
                           {folder.path() + "Щука.txt", folder.path() + "plain.txt",
                            folder.path() + "./Щука.txt", folder.path() + "Щука.txt"},
                           loaded));
    EXPECT_EQ(Names(loaded.plan), (std::vector<std::string>{"plain.txt", "Щука.txt"}));
    // listed stays false because files were chosen instead of a folder being listed.
    EXPECT_FALSE(loaded.listed);
    EXPECT_EQ(loaded.folder->path(), folder.path());
}

TEST_F(Sources, SinglePathIsAFolderOrAFile) {
    folder.write("Щука.txt");
    folder.write("plain.txt");
    // A single folder path is listed; a single file path below loads only that file.
    ASSERT_FALSE(LoadPaths(fs, {folder.path()}, loaded));
    EXPECT_EQ(loaded.plan.size(), 2u);
    EXPECT_TRUE(loaded.listed);
    ASSERT_FALSE(LoadPaths(fs, {folder.path() + "Щука.txt"}, loaded));
    EXPECT_EQ(Names(loaded.plan), std::vector<std::string>{"Щука.txt"});
    EXPECT_FALSE(loaded.listed);
}

// A folder given alone that cannot be opened is not mistaken for a folder among files.
TEST_F(Sources, SingleFolderThatCannotBeOpenedSaysWhy) {
    folder.makeFolder("Папка");
    // The first open call fails with EACCES, so the folder cannot be opened.
    fs.failAt(FaultyFileSystem::Kind::Open, 1, EACCES);
    const LoadProblem problem = LoadPaths(fs, {folder.path() + "Папка"}, loaded);
    EXPECT_EQ(problem.kind, LoadProblem::Kind::CannotOpenFolder);
    EXPECT_EQ(problem.message(),
              "The folder «" + folder.path() + "Папка» could not be opened:\rPermission denied");
    EXPECT_FALSE(loaded.folder);
}

// One set of paths that must fail to load, with the expected kind of problem and message.
struct ProblemCase {
    const char* label;
    std::vector<std::string> paths;  // "@" stands for the folder's path
    LoadProblem::Kind kind;
    const char* message;  // "@" stands for the folder's path
};

// Replaces every '@' in text with the folder path.
std::string Expand(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) {
        text.replace(at, 1, folder);
    }
    return text;
}

class SourceProblems : public Sources, public ::testing::WithParamInterface<ProblemCase> {};

// Paths that cannot be loaded load nothing at all, with a message that says why.
TEST_P(SourceProblems, LoadNothingAndSayWhy) {
    folder.write("Щука.txt");
    folder.makeFolder("sub");
    folder.write("sub/other.txt");
    // Something loaded before must not survive a failed load.
    ASSERT_FALSE(LoadFolder(fs, folder.path(), loaded));
    std::vector<std::string> paths;
    for (const std::string& path : GetParam().paths) {
        paths.push_back(Expand(path, folder.path()));
    }
    const LoadProblem problem = LoadPaths(fs, paths, loaded);
    EXPECT_EQ(problem.kind, GetParam().kind);
    EXPECT_EQ(problem.message(), Expand(GetParam().message, folder.path()));
    EXPECT_TRUE(loaded.plan.empty());
    EXPECT_FALSE(loaded.folder);
}

// In MissingFile one of two paths exists, yet nothing is loaded. In ManyFolders the second file
// lies in sub, a different folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceProblems,
    ::testing::Values(
        ProblemCase{"NoPaths", {}, LoadProblem::Kind::NoPaths, "No folder or files given."},
        ProblemCase{"MissingFile",
                    {"@Щука.txt", "@Нет.txt"},
                    LoadProblem::Kind::NotFound,
                    "@Нет.txt: No such file or directory"},
        ProblemCase{"MissingFolder",
                    {"@nowhere/Щука.txt"},
                    LoadProblem::Kind::NotFound,
                    "@nowhere/Щука.txt: No such file or directory"},
        ProblemCase{"FolderAmongFiles",
                    {"@Щука.txt", "@sub"},
                    LoadProblem::Kind::FolderAmongFiles,
                    "@sub is a folder; give one folder alone, or files."},
        ProblemCase{"ManyFolders",
                    {"@Щука.txt", "@sub/other.txt"},
                    LoadProblem::Kind::FilesInManyFolders,
                    "The files must all lie in one folder."}),
    [](const auto& info) { return info.param.label; });

// One fault injected into the listing, with the expected kind of problem and message.
struct FaultCase {
    const char* label;
    FaultyFileSystem::Kind kind;  // fails at once; None: only the listing's end fails
    int listFailsAfter;           // entries delivered before the listing fails, or -1
    SysError error;
    LoadProblem::Kind problem;
    const char* message;  // "@" stands for the folder's path
};

class SourceFaults : public Sources, public ::testing::WithParamInterface<FaultCase> {};

// A folder that cannot be opened or read to its end loads nothing: a conversion of part of
// a folder would pass for the whole.
TEST_P(SourceFaults, FolderThatCannotBeReadLoadsNothing) {
    for (int i = 0; i < 10; ++i) {
        folder.write("Щука " + std::to_string(i) + ".txt");
    }
    // failAt makes the first call of the given kind fail. listFailsAfter sets how many entries the
    // listing delivers before failing.
    fs.failAt(GetParam().kind, 1, GetParam().error);
    fs.listFailsAfter = GetParam().listFailsAfter;
    const LoadProblem problem = LoadFolder(fs, folder.path(), loaded);
    EXPECT_EQ(problem.kind, GetParam().problem);
    EXPECT_EQ(problem.message(), Expand(GetParam().message, folder.path()));
    EXPECT_TRUE(loaded.plan.empty());
    EXPECT_FALSE(loaded.folder);
    EXPECT_FALSE(loaded.listed);
    // A failed load renames nothing, so all ten files remain.
    EXPECT_EQ(folder.names().size(), 10u);
}

// ListingFailsPartWay injects no immediate failure; the listing delivers 4 of the 10 entries and
// then fails with EIO.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceFaults,
    ::testing::Values(FaultCase{"UnreadableFolder", FaultyFileSystem::Kind::Open, -1, EACCES,
                                LoadProblem::Kind::CannotOpenFolder,
                                "The folder «@» could not be opened:\rPermission denied"},
                      FaultCase{"ListingRefused", FaultyFileSystem::Kind::List, -1, EACCES,
                                LoadProblem::Kind::ListingFailed,
                                "The folder «@» could not be read to its end:\rPermission denied\r"
                                "Nothing was loaded."},
                      FaultCase{"ListingFailsPartWay", FaultyFileSystem::Kind::None, 4, EIO,
                                LoadProblem::Kind::ListingFailed,
                                "The folder «@» could not be read to its end:\rInput/output error\r"
                                "Nothing was loaded."}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace orvanta::test
