// The hand-off of paths from a second start to the running copy: its message, and a server
// and its clients over a real local socket (clients run on threads of their own, as a second
// process would, since they wait for the answer).

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <future>
#include <string>

#include "common/QtText.h"
#include "support/ScopedState.h"
#include "support/TempFolder.h"
#include "ui/handoff/HandoffClient.h"
#include "ui/handoff/HandoffMessage.h"
#include "ui/handoff/HandoffServer.h"

using namespace orvanta;

namespace {

// The paths most exchanges here send: one with Cyrillic letters, one with a space and a line break
// inside it, and the root alone. Each path ends with a zero byte (see
// messageReadsBackAsItArrives), so a line break inside a name comes through as part of that name.
const QStringList kPaths = {QStringLiteral("/home/user/Документы/Щука.txt"),
                            QStringLiteral("/home/user/a name\nwith a break"), QStringLiteral("/")};

// Builds the 13-byte head the parser expects before a body: the eight bytes "OrvPaths", one
// version byte, then the body length in four bytes, lowest byte first. For a length of 300 (0x12C)
// the last four bytes are 0x2C, 0x01, 0x00, 0x00. Passing a version other than 1 lets a test offer
// a message of another version.
QByteArray Header(quint32 length, char version = 1) {
    QByteArray header("OrvPaths", 8);
    header += version;
    for (int shift = 0; shift < 32; shift += 8) {
        header += static_cast<char>((length >> shift) & 0xFF);
    }
    return header;
}

// Puts a version-1 head of the exact body size in front of the body, so only the body can make
// such a message malformed.
QByteArray Message(const QByteArray& body) {
    return Header(static_cast<quint32>(body.size())) + body;
}

// A client of raw bytes: connects, sends, and gives back what the server answered before it
// closed the connection ("" for no answer). "!" when it could not connect, "timeout" when the
// server neither answered nor closed within five seconds.
std::string RawExchange(const std::string& socketPath, const QByteArray& bytes,
                        bool halfClose = false) {
    // The address is filled in by hand so that any bytes, valid or not, reach the server without
    // going through the encoder. Because the struct starts zeroed and strncpy copies at most one
    // byte less than sun_path holds, the path always ends with a zero.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "!";
    }
    // send may take only part of what it is given, so the loop sends the rest until all of it is
    // gone or the connection fails. MSG_NOSIGNAL turns a write to a closed peer into an error
    // return instead of a SIGPIPE in the test process.
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += n;
    }
    // Shutting only the writing side marks the end of the stream while the answer can still be
    // read, so the server can see that a message cut short will get no more bytes.
    if (halfClose) {
        ::shutdown(fd, SHUT_WR);
    }
    // The five-second receive timeout bounds the read loop below. When it runs out, recv fails
    // with EAGAIN or EWOULDBLOCK, which is what timedOut looks for.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    char buffer[16];
    ssize_t n = 0;
    // Reads until the server closes the connection (recv returns 0) or an error occurs. The
    // 16-byte buffer is plenty, since the answers the tests expect are single letters such as "A"
    // or "R".
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    // errno is read straight after the failing recv, before close can change it.
    const bool timedOut = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);
    // A server that closes without reading what was sent resets the connection: no answer.
    return timedOut ? "timeout" : answer;
}

// Waits for a client on its thread while the server's events run.
template <typename T>
T Await(std::future<T>& result) {
    // Polls the future every 5 ms and runs the Qt events in between, because the server lives on
    // this thread and can only accept and read while its events are processed. After 20 seconds it
    // stops running events, and get() then blocks until the client thread finishes.
    QElapsedTimer timer;
    timer.start();
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           timer.elapsed() < 20000) {
        QCoreApplication::processEvents();
    }
    return result.get();
}

// A server listening in a private folder of its own.
struct Served {
    // Members are built in declaration order, so the folder exists before the server and the spy
    // exist. The spy is already recording when listen runs in the body. listen's result is kept so
    // each test can check it first.
    Served() { listening = server.listen(socket()); }
    // The socket name is appended to folder.path() with nothing in between, as everywhere in these
    // tests. socketBytes gives the same path as bytes for RawExchange.
    QString socket() const { return FromUtf8(folder.path()) + QStringLiteral("orvanta.socket"); }
    std::string socketBytes() const { return folder.path() + "orvanta.socket"; }

    test::TempFolder folder;
    HandoffServer server;
    QSignalSpy received{&server, &HandoffServer::pathsReceived};
    bool listening = false;
};

}  // namespace

class HandoffTest final : public QObject {
    Q_OBJECT
private slots:
    void messageReadsBackAsItArrives();
    void malformedMessages_data();
    void malformedMessages();
    void unsendablePaths();
    void pathsGoFromAClientToTheServer();
    void malformedMessageIsAnsweredAndForgotten();
    void silentClientIsCutOff();
    void clientOfAnotherUserIsNotHeard();
    void otherUsersCannotReachTheSocket();
    void secondStartWaitsForAServerThatIsLate();
    void noServerIsToldAfterThePatience();
    void socketOnlyInAPrivateFolder();
    void staleSocketIsReplaced();
    void socketPathLiesInTheRuntimeFolder();
};

// The head's length must equal the message size minus its 13 head bytes, and the message ends with
// the last path's zero. Every strict prefix, the empty one included, parses as Incomplete and
// leaves paths empty. A reader can therefore parse whatever has arrived so far and act only on
// Complete.
void HandoffTest::messageReadsBackAsItArrives() {
    const QByteArray message = EncodeHandoff(kPaths);
    QVERIFY(message.startsWith(Header(static_cast<quint32>(message.size() - 13))));
    QVERIFY(message.endsWith(QByteArray("/\0", 2)));
    QStringList paths;
    for (qsizetype size = 0; size < message.size(); ++size) {
        QCOMPARE(ParseHandoff(message.left(size), paths), HandoffParse::Incomplete);
        QVERIFY(paths.isEmpty());
    }
    QCOMPARE(ParseHandoff(message, paths), HandoffParse::Complete);
    QCOMPARE(paths, kPaths);
}

// Each row must come out Malformed, not Incomplete. "Another protocol" and a lone "X" are refused
// from their first bytes, before any head is whole. The body limit is 4 MiB (4,194,304 bytes): a
// head claiming one byte more is refused from the head alone, and a full-size body followed by one
// extra byte is refused as an overrun. A path of one slash plus 4096 letters is 4097 characters,
// one over what the encoder accepts.
void HandoffTest::malformedMessages_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = EncodeHandoff({QStringLiteral("/a")});
    QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.0\r\n");
    QTest::newRow("wrong first byte") << QByteArray("X");
    QTest::newRow("another version") << Header(3, 2) + QByteArray("/a\0", 3);
    QTest::newRow("no paths") << Header(0);
    QTest::newRow("longer than allowed") << Header(4 * 1024 * 1024 + 1);
    QTest::newRow("longest allowed, then more")
        << Header(4 * 1024 * 1024) + QByteArray(4 * 1024 * 1024 + 1, '/');
    QTest::newRow("path not ended") << Message(QByteArray("/a\0/b", 5));
    QTest::newRow("empty path") << Message(QByteArray("/a\0\0", 4));
    QTest::newRow("relative path") << Message(QByteArray("a/b\0", 4));
    QTest::newRow("not UTF-8") << Message(QByteArray("/\xff\xfe\0", 4));
    QTest::newRow("path longer than the system takes")
        << Message(QByteArray(1, '/') + QByteArray(4096, 'a') + QByteArray(1, '\0'));
    // The buffer must hold exactly one message: a second message, or even one stray zero byte
    // after the first, makes the whole buffer malformed.
    QTest::newRow("two messages") << good + good;
    QTest::newRow("trailing byte") << good + QByteArray(1, '\0');
}

void HandoffTest::malformedMessages() {
    QFETCH(QByteArray, bytes);
    QStringList paths;
    QCOMPARE(ParseHandoff(bytes, paths), HandoffParse::Malformed);
    QVERIFY(paths.isEmpty());
}

// EncodeHandoff reports a list it cannot send by returning an empty array. That happens for no
// paths, a relative path, an empty path, a path holding a zero character, and a path over 4096
// characters: '/' plus 4095 letters is exactly 4096 and is still encoded.
void HandoffTest::unsendablePaths() {
    QVERIFY(EncodeHandoff({}).isEmpty());
    QVERIFY(EncodeHandoff({QStringLiteral("relative")}).isEmpty());
    QVERIFY(EncodeHandoff({QStringLiteral("/a"), QString()}).isEmpty());
    QVERIFY(EncodeHandoff({QStringLiteral("/a") + QChar(0) + QStringLiteral("b")}).isEmpty());
    QVERIFY(EncodeHandoff({u'/' + QString(4096, u'a')}).isEmpty());
    QVERIFY(!EncodeHandoff({u'/' + QString(4095, u'a')}).isEmpty());
    // More paths together than a message holds.
    QVERIFY(EncodeHandoff(QStringList(1100, u'/' + QString(4000, u'a'))).isEmpty());
}

// Each client runs through std::async on a thread of its own, because HandPathsOver blocks until
// it is answered, while the server needs this thread's events, which Await keeps running. The last
// argument of HandPathsOver is how long, in milliseconds, the client keeps trying.
void HandoffTest::pathsGoFromAClientToTheServer() {
    Served s;
    QVERIFY(s.listening);
    QVERIFY(s.server.isListening());
    const QString socket = s.socket();
    auto result =
        std::async(std::launch::async, [socket] { return HandPathsOver(socket, kPaths, 1000); });
    QCOMPARE(Await(result), HandoffResult::Delivered);
    QTRY_COMPARE(s.received.size(), 1);
    // The spy keeps one argument list per signal; the first argument holds the received path list.
    QCOMPARE(s.received.front().front().toStringList(), kPaths);

    // The largest message there may be arrives whole, and in order.
    QStringList many;
    // 1000 paths, each "/folder/<i>/" plus 1500 'ж' at two UTF-8 bytes each, come to about 3013
    // bytes per path and about 3 MB in all. That is under the 4 MiB limit but far more than one
    // read carries.
    for (int i = 0; i < 1000; ++i) {
        many << QStringLiteral("/folder/%1/").arg(i) + QString(4000, u'ж').left(1500);
    }
    auto large = std::async(std::launch::async,
                            [socket, many] { return HandPathsOver(socket, many, 1000); });
    QCOMPARE(Await(large), HandoffResult::Delivered);
    QTRY_COMPARE(s.received.size(), 2);
    QCOMPARE(s.received.at(1).front().toStringList(), many);
}

void HandoffTest::malformedMessageIsAnsweredAndForgotten() {
    Served s;
    const std::string socket = s.socketBytes();
    const QByteArray good = EncodeHandoff({QStringLiteral("/a")});
    // Four bodies that each get "R" and are never emitted: a relative path, a good message with
    // extra bytes after it, a head claiming one byte over the limit, and a wrong magic in front of
    // a good message.
    for (const QByteArray& bytes : {Message(QByteArray("relative\0", 9)), good + QByteArray("more"),
                                    Header(4 * 1024 * 1024 + 1), QByteArray("OrvPathz") + good}) {
        // The lambda captures bytes by reference. This holds because Await returns before the loop
        // moves on to the next element.
        auto answer = std::async(std::launch::async, [&] { return RawExchange(socket, bytes); });
        QCOMPARE(Await(answer), std::string("R"));
    }
    // A message cut short is not taken either.
    auto cut = std::async(std::launch::async,
                          [&] { return RawExchange(socket, good.left(good.size() - 1), true); });
    QCOMPARE(Await(cut), std::string());
    QCOMPARE(s.received.size(), 0);

    // The server goes on serving.
    auto answer = std::async(std::launch::async, [&] { return RawExchange(socket, good); });
    QCOMPARE(Await(answer), std::string("A"));
    QTRY_COMPARE(s.received.size(), 1);
}

// With the server's client timeout at 200 ms, a client that connects and sends nothing is closed
// with no answer. The 4000 ms bound is well under the client's own five-second wait, so it shows
// the server ended the connection.
void HandoffTest::silentClientIsCutOff() {
    Served s;
    s.server.setClientTimeoutMs(200);
    const std::string socket = s.socketBytes();
    QElapsedTimer timer;
    timer.start();
    auto answer = std::async(std::launch::async, [&] { return RawExchange(socket, {}); });
    QCOMPARE(Await(answer), std::string());
    QVERIFY(timer.elapsed() < 4000);
    QCOMPARE(s.received.size(), 0);
}

void HandoffTest::clientOfAnotherUserIsNotHeard() {
    Served s;
    // The server hears one other user only, so this process is that other user to it.
    s.server.setAllowedUser(::getuid() + 1);
    const std::string socket = s.socketBytes();
    auto answer = std::async(std::launch::async, [&] {
        return RawExchange(socket, EncodeHandoff({QStringLiteral("/a")}));
    });
    // A peer of another user gets no answer at all, not even "R", and nothing is emitted.
    QCOMPARE(Await(answer), std::string());
    QCOMPARE(s.received.size(), 0);
}

// A real process of another user: the folder keeps it out; when the folder and socket are
// opened to it, the server still does not hear it.
void HandoffTest::otherUsersCannotReachTheSocket() {
    if (::getuid() != 0) {
        QSKIP("needs root to act as another user");
    }
    Served s;
    const std::string socket = s.socketBytes();
    const QByteArray message = EncodeHandoff({QStringLiteral("/a")});
    // Each call forks a child that takes group and user 65534 and reports by exit code: 1 when it
    // could not connect, 2 when it connected but got no answer, 3 for any answer, 9 when the user
    // could not be changed. The parent returns -1 when the child did not exit normally. The group
    // is changed first, since after setuid the process may no longer change it. _exit leaves at
    // once, so the child's copy of the test state is never torn down or reported. The fork runs on
    // an async thread so Await can keep the server's events running during waitpid.
    auto asNobody = [&] {
        return std::async(std::launch::async, [&] {
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                    ::_exit(9);
                }
                const std::string answer = RawExchange(socket, message);
                ::_exit(answer == "!" ? 1 : answer.empty() ? 2 : 3);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        });
    };
    auto kept = asNobody();
    QCOMPARE(Await(kept), 1);  // could not connect
    // Opening the folder and the socket to everyone lets the other user connect at all, which
    // shows the server refuses it by its user and not only by the file modes.
    QCOMPARE(::chmod(s.folder.path().c_str(), 0755), 0);
    QCOMPARE(::chmod(socket.c_str(), 0777), 0);
    auto unheard = asNobody();
    QCOMPARE(Await(unheard), 2);  // connected, but no answer
    QCOMPARE(s.received.size(), 0);
    // A second start does not hand its paths to a socket in a folder others may enter.
    QCOMPARE(HandPathsOver(s.socket(), {QStringLiteral("/a")}, 100), HandoffResult::NoServer);
}

// A second start that comes while the first copy holds the lock but does not listen yet.
void HandoffTest::secondStartWaitsForAServerThatIsLate() {
    // The client may try for 3000 ms, while the server starts listening only after 400 ms. The
    // client must keep retrying until then, so it delivers, but no sooner than 400 ms.
    test::TempFolder folder;
    const QString socket = FromUtf8(folder.path()) + QStringLiteral("late.socket");
    QElapsedTimer timer;
    timer.start();
    auto result =
        std::async(std::launch::async, [socket] { return HandPathsOver(socket, kPaths, 3000); });
    QTest::qWait(400);
    HandoffServer server;
    QSignalSpy received(&server, &HandoffServer::pathsReceived);
    QVERIFY(server.listen(socket));
    QCOMPARE(Await(result), HandoffResult::Delivered);
    QVERIFY(timer.elapsed() >= 400);
    QTRY_COMPARE(received.size(), 1);
}

void HandoffTest::noServerIsToldAfterThePatience() {
    test::TempFolder folder;
    const QString socket = FromUtf8(folder.path()) + QStringLiteral("none.socket");
    QElapsedTimer timer;
    timer.start();
    // With no socket file at all, the client gives up as NoServer once its 300 ms are over: not
    // sooner, and well before 3 seconds.
    QCOMPARE(HandPathsOver(socket, kPaths, 300), HandoffResult::NoServer);
    QVERIFY(timer.elapsed() >= 300);
    QVERIFY(timer.elapsed() < 3000);

    // A socket whose server has gone refuses connections the same way.
    {
        HandoffServer server;
        QVERIFY(server.listen(socket));
    }
    // The bind succeeding shows that the destroyed server removed its socket file. Binding and
    // closing without listening leaves a socket file that nobody accepts on, which the client must
    // also treat as NoServer.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, ToUtf8(socket).c_str(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QCOMPARE(HandPathsOver(socket, kPaths, 200), HandoffResult::NoServer);
    // Paths that cannot be sent are not sent at all.
    QCOMPARE(HandPathsOver(socket, {QStringLiteral("relative")}, 200), HandoffResult::Refused);
}

void HandoffTest::socketOnlyInAPrivateFolder() {
    test::TempFolder folder;
    // Mode 0755 lets other users read and enter the folder, so the server refuses to listen there.
    // It refuses an empty path too.
    QCOMPARE(::chmod(folder.path().c_str(), 0755), 0);
    HandoffServer server;
    QVERIFY(!server.listen(FromUtf8(folder.path()) + QStringLiteral("open.socket")));
    QVERIFY(!server.isListening());
    QVERIFY(!server.listen(QString()));
}

void HandoffTest::staleSocketIsReplaced() {
    test::TempFolder folder;
    const std::string path = folder.path() + "stale.socket";
    // A socket bound and then closed leaves its file behind, and a later bind to that path would
    // fail. listen must take the path over anyway, and a client can then deliver to it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    HandoffServer server;
    QSignalSpy received(&server, &HandoffServer::pathsReceived);
    QVERIFY(server.listen(FromUtf8(path)));
    auto result =
        std::async(std::launch::async, [&] { return HandPathsOver(FromUtf8(path), kPaths, 1000); });
    QCOMPARE(Await(result), HandoffResult::Delivered);
    QTRY_COMPARE(received.size(), 1);
}

void HandoffTest::socketPathLiesInTheRuntimeFolder() {
    test::TempFolder runtime;
    // HandoffSocketPath joins XDG_RUNTIME_DIR and the name plus ".socket". A name holding a slash
    // gives an empty path, and so does a runtime folder open to everyone (0777).
    test::ScopedEnvironment variable("XDG_RUNTIME_DIR", runtime.path());
    QCOMPARE(HandoffSocketPath(QStringLiteral("Name")),
             FromUtf8(runtime.path()) + QStringLiteral("Name.socket"));
    QVERIFY(HandoffSocketPath(QStringLiteral("a/b")).isEmpty());
    QCOMPARE(::chmod(runtime.path().c_str(), 0777), 0);
    QVERIFY(HandoffSocketPath(QStringLiteral("Name")).isEmpty());
}

QTEST_MAIN(HandoffTest)
#include "handoff_test.moc"
