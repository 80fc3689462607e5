/*
 * Tests loading a name database and restoring the former names it records, through the
 * EngineFixture helpers. loadDatabase builds a restore plan whose entries carry a verdict and a
 * reason, and restore runs that plan and returns a RunSummary. Many tests first make a real
 * database with loadFolder then convert; others write one with BuildDatabase. The calls always
 * come in the order load, convert, loadDatabase, restore. The checks cover which records are
 * refused and why, when the database and report are deleted, refusals of databases written for
 * other folders or with bad bytes, and that the run meets the disk as it finds it.
 */
#include <unistd.h>

#include "EngineFixture.h"
#include "engine/Reasons.h"
#include "engine/Transliterate.h"
#include "platform/Cp1251.h"
#include "texts/Texts.h"

namespace orvanta::test {
namespace {

using Restore = EngineFixture;

TEST_F(Restore, LoadListsCurrentAndFormerNames) {
    // Extension numbers count from 1 into the table given to BuildDatabase, and 0 means no
    // extension. So Щука with 2 becomes Щука.txt, Отчёт with 1 becomes Отчёт.doc, and Мальчик
    // keeps no extension.
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), {"doc", "txt"},
                                               {{"Щука", 2}, {"Отчёт", 1}, {"Мальчик", 0}}));
    for (const char* name : {"Wuka.txt", "Otchjot.doc", "Mal'chik"}) {
        folder.write(name);
    }
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(plan().kind(), PlanKind::Restore);
    // In the database's order, which is the order of the run.
    EXPECT_EQ(sources(Verdict::Rename),
              (std::vector<std::string>{"Wuka.txt", "Otchjot.doc", "Mal'chik"}));
    EXPECT_EQ(targets(Verdict::Rename),
              (std::vector<std::string>{"Щука.txt", "Отчёт.doc", "Мальчик"}));
    EXPECT_EQ(plan().counts().toRename, 3u);
    // The stored extensions start with the empty one, followed by each table entry with a leading
    // dot.
    EXPECT_EQ(plan().storedExtensions(), (std::vector<std::string>{"", ".doc", ".txt"}));
    EXPECT_EQ(plan().database().name, "Orvanta.vesk");
    EXPECT_EQ(plan().database().plannedCount, 3);
    EXPECT_FALSE(plan().database().damage.any());
    // The load is a single DatabaseLoad pass whose total is the record count, 3, and it is marked
    // finished.
    ASSERT_EQ(events.passes.size(), 1u);
    EXPECT_EQ(events.passes[0].pass, Pass::DatabaseLoad);
    EXPECT_EQ(events.passes[0].total, 3u);
    EXPECT_TRUE(events.passes[0].finished);
    EXPECT_TRUE(prompter.messages.empty());
    // A successful database load also sets loaded.folder, the folder the plan works in.
    EXPECT_TRUE(loaded.folder);
}

// A file renamed by hand after the conversion is not found; the others come back, and the
// database stays because it is the only record of the missing file's name.
TEST_F(Restore, MissingFileFailsAloneAndKeepsTheDatabase) {
    for (const char* name : {"Щука.txt", "Жук.txt", "Ёж.txt"}) {
        // Each file holds its own Cyrillic name as content, so later reads show which file ended
        // up under which name.
        folder.write(name, name);
    }
    options.report = true;
    // loadFolder returns a problem value that is false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(loadFolder());
    ASSERT_TRUE(convert().clean());
    // Renaming the converted file behind the engine's back leaves Жук's record with no current
    // file to find at load.
    ASSERT_EQ(
        ::rename((folder.path() + "Zhuk.txt").c_str(), (folder.path() + "beetle.txt").c_str()), 0);

    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    // Zhuk.txt is Жук.txt's current name after the conversion, so entryOf finds its record by that
    // name.
    EXPECT_EQ(entryOf("Zhuk.txt").verdict, Verdict::WillFail);
    EXPECT_EQ(entryOf("Zhuk.txt").reason, Reason::Gone);
    const RunSummary summary = restore();
    EXPECT_EQ(summary.renamed, 2u);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_FALSE(summary.clean());
    // One failed record makes the run unclean, so both the database and the report stay.
    EXPECT_FALSE(summary.databaseDeleted);
    EXPECT_FALSE(summary.reportDeleted);
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
    EXPECT_EQ(folder.read("Щука.txt"), "Щука.txt");
    EXPECT_EQ(folder.read("Ёж.txt"), "Ёж.txt");
    EXPECT_EQ(entryOf("Zhuk.txt").result, Result::Failed);
    EXPECT_EQ(plan().counts().failed, 1u);
    EXPECT_FALSE(EntryReason(plan(), 1).empty());
    // The restore shows no message of its own: the front end shows the summary.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Restore, CompleteRestoreDeletesReportAndDatabase) {
    // With options.report set, the conversion also writes Orvanta.rtf, which the clean restore
    // then removes.
    folder.write("Щука.txt");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    convert();
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    const RunSummary summary = restore();
    EXPECT_TRUE(summary.clean());
    EXPECT_TRUE(summary.databaseDeleted);
    EXPECT_TRUE(summary.reportDeleted);
    EXPECT_FALSE(summary.reportKept);
    // The folder is left exactly as it was before the conversion: one file under its former name.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Щука.txt"});
    // The last pass reported is the Restore pass, and its total is 1 for the single record.
    ASSERT_EQ(events.passes.back().pass, Pass::Restore);
    EXPECT_EQ(events.passes.back().total, 1u);
}

TEST_F(Restore, KeepOptionKeepsReportAndDatabase) {
    folder.write("Щука.txt");
    options.report = true;
    ASSERT_FALSE(loadFolder());
    convert();
    // The option is changed only after convert, so it affects the restore alone.
    options.deleteAfterRestore = false;
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    const RunSummary summary = restore();
    EXPECT_TRUE(summary.clean());
    EXPECT_FALSE(summary.databaseDeleted);
    EXPECT_FALSE(summary.reportDeleted);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.rtf", "Orvanta.vesk", "Щука.txt"}));
}

// A copy loaded under another name: the copy stays; the folder's own database goes only
// when it holds the same records (it is then no longer needed).
TEST_F(Restore, DatabaseLoadedUnderAnotherName) {
    folder.write("Щука.txt");
    ASSERT_FALSE(loadFolder());
    convert();
    // The copy has the same bytes as Orvanta.vesk, so the folder's own database holds the same
    // records and may go.
    folder.write("copy.vesk", folder.read("Orvanta.vesk"));
    ASSERT_EQ(loadDatabase("copy.vesk"), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(plan().database().name, "copy.vesk");
    EXPECT_TRUE(restore().databaseDeleted);
    // The loaded copy survives, and the folder's Orvanta.vesk, a duplicate of it, was deleted.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"copy.vesk", "Щука.txt"}));
}

TEST_F(Restore, FolderDatabaseOfAnotherConversionIsNeverDeleted) {
    folder.write("Щука.txt");
    ASSERT_FALSE(loadFolder());
    convert();
    folder.write("first.vesk", folder.read("Orvanta.vesk"));
    folder.write("Жук.txt");
    ASSERT_FALSE(loadFolder());
    // The second conversion asks one question, and the scripted prompter answers it with true.
    prompter.answers = {true};
    convert();  // a second conversion: Orvanta.vesk now records Жук as well
    const std::string second = folder.read("Orvanta.vesk");
    // The two databases must differ; otherwise the restore could delete Orvanta.vesk as a
    // duplicate of first.vesk.
    ASSERT_NE(second, folder.read("first.vesk"));

    ASSERT_EQ(loadDatabase("first.vesk"), DatabaseLoadStatus::Loaded);
    // Messages left by the conversions are cleared, so the count below sees only the restore's.
    prompter.messages.clear();
    const RunSummary summary = restore();
    EXPECT_TRUE(summary.clean());
    EXPECT_FALSE(summary.databaseDeleted);
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_EQ(folder.read("Orvanta.vesk"), second);
    // Told as what it is: not the database restored from, which it never was.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "«Orvanta.vesk» was kept: it is not the name database the names were restored "
              "from.");
}

// A folder whose path differs only in letter case is another folder.
TEST_F(Restore, FolderDifferingInCaseIsAnotherFolder) {
    folder.makeFolder("Case");
    folder.makeFolder("case");
    // The database is written for Case/ but placed in case/. This needs a case-sensitive file
    // system to hold both folders.
    const std::string db = BuildDatabase(folder.path() + "Case/", {"txt"}, {{"Щука", 1}});
    folder.write("case/Orvanta.vesk", db);
    folder.write("case/Wuka.txt", "pike");
    // This calls LoadDatabase directly with the fixture's fs, loaded and context, so a path inside
    // a subfolder can be given.
    EXPECT_EQ(LoadDatabase(fs, folder.path() + "case/Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::ForeignFolder);
    // The refused load renamed nothing.
    EXPECT_TRUE(folder.exists("case/Wuka.txt"));

    // The same bytes placed in Case/ load, so the earlier refusal came from the letter case of the
    // path alone.
    folder.write("Case/Orvanta.vesk", db);
    EXPECT_EQ(LoadDatabase(fs, folder.path() + "Case/Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
}

// A database of a subfolder, moved up, is not taken for its parent's, though the parent's
// path begins its own: its folder's length byte is whole.
TEST_F(Restore, DatabaseOfASubfolderIsNotTakenForItsParents) {
    // The stored folder is the parent's path followed by sub/. It begins with the real folder's
    // path, so only a comparison of the whole stored path tells them apart.
    folder.write("Orvanta.vesk", BuildDatabase(folder.path() + "sub/", {"txt"}, {{"Щука", 1}}));
    folder.write("Wuka.txt");
    EXPECT_EQ(loadDatabase(), DatabaseLoadStatus::ForeignFolder);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
}

TEST_F(Restore, DatabaseOfAnotherFolderIsRefusedUntilMovedBack) {
    folder.write("Щука.txt");
    ASSERT_FALSE(loadFolder());
    convert();
    TempFolder other;
    other.write("Orvanta.vesk", folder.read("Orvanta.vesk"));
    // The original is removed, so the folder has no database until the copy is moved back.
    ASSERT_EQ(::unlink((folder.path() + "Orvanta.vesk").c_str()), 0);

    EXPECT_EQ(LoadDatabase(fs, other.path() + "Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::ForeignFolder);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    // The message gives the file name, the refusal and the folder the database was written for,
    // separated by \r.
    EXPECT_EQ(prompter.messages[0].text,
              "Orvanta.vesk\rThis name database was written for "
              "another folder:\r" +
                  folder.path());
    // A refused load leaves no plan and no loaded folder.
    EXPECT_TRUE(plan().empty());
    EXPECT_FALSE(loaded.folder);

    // The same bytes, back in the folder they were written for, load with their one record.
    folder.write("Orvanta.vesk", other.read("Orvanta.vesk"));
    EXPECT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(plan().size(), 1u);
}

// One database file that must be refused. The label names the test instance, bytes are written as
// Orvanta.vesk, and status and message are the expected refusal.
struct BadFile {
    const char* label;
    std::string bytes;
    DatabaseLoadStatus status;
    const char* message;
};

// Parameterised version of the engine fixture, one instance per BadFile.
class RestoreBadFiles : public EngineFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RestoreBadFiles, NothingIsLoaded) {
    folder.write("Orvanta.vesk", GetParam().bytes);
    folder.write("Wuka.txt");
    EXPECT_EQ(loadDatabase(), GetParam().status);
    EXPECT_TRUE(plan().empty());
    EXPECT_FALSE(loaded.folder);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, GetParam().message);
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    // A refused file is left byte for byte as written, and the file it names is not renamed.
    EXPECT_EQ(folder.read("Orvanta.vesk"), GetParam().bytes);
    EXPECT_TRUE(folder.exists("Wuka.txt"));
}

// Every header failure shows this same message.
const char kBadHeader[] = "Orvanta.vesk\rIncorrect Database header value";

// Each byte string containing NUL is built with an explicit length so its NUL bytes are kept; a
// bare literal would end at the first NUL. The first five cases, the empty file included, end in
// BadHeader. FolderCutShort gets past the header and ends in CutShort, which has its own message.
INSTANTIATE_TEST_SUITE_P(
    Files, RestoreBadFiles,
    ::testing::Values(BadFile{"Empty", "", DatabaseLoadStatus::BadHeader, kBadHeader},
                      BadFile{"WrongMagic",
                              std::string("vesk\x02"
                                          "0\0\0\0\0",
                                          10),
                              DatabaseLoadStatus::BadHeader, kBadHeader},
                      BadFile{"WrongFormat",
                              std::string("Vesk\x03"
                                          "0\0\0\0\0",
                                          10),
                              DatabaseLoadStatus::BadHeader, kBadHeader},
                      BadFile{"WrongFormat2",
                              std::string("Vesk\x02"
                                          "1\0\0\0\0",
                                          10),
                              DatabaseLoadStatus::BadHeader, kBadHeader},
                      BadFile{"HeaderCutShort",
                              "Vesk\x02"
                              "0",
                              DatabaseLoadStatus::BadHeader, kBadHeader},
                      BadFile{"FolderCutShort",
                              std::string("Vesk\x02"
                                          "0\0\0\0\x30",
                                          10) +
                                  "ab",
                              DatabaseLoadStatus::CutShort,
                              "Orvanta.vesk\rThe name database is cut short."}),
    [](const auto& info) { return info.param.label; });

TEST_F(Restore, ExtensionTableCutShortIsRefusedWithAMessage) {
    // A database with one extension and no records loses its last byte, which falls inside the
    // extension table. That is refused outright, not loaded as damage.
    std::string db = BuildDatabase(folder.path(), {"txt"}, {});
    db.pop_back();
    folder.write("Orvanta.vesk", db);
    EXPECT_EQ(loadDatabase(), DatabaseLoadStatus::CutShort);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Orvanta.vesk\rThe name database is cut short.");
    EXPECT_TRUE(plan().empty());
}

// Records that cannot be used are listed as failed; nothing outside the folder is touched.
TEST_F(Restore, HostileRecordsAreRefusedOneByOne) {
    // A folder outside the converted one, with a file that must come through untouched.
    TempFolder outside;
    outside.write("secret", "keep");
    // Records: ".." and "a/b" and a name holding NUL are bad names, and "" has no name. ёж uses
    // extension 9 of a two-entry table. Жук uses extension 2, whose text leads out of the folder.
    // Only Щука and Рыба are usable.
    const std::string db = BuildDatabase(folder.path(), {"txt", "/../../x"},
                                         {{"Щука", 1},
                                          {"..", 0},
                                          {"", 0},
                                          {"a/b", 0},
                                          {std::string("a\0b", 3), 0},
                                          {"ёж", 9},
                                          {"Жук", 2},
                                          {"Рыба", 1}});
    folder.write("Orvanta.vesk", db + std::string("\x05\x01"
                                                  "ab",
                                                  4));  // last record cut short
    folder.write("Wuka.txt", "pike");
    folder.write("Ryba.txt", "fish");

    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    // The record of no name is damage, not a name; the rest are listed in their order.
    ASSERT_EQ(plan().size(), 7u);
    EXPECT_EQ(plan().database().damage.badRecords, 1u);
    EXPECT_TRUE(plan().database().damage.lastRecordCutShort);
    const Plan::Counts counts = plan().counts();
    // Two to rename, Щука and Рыба; five will fail, entries 1 through 5.
    EXPECT_EQ(counts.toRename, 2u);
    EXPECT_EQ(counts.willFail, 5u);
    EXPECT_EQ(plan().entry(1).reason, Reason::BadRecord);           // ..
    EXPECT_EQ(plan().entry(2).reason, Reason::BadRecord);           // a/b
    EXPECT_EQ(plan().entry(3).reason, Reason::BadRecord);           // a NUL b
    EXPECT_EQ(plan().entry(4).reason, Reason::BadExtensionNumber);  // ёж, extension 9
    EXPECT_EQ(EntryReason(plan(), 4), Tr(texts::ReasonBadExtensionNumber));
    EXPECT_EQ(plan().entry(5).reason, Reason::BadRecord);  // Жук./../../x

    const RunSummary summary = restore();
    EXPECT_EQ(summary.renamed, 2u);
    EXPECT_EQ(summary.failed, 5u);
    EXPECT_TRUE(summary.damaged);
    EXPECT_FALSE(summary.clean());
    // The contents show that each rename moved the right file.
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
    EXPECT_EQ(folder.read("Рыба.txt"), "fish");
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_EQ(outside.read("secret"), "keep");
    // Nothing outside the folder changed, and no file appeared there.
    EXPECT_EQ(outside.names(), std::vector<std::string>{"secret"});
}

// A record may neither move the program's outputs nor give a file an output's name: the
// database it runs from, the report, another database file, a private output's name.
TEST_F(Restore, RecordsNamingOutputsFailAsReserved) {
    // The extension table gives records access to the program's own output extensions. Every
    // record after the first either would move one of the folder's outputs or would give a file an
    // output's name.
    const std::string db = BuildDatabase(folder.path(), {"txt", "vesk", "rtf", "part"},
                                         {{"Щука", 1},
                                          {"Орванта", 2},
                                          {"Орванта", 3},
                                          {"Orvanta", 2},
                                          {"Резерв", 2},
                                          {".Orvanta.vesk.abcdefgh", 4}});
    folder.write("Orvanta.vesk", db);
    folder.write("Wuka.txt", "pike");
    folder.write("Orvanta.rtf", "someone's report");
    folder.write("Rezerv.vesk", db);

    // Loading from Rezerv.vesk makes it the database the run works from, while Orvanta.vesk is
    // another database file in the folder.
    ASSERT_EQ(loadDatabase("Rezerv.vesk"), DatabaseLoadStatus::Loaded);
    ASSERT_EQ(plan().size(), 6u);
    EXPECT_EQ(plan().entry(0).verdict, Verdict::Rename);
    for (std::size_t i = 1; i < plan().size(); ++i) {
        // Streaming i into each expectation labels any failure with the entry's index.
        EXPECT_EQ(plan().entry(i).verdict, Verdict::WillFail) << i;
        EXPECT_EQ(plan().entry(i).reason, Reason::ReservedName) << i;
        EXPECT_EQ(EntryReason(plan(), i), "the record names the program's report or name database");
    }
    const RunSummary summary = restore();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_EQ(summary.failed, 5u);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Orvanta.rtf", "Orvanta.vesk", "Rezerv.vesk", "Щука.txt"}));
    // The report file, though not written by this run, keeps its content.
    EXPECT_EQ(folder.read("Orvanta.rtf"), "someone's report");
}

// Records that read cleanly up to a last one cut short keep the table's length even when
// another length would read the file cleanly to its end: that reading names fewer files.
TEST_F(Restore, CutShortTailIsNotTakenForADamagedTableLength) {
    const std::vector<std::string> extensions = {"doc", "jpg", "pdf", "docx", "mp3"};
    const std::vector<std::pair<std::string, int>> records = {
        {"хх9В", 3}, {"ПодЮжбЧАЮКЖШК", 2}, {"НЛм5ЫчгоВ", 4}, {"ебКМ", 4}, {" жЮоЦТМДУыбТбЖФ", 5}};
    std::string db = BuildDatabase(folder.path(), extensions, records);
    // Cutting three bytes off the end leaves the last record incomplete while the earlier four
    // stay whole.
    db.resize(db.size() - 3);
    folder.write("Orvanta.vesk", db);
    std::string current;
    // Files are made under the current names of all but the last record, transliterated as the
    // load does. Extension numbers count from 1, hence the - 1.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        TransliterateInto(records[i].first, current);
        folder.write(current + "." + extensions[records[i].second - 1]);
    }

    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    // The table's stored length is kept, not replaced by one that would read the file to its end.
    EXPECT_FALSE(plan().database().damage.tableLengthRepaired);
    EXPECT_TRUE(plan().database().damage.lastRecordCutShort);
    EXPECT_EQ(plan().counts().toRename, 4u);
    const RunSummary summary = restore();
    EXPECT_EQ(summary.renamed, 4u);
    EXPECT_EQ(summary.failed, 0u);
    // ебКМ with extension 4 becomes ебКМ.docx, and хх9В with 3 becomes хх9В.pdf.
    EXPECT_TRUE(folder.exists("ебКМ.docx"));
    EXPECT_TRUE(folder.exists("хх9В.pdf"));
}

// A record whose name holds a control character, though whole in form (a length and an
// extension of the table), keeps the table's length even when another length reads the file
// cleanly to its end: that reading makes one name out of two.
TEST_F(Restore, ControlCharacterInANameIsNotTakenForADamagedTableLength) {
    const std::vector<std::string> extensions = {
        "u",   "s",   "rr",  "pzz", "ulf", "uvp", "t",   "ymk", "bev", "b",   "kw",  "akw",
        "a",   "pof", "mg",  "iqu", "jal", "kg",  "r",   "ex",  "ap",  "fxv", "uwl", "p",
        "ybb", "eq",  "nq",  "lgr", "w",   "x",   "c",   "jcg", "o",   "dk",  "ezj", "ksm",
        "iho", "nqy", "yww", "tml", "r",   "mv",  "kci", "qxk", "iu",  "y",   "z",   "c",
        "yh",  "pj",  "wj",  "xxg", "ly",  "qod", "xn",  "idq", "ii",  "a",   "e",   "rdx"};
    // Both names are given as CP1251 bytes converted to UTF-8. The first is the record holding a
    // control character.
    const std::vector<std::pair<std::string, int>> records = {
        {Cp1251ToUtf8(std::string("\xD7\xF2\xED\x37\xFA\xD6\xD1\x34\x0F\xFC\x38\xEE\xF0", 13)), 33},
        {Cp1251ToUtf8(std::string("\xCB\xF9\xCA\xF2\xEE\xE1", 6)), 23}};
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), extensions, records));
    std::string current;
    TransliterateInto(records[1].first, current);
    // Only the second record's file is present, with content kept, so the result can be checked by
    // content.
    folder.write(current + "." + extensions[records[1].second - 1], "kept");

    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_FALSE(plan().database().damage.tableLengthRepaired);
    // Two entries, as the stored table length reads the file; a reading that merged the names
    // would give one.
    ASSERT_EQ(plan().size(), 2u);
    EXPECT_EQ(plan().entry(1).verdict, Verdict::Rename);
    EXPECT_EQ(restore().renamed, 1u);
    // The second record's file is back under its former name with its content intact.
    EXPECT_EQ(folder.read(records[1].first + "." + extensions[records[1].second - 1]), "kept");
}

// A former name that is taken is never replaced.
TEST_F(Restore, TakenFormerNameIsNotReplaced) {
    folder.write("Щука.txt", "pike");
    ASSERT_FALSE(loadFolder());
    convert();
    // After the conversion Щука.txt is Wuka.txt; a new file now takes the former name.
    folder.write("Щука.txt", "newcomer");
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(plan().entry(0).verdict, Verdict::WillFail);
    EXPECT_EQ(plan().entry(0).reason, Reason::NameTaken);
    EXPECT_EQ(EntryReason(plan(), 0), Tr(texts::ReasonFormerNameTaken));
    const RunSummary summary = restore();
    EXPECT_EQ(summary.failed, 1u);
    // The run records EEXIST on the entry: the rename was refused rather than overwriting the
    // newcomer.
    EXPECT_EQ(plan().entry(0).error, EEXIST);
    EXPECT_EQ(folder.read("Щука.txt"), "newcomer");
    EXPECT_EQ(folder.read("Wuka.txt"), "pike");
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
}

// The load transliterates the stored former names again; it never reads Latin names.
TEST_F(Restore, CurrentNamesComeFromTransliteration) {
    // An empty extension table with extension 0 gives a name with no extension.
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), {}, {{"Щука", 0}}));
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    // The source is the transliteration of the stored name; the target and the stored name are
    // both the former name.
    EXPECT_EQ(plan().sourceName(0), "Wuka");
    EXPECT_EQ(plan().targetName(0), "Щука");
    EXPECT_EQ(plan().storedName(0), "Щука");
}

// The run goes by what is on disk when it runs, not by the load's predictions.
TEST_F(Restore, ChangesSinceTheLoadAreMetAsTheyAre) {
    folder.write("Orvanta.vesk",
                 BuildDatabase(folder.path(), {"txt"}, {{"Щука", 1}, {"Жук", 1}, {"Ёж", 1}}));
    folder.write("Wuka.txt", "pike");
    folder.write("Zhuk.txt", "beetle");
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    // Ёж's file is absent at load time, so its entry is predicted Gone.
    EXPECT_EQ(plan().entry(2).reason, Reason::Gone);
    // These two writes come after the load and before the run, so they change the disk the run
    // meets.
    folder.write("Щука.txt", "newcomer");  // the former name taken since
    folder.write("Jozh.txt", "hedgehog");  // the file came since
    const RunSummary summary = restore();
    // Entry 0 fails because its target now exists. Entry 2 is renamed though predicted Gone, since
    // its file has appeared.
    EXPECT_EQ(plan().entry(0).result, Result::Failed);
    EXPECT_EQ(plan().entry(1).result, Result::Renamed);
    EXPECT_EQ(plan().entry(2).result, Result::Renamed);
    EXPECT_EQ(summary.renamed, 2u);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(folder.read("Щука.txt"), "newcomer");
    EXPECT_EQ(folder.read("Wuka.txt"), "pike");
    EXPECT_EQ(folder.read("Ёж.txt"), "hedgehog");
}

}  // namespace
}  // namespace orvanta::test
