/*
 * Tests how the program finds its files. WithExtension replaces only the last extension of the
 * file name. XdgProgramFolder uses an absolute XDG variable, or else a folder under HOME.
 * ChooseFileLocation keeps the path beside the executable when that file exists or its folder can
 * be written, and otherwise uses the per-user folder. Further tests cover the settings and log
 * paths built from the executable's name, ExecutablePath and MakeFolders. ScopedEnvironment puts
 * back each variable it changes.
 */
#include <gtest/gtest.h>

#include "support/ScopedState.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/ProgramLocations.h"
#include "support/TempFolder.h"

namespace orvanta {
namespace {

using test::TempFolder;

struct ExtensionCase {
    const char* path;
    const char* expected;
};

// Stable, readable test names.
void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << c.path;
}

class ExtensionNames : public ::testing::TestWithParam<ExtensionCase> {};

// Cases: a dot in a folder name is ignored, a name that only begins with a dot counts as having no
// extension, and of several dots only the last one starts the extension.
TEST_P(ExtensionNames, ReplacesOrAppendsTheExtension) {
    EXPECT_EQ(WithExtension(GetParam().path, ".ini"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExtensionNames,
    ::testing::Values(ExtensionCase{"/opt/orvanta/orvanta", "/opt/orvanta/orvanta.ini"},
                      ExtensionCase{"/opt/orvanta/orvanta.bin", "/opt/orvanta/orvanta.ini"},
                      ExtensionCase{"/opt/my.tools/orvanta", "/opt/my.tools/orvanta.ini"},
                      ExtensionCase{"/opt/a/.orvanta", "/opt/a/.orvanta.ini"},
                      ExtensionCase{"/opt/a/orv.anta.x", "/opt/a/orv.anta.ini"},
                      ExtensionCase{"orvanta", "orvanta.ini"}));

// A relative value is ignored just like an unset one, and both fall back to HOME plus the given
// subfolder plus "orvanta".
TEST(ProgramLocations, XdgFolderFromVariableOrHome) {
    test::ScopedEnvironment config("XDG_CONFIG_HOME");
    test::ScopedEnvironment home("HOME");
    home.set("/home/tester");

    config.set("/cfg");
    EXPECT_EQ(XdgProgramFolder("XDG_CONFIG_HOME", ".config"), "/cfg/orvanta");
    config.set("relative/cfg");  // not absolute: ignored
    EXPECT_EQ(XdgProgramFolder("XDG_CONFIG_HOME", ".config"), "/home/tester/.config/orvanta");
    config.unset();
    EXPECT_EQ(XdgProgramFolder("XDG_CONFIG_HOME", ".config"), "/home/tester/.config/orvanta");
    EXPECT_EQ(XdgProgramFolder("XDG_STATE_HOME_UNSET_FOR_TEST", ".local/state"),
              "/home/tester/.local/state/orvanta");
}

// An existing, writable folder keeps the file beside the executable.
TEST(ProgramLocations, BesideTheExecutableWhenWritableOrPresent) {
    TempFolder folder;
    EXPECT_EQ(ChooseFileLocation(folder.path() + "orvanta.ini", "/fallback"),
              folder.path() + "orvanta.ini");

    // A file that is there is used even when its folder cannot be written.
    folder.makeFolder("bin");
    folder.write("bin/orvanta.ini", "");
    ASSERT_EQ(::chmod((folder.path() + "bin").c_str(), 0555), 0);
    EXPECT_EQ(ChooseFileLocation(folder.path() + "bin/orvanta.ini", "/fallback"),
              folder.path() + "bin/orvanta.ini");
}

// The second call passes the fallback with a trailing slash, and the result still has a single
// slash before the file name.
TEST(ProgramLocations, PerUserFolderWhenTheExecutablesFolderIsClosed) {
    TempFolder folder;
    // A folder that does not exist cannot be written by anyone.
    EXPECT_EQ(ChooseFileLocation(folder.path() + "gone/orvanta.ini", "/cfg/orvanta"),
              "/cfg/orvanta/orvanta.ini");

    folder.makeFolder("bin");
    ASSERT_EQ(::chmod((folder.path() + "bin").c_str(), 0555), 0);
    const std::string chosen =
        ChooseFileLocation(folder.path() + "bin/orvanta.ini", "/cfg/orvanta/");
    if (chosen == folder.path() + "bin/orvanta.ini") {
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    EXPECT_EQ(chosen, "/cfg/orvanta/orvanta.ini");
}

// Next to an existing folder both files take the executable's name "renamed". When that folder is
// missing, settings go under XDG_CONFIG_HOME and the log under XDG_STATE_HOME, still named after
// "renamed".
TEST(ProgramLocations, SettingsAndLogFollowTheExecutablesName) {
    test::ScopedEnvironment config("XDG_CONFIG_HOME");
    test::ScopedEnvironment state("XDG_STATE_HOME");
    config.set("/cfg");
    state.set("/state");
    TempFolder folder;
    EXPECT_EQ(SettingsFileLocation(folder.path() + "renamed"), folder.path() + "renamed.ini");
    EXPECT_EQ(LogFileLocation(folder.path() + "renamed"), folder.path() + "renamed.log");
    EXPECT_EQ(SettingsFileLocation(folder.path() + "gone/renamed"), "/cfg/orvanta/renamed.ini");
    EXPECT_EQ(LogFileLocation(folder.path() + "gone/renamed"), "/state/orvanta/renamed.log");
}

TEST(ProgramLocations, ExecutablePathIsThisProgram) {
    const std::string path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // ExecutablePath must give the absolute path of the running test binary, whose file name is
    // platform_tests.
    EXPECT_EQ(FileNameOf(path), "platform_tests");
}

// A chain that already exists returns 0 again. A regular file in the chain makes the call return
// ENOTDIR.
TEST(ProgramLocations, MakeFoldersCreatesTheWholeChain) {
    TempFolder folder;
    EXPECT_EQ(MakeFolders(folder.path() + "a/b/c"), 0);
    struct stat st {};
    ASSERT_EQ(::stat((folder.path() + "a/b/c").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(MakeFolders(folder.path() + "a/b/c"), 0);
    folder.write("file", "");
    EXPECT_EQ(MakeFolders(folder.path() + "file/sub"), ENOTDIR);
}

}  // namespace
}  // namespace orvanta
