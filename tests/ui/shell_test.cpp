// Handing addresses, documents and programs to the desktop, and the failure texts.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ScopedState.h"

#include <cstdlib>

#include "common/QtText.h"
#include "common/Shell.h"
#include "texts/ShellTexts.h"
#include "texts/TextPair.h"

using namespace orvanta;

namespace {

// Stand-ins for the desktop that record what they were asked to do.
struct Recorder {
    // Every URL handed to openUrl, in call order. Tests check its size to prove that exactly one
    // hand-off took place.
    QList<QUrl> opened;
    // One recorded startProgram call: the program path as Shell resolved it, the arguments, and
    // the working folder.
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> started;
    // Texts passed to showRefusal. Tests expect none after a success or after run, and exactly one
    // after a failed open.
    QStringList refusals;
    // What openUrl reports back to Shell. false acts as a desktop that refuses the address.
    bool openAnswer = true;
    // What startProgram reports back. With false, run is expected to return kShellOutOfMemory.
    bool startAnswer = true;

    // The lambdas capture this, so the Recorder must outlive any Shell built from these services.
    // The answer flags are read at each call, so changing one after the Shell is built still takes
    // effect.
    ShellServices services() {
        ShellServices s;
        s.openUrl = [this](const QUrl& url) {
            opened << url;
            return openAnswer;
        };
        s.startProgram = [this](const QString& program, const QStringList& arguments,
                                const QString& folder) {
            started << Start{program, arguments, folder};
            return startAnswer;
        };
        s.showRefusal = [this](const QString& text) { refusals << text; };
        return s;
    }
};

// Gives false when the file cannot be opened or fewer bytes than asked were written. Permissions
// are set after closing, so the mode given here replaces whatever mode the file was created with.
bool WriteFile(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return false;
    }
    file.close();
    return file.setPermissions(permissions);
}

// Owner read and write only. Files with this mode cannot be run, such as notes.txt and bin/locked.
const QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
// Adds the owner's execute bit. garbage and empty get it too, although they hold no program, so
// their expected code (11) differs from notes.txt's (5).
const QFile::Permissions kExecutable = kReadWrite | QFile::ExeOwner;

// Looks up the table text for code in the given language index. A code with no table entry gives
// an empty QString.
QString TextOf(int code, std::uint8_t language) {
    const TextPair* text = texts::shell::FindShellError(code);
    return text != nullptr ? QString::fromUtf8((*text)[language]) : QString();
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Builds the tree that every test shares. bin holds viewer, which can run, and locked, which
    // cannot. work is an empty folder. Each file at the top level produces a different failure of
    // Shell::run. The tree goes away with m_folder.
    void initTestCase() {
        // isValid is false when the temporary folder could not be made, and every path below
        // depends on it.
        QVERIFY(m_folder.isValid());
        const QString f = m_folder.path();
        QVERIFY(QDir(f).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(f).mkpath(QStringLiteral("work")));
        QVERIFY(WriteFile(f + QStringLiteral("/notes.txt"), "plain text\n", kReadWrite));
        QVERIFY(WriteFile(f + QStringLiteral("/garbage"), "no program here\n", kExecutable));
        QVERIFY(WriteFile(f + QStringLiteral("/empty"), QByteArray(), kExecutable));
        // This file is executable and starts with a #! line that names an interpreter path that
        // does not exist. runFailures expects the same code 2 as a missing file.
        QVERIFY(WriteFile(f + QStringLiteral("/orphan.sh"),
                          "#!/nonexistent/interpreter -x\necho hi\n", kExecutable));
        QVERIFY(WriteFile(f + QStringLiteral("/tool.sh"), "#!/bin/sh\nexit 0\n", kExecutable));
        // viewer sits only in bin, so a bare "viewer" is found only when PATH is set to that
        // folder.
        QVERIFY(WriteFile(f + QStringLiteral("/bin/viewer"), "#!/bin/sh\nexit 0\n", kExecutable));
        // This is the same script as viewer but without the execute bit. A PATH search that finds
        // only this file must give 5, not 2.
        QVERIFY(WriteFile(f + QStringLiteral("/bin/locked"), "#!/bin/sh\nexit 0\n", kReadWrite));
    }

    // The failure codes of Shell::run, and the text they put in both languages.
    void runFailures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");  // PATH; "@" stands for the test folder
        QTest::addColumn<int>("code");
        // Expected codes by kind: 2 when nothing is found by that name, 3 when a folder on the way
        // or the working folder is wrong, 5 when the target cannot be executed, 11 when it is
        // executable but holds no program.
        QTest::newRow("missing file") << "@/nothing-here" << QString() << QString() << 2;
        QTest::newRow("missing name on PATH") << "no-such-viewer" << QString() << "@/bin" << 2;
        QTest::newRow("empty name") << QString() << QString() << QString() << 2;
        QTest::newRow("missing folder") << "@/no-folder/program" << QString() << QString() << 3;
        // Using a regular file as a folder in the path gives 3, the same as a missing folder.
        QTest::newRow("through a file") << "@/notes.txt/program" << QString() << QString() << 3;
        QTest::newRow("not executable") << "@/notes.txt" << QString() << QString() << 5;
        QTest::newRow("folder") << "@/work" << QString() << QString() << 5;
        QTest::newRow("only a locked match on PATH") << "locked" << QString() << "@/bin" << 5;
        QTest::newRow("not a program") << "@/garbage" << QString() << QString() << 11;
        QTest::newRow("empty program") << "@/empty" << QString() << QString() << 11;
        QTest::newRow("missing interpreter") << "@/orphan.sh" << QString() << QString() << 2;
        // tool.sh itself can run, so in these two rows the failure can come only from the working
        // folder.
        QTest::newRow("missing working folder") << "@/tool.sh"
                                                << "@/gone" << QString() << 3;
        QTest::newRow("working folder is a file") << "@/tool.sh"
                                                  << "@/notes.txt" << QString() << 3;
    }
    void runFailures() {
        QFETCH(QString, file);
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(int, code);
        const QString root = m_folder.path();
        file.replace(u'@', root);
        folder.replace(u'@', root);
        path.replace(u'@', root);
        // PATH changes only when the row gives one; otherwise the inherited value is used. The
        // object is held for the whole method, so both language passes see the same PATH.
        test::ScopedEnvironment environment(
            "PATH", (path.isEmpty() ? qgetenv("PATH") : QFile::encodeName(path)).toStdString());

        // The real desktop: none of these can start, so nothing opens.
        for (std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
            test::ScopedLanguage chosen(language);
            // Starting from a non-empty value proves that run wrote the failure text rather than
            // leaving it as it was.
            QString failure = QStringLiteral("untouched");
            QCOMPARE(Shell().run(file, {}, failure, folder), code);
            QVERIFY(!ShellSucceeded(code));
            // The text must be the table entry for this code in the language that ScopedLanguage
            // selected.
            QCOMPARE(failure, TextOf(code, language));
        }
    }

    // Pins two table entries to literal strings. runFailures only compares against the table
    // itself, so a wrong table would pass there but not here.
    void runFailureTextsMatchTheTable() {
        test::ScopedLanguage english(0);
        QString failure;
        const Shell shell;
        shell.run(m_folder.path() + QStringLiteral("/nothing-here"), {}, failure);
        QCOMPARE(failure, QStringLiteral("The system cannot find the file specified"));
        // The test expects this second language to take over from the English one for the rest of
        // the method. The same failure string must then be overwritten.
        test::ScopedLanguage russian(1);
        shell.run(m_folder.path() + QStringLiteral("/notes.txt"), {}, failure);
        QCOMPARE(failure, QStringLiteral("Отказано в доступе"));
    }

    // A process the system refuses to create is reported as short of memory; the text of a
    // success is left alone.
    void runStartsProgramsWithSeparateArguments() {
        Recorder recorder;
        const Shell shell(recorder.services());
        const QString root = m_folder.path();
        // PATH holds only bin, so the bare "viewer" below can resolve only to bin/viewer.
        test::ScopedEnvironment environment(
            "PATH", (QFile::encodeName(root + QStringLiteral("/bin"))).toStdString());

        // A successful run must leave the failure text exactly as it was.
        QString failure = QStringLiteral("kept");
        // A space, quotes, shell command syntax and an empty string. Each must reach startProgram
        // as its own entry, unchanged, with the empty entry kept.
        const QStringList arguments = {QStringLiteral("a b"), QStringLiteral("\"quoted\""),
                                       QStringLiteral("$(rm -rf ~); echo"), QString()};
        const int code =
            shell.run(QStringLiteral("viewer"), arguments, failure, root + QStringLiteral("/work"));
        QVERIFY(ShellSucceeded(code));
        QCOMPARE(failure, QStringLiteral("kept"));
        QCOMPARE(recorder.started.size(), 1);
        // The recorded program is the absolute path found on PATH, not the bare name.
        QCOMPARE(recorder.started[0].program, root + QStringLiteral("/bin/viewer"));
        QCOMPARE(recorder.started[0].arguments, arguments);
        QCOMPARE(recorder.started[0].folder, root + QStringLiteral("/work"));

        // A relative path is taken from the current folder, not from the working folder.
        const QString before = QDir::currentPath();
        // tool.sh lies in root, not in work, so this run succeeds only if "./" is resolved against
        // the process's current folder.
        QVERIFY(QDir::setCurrent(root));
        QVERIFY(ShellSucceeded(
            shell.run(QStringLiteral("./tool.sh"), {}, failure, root + QStringLiteral("/work"))));
        // The current folder is restored before the comparison, so the result does not depend on
        // the compare passing.
        QDir::setCurrent(before);
        QCOMPARE(recorder.started.last().program, root + QStringLiteral("/tool.sh"));

        // This is set after the Shell is built. The lambda reads it at call time, so this call
        // fails.
        recorder.startAnswer = false;
        // A false answer from startProgram is reported as kShellOutOfMemory.
        QCOMPARE(shell.run(root + QStringLiteral("/tool.sh"), {}, failure), kShellOutOfMemory);
        // No ScopedLanguage is active here, so the text is compared in whatever language
        // LanguageIndex() currently gives.
        QCOMPARE(failure, TextOf(kShellOutOfMemory, LanguageIndex()));
        QVERIFY(recorder.refusals.isEmpty());
    }

    // Uses the real services. "true" must be found on the inherited PATH, and success leaves the
    // empty failure text empty.
    void runStartsARealProgram() {
        QString failure;
        QVERIFY(ShellSucceeded(Shell().run(QStringLiteral("true"), {}, failure)));
        QVERIFY(failure.isEmpty());
    }

    void openHandsAddressesToTheDesktop_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("url");
        QTest::newRow("web page") << "https://orvanta.example.org/"
                                  << "https://orvanta.example.org/";
        QTest::newRow("mail") << "mailto:someone@example.org?subject=Orvanta"
                              << "mailto:someone@example.org?subject=Orvanta";
        QTest::newRow("document") << "@/notes.txt"
                                  << "file://@/notes.txt";
        QTest::newRow("folder") << "@/work"
                                << "file://@/work";
        // garbage is executable but holds no program. open is expected to hand it to the desktop
        // as a document and never to startProgram.
        QTest::newRow("executable that is no program") << "@/garbage"
                                                       << "file://@/garbage";
    }
    void openHandsAddressesToTheDesktop() {
        QFETCH(QString, target);
        QFETCH(QString, url);
        target.replace(u'@', m_folder.path());
        url.replace(u'@', m_folder.path());
        Recorder recorder;
        QVERIFY(ShellSucceeded(Shell(recorder.services()).open(target)));
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(recorder.opened[0], QUrl(url));
        QVERIFY(recorder.started.isEmpty());
        QVERIFY(recorder.refusals.isEmpty());
    }

    // A script that can run goes to startProgram under its own path, and openUrl is never called.
    void openStartsPrograms() {
        Recorder recorder;
        QVERIFY(ShellSucceeded(
            Shell(recorder.services()).open(m_folder.path() + QStringLiteral("/tool.sh"))));
        QCOMPARE(recorder.started.size(), 1);
        QCOMPARE(recorder.started[0].program, m_folder.path() + QStringLiteral("/tool.sh"));
        QVERIFY(recorder.opened.isEmpty());
    }

    // Three failures: the desktop refuses an address, a document is missing, or the target is
    // empty. The last two must fail even though the desktop would accept.
    void openRefusalIsShownInTheLanguage_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("desktopAccepts");
        QTest::newRow("desktop refuses address") << "https://orvanta.example.org/" << false;
        QTest::newRow("missing document") << "@/missing.txt" << true;
        QTest::newRow("empty target") << QString() << true;
    }
    void openRefusalIsShownInTheLanguage() {
        QFETCH(QString, target);
        QFETCH(bool, desktopAccepts);
        target.replace(u'@', m_folder.path());
        // A fresh Recorder for each language keeps the refusals of one pass apart from the other.
        for (std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
            test::ScopedLanguage chosen(language);
            Recorder recorder;
            recorder.openAnswer = desktopAccepts;
            QVERIFY(!ShellSucceeded(Shell(recorder.services()).open(target)));
            // Every failed open shows exactly one refusal, the LoadPageFailed text in the current
            // language.
            QCOMPARE(recorder.refusals,
                     QStringList{QString::fromUtf8(texts::shell::LoadPageFailed[language])});
        }
    }

    // An empty address or mail recipient is dropped silently: nothing is opened and nothing is
    // refused.
    void mailAndAddressSkipEmptyOnes() {
        Recorder recorder;
        const Shell shell(recorder.services());
        shell.mailTo(QString());
        shell.openAddress(QString());
        QVERIFY(recorder.opened.isEmpty());
        QVERIFY(recorder.refusals.isEmpty());

        // The expected mailto URL below carries the application name as its subject, so the name
        // must be set before mailTo runs.
        QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
        shell.mailTo(QStringLiteral("orvanta@example.org"));
        shell.openAddress(QStringLiteral("https://orvanta.example.org/"));
        // Both calls reach openUrl, mail first and then the address, in call order.
        QCOMPARE(recorder.opened.size(), 2);
        QCOMPARE(recorder.opened[0],
                 QUrl(QStringLiteral("mailto:orvanta@example.org?subject=Orvanta")));
        QCOMPARE(recorder.opened[1], QUrl(QStringLiteral("https://orvanta.example.org/")));
    }

    // A subject that holds the characters of an address keeps them as text.
    void mailSubjectIsEncoded() {
        // The &, #, ? and spaces in the subject are percent-encoded. Left raw, & would start a new
        // query field and # would start a fragment.
        QCOMPARE(MailToAddress(QStringLiteral("a@example.org"), QStringLiteral("Q&A #1 ?")),
                 QStringLiteral("mailto:a@example.org?subject=Q%26A%20%231%20%3F"));
        // Parsed back with QUrl, the scheme is mailto and the query holds only the subject.
        const QUrl url(MailToAddress(QStringLiteral("a@example.org"), QStringLiteral("Orvanta")));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.query(), QStringLiteral("subject=Orvanta"));
    }

private:
    // Created together with the test object and shared by every test through initTestCase's tree.
    QTemporaryDir m_folder;
};

// Runs the tests under a QCoreApplication without a GUI application object.
QTEST_GUILESS_MAIN(ShellTest)
#include "shell_test.moc"
