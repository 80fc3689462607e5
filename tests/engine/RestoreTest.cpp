#include <unistd.h>

#include "EngineFixture.h"
#include "engine/NameDatabase.h"
#include "platform/Cp1251.h"
#include "texts/Texts.h"

namespace orvanta::test {
namespace {

using Restore = EngineFixture;

constexpr std::int32_t kSource = static_cast<std::int32_t>(RowKind::SourceRow);
constexpr std::int32_t kNewName = static_cast<std::int32_t>(RowKind::NewNameRow);

// Builds a database for the fixture's folder by hand.
std::string Database(const std::string& folderUtf8, const std::vector<std::string>& extensions,
                     const std::vector<std::pair<std::string, int>>& records,
                     std::uint16_t planned = 0) {
    std::string table;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        table += (i ? "\r" : "") + Utf8ToCp1251Lossy(extensions[i]);
    }
    const std::string folder = Utf8ToCp1251Lossy(folderUtf8);
    DatabaseHeader header;
    header.plannedCount = planned ? planned : static_cast<std::uint16_t>(records.size());
    header.extensionTableLength = static_cast<std::uint8_t>(table.size());
    header.folderLength = static_cast<std::uint8_t>(folder.size());
    std::string out = EncodeDatabaseHeader(header) + ScrambleName(folder) + table;
    for (const auto& [name, number] : records) {
        out += EncodeNameRecord(Utf8ToCp1251Lossy(name), static_cast<std::uint8_t>(number));
    }
    return out;
}

TEST_F(Restore, LoadListsCurrentAndFormerNames) {
    folder.write("Orvanta.vesk", Database(folder.path(), {"doc", "txt"},
                                          {{"Щука", 2}, {"Отчёт", 1}, {"Мальчик", 0}}));
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    EXPECT_EQ(view.captions(kSource),
              (std::vector<std::string>{"Wuka.txt", "Otchjot.doc", "Mal'chik"}));
    EXPECT_EQ(view.captions(kNewName),
              (std::vector<std::string>{"Щука.txt", "Отчёт.doc", "Мальчик"}));
    EXPECT_EQ(view.total, "1");
    EXPECT_EQ(state.pendingCount, 3);
    EXPECT_TRUE(state.listPending);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Loading..."});
    EXPECT_EQ(progress.totals, std::vector<std::int32_t>{3});
    EXPECT_EQ(state.storedExtensions, (std::vector<std::string>{"", ".doc", ".txt"}));
}

// A file renamed by hand after the conversion is not found; the others come back, and the
// database stays because it is the only record of the missing file's name.
TEST_F(Restore, MissingFileFailsAloneAndKeepsTheDatabase) {
    for (const char* name : {"Щука.txt", "Жук.txt", "Ёж.txt"}) {
        folder.write(name, name);
    }
    state.options.report = true;
    loadFolder();
    convert();
    ASSERT_EQ(
        ::rename((folder.path() + "Zhuk.txt").c_str(), (folder.path() + "beetle.txt").c_str()), 0);

    state.options.clear = false;
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    const RunOutcome outcome = restore();
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_FALSE(outcome.outputsDeleted);
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_TRUE(folder.exists("Orvanta.rtf"));
    EXPECT_EQ(folder.read("Щука.txt"), "Щука.txt");
    EXPECT_EQ(folder.read("Ёж.txt"), "Ёж.txt");
    EXPECT_EQ(state.pendingCount, 1);
    // The restore counts no failures and shows no message.
    EXPECT_TRUE(prompter.messages.empty());
    int errors = 0;
    for (const auto& row : view.rows) {
        errors += row.image == RecordingView::kErrorIcon;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(Restore, CompleteRestoreDeletesReportAndDatabase) {
    folder.write("Щука.txt");
    state.options.report = true;
    loadFolder();
    convert();
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    const RunOutcome outcome = restore();
    EXPECT_TRUE(outcome.outputsDeleted);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Щука.txt"});
    EXPECT_FALSE(state.listPending);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_TRUE(state.restoreNames.empty());
}

TEST_F(Restore, KeepOptionKeepsReportAndDatabase) {
    folder.write("Щука.txt");
    loadFolder();
    convert();
    state.options.deleteAfterRestore = false;
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    restore();
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Orvanta.vesk", "Щука.txt"}));
}

// A copy loaded under another name: the copy stays; the folder's own database goes only
// when it holds the same records (it is then no longer needed).
TEST_F(Restore, DatabaseLoadedUnderAnotherName) {
    folder.write("Щука.txt");
    loadFolder();
    convert();
    folder.write("copy.vesk", folder.read("Orvanta.vesk"));
    ASSERT_EQ(loadDatabase("copy.vesk"), LoadStatus::Loaded);
    EXPECT_TRUE(restore().outputsDeleted);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"copy.vesk", "Щука.txt"}));
}

TEST_F(Restore, FolderDatabaseOfAnotherConversionIsNeverDeleted) {
    folder.write("Щука.txt");
    loadFolder();
    convert();
    folder.write("first.vesk", folder.read("Orvanta.vesk"));
    folder.write("Жук.txt");
    loadFolder();
    prompter.answers = {true};
    convert();  // a second conversion: Orvanta.vesk now records Жук only
    const std::string second = folder.read("Orvanta.vesk");

    ASSERT_EQ(loadDatabase("first.vesk"), LoadStatus::Loaded);
    restore();
    EXPECT_TRUE(folder.exists("Щука.txt"));
    EXPECT_EQ(folder.read("Orvanta.vesk"), second);
}

TEST_F(Restore, DatabaseOfAnotherFolderIsRefusedUntilMovedBack) {
    folder.write("Щука.txt");
    loadFolder();
    convert();
    TempFolder other;
    other.write("Orvanta.vesk", folder.read("Orvanta.vesk"));

    const std::string home = state.workingFolder;
    state.workingFolder = other.path();
    EXPECT_EQ(loadDatabase(), LoadStatus::ForeignFolder);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(state.listPending);
    EXPECT_FALSE(view.commandsEnabled);

    state.workingFolder = home;
    EXPECT_EQ(loadDatabase(), LoadStatus::Loaded);
}

struct BadFile {
    const char* label;
    std::string bytes;
    LoadStatus status;
    bool message;
};

class RestoreBadFiles : public EngineFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RestoreBadFiles, NothingIsLoaded) {
    folder.write("Orvanta.vesk", GetParam().bytes);
    EXPECT_EQ(loadDatabase(), GetParam().status);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(state.listPending);
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_EQ(!prompter.messages.empty(), GetParam().message);
    if (GetParam().status == LoadStatus::BadHeader) {
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, "Orvanta.vesk\rIncorrect Database header value");
        EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RestoreBadFiles,
                         ::testing::Values(BadFile{"Empty", "", LoadStatus::BadHeader, true},
                                           BadFile{"WrongMagic",
                                                   std::string("vesk\x02"
                                                               "0\0\0\0\0",
                                                               10),
                                                   LoadStatus::BadHeader, true},
                                           BadFile{"WrongFormat",
                                                   std::string("Vesk\x03"
                                                               "0\0\0\0\0",
                                                               10),
                                                   LoadStatus::BadHeader, true},
                                           BadFile{"WrongFormat2",
                                                   std::string("Vesk\x02"
                                                               "1\0\0\0\0",
                                                               10),
                                                   LoadStatus::BadHeader, true},
                                           BadFile{"HeaderCutShort",
                                                   "Vesk\x02"
                                                   "0",
                                                   LoadStatus::BadHeader, true},
                                           BadFile{"FolderCutShort",
                                                   std::string("Vesk\x02"
                                                               "0\0\0\0\x30",
                                                               10) +
                                                       "ab",
                                                   LoadStatus::CutShort, false}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Restore, FolderDifferingInAsciiCaseOnlyIsAccepted) {
    std::string upper = folder.path();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    folder.write("Orvanta.vesk", Database(upper, {"txt"}, {{"Щука", 1}}));
    EXPECT_EQ(loadDatabase(), LoadStatus::Loaded);
}

TEST_F(Restore, ExtensionTableCutShortIsRefusedWithAMessage) {
    std::string db = Database(folder.path(), {"txt"}, {});
    db.pop_back();
    folder.write("Orvanta.vesk", db);
    EXPECT_EQ(loadDatabase(), LoadStatus::CutShort);
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// Records that cannot be used are listed as failed; nothing outside the folder is touched.
TEST_F(Restore, HostileRecordsAreRefusedOneByOne) {
    TempFolder outside;
    outside.write("secret", "keep");
    const std::string db = Database(folder.path(), {"txt", "/../../x"},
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

    state.options.clear = false;
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    ASSERT_EQ(state.restoreNames.size(), 8u);
    int refused = 0;
    for (const auto& entry : state.restoreNames) {
        refused += !entry.refusal.empty();
    }
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(state.restoreNames[5].refusal, Tr(texts::ReasonBadExtensionNumber));

    const RunOutcome outcome = restore();
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(outcome.failed, 6);
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
    EXPECT_EQ(folder.read("Рыба.txt"), "fish");
    EXPECT_TRUE(folder.exists("Orvanta.vesk"));
    EXPECT_EQ(outside.read("secret"), "keep");
}

// A former name that is taken is never replaced.
TEST_F(Restore, TakenFormerNameIsNotReplaced) {
    folder.write("Щука.txt", "pike");
    loadFolder();
    convert();
    folder.write("Щука.txt", "newcomer");
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    EXPECT_EQ(restore().failed, 1);
    EXPECT_EQ(folder.read("Щука.txt"), "newcomer");
    EXPECT_EQ(folder.read("Wuka.txt"), "pike");
}

// The load transliterates the stored former names again; it never reads Latin names.
TEST_F(Restore, CurrentNamesComeFromTransliteration) {
    folder.write("Orvanta.vesk", Database(folder.path(), {}, {{"Щука", 0}}));
    ASSERT_EQ(loadDatabase(), LoadStatus::Loaded);
    EXPECT_EQ(state.restoreNames[0].currentName, "Wuka");
    EXPECT_EQ(state.restoreNames[0].formerName, "Щука");
}

}  // namespace
}  // namespace orvanta::test
