// The command line over folder trees: preview, convert and restore --recursive.

#include <gtest/gtest.h>

#include <cstdio>

#include "cli/CliApp.h"
#include "platform/PosixFileSystem.h"
#include "support/CliRunner.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"
#include "texts/TextPair.h"

namespace orvanta::test {
namespace {

// Tests for the recursive command line: each one builds a small tree in a temporary folder and
// checks the tab-separated name lines, the summary counts, the JSON lines, standard error and the
// exit status (0 when all is done, 1 when a folder is refused or a name fails, 2 for bad
// arguments). Invoke forwards to InvokeCli and can take another file system, so FaultyFileSystem
// can wrap the real one and return an errno when a chosen folder is opened or listed. Round trips
// compare a TreeSnapshot taken before convert with one taken after restore.
CliRun Invoke(const std::vector<std::string>& args, FileSystem* fileSystem = nullptr) {
    return InvokeCli(args, {}, false, fileSystem);
}

// The tree is three folders (the top, Папка, Вложенная) and three files; two folder names and two
// file names hold Cyrillic, so the recursive summaries below expect "4 renamed" and "3 folders".
class CliTree : public ::testing::Test {
protected:
    void SetUp() override {
        top.makeFolder("Папка");
        top.makeFolder("Папка/Вложенная");
        top.write("Папка/Щука.txt", "pike");
        top.write("Папка/Вложенная/Ёж.txt", "hedgehog");
        top.write("plain.txt", "plain");
    }
    // path() ends with a slash, so the tests join it to relative paths with plain concatenation.
    TempFolder top;
};

TEST_F(CliTree, ConvertThenRestoreATree) {
    const TreeSnapshot before = SnapshotTree(top.path());
    CliRun run = Invoke({"convert", "--recursive", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    // Each line is old path, new path and result. A child's path keeps its parent's name as it was
    // when listed, e.g. Папка/Щука.txt becomes Папка/Wuka.txt, even though Папка itself becomes
    // Papka.
    EXPECT_NE(run.out.find("Папка\tPapka\trenamed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Папка/Щука.txt\tПапка/Wuka.txt\trenamed\n"), std::string::npos);
    EXPECT_NE(run.out.find("Папка/Вложенная/Ёж.txt\tПапка/Вложенная/Jozh.txt\trenamed\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("plain.txt\tplain.txt\tunchanged\n"), std::string::npos);
    EXPECT_NE(run.out.find("4 renamed, 0 failed\n3 folders, 3 run, 0 refused\n"), std::string::npos)
        << run.out;
    // After the run every level carries its new name, so the nested file is reached as
    // Papka/Vlozhennaya/Jozh.txt.
    EXPECT_EQ(top.read("Papka/Vlozhennaya/Jozh.txt"), "hedgehog");

    run = Invoke({"restore", "-r", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Papka\tПапка\trenamed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Папка/Wuka.txt\tПапка/Щука.txt\trenamed\n"), std::string::npos);
    // Restore names the folder by its restored name when it reports the database it deleted in
    // that folder.
    EXPECT_NE(run.out.find("Deleted Папка/Orvanta.vesk.\n"), std::string::npos);
    EXPECT_NE(run.out.find("4 renamed, 0 failed\n3 folders, 3 run, 0 refused\n"),
              std::string::npos);
    // The snapshot after restore must equal the one before convert: names, nesting and contents
    // all come back.
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

TEST_F(CliTree, PreviewChangesNothing) {
    const TreeSnapshot before = SnapshotTree(top.path());
    const CliRun run = Invoke({"preview", "-r", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Папка/Щука.txt\tПапка/Wuka.txt\twill be renamed\n"), std::string::npos);
    // Unlike convert, the preview summary also counts plain.txt, the one name that stays as it is.
    EXPECT_NE(run.out.find("4 to rename, 0 will fail, 1 unchanged\n3 folders, 3 to run, 0 "
                           "refused\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

TEST_F(CliTree, JsonCarriesPathsAndFolderCounts) {
    const CliRun run = Invoke({"convert", "-r", "--json", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(R"({"old":"Папка/Щука.txt","new":"Папка/Wuka.txt","result":"renamed"})"
                           "\n"),
              std::string::npos)
        << run.out;
    // The JSON output ends with an object whose folder figures match the text summary.
    EXPECT_NE(run.out.find(R"("folders":3,"folders_run":3,"folders_refused":0,"exit_status":0}})"),
              std::string::npos);
}

// A folder that cannot be read is a line of its own and exit status 1; the rest is done.
TEST_F(CliTree, RefusedFolderIsALineAndExitOne) {
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    faulty.folderFault = [](FaultyFileSystem::Kind kind, const std::string&,
                            const std::string& name) {
        // Only opening Вложенная fails. Its line shows its path with a trailing slash in both
        // columns, and the reason quotes the full path.
        return kind == FaultyFileSystem::Kind::Open && name == "Вложенная" ? EACCES : 0;
    };
    CliRun run = Invoke({"convert", "-r", top.path()}, &faulty);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(
        run.out.find("Папка/Вложенная/\tПапка/Вложенная/\trefused: The folder «" + top.path() +
                     "Папка/Вложенная/» could not be opened: Permission "
                     "denied\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("3 folders, 2 run, 1 refused\n"), std::string::npos);
    // Standard error gives the folder's full path on a line of its own, with the message on the
    // next line.
    EXPECT_NE(run.err.find(top.path() + "Папка/Вложенная/\nThe folder"), std::string::npos)
        << run.err;
    EXPECT_TRUE(top.exists("Papka/Wuka.txt"));
    // Папка and Щука.txt are renamed, but the refused folder keeps its own name and Ёж.txt inside
    // it.
    EXPECT_TRUE(top.exists("Papka/Вложенная/Ёж.txt"));

    // Without the fault, restore undoes the partial run with exit status 0.
    run = Invoke({"restore", "-r", "--json", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(top.exists("Папка/Щука.txt"));
}

TEST_F(CliTree, RefusedFolderInJson) {
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    faulty.folderFault = [](FaultyFileSystem::Kind kind, const std::string& folder,
                            const std::string&) {
        // This fault is keyed on the folder argument and on listing rather than opening, and it is
        // still reported as a refused folder.
        return kind == FaultyFileSystem::Kind::List && folder == "Вложенная" ? EIO : 0;
    };
    const CliRun run = Invoke({"preview", "-r", "--json", top.path()}, &faulty);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(
        run.out.find(R"({"folder":"Папка/Вложенная/","result":"refused","reason":"The folder «)"),
        std::string::npos)
        << run.out;
}

// A refused folder's names are listed as not renamed, and counted so: the summary's figures
// add up to the lines.
TEST_F(CliTree, PreviewCountsARefusedFoldersNamesAsNotRenamed) {
    TempFolder elsewhere;
    elsewhere.write("Ёж.txt");
    // Converting a lone file elsewhere produces a database that records that other folder. Copying
    // it into Вложенная makes the tree run refuse Вложенная.
    ASSERT_EQ(Invoke({"convert", elsewhere.path()}).code, 0);
    top.write("Папка/Вложенная/Orvanta.vesk", elsewhere.read("Orvanta.vesk"));
    const CliRun run = Invoke({"preview", "-r", top.path()});
    // The refusal alone gives exit status 1, even in a preview.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Папка/Вложенная/Ёж.txt\tПапка/Вложенная/Jozh.txt\tnot renamed\n"),
              std::string::npos)
        << run.out;
    // Папка and its Щука.txt are to be renamed; Ёж.txt is not; the database, Вложенная (which
    // keeps its name) and plain.txt stay.
    EXPECT_NE(run.out.find("2 to rename, 0 will fail, 3 unchanged\n1 not renamed\n"
                           "3 folders, 2 to run, 1 refused\n"),
              std::string::npos)
        << run.out;
}

// A folder with nothing it can rename is not run: its names that cannot be converted are
// listed as failed, with why, and counted once.
TEST_F(CliTree, FolderNotRunListsItsFailuresOnce) {
    top.makeFolder("sub");
    top.write("sub/Жук.txt");
    // Zhuk.txt already exists, so Жук.txt cannot be renamed. This is the fourth folder, and since
    // it has nothing else to rename it is not run.
    top.write("sub/Zhuk.txt");
    const CliRun run = Invoke({"convert", "-r", top.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("sub/Жук.txt\tsub/Zhuk.txt\tfailed: the new name is taken\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" renamed, 1 failed\n4 folders"), std::string::npos) << run.out;
    // A folder that is not run lists its names only as failed, never also as not renamed.
    EXPECT_EQ(run.out.find("not renamed"), std::string::npos) << run.out;
}

// A folder's path in a message keeps its line breaks from breaking the message: no line of
// standard error comes from the name alone.
TEST_F(CliTree, LineBreaksInAPathStayInsideItsMessage) {
    TempFolder elsewhere;
    elsewhere.write("Ёж.txt");
    ASSERT_EQ(Invoke({"convert", elsewhere.path()}).code, 0);
    // The name holds a carriage return and a line feed, followed by text that looks like a summary
    // line.
    const std::string odd = "Пап\rка\nAll folders converted.";
    top.makeFolder(odd);
    top.write(odd + "/Orvanta.vesk", elsewhere.read("Orvanta.vesk"));
    top.write(odd + "/Ёж.txt");  // something to convert: the folder is refused, and told
    const CliRun run = Invoke({"convert", "-r", top.path()});
    EXPECT_EQ(run.code, 1);
    // On standard error the CR and LF are shown as the control pictures U+240D and U+240A, so the
    // path stays on one line.
    EXPECT_NE(run.err.find("Пап\u240Dка\u240AAll folders converted./\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("\nAll folders converted."), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\nка"), std::string::npos) << run.err;
}

TEST_F(CliTree, FolderPathsAreEscapedLikeNames) {
    // A tab is the column separator, so a tab inside a folder name is written as \x09 in both path
    // columns.
    top.makeFolder("Щ\tпапка");
    top.write("Щ\tпапка/Ж.txt");
    const CliRun run = Invoke({"preview", "-r", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Щ\\x09папка/Ж.txt\tЩ\\x09папка/Zh.txt\twill be renamed\n"),
              std::string::npos)
        << run.out;
}

// The lines that say which outputs a restore deleted escape a folder's path once, as the
// name lines do, so that it reads back to the same path.
TEST_F(CliTree, DeletedOutputsAreEscapedLikeNames) {
    top.makeFolder("a\\b");
    top.write("a\\b/Щ.txt");
    ASSERT_EQ(Invoke({"convert", "-r", top.path()}).code, 0);
    const CliRun run = Invoke({"restore", "-r", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    // The folder a\b has no Cyrillic and keeps its name. Its backslash is doubled in the output
    // (a\\b), so the escaped text reads back to the same path.
    EXPECT_NE(run.out.find("a\\\\b/W.txt\ta\\\\b/Щ.txt\trenamed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Deleted a\\\\b/Orvanta.vesk.\n"), std::string::npos) << run.out;
}

// A top database with a damaged table length reads as a restore reads it: a subfolder
// converted again records the path the restore will give it, and every name comes back.
TEST_F(CliTree, DamagedTableLengthAboveKeepsTheTreeRestorable) {
    top.write("Док.doc", "doc");
    ASSERT_EQ(Invoke({"convert", "-r", top.path()}).code, 0);
    std::string db = top.read("Orvanta.vesk");
    ASSERT_GT(db.size(), 9u);
    // Overwrites the byte at offset 8 with 5, which the test's comment calls damaging the table
    // length. The size check above makes sure that byte exists.
    db[8] = '\x05';
    top.write("Orvanta.vesk", db);
    top.write("Papka/Юла.txt", "top");
    // --yes is passed to the second convert because the folders already hold databases from the
    // first run.
    const CliRun again = Invoke({"convert", "-r", "--yes", top.path()});
    EXPECT_EQ(again.code, 0) << again.err;

    const CliRun restored = Invoke({"restore", "-r", top.path()});
    // The new file's old path is recorded under Папка, the name the restore gives back, not Papka.
    EXPECT_NE(restored.out.find("Папка/Jula.txt\tПапка/Юла.txt\trenamed\n"), std::string::npos)
        << restored.out << restored.err;
    EXPECT_TRUE(top.exists("Папка/Юла.txt"));
    EXPECT_TRUE(top.exists("Папка/Щука.txt"));
    EXPECT_TRUE(top.exists("Док.doc"));
}

TEST_F(CliTree, ReportIsWrittenPerFolder) {
    CliRun run = Invoke({"convert", "-r", "--report", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(top.exists("Orvanta.rtf"));
    EXPECT_TRUE(top.exists("Papka/Orvanta.rtf"));
    EXPECT_TRUE(top.exists("Papka/Vlozhennaya/Orvanta.rtf"));
    run = Invoke({"restore", "-r", top.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    // With a report, restore deletes both outputs of a folder and names them on one line.
    EXPECT_NE(run.out.find("Deleted Папка/Orvanta.rtf and Папка/Orvanta.vesk.\n"),
              std::string::npos)
        << run.out;
    // The nested folder's report is checked under its restored name, so its absence shows restore
    // deleted it.
    EXPECT_FALSE(top.exists("Папка/Вложенная/Orvanta.rtf"));
}

// One argument-error case: label names the test instance, "@" in args stands for the fixture's
// folder, and errorText must occur in standard error.
struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    const char* errorText;
};

class CliTreeUsage : public CliTree, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliTreeUsage, RefusedWithExitTwo) {
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // Only the fixture knows its temporary path, so "@" is swapped for it here at run time.
        args.push_back(arg == "@" ? top.path() : arg);
    }
    const CliRun run = Invoke(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(GetParam().errorText), std::string::npos) << run.err;
    // A usage error exits before anything is renamed, so the tree is still as the fixture built
    // it.
    EXPECT_TRUE(top.exists("Папка/Щука.txt"));
}

// The lambda makes each case's label the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Args, CliTreeUsage,
    ::testing::Values(
        UsageCase{"NoFolder", {"convert", "-r"}, "Give exactly one folder with --recursive."},
        UsageCase{"TwoFolders", {"convert", "-r", "@", "@"}, "Give exactly one folder"},
        UsageCase{"MissingTop", {"convert", "-r", "/nonexistent/Папка"}, "could not be opened"},
        UsageCase{"MissingTopOfARestore", {"restore", "-r", "/nonexistent"}, "could not be opened"},
        UsageCase{"TopIsAFile", {"preview", "-r", "/etc/hostname"}, "could not be opened"},
        UsageCase{"NoDatabaseInTheTree",
                  {"restore", "-r", "@"},
                  "No name database «Orvanta.vesk» was found in"}),
    [](const auto& info) { return info.param.label; });

// A plain test, not the fixture: help needs no tree, only the flag named in the usage text.
TEST(CliTreeHelp, UsageTellsOfTrees) {
    const CliRun run = Invoke({"--help"});
    EXPECT_NE(run.out.find("--recursive"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::test
