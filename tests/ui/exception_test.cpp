// Failures that escape an event handler: the application object catches them, the exception
// log gets one entry per failure, the user gets one message, and the event loop goes on.

#include <QtTest>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <stdexcept>
#include <string>

#include "common/Application.h"
#include "common/ExceptionReport.h"
#include "platform/ProgramLocations.h"
#include "support/TempFolder.h"

using orvanta::test::TempFolder;

namespace {

// Three user event types, each a distinct offset above QEvent::User so none collides with Qt's own
// types; the first two make Thrower throw, the third marks that the loop went on.
const QEvent::Type kThrowEvent = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type kThrowIntEvent = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type kCountEvent = static_cast<QEvent::Type>(QEvent::User + 3);

// Throws from its event handler on request and counts the events it handles after that.
class Thrower final : public QObject {
public:
    // Counts kCountEvent deliveries only; each test posts one after a throwing event, so a count
    // of 1 means the event after the failure was still dispatched.
    int handled = 0;

protected:
    // Throws straight out of event(), so the exception leaves Qt's dispatch and has to be caught
    // by the application object made in main; event types not listed here go to QObject::event as
    // usual.
    bool event(QEvent* event) override {
        if (event->type() == kThrowEvent) {
            throw std::runtime_error("Unable to write to /nowhere/orvanta.ini");
        }
        if (event->type() == kThrowIntEvent) {
            // An int has no what() text, so this exercises the path for thrown values that are not
            // std::exception.
            throw 42;
        }
        if (event->type() == kCountEvent) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

// Entries end with CR, not CR LF, so splitting on CR gives one piece per entry; for example
// "x\tA\ry\tB\r" gives "x\tA", "y\tB" and an empty piece that is dropped, and empty content gives
// no entries at all.
QStringList Entries(const std::string& content) {
    QStringList entries = QString::fromStdString(content).split(QLatin1Char('\r'));
    // The last entry ends with CR too, which leaves an empty piece.
    if (!entries.isEmpty() && entries.last().isEmpty()) {
        entries.removeLast();
    }
    return entries;
}

}  // namespace

class ExceptionTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<TempFolder>();
        m_messages.clear();
        // The handler records the text instead of showing anything, so no test waits on a dialog;
        // it captures this, which is why cleanup sets an empty handler again.
        orvanta::SetExceptionMessageHandler([this](const QString& text) { m_messages << text; });
        orvanta::SetLogFileName(m_folder->path() + "orvanta.log");
    }
    void cleanup() {
        // Cleared first, so that the handler set for one test does not outlive it.
        orvanta::SetExceptionMessageHandler({});
        m_folder.reset();
    }

    // Runs first: before installation a failure is shown but not logged.
    void beforeInstallationNothingIsLogged() {
        // QtTest runs the slots in the order they are declared, so this one sees the log not yet
        // installed; it installs it at its end, and every later test then writes to the log.
        QVERIFY(!orvanta::ExceptionLogInstalled());
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kCountEvent));
        // One processEvents call dispatches both posted events in order, so a count of 1 shows the
        // throw did not stop the queue.
        QCoreApplication::processEvents();
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_folder->exists("orvanta.log"));
        orvanta::InstallExceptionLog();
        // A name set before installation is kept.
        QCOMPARE(orvanta::LogFileName(), m_folder->path() + "orvanta.log");
    }

    void throwingHandlerIsLoggedShownAndTheLoopGoesOn() {
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kCountEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kCountEvent));
        // A real event loop, ended by a timer that runs after the failures.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        // Unlike the processEvents calls elsewhere, this runs the failures inside exec(), showing
        // that a throw does not end the running loop before the quitting timer fires.
        QCoreApplication::exec();
        QCOMPARE(thrower.handled, 2);

        // Each entry has four tab-separated fields: the executable's file name, a non-empty second
        // field, eight upper-case hex digits, and the exception text.
        const QStringList entries = Entries(m_folder->read("orvanta.log"));
        QCOMPARE(entries.size(), 2);
        for (const QString& entry : entries) {
            const QStringList fields = entry.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 4);
            QCOMPARE(fields[0],
                     QString::fromStdString(orvanta::FileNameOf(orvanta::ExecutablePath())));
            QVERIFY(!fields[1].isEmpty());
            QVERIFY2(
                QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(fields[2]).hasMatch(),
                qPrintable(fields[2]));
            // The text gets a final period: "Unable to write to /nowhere/orvanta.ini" is logged
            // with a "." after "ini".
            QCOMPARE(fields[3], QStringLiteral("Unable to write to /nowhere/orvanta.ini."));
        }
        QVERIFY(!QString::fromStdString(m_folder->read("orvanta.log")).contains(QLatin1Char('\n')));

        QCOMPARE(m_messages.size(), 2);
        // The message starts with "Exception condition: ", the type name and a blank CR LF line,
        // then carries the text and the full log path, so the user learns where the entry went.
        QVERIFY2(m_messages[0].startsWith(
                     QStringLiteral("Exception condition: std::runtime_error\r\n\r\n")),
                 qPrintable(m_messages[0]));
        QVERIFY(m_messages[0].contains(QStringLiteral("Unable to write to /nowhere/orvanta.ini.")));
        QVERIFY(m_messages[0].contains(QString::fromStdString(m_folder->path() + "orvanta.log")));
    }

    void throwingSlotOfATimerIsCaught() {
        bool after = false;
        // A throwing timer slot goes through the same catching; the second timer still firing
        // shows the loop survived it.
        QTimer::singleShot(0, qApp, [] { throw std::logic_error("bad state"); });
        QTimer::singleShot(0, qApp, [&after] {
            after = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QVERIFY(after);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith(QStringLiteral("Exception condition: std::logic_error")));
        QVERIFY(QString::fromStdString(m_folder->read("orvanta.log"))
                    .endsWith(QStringLiteral("\tbad state.\r")));
    }

    void anythingThrownIsCaughtWithAnEmptyMessage() {
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowIntEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kCountEvent));
        QCoreApplication::processEvents();
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith(QStringLiteral("Exception condition: int\r\n\r\n")));
        // The entry's last field is empty: it ends with the tab and the carriage return.
        QVERIFY(
            QString::fromStdString(m_folder->read("orvanta.log")).endsWith(QStringLiteral("\t\r")));
    }

    void unwritableLogStillTellsTheUser() {
        // "plain" is made as a file, so a log path below it cannot be created.
        m_folder->write("plain", "keep");
        orvanta::SetLogFileName(m_folder->path() + "plain/orvanta.log");
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
        QCoreApplication::postEvent(&thrower, new QEvent(kCountEvent));
        QCoreApplication::processEvents();
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(m_messages.size(), 1);
        // When the entry cannot be written, the message leaves out the log path, and the file in
        // the way keeps its content.
        QVERIFY(!m_messages[0].contains(QStringLiteral("plain/orvanta.log")));
        QCOMPARE(m_folder->read("plain"), std::string("keep"));
    }

    void failureWhileTheMessageIsOpenIsReportedToo() {
        // The message dialog runs its own event loop; a failure inside it gets its own entry
        // and its own message on top of the first.
        Thrower thrower;
        bool nested = false;
        orvanta::SetExceptionMessageHandler([&](const QString& text) {
            m_messages << text;
            // The flag limits re-entry to one nested failure; without it each message would post
            // and dispatch another throw with no end.
            if (!nested) {
                nested = true;
                QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
                // Dispatching from inside the handler plays the part of the message dialog's own
                // loop, so the second throw happens while the first is still being reported.
                QCoreApplication::processEvents();
            }
        });
        QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
        QCoreApplication::processEvents();
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(Entries(m_folder->read("orvanta.log")).size(), 2);
    }

private:
    std::unique_ptr<TempFolder> m_folder;
    QStringList m_messages;
};

int main(int argc, char** argv) {
    // The application object is made before qExec because it is what catches failures in event
    // dispatch; QTEST_MAIN would make an application object of its own.
    orvanta::Application application(argc, argv);
    ExceptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exception_test.moc"
