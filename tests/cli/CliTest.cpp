#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "cli/CliApp.h"
#include "platform/PosixFileSystem.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"

namespace orvanta::test {
namespace {

// Runs the front end with memory streams for its input and outputs.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
    }
    return text;
}

CliRun Invoke(const std::vector<std::string>& args, const std::string& input = {},
              bool interactive = false) {
    PosixFileSystem fs;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fputs(input.c_str(), in);
    std::rewind(in);
    cli::CliStreams streams{in, out, err, interactive, false};
    CliRun run;
    run.code = cli::RunCli(args, fs, streams);
    SetLanguageIndex(0);
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("Щука.txt", "pike");
        folder.write("Отчёт.DOC", "report");
        folder.write("plain.txt", "plain");
    }
    TempFolder folder;
};

TEST_F(Cli, ConvertThenRestoreAFolder) {
    CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\trenamed\n"), std::string::npos);
    EXPECT_NE(run.out.find("plain.txt\tplain.txt\tunchanged\n"), std::string::npos);
    EXPECT_NE(run.out.find("2 renamed, 0 failed\n"), std::string::npos);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.vesk", "Otchjot.DOC", "Wuka.txt", "plain.txt"}));

    run = Invoke({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Wuka.txt\tЩука.txt\trenamed\n"), std::string::npos);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
}

TEST_F(Cli, PreviewChangesNothing) {
    const CliRun run = Invoke({"preview", folder.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\twill be renamed\n"), std::string::npos);
    EXPECT_NE(run.out.find("2 to rename, 1 unchanged\n"), std::string::npos);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
}

TEST_F(Cli, ChosenFilesOnly) {
    const CliRun run = Invoke({"convert", "--no-backup", folder.path() + "Щука.txt"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Wuka.txt", "plain.txt", "Отчёт.DOC"}));
}

struct UsageCase {
    const char* label;
    std::vector<std::string> args;
    int code;
    const char* errorText;
};

class CliUsage : public Cli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, RefusesWithAClearMessage) {
    std::vector<std::string> args;
    for (const auto& arg : GetParam().args) {
        args.push_back(arg == "@"       ? folder.path()
                       : arg == "@file" ? folder.path() + "Щука.txt"
                                        : arg);
    }
    const CliRun run = Invoke(args);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_NE(run.err.find(GetParam().errorText), std::string::npos) << run.err;
    EXPECT_TRUE(folder.exists("Щука.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Args, CliUsage,
    ::testing::Values(
        UsageCase{"NoCommand", {}, 2, "No command given."},
        UsageCase{"UnknownCommand", {"rename", "@"}, 2, "Unknown command: rename"},
        UsageCase{"UnknownOption", {"convert", "--force", "@"}, 2, "Unknown option: --force"},
        UsageCase{"BadLanguage", {"--lang", "de", "convert", "@"}, 2, "Unknown language: de"},
        UsageCase{"NoPaths", {"convert"}, 2, "No folder or files given."},
        UsageCase{"MissingFile", {"convert", "/nonexistent/Щука.txt"}, 2, "No such file"},
        UsageCase{"FolderAmongFiles", {"convert", "@file", "@"}, 2, "is a folder"},
        UsageCase{"FilesOfTwoFolders",
                  {"convert", "@file", "/etc/hostname"},
                  2,
                  "The files must all lie in one folder."},
        UsageCase{"RestoreNeedsOneDatabase", {"restore"}, 2, "Give exactly one name database."}),
    [](const auto& info) { return info.param.label; });

TEST_F(Cli, ExistingDatabaseIsReplacedOnlyWithYes) {
    folder.write("Orvanta.vesk", "older");
    CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("File database «Orvanta.VESK» already exists.\nThe program will "
                           "replace it.\nContinue? no\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.read("Orvanta.vesk"), "older");
    EXPECT_TRUE(folder.exists("Щука.txt"));

    run = Invoke({"convert", "--yes", folder.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
}

TEST_F(Cli, QuestionAnsweredOnTheTerminal) {
    folder.write("Orvanta.vesk", "older");
    const CliRun run = Invoke({"--lang", "ru", "convert", folder.path()}, "д\n", true);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Продолжить? [д/Н] "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("2 переименовано, 0 с ошибкой"), std::string::npos);
}

TEST_F(Cli, SomeFailuresGiveExitOne) {
    folder.write("Wuka.txt", "taken");
    const CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\tfailed: File exists\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("An error occurred while renaming   (1)"), std::string::npos);
    EXPECT_EQ(folder.read("Wuka.txt"), "taken");
}

TEST_F(Cli, ForeignAndDamagedDatabasesAreRefused) {
    Invoke({"convert", folder.path()});
    TempFolder other;
    other.write("Orvanta.vesk", folder.read("Orvanta.vesk"));
    CliRun run = Invoke({"restore", other.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("This name database was written for another folder."),
              std::string::npos);

    other.write("bad.vesk", "not a database");
    run = Invoke({"restore", other.path() + "bad.vesk"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("bad.vesk\nIncorrect Database header value"), std::string::npos);
}

TEST_F(Cli, KeepLeavesTheDatabase) {
    Invoke({"convert", "--report", folder.path()});
    const CliRun run = Invoke({"restore", "--keep", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
}

// The installed program: exit status, and lines on standard output only.
TEST_F(Cli, RealProgramSeparatesLinesFromMessages) {
    const std::string command = std::string("'") + ORVANTA_CLI_PATH + "' convert '" +
                                folder.path() + "' 2>/dev/null </dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("Щука.txt\tWuka.txt\trenamed"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::test
