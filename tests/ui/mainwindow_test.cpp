/*
 * Drives the main window end to end over real temporary folders. Each test builds a Fixture, loads
 * names through scripted file and folder dialogs, and checks the list model, the status-bar
 * figures, the enabled commands and the files on disk after go(). Questions go to the scripted
 * prompter: its answers are queued before the call that asks, and its messages are read
 * afterwards. Converting writes an Orvanta.vesk name database into the loaded folder, and in a
 * tree into the subfolders too. Switching mode and opening that file through openFiles brings the
 * names back. Settings go to an ini file in the fixture's own folder, from which the language and
 * subfolder choices are read back.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include <optional>

#include "common/QtText.h"
#include "engine/Conversion.h"
#include "engine/WorkState.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/HeldRunLock.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"
#include "texts/MainWindowTexts.h"
#include "ui/main/MainStatusBar.h"
#include "ui/main/MainToolbar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/SourceChooser.h"
#include "ui/settings/Settings.h"

using namespace orvanta;

namespace {

// Answers the open-file and folder dialogs from the test.
class ScriptedSources final : public SourceChooser {
public:
    // Counts the dialog and hands back the scripted files. An empty list acts as a cancelled
    // dialog and returns false.
    bool chooseFiles(QWidget*, int, QStringList& chosen) override {
        ++fileDialogs;
        chosen = files;
        return !files.isEmpty();
    }
    // The same for the folder dialog: an empty folder means cancelled.
    bool chooseFolder(QWidget*, const QString&, QString& chosen) override {
        ++folderDialogs;
        chosen = folder;
        return !folder.isEmpty();
    }
    // First records what the window offered for "Include subfolders", so tests can check the
    // remembered choice. A cancelled dialog leaves withSubfolders as offered. Otherwise the
    // scripted choice is used, or the offered one when no choice is scripted.
    bool chooseFolderWithSubfolders(QWidget* owner, const QString& initial, QString& chosen,
                                    bool& withSubfolders) override {
        offeredSubfolders = withSubfolders;
        if (!chooseFolder(owner, initial, chosen)) {
            return false;
        }
        withSubfolders = subfolders.value_or(withSubfolders);
        return true;
    }
    QStringList files;
    QString folder;
    // The folder dialog's "Include subfolders" as the user leaves it; none: as it was offered.
    std::optional<bool> subfolders;
    bool offeredSubfolders = false;
    int fileDialogs = 0;
    int folderDialogs = 0;
};

// One main window over a temporary folder, with every dialog answered by the test.
struct Fixture {
    Fixture() {
        // The settings file is set before LoadSettings, so every read and write of settings goes
        // to the fixture's folder.
        SetSettingsFilePath(settings.path() + "orvanta.ini");
        LoadSettings(state.options);
        services.prompter = &prompter;
        services.progress = &progress;
        services.sources = &sources;
        // confirmExit answers with confirmExitAnswer, which is false unless a test changes it.
        services.fadeOnClose = false;
        services.confirmExit = [this] { return confirmExitAnswer; };
        // The window is built last from members declared before it. As the last member it is
        // destroyed first, while they still exist.
        window = std::make_unique<MainWindow>(state, services);
    }
    // One caption per model row, in order, headers included. A renamed file shows as two rows, its
    // old name and then its new one (such as "Щука.txt" then "Wuka.txt").
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < window->model()->rowCount(); ++i) {
            out << window->model()->index(i).data().toString();
        }
        return out;
    }
    int rowImage(int row) const {
        return window->model()->index(row).data(ResultListModel::ImageIndexRole).toInt();
    }
    // True only when the Go menu command, both toolbar Go buttons (one per language page) and the
    // New command are all enabled. If any one is disabled, the result is false.
    bool goEnabled() const {
        return window->action("mnGo")->isEnabled() && window->toolbar()->goButton(0)->isEnabled() &&
               window->toolbar()->goButton(1)->isEnabled() && window->action("mnNew")->isEnabled();
    }
    // Answers the folder dialog with the fixture's folder. With subfolders unset, the choice the
    // dialog offered stands.
    void loadFolder() {
        sources.folder = FromUtf8(folder.path());
        window->openFolder();
    }
    // Answers with subfolders on, then unsets the choice again so later loads keep whatever is
    // offered.
    void loadTree() {
        sources.subfolders = true;
        loadFolder();
        sources.subfolders.reset();
    }
    // The rows that are folder headers, by their captions.
    QStringList headers() const {
        QStringList out;
        for (int i = 0; i < window->model()->rowCount(); ++i) {
            if (window->model()->rowKind(i) == ResultListModel::HeaderRow) {
                out << window->model()->rowCaption(i);
            }
        }
        return out;
    }
    // Returns -1 when no row has that caption, and the first row when several do.
    int rowOf(const QString& caption) const { return static_cast<int>(rows().indexOf(caption)); }

    test::TempFolder settings;
    test::TempFolder folder;
    WorkState state;
    test::ScriptedPrompter prompter;
    test::RecordingEvents progress;
    ScriptedSources sources;
    MainWindowServices services;
    bool confirmExitAnswer = false;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

class MainWindowTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and data row, so each test starts with language index 0
    // whatever the one before it chose.
    void init() { SetLanguageIndex(0); }
    void startsWithThePromptAndNothingToRun();
    void convertsAFolderAndMarksEachRow();
    void restoresFromTheDatabase();
    void modeSwitchAsksWhileAListIsPending_data();
    void modeSwitchAsksWhileAListIsPending();
    void languageSwitchRetextsAndIsStored();
    void closingAsksOnlyWhileAListIsPending();
    void failedRenamesAreReportedAndScrolledTo();
    void restoreFailuresAreCounted_data();
    void restoreFailuresAreCounted();
    void predictedFailuresAreMarkedBeforeTheRun();
    void namesAreListedInFileManagerOrder();
    void listLetsGoOfNamesBeingReplaced();
    void databaseOfAnotherFolderIsToldWithItsFolder();
    void runRefusedWhenTheFolderWasSwapped();
    void runRefusedWhileAnotherRunHoldsTheFolder();
    void loadPopupFollowsTheMode();
    void loadPopupOpensUnderThePressedButton_data();
    void loadPopupOpensUnderThePressedButton();
    void loadPopupShowsItsHints_data();
    void loadPopupShowsItsHints();
    void f10AndAltReachTheMenus();
    void disabledCommandsLookDisabled();
    void toolbarButtonsNeverTakeTheFocus();
    void qtTextsFollowTheLanguage();

    void treeShowsEachFolderUnderItsPath();
    void subfolderChoiceIsRemembered();
    void treeConvertsAndRestoresEveryName();
    void refusedFoldersTellWhyOnTheirHeaders();
};

// A folder loaded over a shown list: the list may paint while the new names load, and must
// not read the names being replaced.
void MainWindowTest::listLetsGoOfNamesBeingReplaced() {
    PosixFileSystem real;
    test::FaultyFileSystem faulty(real);
    Fixture f;
    f.folder.write("Щука.txt", "pike");
    f.folder.write("plain.txt", "plain");
    f.services.fileSystem = &faulty;
    // The window is rebuilt after the file system is swapped in, since the one the fixture built
    // uses the fixture's original services.
    f.window = std::make_unique<MainWindow>(f.state, f.services);
    f.window->show();
    f.loadFolder();
    // Three rows: plain.txt, which keeps its name, and Щука.txt with its new name.
    QCOMPARE(f.window->model()->rowCount(), 3);
    int rowsWhileListing = -1;
    // The hook runs while the second load lists the folder. It records the row count there and
    // forces a synchronous repaint of the list.
    faulty.pauseAt(test::FaultyFileSystem::Kind::List, [&](int, const std::string&) {
        rowsWhileListing = f.window->model()->rowCount();
        f.window->listView()->viewport()->repaint();
    });
    f.window->loadFolder(FromUtf8(f.folder.path()));
    // The list was already empty while the new names were being read, so painting had no old names
    // left to read.
    QCOMPARE(rowsWhileListing, 0);
    QCOMPARE(f.rows(), QStringList({"plain.txt", "Щука.txt", "Wuka.txt"}));
}

void MainWindowTest::startsWithThePromptAndNothingToRun() {
    Fixture f;
    QVERIFY(f.window->promptShown());
    QCOMPARE(f.window->promptLabel()->text(), QTr(texts::mainwin::Prompt, 0));
    QVERIFY(!f.goEnabled());
    QVERIFY(!f.window->action("mnGo")->isEnabled());
    QVERIFY(!f.window->action("mnModeConvert")->isEnabled());
    QVERIFY(f.window->action("mnModeRestore")->isEnabled());
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("0"));
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("0"));
    QCOMPARE(f.window->minimumSize(), QSize(353, 131));
    QCOMPARE(f.window->toolbar()->languagePage(), 0);
    QVERIFY(f.window->windowTitle().isEmpty());
}

void MainWindowTest::convertsAFolderAndMarksEachRow() {
    Fixture f;
    f.folder.write("Щука.txt", "pike");
    f.folder.write("plain.txt", "plain");
    f.folder.write("Отчёт.DOC", "report");
    f.loadFolder();

    QVERIFY(!f.window->promptShown());
    // Three files, two of which change: 1 + 2 × 2 = 5 rows, a total of 3 and 2 pending.
    QCOMPARE(f.window->model()->rowCount(), 5);
    QVERIFY(f.rows().contains(QStringLiteral("Wuka.txt")));
    QVERIFY(f.rows().contains(QStringLiteral("Otchjot.DOC")));
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("3"));
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("2"));
    QVERIFY(f.goEnabled());
    // Loading runs exactly one Preview pass over the three names, reported through the recorded
    // progress events.
    QCOMPARE(f.progress.passes.size(), std::size_t{1});
    QCOMPARE(f.progress.passes[0].pass, Pass::Preview);
    QCOMPARE(f.progress.passes[0].total, std::size_t{3});

    // With Clear off, the list stays after the run, so its marks can be checked.
    f.state.options.clear = false;
    f.window->go();
    // After Go the folder holds the new names, plain.txt as it was, and the database.
    QCOMPARE(f.folder.names(),
             (std::vector<std::string>{"Orvanta.vesk", "Otchjot.DOC", "Wuka.txt", "plain.txt"}));
    QVERIFY(!f.goEnabled());
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("0"));
    const int done = f.window->model()->doneIcon();
    int marked = 0;
    // Every row whose kind is 0 must show the done icon, and there must be exactly two of them, as
    // many as the files renamed.
    for (int row = 0; row < f.window->model()->rowCount(); ++row) {
        if (f.window->model()->index(row).data(ResultListModel::RowKindRole).toInt() == 0) {
            QCOMPARE(f.rowImage(row), done);
            ++marked;
        }
    }
    QCOMPARE(marked, 2);

    // With Clear on, the next run empties the list without asking about it; the only
    // question is the one about replacing the database.
    f.folder.write("Ёж.txt");
    f.loadFolder();
    f.state.options.clear = true;
    // One true answer is queued, for the question about replacing the database.
    f.prompter.answers = {true};
    f.window->go();
    QCOMPARE(f.window->model()->rowCount(), 0);
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("0"));
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QVERIFY(f.folder.exists("Jozh.txt"));
}

void MainWindowTest::restoresFromTheDatabase() {
    Fixture f;
    f.folder.write("Щука.txt", "pike");
    f.loadFolder();
    f.window->go();
    // In restore mode the folder command is disabled, so the database is opened as a file instead.
    f.window->switchMode();
    QCOMPARE(f.state.workMode, WorkMode::Restore);
    QVERIFY(!f.window->action("mnOpenFolder")->isEnabled());

    f.sources.files = {FromUtf8(f.folder.path() + "Orvanta.vesk")};
    f.window->openFiles();
    // The restore list shows the current name first, then the name it will get back.
    QCOMPARE(f.rows(), (QStringList{QStringLiteral("Wuka.txt"), QStringLiteral("Щука.txt")}));
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("1"));
    QVERIFY(f.goEnabled());
    f.window->go();
    // After the restore only the original name remains, with its contents; the database is no
    // longer in the folder.
    QCOMPARE(f.folder.names(), std::vector<std::string>{"Щука.txt"});
    QCOMPARE(f.folder.read("Щука.txt"), std::string("pike"));
}

void MainWindowTest::modeSwitchAsksWhileAListIsPending_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("no keeps mode and list") << false;
    QTest::newRow("yes clears and switches") << true;
}

void MainWindowTest::modeSwitchAsksWhileAListIsPending() {
    QFETCH(bool, answer);
    Fixture f;
    f.folder.write("Щука.txt");
    f.loadFolder();
    f.prompter.answers = {answer};
    f.window->switchMode();
    // Switching with a loaded list asks exactly one question, ClearListQuestion. No keeps
    // conversion mode, the two rows and Go. Yes empties the list, turns Go off and moves to
    // Restore.
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QCOMPARE(f.prompter.messages[0].text, std::string(Tr(texts::mainwin::ClearListQuestion)));
    QCOMPARE(f.state.workMode, answer ? WorkMode::Restore : WorkMode::Conversion);
    QCOMPARE(f.window->model()->rowCount(), answer ? 0 : 2);
    QCOMPARE(f.goEnabled(), !answer);
    if (answer) {
        // Back again: conversion mode with an empty list.
        f.window->switchMode();
        QCOMPARE(f.state.workMode, WorkMode::Conversion);
        QVERIFY(!f.window->action("mnModeConvert")->isEnabled());
    }
}

void MainWindowTest::languageSwitchRetextsAndIsStored() {
    Fixture f;
    // Choosing language 1 takes effect at once, is stored in the settings and is written to the
    // ini file. The current language's menu item turns disabled and the other one enabled.
    f.window->chooseLanguage(1);
    QCOMPARE(LanguageIndex(), 1);
    QVERIFY(LanguageSetting());
    QCOMPARE(f.window->promptLabel()->text(), QTr(texts::mainwin::Prompt, 0));
    // Menu texts are compared exactly, trailing spaces included.
    QCOMPARE(f.window->action("mnNew")->text(), QStringLiteral("Новый        "));
    QCOMPARE(f.window->toolbar()->languagePage(), 1);
    QVERIFY(!f.window->action("mnRussian")->isEnabled());
    QVERIFY(f.window->action("mnEnglish")->isEnabled());
    const std::string written = f.settings.read("orvanta.ini");
    QVERIFY(written.find("Language") != std::string::npos);

    f.window->chooseLanguage(0);
    QCOMPARE(f.window->action("mnNew")->text(), QStringLiteral("New"));
    QCOMPARE(f.window->toolbar()->languagePage(), 0);
}

// A window with nothing loaded closes without a question. With a pending list, the CloseQuestion
// answer decides: false keeps the window open, true lets it close. Each part uses its own fixture
// and folders.
void MainWindowTest::closingAsksOnlyWhileAListIsPending() {
    Fixture f;
    f.window->show();
    QVERIFY(f.window->close());
    QVERIFY(f.prompter.messages.empty());

    Fixture g;
    g.window->show();
    g.folder.write("Щука.txt");
    g.loadFolder();
    g.prompter.answers = {false};
    QVERIFY(!g.window->close());
    QCOMPARE(g.prompter.messages.back().text, std::string(Tr(texts::mainwin::CloseQuestion)));
    g.prompter.answers = {true};
    QVERIFY(g.window->close());
}

// A name that could not come back is counted after a restore, of a folder or of a tree, even
// when the list is cleared after the run and shows nothing of it.
void MainWindowTest::restoreFailuresAreCounted_data() {
    QTest::addColumn<bool>("tree");
    QTest::newRow("folder") << false;
    QTest::newRow("tree") << true;
}

void MainWindowTest::restoreFailuresAreCounted() {
    QFETCH(bool, tree);
    Fixture f;
    // Clear is on by default, so the list is empty after each run, and only the final message can
    // show the failure.
    QVERIFY(f.state.options.clear);
    f.folder.write("Щука.txt", "pike");
    f.folder.makeFolder("Документы");
    f.folder.write("Документы/Отчёт.doc", "report");
    if (tree) {
        f.loadTree();
    } else {
        f.loadFolder();
    }
    f.window->go();
    QVERIFY(f.prompter.messages.empty());
    // A newcomer file is written under the original name the restore wants back. In the folder
    // case that is "Щука.txt". In the tree case it is "Отчёт.doc" inside the still-converted
    // "Dokumenty".
    const std::string taken = tree ? "Dokumenty/Отчёт.doc" : "Щука.txt";
    f.folder.write(taken, "newcomer");

    f.window->switchMode();
    f.sources.files = {FromUtf8(f.folder.path() + "Orvanta.vesk")};
    f.window->openFiles();
    f.window->go();
    QVERIFY(!f.prompter.messages.empty());
    // The count sits in the message text: one name could not be renamed, and the spacing is
    // matched exactly.
    QCOMPARE(f.prompter.messages.back().text,
             std::string("An error occurred while renaming   (1)"));
    // The folder itself came back; the file that found its name taken did not.
    QCOMPARE(f.folder.read(tree ? "Документы/Отчёт.doc" : "Щука.txt"), std::string("newcomer"));
    QVERIFY(f.folder.exists(tree ? "Документы/Otchjot.doc" : "Wuka.txt"));
}

void MainWindowTest::failedRenamesAreReportedAndScrolledTo() {
    Fixture f;
    f.folder.write("Щука.txt", "pike");
    // Wuka.txt already exists, so Щука.txt cannot take its new name.
    f.folder.write("Wuka.txt", "taken");
    f.loadFolder();
    f.state.options.clear = false;
    f.window->go();
    QCOMPARE(f.prompter.messages.back().text,
             std::string("An error occurred while renaming   (1)"));
    QCOMPARE(f.folder.read("Wuka.txt"), std::string("taken"));
    int failedRow = -1;
    // Keeps the last row that shows the failed icon. That row must exist and explain itself in a
    // tooltip.
    for (int row = 0; row < f.window->model()->rowCount(); ++row) {
        if (f.rowImage(row) == f.window->model()->failedIcon()) {
            failedRow = row;
        }
    }
    QVERIFY(failedRow >= 0);
    QVERIFY(!f.window->model()->index(failedRow).data(Qt::ToolTipRole).toString().isEmpty());
}

void MainWindowTest::predictedFailuresAreMarkedBeforeTheRun() {
    Fixture f;
    f.folder.write("Жуки.txt", "beetles");
    f.folder.write("Zhuki.txt", "taken");
    f.loadFolder();
    // Zhuki.txt, then Жуки.txt and its new name.
    QCOMPARE(f.rows(), (QStringList{QStringLiteral("Zhuki.txt"), QStringLiteral("Жуки.txt"),
                                    QStringLiteral("Zhuki.txt")}));
    // The index is taken before Go so the same row can be checked after the run.
    const QModelIndex newName = f.window->model()->index(2);
    // The new-name row carries the warning mark, the warning icon and the reason, while the
    // old-name row (1) has no warning.
    QVERIFY(newName.data(ResultListModel::WarningRole).toBool());
    QCOMPARE(f.rowImage(2), f.window->model()->warningIcon());
    QCOMPARE(newName.data(Qt::ToolTipRole).toString(), QStringLiteral("the new name is taken"));
    QVERIFY(!f.window->model()->index(1).data(ResultListModel::WarningRole).toBool());
    // The counts stay those of the names that change.
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("1"));

    // The run still tries it, and never replaces the file.
    f.state.options.clear = false;
    f.window->go();
    QCOMPARE(f.folder.read("Zhuki.txt"), std::string("taken"));
    // After the run the failure shows on the old-name row, and the prediction's warning is gone
    // from the new-name row.
    QCOMPARE(f.rowImage(1), f.window->model()->failedIcon());
    QVERIFY(!newName.data(ResultListModel::WarningRole).toBool());
}

// The order ignores case and compares runs of digits by value: A before b, and File2 before
// file10, although "1" sorts before "2" as text.
void MainWindowTest::namesAreListedInFileManagerOrder() {
    Fixture f;
    for (const char* name : {"file10.txt", "File2.txt", "b.txt", "A.txt"}) {
        f.folder.write(name);
    }
    f.loadFolder();
    QCOMPARE(f.rows(), (QStringList{QStringLiteral("A.txt"), QStringLiteral("b.txt"),
                                    QStringLiteral("File2.txt"), QStringLiteral("file10.txt")}));
}

void MainWindowTest::databaseOfAnotherFolderIsToldWithItsFolder() {
    Fixture f;
    f.folder.write("Щука.txt");
    f.loadFolder();
    f.window->go();
    test::TempFolder other;
    // A copy of this folder's database is placed in another folder. Opening it there lists
    // nothing, turns Go off, and gives one message naming the file and the folder the database was
    // written for, with \r between the lines.
    other.write("Orvanta.vesk", f.folder.read("Orvanta.vesk"));
    f.window->switchMode();
    f.sources.files = {FromUtf8(other.path() + "Orvanta.vesk")};
    // Earlier messages are cleared so that only those from opening the file are counted.
    f.prompter.messages.clear();
    f.window->openFiles();
    QCOMPARE(f.window->model()->rowCount(), 0);
    QVERIFY(!f.goEnabled());
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QCOMPARE(
        f.prompter.messages[0].text,
        "Orvanta.vesk\rThis name database was written for another folder:\r" + f.folder.path());
}

void MainWindowTest::runRefusedWhenTheFolderWasSwapped() {
    Fixture f;
    test::TempFolder parent;
    parent.makeFolder("work");
    parent.write("work/Щука.txt", "pike");
    f.sources.folder = FromUtf8(parent.path() + "work");
    f.window->openFolder();
    QVERIFY(f.goEnabled());
    // Between the load and Go the path comes to lead to another folder of the same names.
    QCOMPARE(::rename((parent.path() + "work").c_str(), (parent.path() + "moved").c_str()), 0);
    parent.makeFolder("work");
    parent.write("work/Щука.txt", "another pike");
    f.window->go();
    QVERIFY(f.prompter.messages.back().text.find("no longer leads to the folder") !=
            std::string::npos);
    QVERIFY(parent.exists("work/Щука.txt"));
    QVERIFY(parent.exists("moved/Щука.txt"));
    QVERIFY(!parent.exists("work/Orvanta.vesk") && !parent.exists("moved/Orvanta.vesk"));
    QVERIFY(f.goEnabled());
}

void MainWindowTest::runRefusedWhileAnotherRunHoldsTheFolder() {
    Fixture f;
    f.folder.write("Щука.txt", "pike");
    f.loadFolder();
    {
        // The lock is held only inside this block. Go run under it is refused and renames nothing;
        // once the block ends and the lock is released, the same list runs.
        const test::HeldRunLock lock(f.folder.path());
        QVERIFY(lock.held());
        f.window->go();
    }
    QVERIFY(f.prompter.messages.back().text.find("Another run is working") != std::string::npos);
    QVERIFY(f.folder.exists("Щука.txt"));
    QVERIFY(f.goEnabled());
    f.window->go();
    QVERIFY(f.folder.exists("Wuka.txt"));
}

void MainWindowTest::loadPopupFollowsTheMode() {
    Fixture f;
    // The folder item of the Load popup shows only in conversion mode.
    QVERIFY(f.window->action("pmOpenFolder")->isVisible());
    f.window->switchMode();
    QVERIFY(!f.window->action("pmOpenFolder")->isVisible());
    // The folder command does nothing in restore mode.
    f.sources.folder = FromUtf8(f.folder.path());
    // In restore mode openFolder does not even open the folder dialog.
    f.window->openFolder();
    QCOMPARE(f.sources.folderDialogs, 0);
}

void MainWindowTest::loadPopupOpensUnderThePressedButton_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English page") << 0;
    QTest::newRow("Russian page") << 1;
}

void MainWindowTest::loadPopupOpensUnderThePressedButton() {
    QFETCH(int, language);
    Fixture f;
    // The window is moved onto the screen before showing it, so the popup's global position is
    // well defined.
    f.window->move(100, 100);
    f.window->show();
    f.window->toolbar()->showLanguagePage(language);
    QToolButton* load = f.window->toolbar()->loadButton(language);
    load->click();
    QTRY_VERIFY(f.window->loadPopup()->isVisible());
    // The popup's top left must be the button's point (-2, y + 22) mapped to global coordinates,
    // where y is the button's own y within its parent. The popup is closed at the end so it does
    // not outlive the fixture.
    QCOMPARE(f.window->loadPopup()->pos(), load->mapToGlobal(QPoint(-2, load->y() + 22)));
    f.window->loadPopup()->close();
}

void MainWindowTest::loadPopupShowsItsHints_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("fileHint");
    QTest::addColumn<QString>("folderHint");
    QTest::newRow("English") << 0 << "open a specific file(s)"
                             << "open files from a folder";
    QTest::newRow("Russian") << 1 << "открыть конкретный файл(ы)"
                             << "открыть файлы из папки";
}

// The popup of the Load buttons, hovered item by item, shows each item's hint in the status
// bar, and the status bar's figures come back when no item is under the pointer.
void MainWindowTest::loadPopupShowsItsHints() {
    QFETCH(int, language);
    QFETCH(QString, fileHint);
    QFETCH(QString, folderHint);
    Fixture f;
    f.window->chooseLanguage(language);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->toolbar()->loadButton(language)->click();
    QMenu* popup = f.window->loadPopup();
    QTRY_VERIFY(popup->isVisible());
    // Returns the first visible, non-empty label text while the status bar shows a hint, and an
    // empty string otherwise.
    auto hintShown = [&f] {
        for (const QLabel* label : f.window->statusBarWidget()->findChildren<QLabel*>()) {
            if (label->isVisible() && f.window->statusBarWidget()->showingHint() &&
                !label->text().isEmpty()) {
                return label->text();
            }
        }
        return QString();
    };
    // setActiveAction stands in for the pointer moving over an item. Setting it to nullptr must
    // bring the figures back.
    popup->setActiveAction(f.window->action("pmOpenFile"));
    QTRY_COMPARE(hintShown(), fileHint);
    popup->setActiveAction(f.window->action("pmOpenFolder"));
    QTRY_COMPARE(hintShown(), folderHint);
    popup->setActiveAction(nullptr);
    QTRY_VERIFY(!f.window->statusBarWidget()->showingHint());
    popup->close();
    // English is chosen again because chooseLanguage also stores the choice in the settings.
    f.window->chooseLanguage(0);
}

// F10 opens the first menu and Alt alone highlights it; the arrow keys then walk the menus,
// and Escape leaves them without asking to close the program.
void MainWindowTest::f10AndAltReachTheMenus() {
    Fixture f;
    int exitQuestions = 0;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QMenuBar* bar = f.window->menuBar();
    QAction* file = f.window->findChild<QMenu*>(QStringLiteral("mnFile"))->menuAction();
    QAction* language = f.window->findChild<QMenu*>(QStringLiteral("mnLanguage"))->menuAction();
    QAction* mode = f.window->findChild<QMenu*>(QStringLiteral("mnMode"))->menuAction();
    // The second top-level menu is Language when it is visible, otherwise Mode. The arrow-key
    // steps go from File to that one.
    QAction* second = language->isVisible() ? language : mode;

    QTest::keyClick(f.window->windowHandle(), Qt::Key_F10);
    QTRY_VERIFY(file->menu()->isVisible());
    QCOMPARE(bar->activeAction(), file);
    QTest::keyClick(file->menu(), Qt::Key_Right);
    QTRY_VERIFY(second->menu()->isVisible());
    QCOMPARE(bar->activeAction(), second);
    // The first Escape closes the open menu and leaves the bar active; the second leaves the bar.
    QTest::keyClick(second->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!second->menu()->isVisible());
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(bar->activeAction() == nullptr);

    f.services.confirmExit = [&exitQuestions] {
        ++exitQuestions;
        return false;
    };
    // Alt pressed and released alone must highlight File without opening its menu. Right then
    // moves the highlight, and Down opens the menu.
    QTest::keyPress(f.window->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(f.window->windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), file);
    QVERIFY(!file->menu()->isVisible());
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), second);
    QTest::keyClick(bar, Qt::Key_Down);
    QTRY_VERIFY(second->menu()->isVisible());
    QTest::keyClick(second->menu(), Qt::Key_Escape);
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(bar->activeAction() == nullptr);
    QVERIFY(f.window->isVisible());
}

// A disabled Go button shows no green caption, and while the window is disabled (during a
// pass) no toolbar button shows its colour.
void MainWindowTest::disabledCommandsLookDisabled() {
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Counts pixels that have the colour's hue and a saturation above 128 in the button's rendered
    // image. QColor gives grey pixels a hue of -1, so a grey arrow never counts, while the
    // smoothed edges of a coloured caption still do.
    auto pixelsOf = [](QWidget* button, const QColor& colour) {
        const QImage image = button->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The caption's colour, as its smoothed edges leave it too.
                if (pixel.hue() == colour.hue() && pixel.saturation() > 128) {
                    ++count;
                }
            }
        }
        return count;
    };
    QToolButton* go = f.window->toolbar()->goButton(0);
    QToolButton* exit = f.window->toolbar()->exitButton(0);
    QVERIFY(!go->isEnabled());
    // Its picture's arrow is grey when disabled; only the caption could be green.
    const QColor green(0, 128, 0);
    QCOMPARE(pixelsOf(go, green), 0);
    f.folder.write("Щука.txt");
    f.loadFolder();
    QVERIFY(go->isEnabled());
    QVERIFY(pixelsOf(go, green) > 10);

    QVERIFY(pixelsOf(exit, Qt::red) > 10);
    // Disabling the whole window must grey every toolbar caption, and enabling it again brings the
    // colours back.
    f.window->setEnabled(false);
    QCOMPARE(pixelsOf(exit, Qt::red), 0);
    QCOMPARE(pixelsOf(go, green), 0);
    f.window->setEnabled(true);
    QVERIFY(pixelsOf(exit, Qt::red) > 10);
}

// The toolbar is for the mouse (its commands have menu keys): no Tab reaches its buttons, so a
// Space or Ctrl+Space meant for something else never presses Exit.
void MainWindowTest::toolbarButtonsNeverTakeTheFocus() {
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QList<QToolButton*> buttons;
    // Collects the Exit, Load and Go buttons of both language pages: six buttons.
    for (int language : {0, 1}) {
        buttons << f.window->toolbar()->exitButton(language)
                << f.window->toolbar()->loadButton(language)
                << f.window->toolbar()->goButton(language);
    }
    // Six Tab presses, as many as there are toolbar buttons. After each one the focus must be
    // outside the toolbar.
    for (int tab = 0; tab < 6; ++tab) {
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Tab);
        QVERIFY(!buttons.contains(qobject_cast<QToolButton*>(QApplication::focusWidget())));
    }
    // A Space after the Tabs must not press Exit, so the window stays open.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QVERIFY(f.window->isVisible());
}

// Qt's own texts (and the dates and sizes of its file dialog) follow the language in force.
void MainWindowTest::qtTextsFollowTheLanguage() {
    // The test is skipped where Qt's Russian catalogue is missing, because the translated text
    // could not be checked there.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ru.qm"))) {
        QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
    }
    Fixture f;
    // A text from Qt's own file dialog model. It, and the default locale, must switch to Russian
    // and back with chooseLanguage.
    auto name = [] { return QCoreApplication::translate("QFileSystemModel", "Name"); };
    QCOMPARE(name(), QStringLiteral("Name"));
    f.window->chooseLanguage(1);
    QCOMPARE(name(), QStringLiteral("Имя"));
    QCOMPARE(QLocale().language(), QLocale::Russian);
    f.window->chooseLanguage(0);
    QCOMPARE(name(), QStringLiteral("Name"));
    QCOMPARE(QLocale().language(), QLocale::English);
}

// --- Folder trees ---------------------------------------------------------------------------

// With "Include subfolders" the list shows every folder's names under its path, top down,
// and the figures count the whole tree: every name loaded, and the names the run will try.
void MainWindowTest::treeShowsEachFolderUnderItsPath() {
    Fixture f;
    // The model tester checks the model's consistency on every change while the tree loads.
    QAbstractItemModelTester tester(f.window->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.folder.write("Щука.txt", "pike");
    f.folder.makeFolder("plain");
    f.folder.write("plain/x.txt");
    f.folder.makeFolder("Папка");
    f.folder.write("Папка/Отчёт.doc");
    f.folder.makeFolder("Папка/Ёлка");
    f.folder.write("Папка/Ёлка/Ёж.txt");
    f.folder.makeFolder("Пусто");
    f.loadTree();

    const QString top = FromUtf8(f.folder.path());
    // Each folder's block starts with a header that holds its full path ending in a slash.
    // Subfolders come before files, each changed name followed by its new name. Total 8 counts
    // every name loaded: Щука.txt, plain, Папка, Пусто, x.txt, Ёлка, Отчёт.doc, Ёж.txt. Pending 6
    // leaves out plain and x.txt, which keep their names.
    QCOMPARE(f.rows(),
             (QStringList{top, "plain", "Папка", "Papka", "Пусто", "Pusto", "Щука.txt", "Wuka.txt",
                          top + "plain/", "x.txt", top + "Папка/", "Ёлка", "Jolka", "Отчёт.doc",
                          "Otchjot.doc", top + "Папка/Ёлка/", "Ёж.txt", "Jozh.txt"}));
    // An empty folder has no names to show, but its own name is converted in its parent's.
    QCOMPARE(f.headers().size(), 4);
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("8"));
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("6"));
    QCOMPARE(FromUtf8(f.state.workingFolder), top);
    QVERIFY(f.goEnabled());
    // A folder's row shows the same image as the top header in row 0.
    QCOMPARE(f.rowImage(f.rowOf("Папка")), f.rowImage(0));
    QVERIFY(f.prompter.messages.empty());
    // Nothing changed on disk.
    QVERIFY(f.folder.exists("Щука.txt") && f.folder.exists("Папка/Ёлка/Ёж.txt"));

    // A single folder is shown as it always was.
    f.prompter.answers = {true};
    f.sources.subfolders = false;
    f.loadFolder();
    // A single folder lists only its files, not its subfolders: two rows and a total of 1.
    QCOMPARE(f.rows(), (QStringList{"Щука.txt", "Wuka.txt"}));
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("1"));
}

// The choice is offered as last left, and kept in the settings file for the next start.
void MainWindowTest::subfolderChoiceIsRemembered() {
    Fixture f;
    f.folder.write("Щука.txt");
    f.folder.makeFolder("Папка");
    f.folder.write("Папка/Ёж.txt");
    QVERIFY(!IncludeSubfoldersSetting());
    f.loadTree();
    // With no stored setting, the dialog first offers subfolders off.
    QVERIFY(!f.sources.offeredSubfolders);
    QCOMPARE(f.headers().size(), 2);
    // Leaving subfolders on is written to the ini file at once.
    QVERIFY(f.settings.read("orvanta.ini").find("Subfolders=1") != std::string::npos);

    // The next start reads it back, and the dialog offers it so.
    LoadSettings(f.state.options);
    QVERIFY(IncludeSubfoldersSetting());
    f.prompter.answers = {true};
    // With subfolders unset, the offered choice, now on, decides, and the tree loads with two
    // headers.
    f.loadFolder();
    QVERIFY(f.sources.offeredSubfolders);
    QCOMPARE(f.headers().size(), 2);

    // Left off, one folder is loaded, and off is kept.
    f.prompter.answers = {true};
    f.sources.subfolders = false;
    f.loadFolder();
    QVERIFY(f.headers().isEmpty());
    QCOMPARE(f.rows(), (QStringList{"Щука.txt", "Wuka.txt"}));
    LoadSettings(f.state.options);
    QVERIFY(!IncludeSubfoldersSetting());
    QVERIFY(f.settings.read("orvanta.ini").find("Subfolders=0") != std::string::npos);

    // A folder from the desktop loads as Folder... would.
    for (const bool subfolders : {false, true}) {
        SaveIncludeSubfoldersSetting(subfolders);
        f.prompter.answers = {true};
        f.window->loadPaths({FromUtf8(f.folder.path())});
        QCOMPARE(f.headers().size(), subfolders ? 2 : 0);
    }
}

// Go converts the whole tree, folder names included; the top's database, loaded in restoring
// mode, then gives every name in the tree back: names and contents as they were.
void MainWindowTest::treeConvertsAndRestoresEveryName() {
    Fixture f;
    f.state.options.clear = false;
    f.folder.write("Щука.txt", "pike");
    f.folder.write("plain.txt", "plain");
    f.folder.makeFolder("Документы");
    f.folder.write("Документы/Отчёт.doc", "report");
    f.folder.makeFolder("Документы/Старые");
    f.folder.write("Документы/Старые/Письмо.txt", "letter");
    f.folder.makeFolder("Фото");
    f.folder.write("Фото/Море.jpg", "sea");
    // A snapshot of every path and its contents before anything runs, to compare with after the
    // refused run and after the restore.
    const test::TreeSnapshot before = test::SnapshotTree(f.folder.path());
    f.loadTree();

    // While another run holds the top, nothing changes and the list stays to run.
    {
        const test::HeldRunLock lock(f.folder.path());
        QVERIFY(lock.held());
        f.window->go();
    }
    QVERIFY(f.prompter.messages.back().text.find("Another run is working") != std::string::npos);
    // The refused run changes nothing anywhere in the tree.
    QCOMPARE(test::SnapshotTree(f.folder.path()), before);
    QVERIFY(f.goEnabled());

    f.prompter.messages.clear();
    f.window->go();
    QVERIFY(f.prompter.messages.empty());
    const test::TreeSnapshot converted = test::SnapshotTree(f.folder.path());
    for (const auto& [path, contents] : converted) {
        QVERIFY2(!test::HasCyrillic(path), path.c_str());
    }
    // Names inside converted subfolders change too, and each converted subfolder gets its own
    // database.
    QCOMPARE(converted.at("Dokumenty/Starye/Pis'mo.txt"), std::string("letter"));
    QVERIFY(converted.count("Dokumenty/Starye/Orvanta.vesk") == 1);
    QVERIFY(converted.count("Foto/Orvanta.vesk") == 1);
    QVERIFY(!f.goEnabled());
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("0"));
    // Every header and every renamed name carries its tick.
    const int done = f.window->model()->doneIcon();
    for (int row = 0; row < f.window->model()->rowCount(); ++row) {
        const int kind = f.window->model()->rowKind(row);
        // Headers and changed source rows must show the done icon. plain.txt is a source row that
        // kept its name, so it is left out.
        if (kind == ResultListModel::HeaderRow ||
            (kind == ResultListModel::SourceRow && f.rows()[row] != "plain.txt")) {
            QCOMPARE(f.rowImage(row), done);
        }
    }

    f.window->switchMode();
    f.sources.files = {FromUtf8(f.folder.path() + "Orvanta.vesk")};
    f.window->openFiles();
    QVERIFY(f.window->restoresTree());
    // Before Go only the top's names are known; its header tells that the tree comes too.
    QCOMPARE(f.headers(), QStringList{FromUtf8(f.folder.path())});
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("1"));
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("3"));
    // While another run holds the top, the restore too changes nothing and keeps its list.
    const int rowsBefore = f.window->model()->rowCount();
    {
        const test::HeldRunLock lock(f.folder.path());
        QVERIFY(lock.held());
        f.window->go();
    }
    QVERIFY(f.prompter.messages.back().text.find("Another run is working") != std::string::npos);
    // Under the lock the restore changes nothing on disk, keeps its rows, and is still a tree
    // restore with Go enabled.
    QCOMPARE(test::SnapshotTree(f.folder.path()), converted);
    QCOMPARE(f.window->model()->rowCount(), rowsBefore);
    QVERIFY(f.window->restoresTree());
    QVERIFY(f.goEnabled());
    f.prompter.messages.clear();
    f.window->go();
    QVERIFY(f.prompter.messages.empty());
    // The restore gives back the tree exactly as it was snapshotted, the databases included, and
    // afterwards lists one header per folder: four.
    QCOMPARE(test::SnapshotTree(f.folder.path()), before);
    const QString top = FromUtf8(f.folder.path());
    QCOMPARE(f.headers(),
             (QStringList{top, top + "Документы/", top + "Документы/Старые/", top + "Фото/"}));
    QCOMPARE(f.window->statusBarWidget()->total(), QStringLiteral("4"));
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("0"));
    QVERIFY(!f.goEnabled());
    QVERIFY(!f.window->restoresTree());
}

// A folder that holds another folder's database is left as it is, its own name included; its
// header says why, and the messages of many such folders come as one.
void MainWindowTest::refusedFoldersTellWhyOnTheirHeaders() {
    test::TempFolder elsewhere;
    elsewhere.write("Щука.txt");
    {
        // The engine is called directly, without the window, to make a database that belongs to
        // "elsewhere".
        PosixFileSystem fs;
        LoadedNames loaded;
        QVERIFY(!LoadFolder(fs, elsewhere.path(), loaded));
        test::ScriptedPrompter prompter;
        test::RecordingEvents events;
        RunContext context{prompter, events};
        PreviewConversion(loaded, true, context);
        // The conversion must finish without any failure.
        QVERIFY(RunConversion(loaded, Options{}, context).clean());
    }
    const std::string foreign = elsewhere.read("Orvanta.vesk");
    Fixture f;
    f.state.options.clear = false;
    f.folder.write("Щука.txt", "pike");
    // Five folders each hold "elsewhere"'s database next to a file that would otherwise be
    // renamed.
    for (const char* name : {"Чужая1", "Чужая2", "Чужая3", "Чужая4", "Чужая5"}) {
        f.folder.makeFolder(name);
        f.folder.write(std::string(name) + "/Ёж.txt", "hedgehog");
        f.folder.write(std::string(name) + "/Orvanta.vesk", foreign);
    }
    f.loadTree();

    // The five refusals come as one error message. Three are spelled out: Чужая1 and Чужая3 are
    // checked, and Чужая4 must be missing. The last two are only counted: 5 = 3 + 2, hence "More
    // messages: 2.".
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    const std::string& told = f.prompter.messages[0].text;
    QCOMPARE(f.prompter.messages[0].kind, MessageKind::Error);
    QVERIFY(told.find(f.folder.path() + "Чужая1/\rThe name database") != std::string::npos);
    QVERIFY(told.find(f.folder.path() + "Чужая3/\r") != std::string::npos);
    QVERIFY(told.find("Чужая4") == std::string::npos);
    QVERIFY(told.find("More messages: 2.") != std::string::npos);

    // The refused folder's header caption starts with its path, three spaces and the reason, and
    // later names "elsewhere".
    const QString header = FromUtf8(f.folder.path()) + "Чужая2/   The name database";
    const int row = static_cast<int>(f.rows().indexOf(
        QRegularExpression("^" + QRegularExpression::escape(header) + ".*" +
                           QRegularExpression::escape(FromUtf8(elsewhere.path())) + ".*")));
    // Greater than 0, because row 0 is the top folder's header.
    QVERIFY(row > 0);
    const QModelIndex index = f.window->model()->index(row);
    QCOMPARE(index.data(ResultListModel::RowKindRole).toInt(), int(ResultListModel::HeaderRow));
    QVERIFY(index.data(ResultListModel::WarningRole).toBool());
    QCOMPARE(f.rowImage(row), f.window->model()->failedIcon());
    QVERIFY(index.data(Qt::ToolTipRole).toString().contains(FromUtf8(elsewhere.path())));
    // The folder keeps its name in its parent's run: one greyed row.
    QCOMPARE(f.window->model()->rowKind(f.rowOf("Чужая2")), int(ResultListModel::UnchangedRow));
    // Only Щука.txt is pending. The five folders keep their names, and their files are not listed
    // to change.
    QCOMPARE(f.window->statusBarWidget()->pending(), QStringLiteral("1"));

    f.window->go();
    QVERIFY(f.folder.exists("Wuka.txt"));
    // Go leaves a refused folder's file and its foreign database as they were.
    QCOMPARE(f.folder.read("Чужая2/Ёж.txt"), std::string("hedgehog"));
    QCOMPARE(f.folder.read("Чужая2/Orvanta.vesk"), foreign);
    // The header keeps its reason as its caption after the run and still shows the failed icon.
    QCOMPARE(f.window->model()->rowCaption(row), f.rows()[row]);
    QVERIFY(f.rows()[row].startsWith(header));
    QCOMPARE(f.rowImage(row), f.window->model()->failedIcon());
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
