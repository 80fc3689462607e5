// Folder trees: a conversion of every folder, children first, and a restore top down, with
// every folder's guarantees and the refusals that leave one folder as it is.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>

#include "engine/Conversion.h"
#include "engine/NameDatabase.h"
#include "engine/Restore.h"
#include "engine/Tree.h"
#include "platform/Cp1251.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/HeldRunLock.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"
#include "texts/TextPair.h"

namespace orvanta::test {
namespace {

using Kind = FaultyFileSystem::Kind;

// Remembers the folders a tree's pass takes, in order.
class RecordingTreeEvents final : public TreeEvents {
public:
    void treeStarted(Pass pass, std::size_t folders, std::size_t entries) override {
        started.push_back({pass, folders, entries});
    }
    void folderStarted(std::size_t number, const std::string& relative) override {
        numbers.push_back(number);
        this->folders.push_back(relative);
    }

    struct Start {
        Pass pass;
        std::size_t folders;
        std::size_t entries;
    };
    std::vector<Start> started;
    std::vector<std::size_t> numbers;
    std::vector<std::string> folders;
};

// What a killed process leaves: the run stops at once, in the middle of its work.
struct Interrupted {};

class Tree : public ::testing::Test {
protected:
    Tree() : faulty(real), context{prompter, events} {
        context.environment.today = [] { return ReportDate{4, 3, 1, 2012}; };
    }

    // Cyrillic folders and files three levels deep, Latin ones among them, an empty folder.
    void makeTree() const {
        for (const char* name :
             {"Папка", "Папка/Вложенная", "Папка/Вложенная/Глубже",
              "Папка/Вложенная/Глубже/Моя.папка", "Latin", "Latin/Ёлка", "Пустая"}) {
            top.makeFolder(name);
        }
        top.write("Щука.txt", "pike");
        top.write("plain.txt", "plain");
        top.write("Папка/Отчёт.DOC", "report");
        top.write("Папка/Вложенная/Жук.txt", "beetle");
        top.write("Папка/Вложенная/Глубже/Ёж", "hedgehog");
        top.write("Папка/Вложенная/Глубже/Моя.папка/readme", "archive");
        top.write("Latin/notes.txt", "notes");
        top.write("Latin/Ёлка/Шишка.txt", "cone");
    }

    TreeTotals convert(bool yes = false, std::size_t maxDepth = kMaxTreeDepth,
                       TreeEvents* treeEvents = nullptr) {
        prompter.answerYes = yes;
        TreePlan plan;
        const LoadProblem problem =
            PlanTreeConversion(faulty, top.path(), true, context, plan, treeEvents, maxDepth);
        EXPECT_FALSE(problem) << problem.message();
        if (problem) {
            return {};
        }
        return RunTreeConversion(plan, Options{}, context, treeEvents);
    }

    TreeTotals restore(std::vector<std::string>* order = nullptr,
                       std::size_t maxDepth = kMaxTreeDepth) {
        TreeTotals totals;
        const LoadProblem problem = RestoreTreeAt(
            faulty, top.path(), Options{}, context,
            [&](TreeFolder& folder) {
                if (order != nullptr) {
                    order->push_back(folder.relative);
                }
            },
            totals, nullptr, maxDepth);
        EXPECT_FALSE(problem) << problem.message();
        return totals;
    }

    // Every message told so far, one after the other.
    std::string told() const {
        std::string all;
        for (const std::string& text : prompter.told()) {
            all += text + "\n";
        }
        return all;
    }

    bool asked() const {
        for (const auto& message : prompter.messages) {
            if (message.kind == MessageKind::Question) {
                return true;
            }
        }
        return false;
    }

    std::string databaseFolder(const std::string& database) const {
        DatabaseContents contents;
        EXPECT_EQ(ReadDatabase(top.read(database), contents), DatabaseReadStatus::Ok) << database;
        return Cp1251ToUtf8(contents.folder);
    }

    TempFolder top;
    PosixFileSystem real;
    FaultyFileSystem faulty;
    ScriptedPrompter prompter;
    RecordingEvents events;
    RunContext context;
};

TEST_F(Tree, CyrillicTreeConvertsAndComesBackByteForByte) {
    makeTree();
    const TreeSnapshot before = SnapshotTree(top.path());
    RecordingTreeEvents treeEvents;
    const TreeTotals converted = convert(false, kMaxTreeDepth, &treeEvents);
    EXPECT_TRUE(converted.clean()) << told();
    EXPECT_EQ(converted.folders, 8u);
    EXPECT_EQ(converted.ran, 6u);  // two folders have nothing to change
    EXPECT_EQ(converted.renamed, 11u);

    const TreeSnapshot after = SnapshotTree(top.path());
    for (const auto& [path, contents] : after) {
        EXPECT_FALSE(HasCyrillic(path)) << path;
    }
    EXPECT_EQ(after.at("Papka/Vlozhennaya/Glubzhe/Jozh"), "hedgehog");
    // A folder's name is converted whole: what follows a dot in it is no extension.
    EXPECT_EQ(after.at("Papka/Vlozhennaya/Glubzhe/Moya.papka/readme"), "archive");
    EXPECT_EQ(after.at("Latin/Jolka/Shishka.txt"), "cone");
    EXPECT_EQ(after.at("Pustaya"), "<folder>");
    EXPECT_EQ(after.count("Pustaya/Orvanta.vesk"), 0u);
    EXPECT_EQ(after.count("Latin/Orvanta.vesk"), 1u);
    // Each database names its folder as it will be once the folders above are restored.
    EXPECT_EQ(databaseFolder("Orvanta.vesk"), top.path());
    EXPECT_EQ(databaseFolder("Papka/Orvanta.vesk"), top.path() + "Папка/");
    EXPECT_EQ(databaseFolder("Papka/Vlozhennaya/Glubzhe/Orvanta.vesk"),
              top.path() + "Папка/Вложенная/Глубже/");

    // Children first: every folder's turn comes after its subfolders'.
    ASSERT_EQ(treeEvents.started.size(), 2u);
    EXPECT_EQ(treeEvents.started[1].pass, Pass::Conversion);
    EXPECT_EQ(treeEvents.started[1].folders, 6u);
    EXPECT_EQ(treeEvents.started[1].entries, 11u);
    const std::vector<std::string> runOrder(treeEvents.folders.end() - 6, treeEvents.folders.end());
    EXPECT_EQ(runOrder,
              (std::vector<std::string>{"Latin/Ёлка/", "Latin/", "Папка/Вложенная/Глубже/",
                                        "Папка/Вложенная/", "Папка/", ""}));

    std::vector<std::string> order;
    const TreeTotals restored = restore(&order);
    EXPECT_TRUE(restored.clean()) << told();
    EXPECT_EQ(restored.renamed, 11u);
    EXPECT_EQ(restored.databasesDeleted, 6u);
    // Top down, each folder under the name its parent's restore gave back.
    EXPECT_EQ(order, (std::vector<std::string>{"", "Latin/", "Latin/Ёлка/", "Папка/",
                                               "Папка/Вложенная/", "Папка/Вложенная/Глубже/",
                                               "Папка/Вложенная/Глубже/Моя.папка/", "Пустая/"}));
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

TEST_F(Tree, LinksHiddenFoldersAndOtherNamesAreNotEntered) {
    makeTree();
    TempFolder outside;
    outside.write("Чужой.txt", "not in the tree");
    std::filesystem::create_directory_symlink(outside.path(), top.path() + "Ссылка");
    std::filesystem::create_directory_symlink(top.path(), top.path() + "Папка/Назад");
    top.makeFolder(".скрытая");
    top.write(".скрытая/Файл.txt", "hidden");
    top.makeFolder("?вопрос");
    top.write("?вопрос/Файл.txt", "question");
    const TreeSnapshot before = SnapshotTree(top.path());
    const TreeSnapshot outsideBefore = SnapshotTree(outside.path());

    EXPECT_TRUE(convert().clean()) << told();
    const TreeSnapshot after = SnapshotTree(top.path());
    EXPECT_EQ(after.at("Ссылка"), "<link> " + outside.path());
    EXPECT_EQ(after.at("Papka/Назад"), "<link> " + top.path());
    EXPECT_EQ(after.at(".скрытая/Файл.txt"), "hidden");
    EXPECT_EQ(after.at("?вопрос/Файл.txt"), "question");
    EXPECT_EQ(SnapshotTree(outside.path()), outsideBefore);

    EXPECT_TRUE(restore().clean()) << told();
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

// Another file system mounted in the tree, a folder mounted inside itself, and a folder
// from outside the tree mounted on the same file system are not entered, and keep their
// names. Mounting needs the right to; without it there is nothing to try.
enum class MountKind { OtherFileSystem, Loop, OutsideFolder };

class TreeMounts : public Tree, public ::testing::WithParamInterface<MountKind> {};

TEST_P(TreeMounts, MountedFoldersAreNotEntered) {
    const MountKind kind = GetParam();
    top.write("Щука.txt", "pike");
    top.makeFolder("Диск");
    TempFolder outside;
    outside.write("Внешний.txt", "outside the tree");
    const std::string mountPoint = top.path() + "Диск";
    int mounted = -1;
    switch (kind) {
        case MountKind::OtherFileSystem:
            mounted = ::mount("none", mountPoint.c_str(), "tmpfs", 0, "size=1m");
            break;
        case MountKind::Loop:
            mounted = ::mount(top.path().c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr);
            break;
        case MountKind::OutsideFolder:
            mounted =
                ::mount(outside.path().c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr);
            break;
    }
    if (mounted != 0) {
        GTEST_SKIP() << "cannot mount here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    if (kind == MountKind::OtherFileSystem) {
        top.write("Диск/Файл.txt", "on another file system");
    }

    EXPECT_TRUE(convert().clean()) << told();
    EXPECT_TRUE(top.exists("Wuka.txt"));
    switch (kind) {
        case MountKind::OtherFileSystem:
            EXPECT_TRUE(top.exists("Диск/Файл.txt"));
            break;
        case MountKind::Loop:
            EXPECT_TRUE(top.exists("Диск/Wuka.txt"));
            break;
        case MountKind::OutsideFolder:
            EXPECT_TRUE(outside.exists("Внешний.txt"));
            EXPECT_FALSE(outside.exists("Orvanta.vesk"));
            break;
    }
    EXPECT_TRUE(restore().clean()) << told();
    EXPECT_TRUE(top.exists("Щука.txt"));
}

INSTANTIATE_TEST_SUITE_P(Mounts, TreeMounts,
                         ::testing::Values(MountKind::OtherFileSystem, MountKind::Loop,
                                           MountKind::OutsideFolder),
                         [](const auto& info) {
                             switch (info.param) {
                                 case MountKind::OtherFileSystem:
                                     return "OtherFileSystem";
                                 case MountKind::Loop:
                                     return "Loop";
                                 case MountKind::OutsideFolder:
                                     return "OutsideFolder";
                             }
                             return "";
                         });

struct FaultCase {
    const char* label;
    Kind kind;
    const char* folder;  // where the operation works
    const char* name;    // what it acts on ("" for any)
    SysError error;
    const char* message;
    std::vector<std::string> left;       // paths after the conversion, unchanged
    std::vector<std::string> converted;  // paths after the conversion, converted
};

class TreeFaults : public Tree, public ::testing::WithParamInterface<FaultCase> {};

// A folder that cannot be read or written is told with its path and left as it is, its own
// name included; every other folder is converted, and one restore brings the tree back.
TEST_P(TreeFaults, FolderIsToldAndLeftWhileTheRestGoesOn) {
    const FaultCase& c = GetParam();
    makeTree();
    const TreeSnapshot before = SnapshotTree(top.path());
    faulty.folderFault = [&](Kind kind, const std::string& folder, const std::string& name) {
        return kind == c.kind && folder == c.folder && (*c.name == 0 || name == c.name) ? c.error
                                                                                        : 0;
    };
    const TreeTotals converted = convert();
    EXPECT_FALSE(converted.clean());
    EXPECT_EQ(converted.refused, 1u);
    EXPECT_NE(told().find(top.path() + "Папка/Вложенная/"), std::string::npos) << told();
    EXPECT_NE(told().find(c.message), std::string::npos) << told();
    const TreeSnapshot after = SnapshotTree(top.path());
    for (const std::string& path : c.left) {
        ASSERT_TRUE(after.count(path)) << path;
    }
    for (const std::string& path : c.converted) {
        EXPECT_TRUE(after.count(path)) << path;
    }
    EXPECT_TRUE(after.count("Wuka.txt"));
    EXPECT_TRUE(after.count("Latin/Jolka/Shishka.txt"));

    faulty.folderFault = nullptr;
    EXPECT_TRUE(restore().clean()) << told();
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TreeFaults,
    ::testing::Values(
        FaultCase{"CannotBeOpened",
                  Kind::Open,
                  "Папка",
                  "Вложенная",
                  EACCES,
                  "could not be opened",
                  {"Papka/Вложенная/Жук.txt", "Papka/Вложенная/Глубже/Ёж"},
                  {"Papka/Otchjot.DOC"}},
        FaultCase{"ListingBreaksOff",
                  Kind::List,
                  "Вложенная",
                  "",
                  EIO,
                  "could not be read to its end",
                  {"Papka/Вложенная/Жук.txt", "Papka/Вложенная/Глубже/Ёж"},
                  {"Papka/Otchjot.DOC"}},
        // Its subfolder ran before it and is converted inside; its own turn is refused.
        FaultCase{"ReadOnly",
                  Kind::Open,
                  "Вложенная",
                  "Orvanta.vesk",
                  EROFS,
                  "could not be created",
                  {"Papka/Вложенная/Жук.txt", "Papka/Вложенная/Глубже/Orvanta.vesk"},
                  {"Papka/Otchjot.DOC", "Papka/Вложенная/Глубже/Jozh"}}),
    [](const auto& info) { return info.param.label; });

// A folder whose database could not hold its records is refused with its path; the tree goes
// on, the folders below it included.
struct LimitCase {
    const char* label;
    const char* message;
};

class TreeLimits : public Tree, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TreeLimits, FolderOverTheLimitsIsRefusedWithItsPath) {
    const std::string label = GetParam().label;
    top.write("Щука.txt", "pike");
    std::string over;        // the folder over the limits, below the top
    std::string leftInside;  // a file of that folder, as it is after the conversion
    std::string convertedBelow;
    if (label == "PathTooLong") {
        // Folders of 100 Cyrillic letters (100 bytes each in Windows-1251) until the path is
        // longer than a database can hold.
        const std::string name = [] {
            std::string n;
            for (int i = 0; i < 100; ++i) {
                n += "Д";
            }
            return n;
        }();
        std::string path;
        while (Utf8ToCp1251Lossy(top.path() + path).size() <= 255) {
            path += name + "/";
            top.makeFolder(path);
            top.write(path + "Файл.txt", "deep");
        }
        over = path;
        leftInside = std::string(100, 'D') + "/" + std::string(100, 'D') + "/" + name + "/Файл.txt";
        convertedBelow = std::string(100, 'D') + "/Fajl.txt";
    } else {
        over = "Много/";
        top.makeFolder("Много");
        for (int i = 0; i < 256; ++i) {
            top.write("Много/Файл." + std::to_string(i), "one of many");
        }
        leftInside = "Много/Файл.0";
        convertedBelow = "Много/Ниже/Jozh.txt";
    }
    top.makeFolder(over + "Ниже");
    top.write(over + "Ниже/Ёж.txt", "below");
    const TreeSnapshot before = SnapshotTree(top.path());

    const TreeTotals converted = convert();
    EXPECT_EQ(converted.refused, label == "PathTooLong" ? 2u : 1u);  // "Ниже" is longer still
    EXPECT_NE(told().find(top.path() + over + "\r" + GetParam().message), std::string::npos)
        << told();
    EXPECT_TRUE(top.exists("Wuka.txt"));
    EXPECT_TRUE(top.exists(leftInside)) << leftInside;
    EXPECT_TRUE(top.exists(convertedBelow)) << convertedBelow;

    EXPECT_TRUE(restore().clean()) << told();
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Limits, TreeLimits,
                         ::testing::Values(LimitCase{"PathTooLong", "The path of this folder"},
                                           LimitCase{"TooManyExtensions",
                                                     "The name database can hold at most 255 "
                                                     "different extensions"}),
                         [](const auto& info) { return info.param.label; });

// Converting a tree with no databases written leaves the name of a subfolder that holds one
// from an earlier conversion, or has one anywhere below it (in a folder the tree does not
// enter too), so that database still names its folder and still restores it.
class TreeWithoutDatabases : public Tree, public ::testing::WithParamInterface<const char*> {};

std::string PlaceName(std::size_t index) {
    static const char* const kNames[] = {"Child", "Grandchild", "Hidden", "HiddenInHidden",
                                         "HiddenBelowAFolderInAHiddenOne"};
    return kNames[index];
}

TEST_P(TreeWithoutDatabases, FoldersAboveAnEarlierDatabaseKeepTheirNames) {
    const std::string earlier = GetParam();  // the folder converted earlier, below the top
    top.write("Щука.txt", "pike");
    top.makeFolder("Папка");
    top.makeFolder("Папка/Вложенная");
    // Folders the tree does not enter, hidden ones.
    for (std::size_t slash = earlier.find('/'); slash != std::string::npos;
         slash = earlier.find('/', slash + 1)) {
        if (!top.exists(earlier.substr(0, slash))) {
            top.makeFolder(earlier.substr(0, slash));
        }
    }
    if (!top.exists(earlier)) {
        top.makeFolder(earlier);
    }
    top.write(earlier + "/Ёж.txt", "hedgehog");
    {
        LoadedNames loaded;
        ASSERT_FALSE(LoadFolder(faulty, top.path() + earlier, loaded));
        PreviewConversion(loaded, true, context);
        ASSERT_TRUE(RunConversion(loaded, Options{}, context).clean());
    }
    TreePlan plan;
    ASSERT_FALSE(PlanTreeConversion(faulty, top.path(), false, context, plan));
    Options options;
    options.backup = false;
    EXPECT_TRUE(RunTreeConversion(plan, options, context).clean()) << told();
    EXPECT_TRUE(top.exists("Wuka.txt"));
    EXPECT_TRUE(top.exists(earlier + "/Jozh.txt"));

    LoadedNames loaded;
    ASSERT_EQ(LoadDatabase(faulty, top.path() + earlier + "/Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
    EXPECT_TRUE(RunRestore(loaded, Options{}, context).clean());
    EXPECT_TRUE(top.exists(earlier + "/Ёж.txt"));
}

INSTANTIATE_TEST_SUITE_P(Place, TreeWithoutDatabases,
                         ::testing::Values("Папка", "Папка/Вложенная", "Папка/.old", "Папка/.a/.b",
                                           "Папка/.a/b/.c"),
                         [](const auto& info) { return PlaceName(info.index); });

TEST_F(Tree, FoldersTooDeepAreToldAndNotEntered) {
    makeTree();
    const TreeSnapshot before = SnapshotTree(top.path());
    const TreeTotals converted = convert(false, 2);
    EXPECT_EQ(converted.refused, 1u);
    EXPECT_NE(told().find(top.path() + "Папка/Вложенная/Глубже/\r" +
                          "This folder lies more than 2 folders below the top"),
              std::string::npos)
        << told();
    EXPECT_TRUE(top.exists("Papka/Vlozhennaya/Глубже/Ёж"));
    EXPECT_TRUE(top.exists("Papka/Vlozhennaya/Zhuk.txt"));
    // A restore under the same limit passes the too-deep folder by: it holds no database.
    EXPECT_TRUE(restore(nullptr, 2).clean()) << told();
    EXPECT_EQ(SnapshotTree(top.path()), before);

    // One that holds a database, or has one further down, is told, and stays as it is.
    for (const std::string place : {"Папка/Вложенная/Глубже/", "Папка/Вложенная/Глубже/Ниже/"}) {
        SCOPED_TRACE(place);
        top.makeFolder("Папка/Вложенная/Глубже/Ниже");
        top.write(place + "Orvanta.vesk", "an earlier database");
        const TreeTotals restored = restore(nullptr, 2);
        EXPECT_EQ(restored.refused, 1u);
        EXPECT_FALSE(restored.clean());
        EXPECT_EQ(top.read(place + "Orvanta.vesk"), "an earlier database");
        ASSERT_EQ(::unlink((top.path() + place + "Orvanta.vesk").c_str()), 0);
    }
}

// A folder in which nothing changes is not run: no question, and an earlier database there
// stays as it was.
TEST_F(Tree, FolderWithNothingToChangeIsNotRun) {
    top.write("Щука.txt", "pike");
    top.makeFolder("Latin");
    top.write("Latin/notes.txt", "notes");
    top.write("Latin/Orvanta.vesk", "an earlier database");
    const TreeTotals converted = convert();
    EXPECT_TRUE(converted.clean()) << told();
    EXPECT_EQ(converted.ran, 1u);
    EXPECT_FALSE(asked());
    EXPECT_EQ(top.read("Latin/Orvanta.vesk"), "an earlier database");
}

TEST_F(Tree, FolderReplacedAfterPlanningIsLeftAsItIs) {
    makeTree();
    prompter.answerYes = false;
    TreePlan plan;
    ASSERT_FALSE(PlanTreeConversion(faulty, top.path(), true, context, plan));
    std::filesystem::rename(top.path() + "Папка/Вложенная", top.path() + "Папка/Старая");
    top.makeFolder("Папка/Вложенная");
    top.write("Папка/Вложенная/Новый.txt", "new");

    const TreeTotals converted = RunTreeConversion(plan, Options{}, context);
    EXPECT_EQ(converted.refused, 3u);  // the folder, and the two planned below it
    EXPECT_NE(told().find(top.path() + "Папка/Вложенная/\rThis folder was replaced"),
              std::string::npos)
        << told();
    EXPECT_EQ(top.read("Papka/Вложенная/Новый.txt"), "new");
    EXPECT_EQ(top.read("Papka/Старая/Жук.txt"), "beetle");
    EXPECT_EQ(top.read("Papka/Старая/Глубже/Ёж"), "hedgehog");
    EXPECT_TRUE(top.exists("Papka/Otchjot.DOC"));
}

// A database written for another folder holds names of that folder: a tree never replaces
// it, even with every question answered yes.
TEST_F(Tree, DatabaseOfAnotherFolderIsNeverReplaced) {
    makeTree();
    TempFolder other;
    other.write("Щука.txt", "elsewhere");
    TreePlan otherPlan;
    ASSERT_FALSE(PlanTreeConversion(faulty, other.path(), true, context, otherPlan));
    RunTreeConversion(otherPlan, Options{}, context);
    const std::string foreign = other.read("Orvanta.vesk");
    top.write("Папка/Orvanta.vesk", foreign);

    const TreeTotals converted = convert(true);
    EXPECT_EQ(converted.refused, 1u);
    EXPECT_NE(told().find(top.path() +
                          "Папка/\rThe name database «Orvanta.vesk» here was "
                          "written for another folder:\r" +
                          other.path()),
              std::string::npos)
        << told();
    EXPECT_EQ(top.read("Папка/Orvanta.vesk"), foreign);
    EXPECT_EQ(top.read("Папка/Отчёт.DOC"), "report");
    // The folders below it are their own: converted inside (their names are its to change).
    EXPECT_TRUE(top.exists("Папка/Вложенная/Zhuk.txt"));
    EXPECT_TRUE(top.exists("Wuka.txt"));
}

struct InterruptCase {
    const char* label;
    const char* at;  // the name whose rename is never made
    bool addFile;    // a new Cyrillic file appears in a converted folder before the second run
};

class TreeInterrupted : public Tree, public ::testing::WithParamInterface<InterruptCase> {};

// A run stopped at any point, a second conversion with every replacement agreed to, then one
// restore: every name comes back, none lost with a replaced database.
TEST_P(TreeInterrupted, SecondConversionThenOneRestoreBringsEveryNameBack) {
    const InterruptCase& c = GetParam();
    makeTree();
    TreeSnapshot before = SnapshotTree(top.path());
    faulty.pauseAt(Kind::Rename, [&](int, const std::string& name) {
        if (name == c.at) {
            throw Interrupted{};
        }
    });
    EXPECT_THROW(convert(), Interrupted);
    faulty.pauseAt(Kind::Rename, nullptr);
    if (c.addFile) {
        const std::string folder = top.exists("Papka") ? "Papka/" : "Папка/";
        top.write(folder + "Новый.txt", "new");
        before["Папка/Новый.txt"] = "new";
    }

    const TreeTotals second = convert(true);
    EXPECT_EQ(second.refused, 0u) << told();
    for (const auto& [path, contents] : SnapshotTree(top.path())) {
        EXPECT_FALSE(HasCyrillic(path)) << path;
    }
    const TreeTotals restored = restore();
    EXPECT_EQ(restored.refused, 0u) << told();
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Points, TreeInterrupted,
                         ::testing::Values(
                             // The top's run: "Папка" renamed (with its converted tree inside),
                             // "Пустая" recorded but never renamed.
                             InterruptCase{"InTheTopAfterASubfolder", "Пустая", false},
                             InterruptCase{"InTheTopThenANewFile", "Пустая", true},
                             // Inside a subfolder's run, before the folders above had their turn.
                             InterruptCase{"InASubfolder", "Жук.txt", false},
                             // A subfolder's name recorded in its parent but never renamed.
                             InterruptCase{"BeforeASubfolderName", "Глубже", true}),
                         [](const auto& info) { return info.param.label; });

// As the desktop program does it: the top's database is loaded (and shown) first; finding
// databases below, it restores the tree from there.
TEST_F(Tree, TreeRestoresFromALoadedDatabase) {
    makeTree();
    const TreeSnapshot before = SnapshotTree(top.path());
    ASSERT_TRUE(convert().clean()) << told();
    LoadedNames loaded;
    ASSERT_EQ(LoadDatabase(faulty, top.path() + "Orvanta.vesk", loaded, context),
              DatabaseLoadStatus::Loaded);
    EXPECT_TRUE(SubfoldersHoldDatabases(*loaded.folder, "Orvanta.vesk"));
    std::vector<std::string> restoredTop;
    const TreeTotals restored = RestoreTree(loaded, Options{}, context, [&](TreeFolder& folder) {
        if (folder.relative.empty()) {
            for (std::size_t i = 0; i < folder.loaded.plan.size(); ++i) {
                restoredTop.push_back(folder.loaded.plan.targetName(i));
            }
        }
    });
    EXPECT_TRUE(restored.clean()) << told();
    EXPECT_EQ(restoredTop, (std::vector<std::string>{"Папка", "Пустая", "Щука.txt"}));
    EXPECT_EQ(SnapshotTree(top.path()), before);

    // Databases are looked for all the way down, and only below the folder itself.
    TempFolder flat;
    flat.write("Orvanta.vesk");
    flat.makeFolder("a");
    flat.makeFolder("a/b");
    std::unique_ptr<Folder> folder;
    ASSERT_EQ(Folder::Open(real, flat.path(), folder), 0);
    EXPECT_FALSE(SubfoldersHoldDatabases(*folder, "Orvanta.vesk"));
    flat.write("a/b/Orvanta.vesk");
    EXPECT_TRUE(SubfoldersHoldDatabases(*folder, "Orvanta.vesk"));
}

TEST_F(Tree, RestoreLeavesDatabasesThatDoNotMatch) {
    makeTree();
    ASSERT_TRUE(convert().clean()) << told();
    // Without the top's database, "Papka" keeps its converted name, and the databases inside
    // name the folder "Папка" that is not there.
    std::filesystem::remove(top.path() + "Orvanta.vesk");
    const std::string inside = top.read("Papka/Orvanta.vesk");

    const TreeTotals restored = restore();
    EXPECT_FALSE(restored.clean());
    EXPECT_EQ(restored.refused, 3u);
    EXPECT_NE(told().find(top.path() + "Papka/\rOrvanta.vesk\rThis name database was written "
                                       "for another folder"),
              std::string::npos)
        << told();
    EXPECT_EQ(top.read("Papka/Orvanta.vesk"), inside);
    EXPECT_TRUE(top.exists("Papka/Otchjot.DOC"));
    // What matches is restored all the same.
    EXPECT_EQ(top.read("Latin/Ёлка/Шишка.txt"), "cone");
}

TEST_F(Tree, TopHeldByAnotherRunIsRefusedBeforeAnythingChanges) {
    makeTree();
    const TreeSnapshot before = SnapshotTree(top.path());
    TreePlan plan;
    ASSERT_FALSE(PlanTreeConversion(faulty, top.path(), true, context, plan));
    TreeTotals converted;
    {
        const HeldRunLock lock(top.path());
        ASSERT_TRUE(lock.held());
        converted = RunTreeConversion(plan, Options{}, context);
    }
    EXPECT_EQ(converted.status, RunStatus::Refused);
    EXPECT_NE(told().find("Another run is working in the folder"), std::string::npos);
    EXPECT_EQ(SnapshotTree(top.path()), before);

    // A tree restore, too, is refused whole while another run holds the top: no folder
    // below is restored meanwhile.
    ASSERT_TRUE(convert().clean());
    const TreeSnapshot convertedTree = SnapshotTree(top.path());
    TreeTotals restored;
    {
        const HeldRunLock lock(top.path());
        ASSERT_TRUE(lock.held());
        restored = restore();
    }
    EXPECT_EQ(restored.status, RunStatus::Refused);
    EXPECT_EQ(restored.renamed, 0u);
    EXPECT_EQ(SnapshotTree(top.path()), convertedTree);
    EXPECT_TRUE(restore().clean());
    EXPECT_EQ(SnapshotTree(top.path()), before);
}

TEST_F(Tree, TopThatCannotBeReadIsAProblem) {
    TreePlan plan;
    LoadProblem problem = PlanTreeConversion(faulty, top.path() + "missing", true, context, plan);
    EXPECT_EQ(problem.kind, LoadProblem::Kind::CannotOpenFolder);
    faulty.failAt(Kind::List, 1, EIO);
    problem = PlanTreeConversion(faulty, top.path(), true, context, plan);
    EXPECT_EQ(problem.kind, LoadProblem::Kind::ListingFailed);
    EXPECT_TRUE(plan.folders.empty());
}

}  // namespace
}  // namespace orvanta::test
