#include <fcntl.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/NameDatabase.h"
#include "texts/Texts.h"

namespace orvanta::test {
namespace {

constexpr std::int32_t kSource = static_cast<std::int32_t>(RowKind::SourceRow);
constexpr std::int32_t kNewName = static_cast<std::int32_t>(RowKind::NewNameRow);
constexpr std::int32_t kUnchanged = static_cast<std::int32_t>(RowKind::UnchangedRow);

using Conversion = EngineFixture;

struct NameCase {
    const char* loaded;
    const char* renamed;  // nullptr: listed as unchanged
};

class ConversionNames : public EngineFixture, public ::testing::WithParamInterface<NameCase> {};

// Each name is split, transliterated in its base name only and renamed in place; the file
// keeps its contents, and the restore gives back the exact former name.
TEST_P(ConversionNames, RenamesAndRestoresExactly) {
    const NameCase& c = GetParam();
    folder.write(c.loaded, "contents of " + std::string(c.loaded));
    loadNames({c.loaded});
    if (c.renamed == nullptr) {
        EXPECT_EQ(view.captions(kUnchanged), std::vector<std::string>{c.loaded});
        EXPECT_TRUE(state.renameList.empty());
        EXPECT_EQ(state.pendingCount, 0);
        return;
    }
    EXPECT_EQ(view.captions(kNewName), std::vector<std::string>{c.renamed});
    EXPECT_EQ(convert().renamed, 1);
    EXPECT_TRUE(folder.exists(c.renamed));
    EXPECT_FALSE(folder.exists(c.loaded));
    EXPECT_EQ(folder.read(c.renamed), "contents of " + std::string(c.loaded));

    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    EXPECT_EQ(restore().renamed, 1);
    EXPECT_EQ(folder.names(), std::vector<std::string>{c.loaded});
    EXPECT_EQ(folder.read(c.loaded), "contents of " + std::string(c.loaded));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ConversionNames,
    ::testing::Values(NameCase{"Щука.txt", "Wuka.txt"}, NameCase{"Отчёт.DOC", "Otchjot.DOC"},
                      NameCase{"Мальчик", "Mal'chik"},           // no extension, no dot added
                      NameCase{"архив.tar.gz", "arhiv.tar.gz"},  // only the last extension
                      NameCase{"файл.", "fajl."},                // a final dot stays
                      NameCase{"Ёлка и ёж.txt", "Jolka i jozh.txt"},
                      NameCase{"Photo.жпг", nullptr},  // the extension is never converted
                      NameCase{".профиль", nullptr},   // only dot first: empty base name
                      NameCase{"plain.txt", nullptr},
                      NameCase{"смесь-mix 01.txt", "smes'-mix 01.txt"}));

TEST_F(Conversion, PreviewListsRowsAndCountsWithoutTouchingDisk) {
    for (const char* name : {"Щука.txt", "plain.txt", "Я.TXT"}) {
        folder.write(name);
    }
    loadNames({"Щука.txt", "plain.txt", "Я.TXT"});

    ASSERT_EQ(view.rows.size(), 5u);
    EXPECT_EQ(view.rows[0].kind, kSource);
    EXPECT_EQ(view.rows[1].kind, kNewName);
    EXPECT_EQ(view.rows[1].image, -1);
    EXPECT_EQ(view.rows[2].kind, kUnchanged);
    EXPECT_EQ(view.rows[0].image, RecordingView::kFileIcon);
    EXPECT_EQ(view.total, "3");
    EXPECT_EQ(state.pendingCount, 2);
    EXPECT_TRUE(state.listPending);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Loading..."});
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(progress.closes, 1);
    ASSERT_EQ(state.renameList.size(), 2u);
    EXPECT_EQ(state.renameList[0].joined(), ".txt\rЩука\rWuka");
    EXPECT_EQ(state.renameList[0].tag.row, 0);
    EXPECT_EQ(state.renameList[1].tag.row, 3);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Щука.txt", "Я.TXT"}));
}

TEST_F(Conversion, ListWithNothingToRenameStillEnablesGo) {
    folder.write("plain.txt");
    loadNames({"plain.txt"});
    EXPECT_TRUE(state.renameList.empty());
    EXPECT_TRUE(state.listPending);
    EXPECT_TRUE(view.commandsEnabled);

    // The run renames nothing and writes an empty database: header, folder, no table.
    const RunOutcome outcome = convert();
    EXPECT_EQ(outcome.status, RunStatus::Completed);
    EXPECT_EQ(progress.titles.back(), "Rename...");
    const std::string db = folder.read("Orvanta.vesk");
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(db, contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.header.plannedCount, 0);
    EXPECT_EQ(contents.header.extensionTableLength, 0);
    EXPECT_EQ(contents.folder, folder.path());
    EXPECT_TRUE(contents.records.empty());
    EXPECT_EQ(db.size(), kDatabaseHeaderSize + folder.path().size());
}

TEST_F(Conversion, EmptyListLeavesGoDisabled) {
    loadNames({});
    EXPECT_FALSE(state.listPending);
    EXPECT_FALSE(view.commandsEnabled);
}

// а.txt and б.doc in that order: the table is sorted (doc, txt), so the first file's
// extension number moves from 1 to 2 once doc arrives.
TEST_F(Conversion, ExtensionNumbersFollowTheSortedTable) {
    folder.write("а.txt");
    folder.write("б.doc");
    loadNames({"а.txt", "б.doc"});
    ASSERT_EQ(state.renameList.size(), 2u);
    EXPECT_EQ(state.renameList[0].tag.extension, 2u);
    EXPECT_EQ(state.renameList[1].tag.extension, 1u);

    convert();
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.extensions, (std::vector<std::string>{"doc", "txt"}));
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0].extensionNumber, 2);
    EXPECT_EQ(contents.records[1].extensionNumber, 1);
    EXPECT_EQ(contents.header.plannedCount, 2);
}

// On a case-sensitive file system every spelling of an extension is kept, so each file
// comes back with its own.
TEST_F(Conversion, ExtensionSpellingsStayDistinct) {
    folder.write("Щука.txt");
    folder.write("Я.TXT");
    folder.write("ёж.Txt");
    loadNames({"Щука.txt", "Я.TXT", "ёж.Txt"});
    EXPECT_EQ(state.extensionList.entries(), (std::vector<std::string>{"", "TXT", "Txt", "txt"}));
    convert();
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    restore();
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Щука.txt", "Я.TXT", "ёж.Txt"}));
}

// Two names that transliterate alike: the first is renamed, the second fails and keeps its
// name; a file that already has the new name is never replaced.
TEST_F(Conversion, CollisionsNeverReplaceAFile) {
    folder.write("Жук.txt", "first");
    folder.write("Зхук.txt", "second");
    folder.write("Wuka.txt", "already there");
    folder.write("Щука.txt", "pike");
    view.rows.clear();
    loadNames({"Жук.txt", "Зхук.txt", "Щука.txt"});
    state.options.clear = false;
    const RunOutcome outcome = convert();

    EXPECT_EQ(outcome.status, RunStatus::Completed);
    EXPECT_EQ(outcome.renamed, 1);
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_EQ(folder.read("Zhuk.txt"), "first");
    EXPECT_EQ(folder.read("Зхук.txt"), "second");
    EXPECT_EQ(folder.read("Wuka.txt"), "already there");
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
    EXPECT_EQ(view.rows[0].image, RecordingView::kDoneIcon);
    EXPECT_EQ(view.rows[2].image, RecordingView::kErrorIcon);
    EXPECT_FALSE(view.rows[2].note.empty());
    EXPECT_EQ(state.errorCount, 2);
    EXPECT_EQ(state.firstErrorRow, 2);
    EXPECT_EQ(view.visibleRow, 2);
    EXPECT_EQ(state.pendingCount, 2);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, "An error occurred while renaming   (2)");
    EXPECT_EQ(prompter.messages.back().kind, MessageKind::Information);

    // The database lists exactly the file that was renamed.
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].formerBase, "\xC6\xF3\xEA");  // Жук in Windows-1251
    EXPECT_EQ(contents.header.plannedCount, 3);
}

TEST_F(Conversion, RunEndsProcessedAndClearsTheListWhenAsked) {
    folder.write("Щука.txt");
    loadNames({"Щука.txt"});
    state.options.clear = true;
    convert();
    EXPECT_TRUE(view.rows.empty());
    EXPECT_GE(view.clears, 2);
    EXPECT_TRUE(state.sourceNames.empty());
    EXPECT_FALSE(state.listPending);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_EQ(progress.closes, 2);
    EXPECT_FALSE(progress.open);
}

TEST_F(Conversion, FailureMessageStillShownAfterClear) {
    folder.write("Щука.txt");
    loadNames({"Щука.txt", "Нет.txt"});  // the second file does not exist
    state.options.clear = true;
    convert();
    EXPECT_EQ(view.visibleRow, -1);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, "An error occurred while renaming   (1)");
}

TEST_F(Conversion, WithoutBackupAndReportOnlyRenames) {
    folder.write("Щука.txt");
    loadNames({"Щука.txt"});
    state.options.backup = false;
    state.options.report = false;
    convert();
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Wuka.txt"});
}

TEST_F(Conversion, ExistingOutputsAreReplacedOnlyAfterYes) {
    folder.write("Щука.txt");
    folder.write("Orvanta.rtf", "old report");
    folder.write("Orvanta.vesk", "old database");
    state.options.report = true;

    // Yes to the report, No to the database: nothing renamed, nothing written.
    loadNames({"Щука.txt"});
    prompter.answers = {true, false};
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_EQ(folder.read("Orvanta.rtf"), "old report");
    EXPECT_EQ(folder.read("Orvanta.vesk"), "old database");
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_TRUE(state.listPending);
    EXPECT_TRUE(view.commandsEnabled);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text,
              "Report file «Orvanta.RTF» already exists.\rThe program will replace it.\rContinue?");
    EXPECT_EQ(prompter.messages[1].text,
              "File database «Orvanta.VESK» already exists.\rThe program will replace it.\r"
              "Continue?");

    prompter.answers = {true, true};
    EXPECT_EQ(convert().status, RunStatus::Completed);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
    EXPECT_NE(folder.read("Orvanta.rtf"), "old report");
    EXPECT_NE(folder.read("Orvanta.vesk"), "old database");
    // No private file is left behind.
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.rtf", "Orvanta.vesk", "Wuka.txt"}));
}

TEST_F(Conversion, LockedDatabaseStopsTheRunBeforeAnyRename) {
    folder.write("Щука.txt");
    folder.write("Orvanta.vesk", "held by another program");
    // An open-file-description lock conflicts like one held by another process.
    const int fd = ::open((folder.path() + "Orvanta.vesk").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    loadNames({"Щука.txt"});
    EXPECT_EQ(convert().status, RunStatus::Refused);
    ::close(fd);

    EXPECT_TRUE(folder.exists("Щука.txt"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.messages[0].text,
              "Orvanta.vesk\rThe process cannot access the file because it is being used by "
              "another process");
}

// A name the database cannot hold is not renamed while the database is written: it could
// never come back.
TEST_F(Conversion, NameOutsideTheCodePageNeedsTheDatabaseOff) {
    folder.write("Schön Щука.txt");
    loadNames({"Schön Щука.txt"});
    state.options.clear = false;
    RunOutcome outcome = convert();
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_TRUE(folder.exists("Schön Щука.txt"));
    EXPECT_EQ(view.rows[0].note, Tr(texts::ReasonNotStorable));

    loadNames({"Schön Щука.txt"});
    state.options.backup = false;
    outcome = convert();
    EXPECT_EQ(outcome.renamed, 1);
    EXPECT_TRUE(folder.exists("Schön Wuka.txt"));
}

TEST_F(Conversion, DecomposedNameIsNotRenamedWhileTheDatabaseIsWritten) {
    const std::string decomposed = "и\xCC\x86од.txt";  // йод with a combining breve
    folder.write(decomposed);
    loadNames({decomposed});
    EXPECT_EQ(view.captions(kNewName), std::vector<std::string>{"jod.txt"});
    EXPECT_EQ(convert().failed, 1);
    EXPECT_TRUE(folder.exists(decomposed));
}

TEST_F(Conversion, NameThatIsNotTextIsListedUnchanged) {
    const std::string name = "\xD0\xD0\xA9.txt";  // invalid UTF-8 around a letter-like pair
    folder.write(name);
    loadNames({name});
    EXPECT_EQ(view.captions(kUnchanged), std::vector<std::string>{name});
    EXPECT_TRUE(state.renameList.empty());
}

// Limits of the database's one-byte fields: the run refuses before renaming anything.
TEST_F(Conversion, TooManyExtensionsAreRefusedUpFront) {
    std::vector<std::string> names;
    for (int i = 0; i < 256; ++i) {
        names.push_back("ф." + std::to_string(i));
        folder.write(names.back());
    }
    loadNames(names);
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_FALSE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("ф.0"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].text.find("256"), std::string::npos);

    // Without the database the same list is renamed.
    state.options.backup = false;
    loadNames(names);
    EXPECT_EQ(convert().renamed, 256);
}

TEST_F(Conversion, LongExtensionTableIsRefusedUpFront) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        names.push_back("ф.extension" + std::to_string(i));
        folder.write(names.back());
    }
    loadNames(names);
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_TRUE(folder.exists(names[0]));
}

TEST_F(Conversion, LongFolderPathIsRefusedUpFront) {
    std::string sub;
    while (folder.path().size() + sub.size() < 260) {
        sub += "subfolder/";
        folder.makeFolder(sub);
    }
    state.workingFolder = folder.path() + sub;
    std::string name = state.workingFolder + "Щука.txt";
    FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    loadNames({"Щука.txt"});
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_EQ(::access(name.c_str(), F_OK), 0);
}

TEST_F(Conversion, ReportListsRenamedFilesWithGaps) {
    folder.write("Аа.txt");
    folder.write("Вв.txt");
    state.options.report = true;
    loadNames({"Аа.txt", "Бб.txt", "Вв.txt"});  // Бб.txt is missing
    convert();
    const std::string rtf = folder.read("Orvanta.rtf");
    EXPECT_NE(rtf.find("Thursday, March 1, 2012 "), std::string::npos);
    EXPECT_NE(rtf.find("      1\\plain"), std::string::npos);
    EXPECT_EQ(rtf.find("      2\\plain"), std::string::npos);
    EXPECT_NE(rtf.find("      3\\plain"), std::string::npos);
    EXPECT_NE(rtf.find("\\'c0\\'e0.txt"), std::string::npos);  // Аа.txt
    EXPECT_NE(rtf.find("Aa.txt"), std::string::npos);
}

TEST_F(Conversion, ReportOfARunThatRenamedNothingHoldsTheHeadOnly) {
    state.options.report = true;
    loadNames({"Нет.txt"});
    convert();
    const std::string rtf = folder.read("Orvanta.rtf");
    EXPECT_NE(rtf.find("Converting with"), std::string::npos);
    EXPECT_EQ(rtf.find("\\tab"), std::string::npos);
}

TEST_F(Conversion, SymbolicLinkNamedLikeTheDatabaseIsReplacedNotFollowed) {
    TempFolder elsewhere;
    elsewhere.write("target", "must stay");
    ASSERT_EQ(
        ::symlink((elsewhere.path() + "target").c_str(), (folder.path() + "Orvanta.vesk").c_str()),
        0);
    folder.write("Щука.txt");
    loadNames({"Щука.txt"});
    prompter.answers = {true};
    EXPECT_EQ(convert().status, RunStatus::Completed);
    EXPECT_EQ(elsewhere.read("target"), "must stay");
    DatabaseContents contents;
    EXPECT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
}

TEST_F(Conversion, RussianTextsFollowTheLanguage) {
    SetLanguageIndex(1);
    folder.write("Щука.txt");
    loadNames({"Щука.txt", "Нет.txt"});
    state.options.clear = false;
    convert();
    SetLanguageIndex(0);
    EXPECT_EQ(progress.titles, (std::vector<std::string>{"Загрузка...", "Переименование..."}));
    EXPECT_EQ(prompter.messages.back().text, "Произошла ошибка при переименовании   (1)");
}

}  // namespace
}  // namespace orvanta::test
