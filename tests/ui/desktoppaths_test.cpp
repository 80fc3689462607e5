// Paths from the desktop reach the main window as its own load commands would: the start-up
// arguments (through the program's own path: PathsFromArguments, then PathDelivery) and drops
// from a file manager (through Qt's drag and drop events).

#include <sys/stat.h>

#include <QAction>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <utility>

#include "common/QtText.h"
#include "engine/WorkState.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"
#include "texts/MainWindowTexts.h"
#include "ui/handoff/PathDelivery.h"
#include "ui/main/DesktopPaths.h"
#include "ui/main/MainStatusBar.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ResultListModel.h"
#include "ui/main/SourceChooser.h"
#include "ui/settings/Settings.h"

using namespace orvanta;

namespace {

// The load commands' dialogs must not be reached: paths from the desktop need none.
class NoDialogs final : public SourceChooser {
public:
    bool chooseFiles(QWidget*, int, QStringList&) override {
        ++opened;
        return false;
    }
    bool chooseFolder(QWidget*, const QString&, QString&) override {
        ++opened;
        return false;
    }
    int opened = 0;
};

// Answers as the test's script says; with modal set, each question is a real modal dialog
// whose event loop runs `during` before it is answered, as a user takes time to answer.
class ModalPrompter final : public Prompter {
public:
    explicit ModalPrompter(test::ScriptedPrompter& script) : m_script(script) {}
    bool ask(std::string_view text) override {
        if (modal) {
            QDialog dialog;
            dialog.setModal(true);
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                if (during) {
                    std::exchange(during, {})();
                }
                QCoreApplication::processEvents();
                dialog.accept();
            });
            dialog.exec();
        }
        return m_script.ask(text);
    }
    void tell(std::string_view text, MessageKind kind) override { m_script.tell(text, kind); }

    bool modal = false;
    std::function<void()> during;

private:
    test::ScriptedPrompter& m_script;
};

// One main window and two folders of real files: "one" with Cyrillic names and a database
// of an earlier conversion, "two" with a file of its own.
struct Fixture {
    explicit Fixture(bool fadeOnClose = false) {
        SetSettingsFilePath(settings.path() + "orvanta.ini");
        LoadSettings(state.options);
        services.prompter = &modal;
        services.progress = &progress;
        services.sources = &sources;
        services.fadeOnClose = fadeOnClose;
        window = std::make_unique<MainWindow>(state, services);

        restored.write("Щука.txt");
        restored.write("Жуки.txt");
        // The database comes from a real conversion of its folder.
        window->loadPaths({FromUtf8(restored.path())});
        state.options.clear = false;
        window->go();
        window->clearList();
        prompter.messages.clear();

        one.write("Щука.txt");
        one.write("plain.txt");
        one.write("Отчёт.DOC");
        two.write("Жуки.txt");
        two.makeFolder("Папка");
    }
    QString path(const test::TempFolder& folder, const char* name = "") const {
        return FromUtf8(folder.path() + name);
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < window->model()->rowCount(); ++i) {
            out << window->model()->index(i).data().toString();
        }
        return out;
    }
    QStringList told() const {
        QStringList out;
        for (const std::string& text : prompter.told()) {
            out << FromUtf8(text);
        }
        return out;
    }
    // Drops urls on the window as a file manager would: enter, then drop. Returns whether
    // the drag was taken.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(200, 200), Qt::CopyAction | Qt::MoveAction, &data,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        const bool taken = dropped.isAccepted();
        // The load itself runs once the drop has returned.
        QCoreApplication::processEvents();
        return taken;
    }

    test::TempFolder settings;
    test::TempFolder restored;
    test::TempFolder one;
    test::TempFolder two;
    WorkState state;
    test::ScriptedPrompter prompter;
    ModalPrompter modal{prompter};
    test::RecordingEvents progress;
    NoDialogs sources;
    MainWindowServices services;
    std::unique_ptr<MainWindow> window;
};

// "@1" and "@2" stand for the folders one and two, "@r" for the restored folder; "~" for
// the working folder the arguments are relative to.
QString Expand(QString text, const Fixture& f) {
    text.replace(QStringLiteral("@1"), f.path(f.one));
    text.replace(QStringLiteral("@2"), f.path(f.two));
    text.replace(QStringLiteral("@r"), f.path(f.restored));
    return text;
}

QStringList ExpandAll(const QStringList& list, const Fixture& f) {
    QStringList out;
    for (const QString& text : list) {
        out << Expand(text, f);
    }
    return out;
}

}  // namespace

class DesktopPathsTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { SetLanguageIndex(0); }
    void argumentsBecomeAbsolutePaths();
    void fileUrls_data();
    void fileUrls();
    void startUpArgumentsLoad_data();
    void startUpArgumentsLoad();
    void databaseIsKnownByHeaderOrName();
    void modeSwitchAsksWhileAListIsPending();
    void missingPathIsToldBeforeTheListGoes();
    void refusedDuringARun();
    void refusedWhileADialogIsOpen();
    void deliveryWaitsForTheWindowAndForAQuestion();
    void handOffWaitsForARunToEnd();
    void handOffWaitsForAnOpenDialog();
    void handOffKeepsAClosingWindow();
    void dropsLoad_data();
    void dropsLoad();
    void dropsOfOtherThanLocalFilesAreNotTaken();
    void dropDuringARunIsRefused();
};

void DesktopPathsTest::argumentsBecomeAbsolutePaths() {
    const QStringList paths = PathsFromArguments(
        {QStringLiteral("Папка"), QStringLiteral("/abs/x.txt"), QString(),
         QStringLiteral("file:///tmp/%D0%96%D1%83%D0%BA%D0%B8.txt"), QStringLiteral("../up")},
        QStringLiteral("/home/user/docs"));
    QCOMPARE(paths, (QStringList{QStringLiteral("/home/user/docs/Папка"),
                                 QStringLiteral("/abs/x.txt"), QStringLiteral("/tmp/Жуки.txt"),
                                 QStringLiteral("/home/user/docs/../up")}));
}

void DesktopPathsTest::fileUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");  // empty: refused
    QTest::newRow("plain") << "file:///tmp/x.txt"
                           << "/tmp/x.txt";
    QTest::newRow("escaped UTF-8") << "file:///tmp/%D0%96%D1%83%D0%BA.txt"
                                   << "/tmp/Жук.txt";
    QTest::newRow("localhost") << "file://localhost/tmp/x.txt"
                               << "/tmp/x.txt";
    QTest::newRow("another host") << "file://otherhost/tmp/x.txt" << QString();
    QTest::newRow("not UTF-8") << "file:///tmp/%C6%F3%EA.txt" << QString();
    QTest::newRow("fragment") << "file:///tmp/a#b.txt" << QString();
    QTest::newRow("query") << "file:///tmp/a?b.txt" << QString();
    QTest::newRow("escaped slash") << "file:///tmp/a%2Fb.txt" << QString();
    QTest::newRow("escaped NUL") << "file:///tmp/a%00b.txt" << QString();
    QTest::newRow("escaped hash") << "file:///tmp/a%23b.txt"
                                  << "/tmp/a#b.txt";
    QTest::newRow("not a file") << "https://example.org/x.txt" << QString();
}

// A file URL loads the very file it names, or nothing: never a file of a cut or mangled name.
void DesktopPathsTest::fileUrls() {
    QFETCH(QString, url);
    QFETCH(QString, path);
    QString local;
    QCOMPARE(LocalPathOfUrl(QUrl(url, QUrl::StrictMode), local), !path.isEmpty());
    QCOMPARE(local, path);
    // An argument given as a refused URL stays as it was typed.
    const QStringList fromArguments = PathsFromArguments({url}, QStringLiteral("/home/user"));
    QCOMPARE(fromArguments.front(), path.isEmpty() ? QStringLiteral("/home/user/") + url : path);
}

void DesktopPathsTest::startUpArgumentsLoad_data() {
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");  // empty: the prompt stays
    QTest::addColumn<QString>("folder");    // the working folder shown after the load
    QTest::addColumn<QStringList>("told");

    QTest::newRow("a folder, relative")
        << "@2" << QStringList{"."} << 0 << QStringList{"Жуки.txt", "Zhuki.txt"} << "@2"
        << QStringList{};
    QTest::newRow("files of one folder")
        << "@1" << QStringList{"Щука.txt", "@1plain.txt"} << 0
        << QStringList{"plain.txt", "Щука.txt", "Wuka.txt"} << "@1" << QStringList{};
    QTest::newRow("a name database")
        << "/" << QStringList{"@rOrvanta.vesk"} << 1
        << QStringList{"Zhuki.txt", "Жуки.txt", "Wuka.txt", "Щука.txt"} << "@r" << QStringList{};
    QTest::newRow("a missing file") << "@1" << QStringList{"Нет.txt"} << 0 << QStringList{} << ""
                                    << QStringList{"@1Нет.txt: No such file or directory"};
    QTest::newRow("files of two folders")
        << "/" << QStringList{"@1Щука.txt", "@2Жуки.txt"} << 0 << QStringList{} << ""
        << QStringList{"The files must all lie in one folder."};
    QTest::newRow("a folder among files")
        << "/" << QStringList{"@2Жуки.txt", "@2Папка"} << 0 << QStringList{} << ""
        << QStringList{"@2Папка is a folder; give one folder alone, or files."};
}

void DesktopPathsTest::startUpArgumentsLoad() {
    QFETCH(QString, workingFolder);
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    QFETCH(QString, folder);
    QFETCH(QStringList, told);
    Fixture f;
    // As the program starts: the arguments wait until the window is ready.
    PathDelivery delivery;
    delivery.deliver(PathsFromArguments(ExpandAll(arguments, f), Expand(workingFolder, f)), false);
    QCoreApplication::processEvents();
    QCOMPARE(f.window->model()->rowCount(), 0);
    int splashFreed = 0;
    delivery.setWindow(f.window.get(), [&] { ++splashFreed; });
    QTRY_VERIFY(!delivery.waiting());

    QCOMPARE(splashFreed, 1);
    QCOMPARE(static_cast<int>(f.state.workMode), mode);
    QCOMPARE(f.rows(), rows);
    if (!folder.isEmpty()) {
        QCOMPARE(FromUtf8(f.state.workingFolder), Expand(folder, f));
    }
    QCOMPARE(f.told(), ExpandAll(told, f));
    QCOMPARE(f.sources.opened, 0);
    // A list that loaded can run at once.
    QCOMPARE(f.window->action("mnGo")->isEnabled(), !rows.isEmpty());
}

void DesktopPathsTest::databaseIsKnownByHeaderOrName() {
    Fixture f;
    const std::string database = f.restored.read("Orvanta.vesk");
    f.two.write("copy.bin", database);
    f.two.write("Damaged.VESK", "not a database");
    f.two.write("short", "Ves");
    QVERIFY(IsNameDatabase(f.path(f.restored, "Orvanta.vesk")));
    QVERIFY(IsNameDatabase(f.path(f.two, "copy.bin")));
    QVERIFY(IsNameDatabase(f.path(f.two, "Damaged.VESK")));
    QVERIFY(!IsNameDatabase(f.path(f.two, "short")));
    QVERIFY(!IsNameDatabase(f.path(f.two, "Жуки.txt")));
    QVERIFY(!IsNameDatabase(f.path(f.two, "Папка")));
    QVERIFY(!IsNameDatabase(f.path(f.two, "missing")));
    // A pipe is not opened in a way that would wait for a writer.
    QVERIFY(::mkfifo((f.two.path() + "pipe").c_str(), 0600) == 0);
    QVERIFY(!IsNameDatabase(f.path(f.two, "pipe")));

    // A damaged database named as one is told as such, in restoring mode.
    f.window->loadPaths({f.path(f.two, "Damaged.VESK")});
    QCOMPARE(f.state.workMode, WorkMode::Restore);
    QCOMPARE(f.window->model()->rowCount(), 0);
    QCOMPARE(f.told().size(), 1);
    QVERIFY(f.told().front().contains(QStringLiteral("Damaged.VESK")));
}

void DesktopPathsTest::modeSwitchAsksWhileAListIsPending() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    QCOMPARE(f.window->model()->rowCount(), 5);

    // No: the list and its mode stay.
    f.prompter.answers = {false};
    f.window->loadPaths({f.path(f.restored, "Orvanta.vesk")});
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QCOMPARE(f.state.workMode, WorkMode::Conversion);
    QCOMPARE(f.window->model()->rowCount(), 5);
    QVERIFY(f.window->action("mnModeRestore")->isEnabled());

    // Yes: restoring mode, with its menus, and the database's list.
    f.prompter.answers = {true};
    f.window->loadPaths({f.path(f.restored, "Orvanta.vesk")});
    QCOMPARE(f.state.workMode, WorkMode::Restore);
    QVERIFY(!f.window->action("mnModeRestore")->isEnabled());
    QVERIFY(!f.window->action("mnOpenFolder")->isEnabled());
    QCOMPARE(f.window->model()->rowCount(), 4);

    // The same mode asks too before the pending list goes.
    f.prompter.answers = {false};
    f.window->loadPaths({f.path(f.restored, "Orvanta.vesk")});
    QCOMPARE(f.prompter.messages.size(), std::size_t{3});
    QCOMPARE(f.window->model()->rowCount(), 4);

    // And back to conversion for a folder.
    f.prompter.answers = {true};
    f.window->loadPaths({f.path(f.two)});
    QCOMPARE(f.state.workMode, WorkMode::Conversion);
    QCOMPARE(f.rows(), (QStringList{"Жуки.txt", "Zhuki.txt"}));
}

// A path that is not there (a path the desktop cannot take as text among them), or paths
// that cannot be loaded together, are told before any question: the pending list and its
// mode stay.
void DesktopPathsTest::missingPathIsToldBeforeTheListGoes() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    QCOMPARE(f.window->model()->rowCount(), 5);
    const QString missing = f.path(f.two, "missing");
    const QString underAFile = f.path(f.two, "Жуки.txt") + QStringLiteral("/x");
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{missing}, missing + QStringLiteral(": No such file or directory")},
        {{f.path(f.two), missing}, missing + QStringLiteral(": No such file or directory")},
        {{underAFile}, underAFile + QStringLiteral(": Not a directory")},
        // Paths that cannot be loaded together are refused before any question too.
        {{f.path(f.two), f.path(f.two, "Жуки.txt")},
         f.path(f.two) + QStringLiteral(" is a folder; give one folder alone, or files.")},
        {{f.path(f.two, "Жуки.txt"), f.path(f.one, "Щука.txt")},
         QStringLiteral("The files must all lie in one folder.")}};
    for (const auto& [paths, told] : cases) {
        f.prompter.messages.clear();
        f.window->loadPaths(paths);
        QCOMPARE(f.prompter.messages.size(), std::size_t{1});
        QCOMPARE(f.told().front(), told);
        QCOMPARE(f.state.workMode, WorkMode::Conversion);
        QCOMPARE(f.window->model()->rowCount(), 5);
    }
}

void DesktopPathsTest::refusedDuringARun() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    bool asked = false;
    f.progress.onEntry = [&](Pass pass, std::size_t) {
        if (pass == Pass::Conversion && !asked) {
            asked = true;
            f.window->loadPaths({f.path(f.restored, "Orvanta.vesk")});
            f.window->loadPaths({f.path(f.two)});
        }
    };
    f.window->go();
    QVERIFY(asked);
    QCOMPARE(f.told(), (QStringList{QTr(texts::mainwin::PathsRefusedBusy),
                                    QTr(texts::mainwin::PathsRefusedBusy)}));
    // The run went on with its own list and folder.
    QCOMPARE(f.state.workMode, WorkMode::Conversion);
    QCOMPARE(FromUtf8(f.state.workingFolder), f.path(f.one));
    QVERIFY(f.one.exists("Wuka.txt"));
    QVERIFY(f.two.exists("Жуки.txt"));
}

void DesktopPathsTest::refusedWhileADialogIsOpen() {
    Fixture f;
    QDialog dialog(f.window.get());
    dialog.setModal(true);
    bool tried = false;
    QTimer::singleShot(0, &dialog, [&] {
        tried = true;
        f.window->loadPaths({f.path(f.one)});
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(tried);
    QCOMPARE(f.window->model()->rowCount(), 0);
    QCOMPARE(f.told(), QStringList{QTr(texts::mainwin::PathsRefusedBusy)});
}

// A second start's paths wait while an earlier load asks its question, then load in turn;
// before the window is ready, they wait for it.
void DesktopPathsTest::deliveryWaitsForTheWindowAndForAQuestion() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    PathDelivery delivery;
    delivery.deliver({f.path(f.two)}, true);
    QCoreApplication::processEvents();
    QVERIFY(delivery.waiting());
    QCOMPARE(f.window->model()->rowCount(), 5);

    f.prompter.answerYes = true;
    f.modal.modal = true;
    // The database is handed over while the question about the first list is open.
    f.modal.during = [&] { delivery.deliver({f.path(f.restored, "Orvanta.vesk")}, true); };
    delivery.setWindow(f.window.get());
    QTRY_VERIFY(!delivery.waiting());
    QTRY_COMPARE(f.state.workMode, WorkMode::Restore);
    QCOMPARE(f.prompter.messages.size(), std::size_t{2});
    QVERIFY(f.told().isEmpty());
    QCOMPARE(f.window->model()->rowCount(), 4);
}

// Paths handed over during a run load once it has ended, and no message stops the run.
void DesktopPathsTest::handOffWaitsForARunToEnd() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    PathDelivery delivery;
    delivery.setWindow(f.window.get());
    bool handed = false;
    std::size_t toldDuringRun = 0;
    f.progress.onEntry = [&](Pass pass, std::size_t) {
        if (pass != Pass::Conversion) {
            return;
        }
        if (!handed) {
            handed = true;
            delivery.deliver({f.path(f.two)}, true);
        }
        // The run pumps events between its renames: time enough for the delivery to try.
        QTest::qWait(250);
        toldDuringRun = f.prompter.messages.size();
    };
    f.window->go();
    QVERIFY(handed);
    QCOMPARE(toldDuringRun, std::size_t{0});
    QVERIFY(f.one.exists("Wuka.txt"));
    QTRY_COMPARE(FromUtf8(f.state.workingFolder), f.path(f.two));
    QVERIFY(!delivery.waiting());
    QVERIFY(f.told().isEmpty());
    QCOMPARE(f.rows(), (QStringList{"Жуки.txt", "Zhuki.txt"}));
}

// Paths handed over while a dialog is open (the options, a question) load once it is closed.
void DesktopPathsTest::handOffWaitsForAnOpenDialog() {
    Fixture f;
    PathDelivery delivery;
    delivery.setWindow(f.window.get());
    QDialog dialog(f.window.get());
    dialog.setModal(true);
    bool waited = false;
    QTimer::singleShot(0, &dialog, [&] {
        delivery.deliver({f.path(f.one)}, true);
        QTest::qWait(450);
        waited = delivery.waiting() && f.window->model()->rowCount() == 0;
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(waited);
    QTRY_COMPARE(f.window->model()->rowCount(), 5);
    QVERIFY(f.told().isEmpty());
}

// Paths handed over while the window fades out on its close keep it: the second start was
// told that they were taken. Meanwhile the fading window takes nothing else.
void DesktopPathsTest::handOffKeepsAClosingWindow() {
    Fixture f(true);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    PathDelivery delivery;
    delivery.setWindow(f.window.get());
    f.window->close();
    QVERIFY(f.window->isVisible());
    QVERIFY(!f.window->isEnabled());
    QVERIFY(!f.window->acceptsPaths());
    f.window->loadFolder(f.path(f.two));
    QCOMPARE(f.window->model()->rowCount(), 0);

    delivery.deliver({f.path(f.one)}, true);
    QTRY_COMPARE(f.window->model()->rowCount(), 5);
    QTest::qWait(700);  // longer than the fade
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->isEnabled());
    QCOMPARE(f.window->windowOpacity(), 1.0);
    QVERIFY(f.told().isEmpty());

    // Closed again with nothing handed over, it goes, once asked about the pending list.
    f.prompter.answers = {true};
    f.window->close();
    QTRY_VERIFY(!f.window->isVisible());
}

void DesktopPathsTest::dropsLoad_data() {
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("a folder") << QStringList{"@2"} << 0 << QStringList{"Жуки.txt", "Zhuki.txt"}
                              << QStringList{};
    QTest::newRow("files of one folder")
        << QStringList{"@1Отчёт.DOC", "@1Щука.txt"} << 0
        << QStringList{"Отчёт.DOC", "Otchjot.DOC", "Щука.txt", "Wuka.txt"} << QStringList{};
    QTest::newRow("files of two folders")
        << QStringList{"@1Щука.txt", "@2Жуки.txt"} << 0 << QStringList{}
        << QStringList{"The files must all lie in one folder."};
    QTest::newRow("a name database")
        << QStringList{"@rOrvanta.vesk"} << 1
        << QStringList{"Zhuki.txt", "Жуки.txt", "Wuka.txt", "Щука.txt"} << QStringList{};
}

void DesktopPathsTest::dropsLoad() {
    QFETCH(QStringList, dropped);
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, told);
    Fixture f;
    QList<QUrl> urls;
    for (const QString& path : ExpandAll(dropped, f)) {
        urls << QUrl::fromLocalFile(path);
    }
    QVERIFY(f.drop(urls));
    QCOMPARE(static_cast<int>(f.state.workMode), mode);
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.told(), ExpandAll(told, f));
}

void DesktopPathsTest::dropsOfOtherThanLocalFilesAreNotTaken() {
    Fixture f;
    QVERIFY(!f.drop({QUrl(QStringLiteral("https://example.org/Щука.txt"))}));
    QVERIFY(!f.drop({QUrl::fromLocalFile(f.path(f.one, "Щука.txt")),
                     QUrl(QStringLiteral("sftp://host/Жуки.txt"))}));
    QVERIFY(!f.drop({}));
    QMimeData text;
    text.setText(f.path(f.one));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.window.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(f.window->model()->rowCount(), 0);
    QVERIFY(f.told().isEmpty());
}

void DesktopPathsTest::dropDuringARunIsRefused() {
    Fixture f;
    f.window->loadPaths({f.path(f.one)});
    bool tried = false;
    bool dropped = true;
    std::size_t toldDuringRun = 0;
    f.progress.onEntry = [&](Pass pass, std::size_t) {
        if (pass == Pass::Conversion && !tried) {
            tried = true;
            dropped = f.drop({QUrl::fromLocalFile(f.path(f.two))});
            toldDuringRun = f.prompter.messages.size();
        }
    };
    f.window->go();
    QVERIFY(tried);
    QVERIFY(!dropped);
    // Why it was refused is told when the run is done, not in the middle of it.
    QCOMPARE(toldDuringRun, std::size_t{0});
    QTRY_COMPARE(f.told(), QStringList{QTr(texts::mainwin::PathsRefusedBusy)});
    QCOMPARE(FromUtf8(f.state.workingFolder), f.path(f.one));
    QVERIFY(f.one.exists("Wuka.txt"));
}

QTEST_MAIN(DesktopPathsTest)
#include "desktoppaths_test.moc"
