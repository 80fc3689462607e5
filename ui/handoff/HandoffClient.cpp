/*
 * Sends absolute paths to a running copy over a local socket and reads its one-byte answer.
 * HandPathsOver encodes them with EncodeHandoff, connects, checks the peer's user, writes, then
 * waits for the reply, every wait bounded by a deadline.
 */
#include "ui/handoff/HandoffClient.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include "common/QtText.h"
#include "platform/RuntimeFolder.h"
#include "ui/handoff/HandoffMessage.h"

namespace orvanta {

namespace {

// How often a copy that does not listen yet is tried again.
constexpr int kRetryMs = 100;

}  // namespace

QString HandoffSocketPath(const QString& instanceName) {
    const std::string folder = PrivateRuntimeFolder();
    // A name with "/" would point out of the runtime folder.
    if (folder.empty() || instanceName.isEmpty() || instanceName.contains(u'/')) {
        return {};
    }
    return FromUtf8(folder) + u'/' + instanceName + QStringLiteral(".socket");
}

HandoffResult HandPathsOver(const QString& socketPath, const QStringList& paths, int patienceMs,
                            int answerMs) {
    const QByteArray message = EncodeHandoff(paths);
    if (message.isEmpty()) {
        return HandoffResult::Refused;
    }
    // The paths may be private: they go only to a socket in a folder of this user's alone.
    if (socketPath.isEmpty() ||
        !IsPrivateFolder(ToUtf8(QFileInfo(socketPath).path()), ::getuid())) {
        return HandoffResult::NoServer;
    }
    QLocalSocket socket;
    const QDeadlineTimer patience(patienceMs);
    for (;;) {
        socket.connectToServer(socketPath);
        // The wait is at least 1 ms, so a spent deadline still gives one short, bounded try.
        if (socket.waitForConnected(
                static_cast<int>(std::max<qint64>(1, patience.remainingTime())))) {
            break;
        }
        // Drops the failed attempt so the next connectToServer starts afresh; the pause is
        // kRetryMs at most and never past the deadline (40 ms left gives a 40 ms sleep).
        socket.abort();
        if (patience.hasExpired()) {
            return HandoffResult::NoServer;
        }
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(kRetryMs, patience.remainingTime())));
    }
    uid_t peer = 0;
    // A private socket folder is not enough: the process at the other end must also run as this
    // user.
    if (!PeerUserId(static_cast<int>(socket.socketDescriptor()), peer) || peer != ::getuid()) {
        return HandoffResult::Refused;
    }
    socket.write(message);
    // This deadline starts only once connected, so time spent waiting for the copy to listen does
    // not shorten it.
    const QDeadlineTimer answer(answerMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(
                static_cast<int>(std::max<qint64>(1, answer.remainingTime())))) {
            return HandoffResult::NoServer;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (answer.hasExpired() || !socket.waitForReadyRead(static_cast<int>(
                                       std::max<qint64>(1, answer.remainingTime())))) {
            return HandoffResult::NoServer;
        }
    }
    char reply = 0;
    socket.read(&reply, 1);
    // Any byte other than kHandoffAccepted counts as a refusal.
    return reply == kHandoffAccepted ? HandoffResult::Delivered : HandoffResult::Refused;
}

}  // namespace orvanta
