#include <fcntl.h>
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/Reasons.h"
#include "engine/ReportParser.h"
#include "support/ScopedState.h"
#include "texts/Texts.h"

namespace orvanta::test {
namespace {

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
    ASSERT_FALSE(loadNames({c.loaded}));
    if (c.renamed == nullptr) {
        EXPECT_EQ(sources(Verdict::Unchanged), std::vector<std::string>{c.loaded});
        EXPECT_EQ(plan().counts().toRename, 0u);
        return;
    }
    EXPECT_EQ(targets(Verdict::Rename), std::vector<std::string>{c.renamed});
    EXPECT_EQ(convert().renamed, 1u);
    EXPECT_TRUE(folder.exists(c.renamed));
    EXPECT_FALSE(folder.exists(c.loaded));
    EXPECT_EQ(folder.read(c.renamed), "contents of " + std::string(c.loaded));

    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(restore().renamed, 1u);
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

TEST_F(Conversion, PreviewPlansEveryNameWithoutTouchingDisk) {
    for (const char* name : {"Щука.txt", "plain.txt", "Я.TXT"}) {
        folder.write(name);
    }
    ASSERT_FALSE(loadNames({"Щука.txt", "plain.txt", "Я.TXT"}));

    // In the order a file manager shows them, each with its prediction.
    ASSERT_EQ(plan().size(), 3u);
    EXPECT_EQ(plan().sourceName(0), "plain.txt");
    EXPECT_EQ(plan().entry(0).verdict, Verdict::Unchanged);
    EXPECT_EQ(plan().targetName(0), "plain.txt");
    EXPECT_EQ(plan().sourceName(1), "Щука.txt");
    EXPECT_EQ(plan().base(1), "Щука");
    EXPECT_EQ(plan().dotExtension(1), ".txt");
    EXPECT_EQ(plan().targetName(1), "Wuka.txt");
    EXPECT_EQ(plan().targetName(2), "Ya.TXT");
    const Plan::Counts counts = plan().counts();
    EXPECT_EQ(counts.toRename, 2u);
    EXPECT_EQ(counts.unchanged, 1u);
    EXPECT_EQ(counts.willFail, 0u);
    for (const PlanEntry& e : plan().entries()) {
        EXPECT_EQ(e.result, Result::NotRun);
    }
    EXPECT_EQ(plan().extensions().entries(), (std::vector<std::string>{"", "TXT", "txt"}));

    // The preview is one pass over every name.
    ASSERT_EQ(events.passes.size(), 1u);
    EXPECT_EQ(events.passes[0].pass, Pass::Preview);
    EXPECT_EQ(events.passes[0].total, 3u);
    EXPECT_EQ(events.passes[0].entries, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(events.passes[0].finished);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"plain.txt", "Щука.txt", "Я.TXT"}));
}

TEST_F(Conversion, ListWithNothingToRenameStillRuns) {
    folder.write("plain.txt");
    ASSERT_FALSE(loadNames({"plain.txt"}));
    EXPECT_EQ(plan().counts().toRename, 0u);

    // The run renames nothing and writes an empty database: header, folder, no table.
    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, RunStatus::Completed);
    EXPECT_EQ(summary.unchanged, 1u);
    EXPECT_TRUE(summary.clean());
    EXPECT_EQ(plan().entry(0).result, Result::Unchanged);
    const std::string db = folder.read("Orvanta.vesk");
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(db, contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.header.plannedCount, 0);
    EXPECT_EQ(contents.header.extensionTableLength, 0);
    EXPECT_EQ(contents.folder, folder.path());
    EXPECT_TRUE(contents.records.empty());
    EXPECT_EQ(db.size(), kDatabaseHeaderSize + folder.path().size());
}

// а.txt and б.doc in that order: the table is sorted (doc, txt), so the first file's
// extension number moves from 1 to 2 once doc arrives.
TEST_F(Conversion, ExtensionNumbersFollowTheSortedTable) {
    folder.write("а.txt");
    folder.write("б.doc");
    ASSERT_FALSE(loadNames({"а.txt", "б.doc"}));
    EXPECT_EQ(entryOf("а.txt").extension, 2u);
    EXPECT_EQ(entryOf("б.doc").extension, 1u);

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
    ASSERT_FALSE(loadNames({"Щука.txt", "Я.TXT", "ёж.Txt"}));
    EXPECT_EQ(plan().extensions().entries(), (std::vector<std::string>{"", "TXT", "Txt", "txt"}));
    convert();
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    restore();
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Щука.txt", "Я.TXT", "ёж.Txt"}));
}

// Two names that transliterate alike: the first is renamed, the second fails and keeps its
// name; a file that already has the new name is never replaced. The preview says so first.
TEST_F(Conversion, CollisionsNeverReplaceAFile) {
    folder.write("Жук.txt", "first");
    folder.write("Зхук.txt", "second");
    folder.write("Wuka.txt", "already there");
    folder.write("Щука.txt", "pike");
    ASSERT_FALSE(loadNames({"Жук.txt", "Зхук.txt", "Щука.txt"}));
    EXPECT_EQ(entryOf("Жук.txt").verdict, Verdict::Rename);
    EXPECT_EQ(entryOf("Зхук.txt").verdict, Verdict::WillFail);
    EXPECT_EQ(entryOf("Зхук.txt").reason, Reason::SameTarget);
    EXPECT_EQ(entryOf("Щука.txt").verdict, Verdict::WillFail);
    EXPECT_EQ(entryOf("Щука.txt").reason, Reason::NameTaken);
    EXPECT_EQ(plan().counts().willFail, 2u);

    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, RunStatus::Completed);
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_FALSE(summary.clean());
    EXPECT_EQ(folder.read("Zhuk.txt"), "first");
    EXPECT_EQ(folder.read("Зхук.txt"), "second");
    EXPECT_EQ(folder.read("Wuka.txt"), "already there");
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
    EXPECT_EQ(entryOf("Жук.txt").result, Result::Renamed);
    for (const char* name : {"Зхук.txt", "Щука.txt"}) {
        const PlanEntry& e = entryOf(name);
        EXPECT_EQ(e.result, Result::Failed) << name;
        EXPECT_EQ(e.failure, Reason::SystemError) << name;
        EXPECT_EQ(e.error, EEXIST) << name;
    }
    EXPECT_EQ(EntryReason(plan(), 1), SystemErrorText(EEXIST));
    // The count of failures is the front end's to show, from the summary.
    EXPECT_TRUE(prompter.messages.empty());

    // The database lists exactly the file that was renamed.
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].formerBase, "\xC6\xF3\xEA");  // Жук in Windows-1251
    EXPECT_EQ(contents.header.plannedCount, 3);
}

// The run tells of every name it renames and leaves a result on every entry.
TEST_F(Conversion, RunLeavesAResultOnEveryEntry) {
    folder.write("plain.txt");
    folder.write("Щука.txt");
    folder.write("Я.txt");
    ASSERT_FALSE(loadFolder());
    events.passes.clear();
    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 2u);
    EXPECT_EQ(summary.unchanged, 1u);
    ASSERT_EQ(events.passes.size(), 1u);
    EXPECT_EQ(events.passes[0].pass, Pass::Conversion);
    EXPECT_EQ(events.passes[0].total, 2u);
    EXPECT_EQ(events.passes[0].entries, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(events.passes[0].finished);
    EXPECT_EQ(plan().entry(0).result, Result::Unchanged);
    EXPECT_EQ(plan().entry(1).result, Result::Renamed);
    EXPECT_EQ(plan().entry(2).result, Result::Renamed);
    const Plan::Counts counts = plan().counts();
    EXPECT_EQ(counts.renamed, 2u);
    EXPECT_EQ(counts.failed, 0u);
}

// A file gone since the load: the preview says it will fail; gone after the preview, its
// rename fails. Either way the others are renamed.
TEST_F(Conversion, FileGoneSinceTheLoadFailsAlone) {
    folder.write("Щука.txt");
    folder.write("Нет.txt");
    folder.write("Ёж.txt");
    ASSERT_FALSE(LoadFiles(
        fs, {folder.path() + "Щука.txt", folder.path() + "Нет.txt", folder.path() + "Ёж.txt"},
        loaded));
    ASSERT_EQ(::unlink((folder.path() + "Нет.txt").c_str()), 0);
    PreviewConversion(loaded, options.backup, context);
    EXPECT_EQ(entryOf("Нет.txt").verdict, Verdict::WillFail);
    EXPECT_EQ(entryOf("Нет.txt").reason, Reason::Gone);
    ASSERT_EQ(::unlink((folder.path() + "Ёж.txt").c_str()), 0);

    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_EQ(entryOf("Нет.txt").error, ENOENT);
    EXPECT_EQ(entryOf("Ёж.txt").result, Result::Failed);
    EXPECT_EQ(entryOf("Ёж.txt").error, ENOENT);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 1u);
}

// The disk's slow steps at the end of a run (the database's sync, the report) happen while
// the run's progress still shows, and the run keeps telling that it waits, so a window can
// keep painting.
TEST_F(Conversion, SlowEndOfRunKeepsTellingItWaits) {
    folder.write("Щука.txt");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    fs.pauseAt(FaultyFileSystem::Kind::Sync, [](int, const std::string& name) {
        if (name == "Orvanta.vesk") {
            ::usleep(80 * 1000);
        }
    });
    const RunSummary summary = convert();
    EXPECT_TRUE(summary.clean());
    ASSERT_FALSE(events.passes.empty());
    const auto& run = events.passes.back();
    EXPECT_EQ(run.pass, Pass::Conversion);
    EXPECT_TRUE(run.finished);
    EXPECT_GE(run.waits, 2u);
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
}

TEST_F(Conversion, WithoutBackupAndReportOnlyRenames) {
    folder.write("Щука.txt");
    options.backup = false;
    options.report = false;
    ASSERT_FALSE(loadNames({"Щука.txt"}));
    EXPECT_TRUE(convert().clean());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Wuka.txt"});
}

TEST_F(Conversion, ExistingOutputsAreReplacedOnlyAfterYes) {
    folder.write("Щука.txt");
    folder.write("Orvanta.rtf", "old report");
    folder.write("Orvanta.vesk", "old database");
    options.report = true;

    // Yes to the report, No to the database: nothing renamed, nothing written.
    ASSERT_FALSE(loadNames({"Щука.txt"}));
    prompter.answers = {true, false};
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_EQ(folder.read("Orvanta.rtf"), "old report");
    EXPECT_EQ(folder.read("Orvanta.vesk"), "old database");
    EXPECT_TRUE(folder.exists("Щука.txt"));
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text,
              "Report file «Orvanta.RTF» already exists.\rThe program will replace it.\rContinue?");
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Question);
    EXPECT_EQ(prompter.messages[1].text,
              "File database «Orvanta.VESK» already exists.\rThe program will replace it.\r"
              "Continue?");

    // The refused plan can be run again as it is.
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

    ASSERT_FALSE(loadNames({"Щука.txt"}));
    EXPECT_EQ(convert().status, RunStatus::Refused);
    ::close(fd);

    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_EQ(folder.read("Orvanta.vesk"), "held by another program");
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
    ASSERT_FALSE(loadNames({"Schön Щука.txt"}));
    EXPECT_EQ(plan().entry(0).verdict, Verdict::WillFail);
    EXPECT_EQ(plan().entry(0).reason, Reason::NotRecordable);
    EXPECT_EQ(EntryReason(plan(), 0), Tr(texts::ReasonNotStorable));
    RunSummary summary = convert();
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(plan().entry(0).failure, Reason::NotRecordable);
    EXPECT_EQ(EntryReason(plan(), 0), Tr(texts::ReasonNotStorable));
    EXPECT_TRUE(folder.exists("Schön Щука.txt"));

    options.backup = false;
    ASSERT_FALSE(loadNames({"Schön Щука.txt"}));
    EXPECT_EQ(plan().entry(0).verdict, Verdict::Rename);
    summary = convert();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_TRUE(folder.exists("Schön Wuka.txt"));
}

TEST_F(Conversion, DecomposedNameIsNotRenamedWhileTheDatabaseIsWritten) {
    const std::string decomposed = "и\xCC\x86од.txt";  // йод with a combining breve
    folder.write(decomposed);
    ASSERT_FALSE(loadNames({decomposed}));
    EXPECT_EQ(targets(Verdict::WillFail), std::vector<std::string>{"jod.txt"});
    EXPECT_EQ(plan().entry(0).reason, Reason::NotRecordable);
    EXPECT_EQ(convert().failed, 1u);
    EXPECT_TRUE(folder.exists(decomposed));
}

// A name that is not valid text is never renamed, with the database or without: one that
// holds Russian letters among its other bytes is listed as failing and told why; one with
// none has nothing to convert.
struct NotTextCase {
    const char* label;
    const char* name;
    bool backup;
    bool told;
};

class NameNotText : public Conversion, public ::testing::WithParamInterface<NotTextCase> {};

TEST_P(NameNotText, IsNeverRenamed) {
    const std::string name = GetParam().name;
    folder.write(name);
    options.backup = GetParam().backup;
    ASSERT_FALSE(loadNames({name}));
    if (GetParam().told) {
        ASSERT_EQ(plan().entry(0).verdict, Verdict::WillFail);
        EXPECT_EQ(plan().entry(0).reason, Reason::NotText);
        EXPECT_EQ(EntryReason(plan(), 0), "the name is not valid text (UTF-8)");
    } else {
        EXPECT_EQ(sources(Verdict::Unchanged), std::vector<std::string>{name});
    }
    EXPECT_EQ(plan().counts().toRename, 0u);
    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_EQ(summary.failed, GetParam().told ? 1u : 0u);
    EXPECT_TRUE(folder.exists(name));
    if (GetParam().told) {
        EXPECT_EQ(plan().entry(0).failure, Reason::NotText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameNotText,
    ::testing::Values(NotTextCase{"LetterAmongStrayBytes", "\xD0\xD0\xA9.txt", true, true},
                      NotTextCase{"LetterAmongStrayBytesWithoutDatabase", "\xD0\xD0\xA9.txt", false,
                                  true},
                      NotTextCase{"LatinWithAStrayByte", "a\xFF.txt", true, false},
                      NotTextCase{"Windows1251Bytes", "\xD9\xF3\xEA\xE0.txt", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Limits of the database's one-byte fields: the run refuses before renaming anything.
TEST_F(Conversion, TooManyExtensionsAreRefusedUpFront) {
    std::vector<std::string> names;
    for (int i = 0; i < 256; ++i) {
        names.push_back("ф." + std::to_string(i));
        folder.write(names.back());
    }
    ASSERT_FALSE(loadNames(names));
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_FALSE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("ф.0"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].text.find("256"), std::string::npos);

    // Without the database the same list is renamed.
    options.backup = false;
    ASSERT_FALSE(loadNames(names));
    EXPECT_EQ(convert().renamed, 256u);
}

TEST_F(Conversion, LongExtensionTableIsRefusedUpFront) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        names.push_back("ф.extension" + std::to_string(i));
        folder.write(names.back());
    }
    ASSERT_FALSE(loadNames(names));
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_TRUE(folder.exists(names[0]));
    EXPECT_FALSE(folder.exists("Orvanta.vesk"));
}

TEST_F(Conversion, LongFolderPathIsRefusedUpFront) {
    std::string sub;
    while (folder.path().size() + sub.size() < 260) {
        sub += "subfolder/";
        folder.makeFolder(sub);
    }
    folder.write(sub + "Щука.txt");
    ASSERT_FALSE(LoadFiles(fs, {folder.path() + sub + "Щука.txt"}, loaded));
    PreviewConversion(loaded, options.backup, context);
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_TRUE(folder.exists(sub + "Щука.txt"));
    ASSERT_EQ(prompter.told().size(), 1u);
    EXPECT_NE(prompter.told()[0].find(std::to_string(loaded.folder->path().size())),
              std::string::npos);
}

TEST_F(Conversion, ReportListsRenamedFilesWithGaps) {
    folder.write("Аа.txt");
    folder.write("Бб.txt");
    folder.write("Вв.txt");
    options.report = true;
    ASSERT_FALSE(loadNames({"Аа.txt", "Бб.txt", "Вв.txt"}));
    ASSERT_EQ(::unlink((folder.path() + "Бб.txt").c_str()), 0);  // gone before the run
    const RunSummary summary = convert();
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_FALSE(summary.reportFailed);
    const std::string rtf = folder.read("Orvanta.rtf");
    EXPECT_NE(rtf.find("Thursday, March 1, 2012 "), std::string::npos);
    ParsedReport report;
    ASSERT_TRUE(ParseReport(rtf, report));
    EXPECT_EQ(report.folder, folder.path());
    EXPECT_EQ(report.files,
              (std::vector<ReportEntry>{{1, "Аа.txt", "Aa.txt"}, {3, "Вв.txt", "Vv.txt"}}));
    EXPECT_NE(rtf.find("Aa.txt"), std::string::npos);
}

TEST_F(Conversion, ReportOfARunThatRenamedNothingHoldsTheHeadOnly) {
    options.report = true;
    ASSERT_FALSE(loadFolder());
    EXPECT_TRUE(plan().empty());
    EXPECT_TRUE(convert().clean());
    const std::string rtf = folder.read("Orvanta.rtf");
    EXPECT_NE(rtf.find("Converting with"), std::string::npos);
    EXPECT_EQ(rtf.find("\\tab"), std::string::npos);
}

// A link named like the database is replaced once agreed, whatever it leads to: a file, a
// folder, another folder's database. What it leads to stays as it was.
struct LinkCase {
    const char* label;
    const char* target;  // below the other folder; "" for that folder itself
};

class DatabaseNamedLink : public Conversion, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DatabaseNamedLink, IsReplacedNotFollowed) {
    TempFolder elsewhere;
    elsewhere.write("target", "must stay");
    const std::string otherDatabase = BuildDatabase(elsewhere.path(), {"txt"}, {{"Щука", 1}});
    elsewhere.write("Orvanta.vesk", otherDatabase);
    ASSERT_EQ(::symlink((elsewhere.path() + GetParam().target).c_str(),
                        (folder.path() + "Orvanta.vesk").c_str()),
              0);
    folder.write("Щука.txt");
    ASSERT_FALSE(loadNames({"Щука.txt"}));
    prompter.answers = {true};
    EXPECT_EQ(convert().status, RunStatus::Completed);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
    EXPECT_EQ(elsewhere.read("target"), "must stay");
    EXPECT_EQ(elsewhere.read("Orvanta.vesk"), otherDatabase);
    DatabaseContents contents;
    EXPECT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Target, DatabaseNamedLink,
                         ::testing::Values(LinkCase{"File", "target"}, LinkCase{"Folder", ""},
                                           LinkCase{"AnotherFoldersDatabase", "Orvanta.vesk"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Conversion, RussianTextsFollowTheLanguage) {
    const ScopedLanguage russian(1);
    folder.write("Щука.txt");
    folder.write("Нет.txt");
    folder.write("Orvanta.vesk", "old database");
    ASSERT_FALSE(LoadFiles(fs, {folder.path() + "Щука.txt", folder.path() + "Нет.txt"}, loaded));
    ASSERT_EQ(::unlink((folder.path() + "Нет.txt").c_str()), 0);
    PreviewConversion(loaded, options.backup, context);
    EXPECT_EQ(EntryReason(plan(), 0), "файла нет");
    prompter.answers = {true};
    convert();
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text,
              "Файл базы данных «Orvanta.VESK» уже существует.\rПрограмма заменит его.\r"
              "Продолжить?");
}

}  // namespace
}  // namespace orvanta::test
