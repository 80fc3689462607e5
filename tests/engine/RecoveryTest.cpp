// Getting every name back after things went wrong: a damaged database, a restore that was
// interrupted, a conversion that was interrupted and run again, and a restore that meets a
// report it did not write.

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "engine/Reasons.h"

namespace orvanta::test {
namespace {

using Kind = FaultyFileSystem::Kind;

int CountTold(const ScriptedPrompter& prompter, const std::string& text) {
    int n = 0;
    for (const std::string& message : prompter.told()) {
        n += message.find(text) != std::string::npos;
    }
    return n;
}

// Five files in plan order, with the names a conversion gives them.
const std::vector<std::pair<std::string, std::string>> kFiles = {{"Ёж", "Jozh"},
                                                                 {"Жук.doc", "Zhuk.doc"},
                                                                 {"Мальчик.txt", "Mal'chik.txt"},
                                                                 {"Отчёт.DOC", "Otchjot.DOC"},
                                                                 {"Щука.txt", "Wuka.txt"}};

class Recovery : public EngineFixture {
protected:
    void writeFiles() {
        for (const auto& [name, converted] : kFiles) {
            folder.write(name, "contents of " + name);
        }
    }
    // Converts the five files with the report, cleanly.
    void convertAll() {
        writeFiles();
        options.report = true;
        ASSERT_FALSE(loadFolder());
        ASSERT_TRUE(convert().clean());
    }
    std::size_t back() const {
        std::size_t n = 0;
        for (const auto& [name, converted] : kFiles) {
            n += folder.exists(name) && folder.read(name) == "contents of " + name;
        }
        return n;
    }
    bool onlyTheFiles() const {
        std::vector<std::string> names;
        for (const auto& [name, converted] : kFiles) {
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return folder.names() == names;
    }
};

// ---------------------------------------------------------------------------------------------
// A damaged database: every record that can be read is listed and restored, the damage is
// told once, and the restore is not complete, so the database and the report stay.

struct DamageCase {
    const char* label;
    std::function<void(std::string&)> damage;
    std::size_t restored;  // of the five
    bool damaged;          // the reader can tell (else the unreadable part fails as entries)
    // A conversion can replace the database with one that carries every record a restore
    // could use; else the database stays and nothing is renamed.
    bool replaceable;
};

class DamagedDatabase : public Recovery, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabase, RestoresWhatCanBeReadAndKeepsTheDatabase) {
    convertAll();
    std::string db = folder.read("Orvanta.vesk");
    GetParam().damage(db);
    folder.write("Orvanta.vesk", db);

    prompter.messages.clear();
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(plan().database().damage.any(), GetParam().damaged);
    EXPECT_EQ(CountTold(prompter, "The name database is damaged"), GetParam().damaged ? 1 : 0);
    // Every valid record is listed, and nothing made of the damage is planned to rename.
    EXPECT_EQ(plan().counts().toRename, GetParam().restored);
    // A run of zero bytes costs no entries.
    EXPECT_LT(plan().entries().capacity(), 64u);

    const RunSummary summary = restore();
    EXPECT_EQ(summary.renamed, GetParam().restored);
    EXPECT_EQ(summary.damaged, GetParam().damaged);
    EXPECT_FALSE(summary.clean());
    EXPECT_FALSE(summary.databaseDeleted);
    EXPECT_FALSE(summary.reportDeleted);
    EXPECT_EQ(back(), GetParam().restored);
    EXPECT_EQ(folder.read("Orvanta.vesk"), db);
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
    // Told once, at the load; the run adds nothing.
    EXPECT_EQ(CountTold(prompter, "The name database is damaged"), GetParam().damaged ? 1 : 0);
}

// A conversion that would replace the damaged database hands every readable record on, or,
// when it cannot read them all, leaves the database as it is and renames nothing.
TEST_P(DamagedDatabase, ConversionReplacesItOnlyWithEveryRecordHandedOn) {
    convertAll();
    std::string db = folder.read("Orvanta.vesk");
    GetParam().damage(db);
    folder.write("Orvanta.vesk", db);
    folder.write("Новый.txt", "contents of Новый.txt");

    options.report = false;
    ASSERT_FALSE(loadFolder());
    prompter.messages.clear();
    prompter.answers = {true};  // replace the database
    const RunSummary summary = convert();
    if (!GetParam().replaceable) {
        EXPECT_EQ(summary.status, RunStatus::Refused);
        EXPECT_EQ(summary.renamed, 0u);
        EXPECT_EQ(folder.read("Orvanta.vesk"), db);
        EXPECT_TRUE(folder.exists("Новый.txt"));
        EXPECT_EQ(CountTold(prompter,
                            "The name database is damaged: some records could not be "
                            "read.\rIt was not replaced, and nothing was renamed."),
                  1);
        return;
    }
    ASSERT_TRUE(summary.clean());
    EXPECT_EQ(summary.renamed, 1u);
    const RunSummary restored = loadAndRestore();
    EXPECT_EQ(restored.renamed, 6u);
    EXPECT_EQ(back(), 5u);
    EXPECT_EQ(folder.read("Новый.txt"), "contents of Новый.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabase,
    ::testing::Values(
        DamageCase{"LastRecordCutShort", [](std::string& db) { db.pop_back(); }, 4, true, false},
        DamageCase{"LoneByteAtTheEnd", [](std::string& db) { db += '\x05'; }, 5, true, false},
        DamageCase{"ZerosAfterTheEnd", [](std::string& db) { db.append(10u << 20, '\0'); }, 5, true,
                   false},
        DamageCase{"ZerosAndACutRecord", [](std::string& db) { db.append(1001, '\0'); }, 5, true,
                   false},
        DamageCase{"GarbageTail", [](std::string& db) { db += std::string("\x09\x01garb", 7); }, 5,
                   true, false},
        // A tail that reads as a record of an extension the table does not hold: a restore
        // shows it as a name it cannot give back; a conversion does not drop it.
        DamageCase{"RecordOfNoExtension",
                   [](std::string& db) { db += EncodeNameRecord("\xD9\xF3\xEA\xE0", 77); }, 5,
                   false, false},
        // The table's length byte off by one puts every record out of step; the one length
        // under which the table is text and every record reads cleanly brings them back.
        DamageCase{"TableLengthByteTooSmall", [](std::string& db) { --db[8]; }, 5, true, true},
        DamageCase{"TableLengthByteTooLarge", [](std::string& db) { ++db[8]; }, 5, true, true},
        DamageCase{"TableLengthByteZero", [](std::string& db) { db[8] = 0; }, 5, true, true},
        // The same for the folder's length byte: the folder the database should name begins
        // the head, and under its length every record reads cleanly.
        DamageCase{"FolderLengthByteTooSmall", [](std::string& db) { --db[9]; }, 5, true, true},
        DamageCase{"FolderLengthByteTooLarge", [](std::string& db) { ++db[9]; }, 5, true, true},
        DamageCase{"FolderLengthByteFull", [](std::string& db) { db[9] = '\xFF'; }, 5, true, true}),
    [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// A restore that did not finish is finished by the next: files already back count as such,
// and the outputs go as usual once every name is back.

enum class Interruption { FailedRenames, RenamedBackByHand, RenamedBackDuringTheRun };

class ResumedRestore : public Recovery, public ::testing::WithParamInterface<Interruption> {};

TEST_P(ResumedRestore, FinishesTheJob) {
    convertAll();
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    switch (GetParam()) {
        case Interruption::FailedRenames: {
            fs.failAt(Kind::Rename, 3, EIO, true);
            const RunSummary first = restore();
            EXPECT_EQ(first.renamed, 2u);
            EXPECT_EQ(first.failed, 3u);
            EXPECT_FALSE(first.databaseDeleted);
            fs.failAt(Kind::None, 0);
            break;
        }
        case Interruption::RenamedBackByHand:
        case Interruption::RenamedBackDuringTheRun:
            for (std::size_t i : {0u, 1u}) {
                ASSERT_EQ(::rename((folder.path() + kFiles[i].second).c_str(),
                                   (folder.path() + kFiles[i].first).c_str()),
                          0);
            }
            break;
    }
    ASSERT_EQ(back(), 2u);

    if (GetParam() != Interruption::RenamedBackDuringTheRun) {
        ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
        EXPECT_EQ(sources(Verdict::AlreadyRestored),
                  (std::vector<std::string>{kFiles[0].second, kFiles[1].second}));
        EXPECT_EQ(plan().counts().alreadyRestored, 2u);
        EXPECT_EQ(plan().counts().toRename, 3u);
        EXPECT_EQ(plan().counts().willFail, 0u);
    }
    const RunSummary summary = restore();
    EXPECT_TRUE(summary.clean());
    EXPECT_EQ(summary.renamed, 3u);
    EXPECT_EQ(summary.alreadyRestored, 2u);
    EXPECT_EQ(summary.failed, 0u);
    EXPECT_EQ(plan().entry(0).result, Result::AlreadyRestored);
    EXPECT_EQ(plan().entry(1).result, Result::AlreadyRestored);
    EXPECT_TRUE(summary.databaseDeleted);
    EXPECT_TRUE(summary.reportDeleted);
    EXPECT_TRUE(onlyTheFiles());
    EXPECT_EQ(back(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, ResumedRestore,
                         ::testing::Values(Interruption::FailedRenames,
                                           Interruption::RenamedBackByHand,
                                           Interruption::RenamedBackDuringTheRun),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Interruption::FailedRenames:
                                     return "FailedRenames";
                                 case Interruption::RenamedBackByHand:
                                     return "RenamedBackByHand";
                                 case Interruption::RenamedBackDuringTheRun:
                                     break;
                             }
                             return "RenamedBackDuringTheRun";
                         });

// A file back under its former name while its converted name is also taken is not "already
// restored": the restore fails it and keeps the database.
TEST_F(Recovery, BothNamesPresentIsNotAlreadyRestored) {
    convertAll();
    folder.write("Щука.txt", "someone else's");
    ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
    EXPECT_EQ(entryOf("Wuka.txt").verdict, Verdict::WillFail);
    EXPECT_EQ(entryOf("Wuka.txt").reason, Reason::NameTaken);
    const RunSummary summary = restore();
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(summary.alreadyRestored, 0u);
    EXPECT_FALSE(summary.databaseDeleted);
    EXPECT_EQ(folder.read("Wuka.txt"), "contents of Щука.txt");
    EXPECT_EQ(folder.read("Щука.txt"), "someone else's");
}

// ---------------------------------------------------------------------------------------------
// A conversion run again replaces its database only with one that still records every file
// that carries a converted name.

using CarriedRecords = Recovery;

// Stopped by a full disk after two files, then run again: one restore gives every name back.
TEST_F(CarriedRecords, InterruptedConversionRunAgainKeepsEveryRecord) {
    writeFiles();
    ASSERT_FALSE(loadFolder());
    // The third file's rename fails (rename 1 puts the database in place); its record is cut
    // off (write 3, after the head and the batch of records), and writing the later records
    // again fails.
    fs.failAt(Kind::Rename, 4, EIO);
    fs.alsoFailAt(Kind::Write, 4, ENOSPC);
    const RunSummary first = convert();
    ASSERT_EQ(first.status, RunStatus::Stopped);
    ASSERT_EQ(first.renamed, 2u);
    fs.failAt(Kind::None, 0);

    ASSERT_FALSE(loadFolder());
    EXPECT_EQ(plan().counts().toRename, 3u);
    prompter.messages.clear();
    prompter.answers = {true};
    const RunSummary second = convert();
    EXPECT_TRUE(second.clean());
    EXPECT_EQ(second.renamed, 3u);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text,
              "File database «Orvanta.VESK» already exists.\rThe program will replace it.\r"
              "Continue?");
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 5u);
    EXPECT_EQ(contents.header.plannedCount, 5u);

    const RunSummary restored = loadAndRestore();
    EXPECT_TRUE(restored.clean());
    EXPECT_EQ(restored.renamed, 5u);
    EXPECT_TRUE(onlyTheFiles());
    EXPECT_EQ(back(), 5u);
}

// Records of files that no longer carry their converted names are not handed on: the new
// database holds no record a restore would fail on.
TEST_F(CarriedRecords, OnlyRecordsOfConvertedNamesStillThereAreKept) {
    writeFiles();
    ASSERT_FALSE(loadFolder());
    ASSERT_TRUE(convert().clean());
    ASSERT_EQ(::rename((folder.path() + "Jozh").c_str(), (folder.path() + "Ёж").c_str()), 0);
    ASSERT_EQ(
        ::rename((folder.path() + "Zhuk.doc").c_str(), (folder.path() + "beetle.doc").c_str()), 0);

    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    EXPECT_TRUE(convert().clean());
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 4u);  // three carried, Ёж again; Жук not

    const RunSummary restored = loadAndRestore();
    EXPECT_TRUE(restored.clean());
    EXPECT_EQ(restored.renamed, 4u);
    EXPECT_EQ(folder.read("beetle.doc"), "contents of Жук.doc");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"beetle.doc", "Ёж", "Мальчик.txt",
                                                        "Отчёт.DOC", "Щука.txt"}));
}

// A database that cannot be handed on whole is never replaced: written for another folder
// (a copy of a converted folder, say), its records are the only ones of the names it holds.
// It stays, nothing is renamed, and the user is told why.
TEST_F(CarriedRecords, DatabaseThatCannotBeHandedOnStays) {
    TempFolder other;
    folder.write("Wuka.txt", "a Latin name of its own");
    folder.write("Жук.doc");
    const std::string foreign = BuildDatabase(other.path(), {"txt"}, {{"Щука", 1}});
    folder.write("Orvanta.vesk", foreign);
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    EXPECT_EQ(convert().status, RunStatus::Refused);
    EXPECT_EQ(folder.read("Orvanta.vesk"), foreign);
    EXPECT_TRUE(folder.exists("Жук.doc"));
    // Told before the question about replacing it, which is never asked.
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.told(),
              std::vector<std::string>{"Orvanta.vesk\rThis name database was written for another "
                                       "folder:\r" +
                                       other.path() +
                                       "\rIt was not replaced, and nothing was renamed.\rRestore "
                                       "its names first, or move it away."});

    // One that cannot be read at all stays as well.
    const std::string own = BuildDatabase(folder.path(), {"txt"}, {{"Щука", 1}});
    folder.write("Orvanta.vesk", own);
    ASSERT_FALSE(loadFolder());
    prompter.messages.clear();
    prompter.answers = {true};
    fs.failAt(Kind::Read, 1, EIO, true);
    EXPECT_EQ(convert().status, RunStatus::Refused);
    fs.failAt(Kind::None, 0);
    EXPECT_EQ(folder.read("Orvanta.vesk"), own);
    EXPECT_TRUE(folder.exists("Жук.doc"));
    EXPECT_EQ(CountTold(prompter, "could not be read:\rInput/output error\rIt was not replaced"),
              1);

    // A file of the database's name that is no database is replaced once the user agrees.
    folder.write("Orvanta.vesk", "notes of my own");
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    EXPECT_TRUE(convert().clean());
    EXPECT_TRUE(folder.exists("Zhuk.doc"));
}

// A name with a control character stays out of the database (a reader takes such a byte
// for damage), so the database reads cleanly and is handed on when the folder is converted
// again.
TEST_F(CarriedRecords, NamesWithControlCharactersStayOutOfTheDatabase) {
    folder.write("Док.txt");
    folder.write("Файл\x01.txt");
    folder.write("Жук.e\x02");
    ASSERT_FALSE(loadFolder());
    EXPECT_EQ(plan().counts().willFail, 2u);
    const RunSummary first = convert();
    EXPECT_EQ(first.renamed, 1u);
    EXPECT_EQ(first.failed, 2u);
    EXPECT_TRUE(folder.exists("Файл\x01.txt"));
    EXPECT_TRUE(folder.exists("Жук.e\x02"));

    folder.write("Ещё.txt");
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    const RunSummary second = convert();
    EXPECT_EQ(second.status, RunStatus::Completed);
    EXPECT_EQ(second.renamed, 1u);
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(loadAndRestore().renamed, 2u);
    EXPECT_TRUE(folder.exists("Док.txt"));
    EXPECT_TRUE(folder.exists("Ещё.txt"));
}

// A database that names one file many times hands its record on once: what a restore would
// take, and no more memory than the folder's files need.
TEST_F(CarriedRecords, RepeatedRecordsAreHandedOnOnce) {
    folder.write("Wuka.txt", "contents of Щука.txt");
    folder.write("Жук.doc");
    std::vector<std::pair<std::string, int>> records(5000, {"Щука", 1});
    records.emplace_back("Gone", 1);  // its file is not there
    folder.write("Orvanta.vesk", BuildDatabase(folder.path(), {"txt"}, records));
    ASSERT_FALSE(loadFolder());
    prompter.answers = {true};
    ASSERT_TRUE(convert().clean());
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(folder.read("Orvanta.vesk"), contents), DatabaseReadStatus::Ok);
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8(contents.records[0].formerBase), "Щука");
    EXPECT_EQ(Cp1251ToUtf8(contents.records[1].formerBase), "Жук");
}

// The records handed on count towards the limits of the database: the extensions of both
// runs must fit its table, or nothing is renamed and the earlier database stays.
TEST_F(CarriedRecords, LimitsOfTheDatabaseStillApply) {
    for (int i = 0; i < 40; ++i) {
        folder.write("ф.e" + std::to_string(i));
    }
    ASSERT_FALSE(loadFolder());
    ASSERT_TRUE(convert().clean());
    const std::string first = folder.read("Orvanta.vesk");
    for (int i = 0; i < 30; ++i) {
        folder.write("х.x" + std::to_string(i));
    }

    ASSERT_FALSE(loadFolder());
    prompter.messages.clear();
    prompter.answers = {true};
    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, RunStatus::Refused);
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_EQ(folder.read("Orvanta.vesk"), first);
    EXPECT_TRUE(folder.exists("х.x0"));
    EXPECT_EQ(prompter.told(),
              std::vector<std::string>{"The extensions of this list take 259 bytes;\rthe name "
                                       "database can hold at most 255.\rNothing was renamed."});

    // Without the earlier records the new extensions alone would fit.
    ASSERT_EQ(::unlink((folder.path() + "Orvanta.vesk").c_str()), 0);
    ASSERT_FALSE(loadFolder());
    EXPECT_TRUE(convert().clean());
}

// Every name came back, but an output to delete stayed: the user is told which and why.
TEST_F(Recovery, OutputsLeftAfterACompleteRestoreAreTold) {
    struct Case {
        const char* label;
        std::function<void()> meanwhile;  // between the load and the run
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"database cannot be deleted",
         [this] { fs.failAt(Kind::Remove, 1, EPERM); },
         {"«Orvanta.vesk» could not be deleted:\rOperation not permitted"}},
        {"report cannot be deleted",
         [this] { fs.failAt(Kind::Remove, 2, EPERM); },
         {"«Orvanta.rtf» could not be deleted:\rOperation not permitted"}},
        {"database changed after the load",
         [this] { folder.write("Orvanta.vesk", folder.read("Orvanta.vesk") + "x"); },
         {"«Orvanta.vesk» was kept: it changed after it was loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string& name : folder.names()) {
            ASSERT_EQ(::unlink((folder.path() + name).c_str()), 0);
        }
        convertAll();
        ASSERT_EQ(loadDatabase(), DatabaseLoadStatus::Loaded);
        prompter.messages.clear();
        c.meanwhile();
        const RunSummary summary = restore();
        fs.failAt(Kind::None, 0);
        EXPECT_EQ(summary.renamed, 5u);
        EXPECT_EQ(back(), 5u);
        EXPECT_EQ(prompter.told(), c.told);
    }
}

// ---------------------------------------------------------------------------------------------
// A restore deletes the report only when it is the report of the conversion it restores.

enum class ReportOrigin {
    TheConversionsOwn,
    TheUsersOwnFile,                // there before a conversion without a report
    AReportOfAnotherFolder,         // of a conversion of the same names elsewhere
    AReportOfAnotherConversionHere  // of an earlier conversion of other names
};

class ReportAfterRestore : public Recovery, public ::testing::WithParamInterface<ReportOrigin> {
protected:
    // Converts the five files, leaving a file named like the report as the case says.
    void prepare() {
        switch (GetParam()) {
            case ReportOrigin::TheConversionsOwn:
                convertAll();
                return;
            case ReportOrigin::TheUsersOwnFile:
                folder.write("Orvanta.rtf", "my own notes");
                break;
            case ReportOrigin::AReportOfAnotherFolder: {
                TempFolder other;
                for (const auto& [name, converted] : kFiles) {
                    other.write(name);
                }
                options.report = true;
                ASSERT_FALSE(loadFolder(other.path()));
                ASSERT_TRUE(convert().clean());
                folder.write("Orvanta.rtf", other.read("Orvanta.rtf"));
                break;
            }
            case ReportOrigin::AReportOfAnotherConversionHere: {
                folder.write("Ящик.txt");
                options.report = true;
                ASSERT_FALSE(loadFolder());
                ASSERT_TRUE(convert().clean());
                const std::string report = folder.read("Orvanta.rtf");
                ASSERT_TRUE(loadAndRestore().clean());
                ASSERT_EQ(::unlink((folder.path() + "Ящик.txt").c_str()), 0);
                folder.write("Orvanta.rtf", report);
                break;
            }
        }
        options.report = false;
        writeFiles();
        ASSERT_FALSE(loadFolder());
        ASSERT_TRUE(convert().clean());
    }
};

TEST_P(ReportAfterRestore, IsDeletedOnlyWhenItIsTheConversions) {
    prepare();
    const bool ours = GetParam() == ReportOrigin::TheConversionsOwn;
    const std::string before = folder.read("Orvanta.rtf");
    prompter.messages.clear();
    const RunSummary summary = loadAndRestore();
    EXPECT_TRUE(summary.clean());
    EXPECT_TRUE(summary.databaseDeleted);
    EXPECT_EQ(back(), 5u);
    EXPECT_EQ(summary.reportDeleted, ours);
    EXPECT_EQ(summary.reportKept, !ours);
    if (ours) {
        EXPECT_FALSE(folder.exists("Orvanta.rtf"));
        EXPECT_TRUE(prompter.told().empty());
    } else {
        EXPECT_EQ(folder.read("Orvanta.rtf"), before);
        EXPECT_EQ(prompter.told(),
                  std::vector<std::string>{
                      "«Orvanta.rtf» was kept: it is not the report of the names restored."});
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportAfterRestore,
                         ::testing::Values(ReportOrigin::TheConversionsOwn,
                                           ReportOrigin::TheUsersOwnFile,
                                           ReportOrigin::AReportOfAnotherFolder,
                                           ReportOrigin::AReportOfAnotherConversionHere),
                         [](const auto& info) {
                             switch (info.param) {
                                 case ReportOrigin::TheConversionsOwn:
                                     return "TheConversionsOwn";
                                 case ReportOrigin::TheUsersOwnFile:
                                     return "TheUsersOwnFile";
                                 case ReportOrigin::AReportOfAnotherFolder:
                                     return "AReportOfAnotherFolder";
                                 case ReportOrigin::AReportOfAnotherConversionHere:
                                     break;
                             }
                             return "AReportOfAnotherConversionHere";
                         });

}  // namespace
}  // namespace orvanta::test
