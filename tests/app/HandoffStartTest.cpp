// A second start of the real program with paths, while a first copy holds the single-instance
// lock: the paths go to the first copy's socket and the second start ends at once. Both sides
// are tried against the real program: this test stands in for the other one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <future>
#include <memory>
#include <vector>

#include "common/QtText.h"
#include "platform/SingleInstance.h"
#include "support/ScopedState.h"
#include "support/TempFolder.h"
#include "ui/handoff/HandoffClient.h"
#include "ui/handoff/HandoffServer.h"

namespace orvanta {
namespace {

// The program's single-instance name, which names its lock and its socket.
constexpr char kInstanceName[] = "One_Instalation_Program_Orvanta_25_August_2011";

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        // Kept to the end of the process: destroying it after main has returned would crash.
        new QCoreApplication(argc, argv);
    }
}

// Waits for a condition while the event loop runs; false after timeoutMs.
template <typename Condition>
bool RunUntil(Condition condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A private runtime folder (the lock and the socket lie there) and the program started in it.
class SecondStart : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        m_runtime.set(runtime.path());
        socket = HandoffSocketPath(QString::fromLatin1(kInstanceName));
        ASSERT_EQ(socket, FromUtf8(runtime.path()) + kInstanceName + ".socket");
    }
    void TearDown() override {
        for (auto& program : programs) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished(5000);
            }
        }
    }

    QProcess& Start(const QStringList& arguments, const std::string& workingFolder) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FromUtf8(runtime.path()));
        environment.insert(QStringLiteral("HOME"), FromUtf8(runtime.path()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        program->setProcessEnvironment(environment);
        program->setWorkingDirectory(FromUtf8(workingFolder));
        program->start(QStringLiteral(ORVANTA_PATH), arguments);
        programs.push_back(std::move(program));
        return *programs.back();
    }

    test::TempFolder runtime;
    test::TempFolder files;
    test::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR"};
    QString socket;
    std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(SecondStart, HandsItsPathsToTheFirstCopyAndEnds) {
    files.write("Щука.txt");
    // This process is the first copy: it holds the lock and listens.
    ASSERT_EQ(CheckSingleInstance(kInstanceName, 32), InstanceCheck::Only);
    HandoffServer server;
    std::vector<QStringList> received;
    QObject::connect(&server, &HandoffServer::pathsReceived,
                     [&received](const QStringList& paths) { received.push_back(paths); });
    ASSERT_TRUE(server.listen(socket));

    QProcess& second =
        Start({QStringLiteral("Щука.txt"), QStringLiteral("/abs/Жуки.txt")}, files.path());
    ASSERT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front(), (QStringList{FromUtf8(files.path()) + QStringLiteral("Щука.txt"),
                                             QStringLiteral("/abs/Жуки.txt")}));
}

// The first copy has the lock but does not listen yet: the second start waits for it.
TEST_F(SecondStart, WaitsBrieflyForAFirstCopyThatIsStillStarting) {
    ASSERT_EQ(CheckSingleInstance(kInstanceName, 32), InstanceCheck::Only);
    QProcess& second = Start({FromUtf8(files.path())}, "/");
    HandoffServer server;
    std::vector<QStringList> received;
    QObject::connect(&server, &HandoffServer::pathsReceived,
                     [&received](const QStringList& paths) { received.push_back(paths); });
    QThread::msleep(700);
    ASSERT_TRUE(server.listen(socket));
    ASSERT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front(), QStringList{FromUtf8(files.path())});
}

// Without paths nothing is handed over: the second start shows its "already running" window.
TEST_F(SecondStart, WithoutPathsHandsNothingOver) {
    ASSERT_EQ(CheckSingleInstance(kInstanceName, 32), InstanceCheck::Only);
    HandoffServer server;
    std::vector<QStringList> received;
    QObject::connect(&server, &HandoffServer::pathsReceived,
                     [&received](const QStringList& paths) { received.push_back(paths); });
    ASSERT_TRUE(server.listen(socket));
    QProcess& second = Start({}, "/");
    EXPECT_FALSE(RunUntil([&] { return second.state() == QProcess::NotRunning; }, 1500));
    EXPECT_TRUE(received.empty());
}

// The real program as the first copy listens, takes paths from this process, and takes them
// from a second start of itself, which then ends.
TEST_F(SecondStart, TheRealFirstCopyTakesPaths) {
    files.write("Щука.txt");
    QProcess& first = Start({FromUtf8(files.path())}, "/");
    auto delivered = std::async(std::launch::async, [this] {
        return HandPathsOver(socket, {FromUtf8(files.path())}, 10000);
    });
    ASSERT_TRUE(RunUntil(
        [&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        20000));
    EXPECT_EQ(delivered.get(), HandoffResult::Delivered);

    QProcess& second = Start({QStringLiteral("Щука.txt")}, files.path());
    ASSERT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
}  // namespace orvanta
