/*
 * Drives the command-line program's convert, preview and restore commands through InvokeCli over a
 * temporary folder, and checks exit statuses, the tab-separated or JSON lines on standard output
 * and the messages on standard error. Parameterised suites cover usage errors, refusals that
 * preview and convert share, damaged name databases and file-system faults injected through
 * FaultyFileSystem. The last tests fork and run the installed binary itself, to check output sent
 * to a full device and the split between standard output and standard error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "cli/CliApp.h"
#include "cli/Escape.h"
#include "cli/TerminalPrompter.h"
#include "platform/PosixFileSystem.h"
#include "support/CliRunner.h"
#include "support/FaultyFileSystem.h"
#include "support/HeldRunLock.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"

namespace orvanta::test {
namespace {

// Every test goes through this wrapper, so its defaults (no input, not interactive, no file system
// given) hold for every call that does not set them.
CliRun Invoke(const std::vector<std::string>& args, const std::string& input = {},
              bool interactive = false, FileSystem* fileSystem = nullptr) {
    return InvokeCli(args, input, interactive, fileSystem);
}

class Cli : public ::testing::Test {
protected:
    // Two names that conversion changes and one that it keeps, so each run has both renamed and
    // unchanged lines.
    void SetUp() override {
        folder.write("Щука.txt", "pike");
        folder.write("Отчёт.DOC", "report");
        folder.write("plain.txt", "plain");
    }
    // A new folder for each test; path() ends with a slash, since names are appended to it
    // directly.
    TempFolder folder;
};

TEST_F(Cli, ConvertThenRestoreAFolder) {
    CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\trenamed\n"), std::string::npos);
    EXPECT_NE(run.out.find("plain.txt\tplain.txt\tunchanged\n"), std::string::npos);
    EXPECT_NE(run.out.find("2 renamed, 0 failed\n"), std::string::npos);
    // The expected lists are in byte order: capitals before lower case, and Cyrillic after Latin.
    // The database is written into the converted folder itself.
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.vesk", "Otchjot.DOC", "Wuka.txt", "plain.txt"}));

    // Restore takes the path of the database, not the folder; afterwards the database is gone and
    // the content has followed its name back.
    run = Invoke({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Wuka.txt\tЩука.txt\trenamed\n"), std::string::npos);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
}

// Scripts may give --yes to every command: only a conversion asks, and the others take it.
TEST_F(Cli, YesIsTakenByEveryCommand) {
    EXPECT_EQ(Invoke({"preview", "--yes", folder.path()}).code, 0);
    EXPECT_EQ(Invoke({"convert", "--yes", folder.path()}).code, 0);
    EXPECT_EQ(Invoke({"restore", "-y", folder.path() + "Orvanta.vesk"}).code, 0);
    // The final listing shows that convert and restore both ran with the option, not only that it
    // was accepted.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
}

TEST_F(Cli, PreviewChangesNothing) {
    const CliRun run = Invoke({"preview", folder.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\twill be renamed\n"), std::string::npos);
    EXPECT_NE(run.out.find("2 to rename, 0 will fail, 1 unchanged\n"), std::string::npos);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
}

TEST_F(Cli, ChosenFilesOnly) {
    // Given a file instead of a folder, only that file is converted, and --no-backup leaves no
    // database behind.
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

// Derives from Cli so that each parameter gets the three fixture files.
class CliUsage : public Cli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, RefusesWithAClearMessage) {
    std::vector<std::string> args;
    for (const auto& arg : GetParam().args) {
        // "@" and "@file" stand for the fixture's folder and its Щука.txt, because the parameters
        // are built before any folder exists.
        args.push_back(arg == "@"       ? folder.path()
                       : arg == "@file" ? folder.path() + "Щука.txt"
                                        : arg);
    }
    const CliRun run = Invoke(args);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_NE(run.err.find(GetParam().errorText), std::string::npos) << run.err;
    // No refusal may touch the folder.
    EXPECT_TRUE(folder.exists("Щука.txt"));
}

// Each refusal exits with 2; the text is searched as a substring of standard error, so only a
// distinctive part of each message is given. FilesOfTwoFolders pairs a file of the folder with
// /etc/hostname.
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
        UsageCase{"RestoreNeedsOneDatabase", {"restore"}, 2, "Give exactly one name database."},
        // Options a command would ignore.
        UsageCase{"KeepWithConvert",
                  {"convert", "--keep", "@"},
                  2,
                  "The option --keep does not apply to convert."},
        UsageCase{"ReportWithRestore",
                  {"restore", "--report", "@"},
                  2,
                  "The option --report does not apply to restore."},
        UsageCase{"ReportWithPreview",
                  {"preview", "--report", "@"},
                  2,
                  "The option --report does not apply to preview."},
        UsageCase{"NoBackupWithRestore",
                  {"restore", "--no-backup", "@"},
                  2,
                  "The option --no-backup does not apply to restore."},
        // A path that ends in "/" names a folder, never a database.
        UsageCase{
            "RestoreFromAFolderPath", {"restore", "@"}, 2, "could not be read:\nIs a directory"}),
    [](const auto& info) { return info.param.label; });

// Without a terminal the question about replacing the database is answered no, and the answer is
// echoed on standard error.
TEST_F(Cli, ExistingDatabaseIsReplacedOnlyWithYes) {
    folder.write("Orvanta.vesk", "older");
    CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("File database «Orvanta.VESK» already exists.\nThe program will "
                           "replace it.\nContinue? no\n"),
              std::string::npos)
        << run.err;
    // The refused run exits with 2 before renaming anything or writing the database.
    EXPECT_EQ(folder.read("Orvanta.vesk"), "older");
    EXPECT_TRUE(folder.exists("Щука.txt"));

    run = Invoke({"convert", "--yes", folder.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
}

TEST_F(Cli, QuestionAnsweredOnTheTerminal) {
    folder.write("Orvanta.vesk", "older");
    // Interactive, with "д" typed: the Russian prompt lists its two answers, and д lets the run go
    // on and rename both files.
    const CliRun run = Invoke({"--lang", "ru", "convert", folder.path()}, "д\n", true);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Продолжить? [д/Н] "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("2 переименовано, 0 с ошибкой"), std::string::npos);
}

TEST_F(Cli, SomeFailuresGiveExitOne) {
    // Wuka.txt is taken beforehand, so renaming Щука.txt fails with the system's "File exists"
    // text; that one failure makes the status 1, and the file already holding the name keeps its
    // content.
    folder.write("Wuka.txt", "taken");
    const CliRun run = Invoke({"convert", folder.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\tfailed: File exists\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("An error occurred while renaming   (1)"), std::string::npos);
    EXPECT_EQ(folder.read("Wuka.txt"), "taken");
}

TEST_F(Cli, ForeignAndDamagedDatabasesAreRefused) {
    // A database copied into another folder still names the folder it was written for, so
    // restoring it there is refused with that folder's path. A file that is no database fails on
    // its header.
    Invoke({"convert", folder.path()});
    TempFolder other;
    other.write("Orvanta.vesk", folder.read("Orvanta.vesk"));
    CliRun run = Invoke({"restore", other.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("This name database was written for another folder:\n" + folder.path()),
              std::string::npos)
        << run.err;

    other.write("bad.vesk", "not a database");
    run = Invoke({"restore", other.path() + "bad.vesk"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("bad.vesk\nIncorrect Database header value"), std::string::npos);
}

// What a conversion would refuse before renaming anything, its preview refuses with the same
// words and status, and lists nothing as to be renamed.
struct RefusalCase {
    const char* label;
    // Puts the folder into a state that both commands must refuse; it runs once, before the loop.
    void (*prepare)(TempFolder& folder);
    const char* told;
};

class CliPreviewRefusal : public Cli, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliPreviewRefusal, IsToldAsTheRunWouldTellIt) {
    GetParam().prepare(folder);
    const std::vector<std::string> before = folder.names();
    // Preview first, then convert. Since neither may change the folder, the listing taken before
    // serves for both rounds.
    for (const char* command : {"preview", "convert"}) {
        SCOPED_TRACE(command);
        const CliRun run = Invoke({command, folder.path()});
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(GetParam().told), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("renamed"), std::string::npos) << run.out;
        EXPECT_EQ(folder.names(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusal, CliPreviewRefusal,
    ::testing::Values(RefusalCase{"ForeignDatabase",
                                  [](TempFolder& folder) {
                                      // A real conversion of another folder gives a genuine
                                      // database whose recorded folder is not this one.
                                      TempFolder other;
                                      other.write("Ёж.txt");
                                      ASSERT_EQ(Invoke({"convert", other.path()}).code, 0);
                                      folder.write("Orvanta.vesk", other.read("Orvanta.vesk"));
                                  },
                                  "written for another folder"},
                      RefusalCase{"TooManyExtensions",
                                  [](TempFolder& folder) {
                                      // 260 files with one base name and 260 different extensions,
                                      // more than the 255 the message names.
                                      for (int i = 0; i < 260; ++i) {
                                          folder.write("Ёж.e" + std::to_string(i));
                                      }
                                  },
                                  "at most 255"}),
    [](const auto& info) { return std::string(info.param.label); });

// --report makes convert write Orvanta.rtf beside the database, and --keep on restore leaves both
// in place.
TEST_F(Cli, KeepLeavesTheDatabase) {
    Invoke({"convert", "--report", folder.path()});
    const CliRun run = Invoke({"restore", "--keep", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
}

TEST_F(Cli, PreviewCountsTheRenamesThatWillFail) {
    // Zhuki.txt exists, so preview predicts that Жуки.txt will fail. Of the five files, Щука and
    // Отчёт are to rename (2), Жуки will fail (1), plain.txt and Zhuki.txt are unchanged (2): a
    // name that will fail is not counted as one to rename.
    folder.write("Zhuki.txt", "taken");
    folder.write("Жуки.txt", "beetles");
    const CliRun run = Invoke({"preview", folder.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Жуки.txt\tZhuki.txt\twill fail: the new name is taken\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("2 to rename, 1 will fail, 2 unchanged\n"), std::string::npos);
}

// Byte order and a case-blind numeric order both put File2 before file10 before plain.txt; a
// case-blind order that compares digits as characters would put file10 first.
TEST_F(Cli, LinesComeInNameOrder) {
    folder.write("file10");
    folder.write("File2");
    const CliRun run = Invoke({"preview", folder.path()});
    const std::size_t two = run.out.find("File2\t");
    const std::size_t ten = run.out.find("file10\t");
    const std::size_t plain = run.out.find("plain.txt\t");
    ASSERT_NE(ten, std::string::npos);
    EXPECT_LT(two, ten);
    EXPECT_LT(ten, plain);
}

// Names that would break the one-line-per-file output, or act on a terminal, are escaped so
// that each file stays one line and the exact name can be read back.
TEST_F(Cli, ControlCharactersInNamesAreEscaped) {
    // A newline, a tab followed by a terminal colour sequence, and a backslash; with the fixture's
    // three files that makes six.
    folder.write("Щ\nука.txt");
    folder.write("Щ\tab\x1b[31m.txt");
    folder.write("back\\slash Ж");
    const CliRun run = Invoke({"preview", folder.path()});
    EXPECT_EQ(run.code, 0);
    // Such a name stays out of the name database, so it is not renamed while that is on.
    EXPECT_NE(run.out.find("Щ\\x0aука.txt\tW\\x0auka.txt\twill fail: the name cannot be stored "
                           "in the name database\n"),
              std::string::npos)
        << run.out;
    // Each control byte is printed as \x and two hex digits, both in the old name and in the new
    // one.
    EXPECT_NE(run.out.find("Щ\\x09ab\\x1b[31m.txt\tW\\x09ab\\x1b[31m.txt\t"), std::string::npos);
    // The backslash itself is doubled, so a printed "\x" can only ever come from an escape.
    EXPECT_NE(run.out.find("back\\\\slash Ж\tback\\\\slash Zh\t"), std::string::npos);
    // No raw escape byte may reach the output.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    std::size_t lines = 0;
    for (const char c : run.out) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, 7u);  // six files and the summary
}

// An answer longer than the prompter reads at once answers one question: what is left of
// its line never answers the next.
TEST(CliPrompter, ALongAnswerAnswersOneQuestion) {
    // The first line is 200 'n's and then "yes", so its answer is refused. If the rest of that
    // line were left for the next question, Second would read it, the second "yes" would answer
    // Third, and Third would come back true.
    const std::string typed = std::string(200, 'n') + "yes\nyes\n";
    std::FILE* input = ::fmemopen(const_cast<char*>(typed.data()), typed.size(), "r");
    ASSERT_NE(input, nullptr);
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    cli::TerminalPrompter prompter(false, true, input, output);
    EXPECT_FALSE(prompter.ask("First?"));
    EXPECT_TRUE(prompter.ask("Second?"));
    EXPECT_FALSE(prompter.ask("Third?"));  // no input left
    std::fclose(input);
    std::fclose(output);
}

TEST(CliEscape, NamesAreEscapedReversibly) {
    struct Case {
        const char* name;
        const char* printed;
    };
    // Each class of character a terminal acts on, at its edges, and its safe neighbours.
    const Case cases[] = {
        {"plain Щука", "plain Щука"},
        {"a\\b", "a\\\\b"},
        {"\x7f\r", "\\x7f\\x0d"},
        {"\xc2\x80|\xc2\x9b"
         "2J",
         "\\xc2\\x80|\\xc2\\x9b2J"},  // C1 controls
        {"\xc2\xa0", "\xc2\xa0"},     // no-break space
        {"\xd8\x9c", "\\xd8\\x9c"},   // Arabic letter mark
        {"\xe2\x80\x8d|\xe2\x80\x8e|\xe2\x80\x8f", "\xe2\x80\x8d|\\xe2\\x80\\x8e|\\xe2\\x80\\x8f"},
        {"\xe2\x80\xa7|\xe2\x80\xa8|\xe2\x80\xae|\xe2\x80\xaf",
         "\xe2\x80\xa7|\\xe2\\x80\\xa8|\\xe2\\x80\\xae|\xe2\x80\xaf"},
        {"\xe2\x81\xa5|\xe2\x81\xa6|\xe2\x81\xa9|\xe2\x81\xaa",
         "\xe2\x81\xa5|\\xe2\\x81\\xa6|\\xe2\\x81\\xa9|\xe2\x81\xaa"},  // isolates
        {"bad\xff", "bad\\xff"},
        {"\xe0\x80\x80", "\\xe0\\x80\\x80"},  // overlong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        // EscapeName leaves valid UTF-8 that shows as itself, but writes every byte of a control
        // character, a direction mark or an undecodable sequence as \xHH: U+200E (E2 80 8E)
        // becomes three escapes while U+200D beside it stays.
        EXPECT_EQ(cli::EscapeName(c.name), c.printed);
    }
    EXPECT_EQ(cli::JsonString("q\"\\\n\xff"), "\"q\\\"\\\\\\n\\udcff\"");
}

// A name that is not UTF-8 is left unchanged by the conversion and does not change the status of
// 0.
TEST_F(Cli, JsonOutputHasAnObjectPerFileAndASummary) {
    folder.write("bad\xff.txt");
    const CliRun run = Invoke({"convert", "--json", folder.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(R"({"old":"Щука.txt","new":"Wuka.txt","result":"renamed"})"
                           "\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"({"old":"bad\udcff.txt","new":"bad\udcff.txt","result":"unchanged"})"),
              std::string::npos);
    EXPECT_NE(run.out.find(R"({"summary":{"command":"convert","renamed":2,"failed":0,)"),
              std::string::npos);
    EXPECT_NE(run.out.find(R"("exit_status":0}})"
                           "\n"),
              std::string::npos);
}

// The same path given twice is counted once: 1 renamed, not 2.
TEST_F(Cli, SamePathGivenTwiceIsOneFile) {
    const std::string file = folder.path() + "Щука.txt";
    const CliRun run = Invoke({"convert", "--no-backup", file, file});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("1 renamed, 0 failed\n"), std::string::npos) << run.out;
}

TEST_F(Cli, RestoreNamesOnlyWhatItDeleted) {
    Invoke({"convert", folder.path()});
    // A report that the user wrote after the conversion is not its own.
    folder.write("Orvanta.rtf", "the user's own notes");
    const CliRun run = Invoke({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Restore names only the database as deleted and leaves the user's notes as they were.
    EXPECT_NE(run.out.find("Deleted Orvanta.vesk.\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Orvanta.rtf and"), std::string::npos);
    EXPECT_EQ(folder.read("Orvanta.rtf"), "the user's own notes");
}

TEST_F(Cli, RestoreDeletesTheReportOfItsConversion) {
    // Here the report comes from the conversion itself, so restore deletes it along with the
    // database.
    Invoke({"convert", "--report", folder.path()});
    const CliRun run = Invoke({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Deleted Orvanta.rtf and Orvanta.vesk.\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Отчёт.DOC", "Щука.txt"}));
}

// A damaged database is told once, on standard error, with what was wrong; after every file
// came back it is kept, and the last line says why.
struct DamageCase {
    const char* label;
    // Alters the database bytes read back from the folder before they are written there again.
    void (*damage)(std::string& db);
    const char* told;
    const char* kept;
};

class CliDamagedDatabase : public Cli, public ::testing::WithParamInterface<DamageCase> {};

// Conversion makes a real database and damage alters its bytes. Restore must still bring both
// names back (2 renamed), yet exit with 1, say "damaged" exactly once on standard error and keep
// the database.
TEST_P(CliDamagedDatabase, IsToldOnceAndKept) {
    Invoke({"convert", folder.path()});
    std::string db = folder.read("Orvanta.vesk");
    GetParam().damage(db);
    folder.write("Orvanta.vesk", db);
    const CliRun run = Invoke({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(run.code, 1);
    const std::size_t first = run.err.find("damaged");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("damaged", first + 1), std::string::npos);
    EXPECT_NE(run.err.find(GetParam().told), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("2 renamed, 0 failed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string("Kept Orvanta.vesk: ") + GetParam().kept + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CliDamagedDatabase,
    ::testing::Values(
        DamageCase{"RecordCutShort",
                   [](std::string& db) {
                       db += std::string(
                           "\x05\x01"
                           "ab",
                           4);
                   },
                   "some records could not be read", "it is damaged."},
        // Every record reads under the repaired length: nothing is said to be unreadable.
        DamageCase{"TableLengthRepaired", [](std::string& db) { ++db[8]; },
                   "a length in its head was wrong", "it is damaged."}),
    [](const auto& info) { return std::string(info.param.label); });

// The lock is held in this process for the inner block only, so the run inside it meets a folder
// already in use.
TEST_F(Cli, SecondRunOnALockedFolderIsRefused) {
    CliRun run;
    {
        const HeldRunLock lock(folder.path());
        ASSERT_TRUE(lock.held());
        run = Invoke({"convert", folder.path()});
    }
    // Refused with 2 before any rename or database write.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Another run is working in the folder"), std::string::npos) << run.err;
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_FALSE(folder.exists("Orvanta.vesk"));
}

struct FaultCase {
    const char* label;
    std::vector<std::string> args;
    FaultyFileSystem::Kind kind;
    int at;
    int listFailsAfter;
    int code;
    const char* errorText;
};

class CliFaults : public Cli, public ::testing::WithParamInterface<FaultCase> {};

// A failing system call is a message and an exit status that says so, never a clean exit.
TEST_P(CliFaults, FailureIsNeverReportedAsSuccess) {
    const FaultCase& c = GetParam();
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    // The injected error is EIO; which call fails, and when, comes from the case.
    faulty.failAt(c.kind, c.at, EIO, false);
    faulty.listFailsAfter = c.listFailsAfter;
    std::vector<std::string> args = c.args;
    // The folder goes after the command and its options.
    args.push_back(folder.path());
    const CliRun run = Invoke(args, {}, false, &faulty);
    EXPECT_EQ(run.code, c.code) << run.out << run.err;
    EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
}

// Failures while listing the folder end with 2; a failing sync of the database ends with 1.
INSTANTIATE_TEST_SUITE_P(Faults, CliFaults,
                         ::testing::Values(FaultCase{"ListingBreaksOff",
                                                     {"convert"},
                                                     FaultyFileSystem::Kind::None,
                                                     0,
                                                     1,
                                                     2,
                                                     "could not be read to its end"},
                                           FaultCase{"FolderUnreadable",
                                                     {"preview"},
                                                     FaultyFileSystem::Kind::List,
                                                     1,
                                                     -1,
                                                     2,
                                                     "could not be read to its end"},
                                           FaultCase{"DatabaseSyncFails",
                                                     {"convert"},
                                                     FaultyFileSystem::Kind::Sync,
                                                     3,
                                                     -1,
                                                     1,
                                                     "could not be saved to disk"}),
                         [](const auto& info) { return info.param.label; });

// A run stopped by a database that cannot be written lists the names it did not try, and
// its summary counts them and says that it stopped, so that the figures add up to the lines.
class CliStoppedRun : public Cli, public ::testing::WithParamInterface<bool> {};

// The failing write stops the run: Отчёт.DOC, first in name order, fails and Щука.txt is not
// tried, so 1 failed, 1 not renamed and plain.txt unchanged account for all three files.
TEST_P(CliStoppedRun, CountsTheNamesItDidNotTry) {
    const bool json = GetParam();
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    faulty.failAt(FaultyFileSystem::Kind::Write, 2, ENOSPC, true);  // the first records
    std::vector<std::string> args = {"convert", folder.path()};
    if (json) {
        // --json goes right after the command, before the folder.
        args.insert(args.begin() + 1, "--json");
    }
    const CliRun run = Invoke(args, {}, false, &faulty);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    // The first name of the group whose records were lost failed; the next was not tried.
    if (json) {
        EXPECT_NE(run.out.find(R"("renamed":0,"failed":1,"unchanged":1,"already_restored":0,)"
                               R"("not_renamed":1,"stopped":true,)"),
                  std::string::npos)
            << run.out;
    } else {
        EXPECT_NE(run.out.find("Щука.txt\tWuka.txt\tnot renamed\n"), std::string::npos);
        EXPECT_NE(run.out.find("0 renamed, 1 failed\n1 not renamed\n"), std::string::npos)
            << run.out;
    }
    EXPECT_TRUE(folder.exists("Щука.txt"));
}

// The parameter names the suites "Text" and "Json".
INSTANTIATE_TEST_SUITE_P(Output, CliStoppedRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Json" : "Text"; });

// Runs the installed program with its standard output on the given file.
int RunWithOutputTo(const std::vector<std::string>& args, const char* output) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened without O_CREAT, so the output file must already exist, as /dev/full does.
        const int out = ::open(output, O_WRONLY);
        // Standard input and standard error go to /dev/null, so no question can wait on a terminal
        // and only the output file can fail.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::dup2(null, STDIN_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ORVANTA_CLI_PATH));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(ORVANTA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run ended by a signal gives -1, which no expected status matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Output that cannot be written fails the command: 2 when nothing changed, 1 when something
// did (a rename, a database written or deleted), never 0.
TEST_F(Cli, OutputThatCannotBeWrittenIsAFailure) {
    // /dev/full accepts the open but fails every write; help, version and preview change nothing,
    // so each exits with 2.
    EXPECT_EQ(RunWithOutputTo({"--help"}, "/dev/full"), 2);
    EXPECT_EQ(RunWithOutputTo({"--version"}, "/dev/full"), 2);
    EXPECT_EQ(RunWithOutputTo({"preview", folder.path()}, "/dev/full"), 2);
    // Convert renames before its output fails, so it exits with 1 and the renamed file stays.
    EXPECT_EQ(RunWithOutputTo({"convert", folder.path()}, "/dev/full"), 1);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
    // Every name back by hand: nothing is renamed, but the database is deleted.
    ASSERT_EQ(::rename((folder.path() + "Wuka.txt").c_str(), (folder.path() + "Щука.txt").c_str()),
              0);
    ASSERT_EQ(
        ::rename((folder.path() + "Otchjot.DOC").c_str(), (folder.path() + "Отчёт.DOC").c_str()),
        0);
    // Every name is back already, so restore renames nothing, yet deleting the database is a
    // change: 1.
    EXPECT_EQ(RunWithOutputTo({"restore", folder.path() + "Orvanta.vesk"}, "/dev/full"), 1);
    EXPECT_FALSE(folder.exists("Orvanta.vesk"));
    // --no-backup writes no database, but the renames alone make the status 1.
    EXPECT_EQ(RunWithOutputTo({"convert", "--no-backup", folder.path()}, "/dev/full"), 1);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
}

// The installed program: exit status, and lines on standard output only.
TEST_F(Cli, RealProgramSeparatesLinesFromMessages) {
    // The shell sends standard error to /dev/null and reads standard input from it, so only
    // standard output reaches the pipe.
    const std::string command = std::string("'") + ORVANTA_CLI_PATH + "' convert '" +
                                folder.path() + "' 2>/dev/null </dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    // pclose returns the child's wait status, read with the same macros as waitpid's.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("Щука.txt\tWuka.txt\trenamed"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::test
