#include "ui/handoff/HandoffServer.h"

#include <unistd.h>

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "common/QtText.h"
#include "platform/RuntimeFolder.h"
#include "ui/handoff/HandoffMessage.h"

namespace orvanta {

namespace {

// Clients served at once; more are turned away until one is done.
constexpr int kMaxClients = 8;
constexpr qint64 kReadAhead = 64 * 1024;
constexpr char kAnswered[] = "handoffAnswered";

}  // namespace

HandoffServer::HandoffServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_allowedUser(::getuid()) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &HandoffServer::Accept);
}

HandoffServer::~HandoffServer() {
    // Removes the socket file, so that the next start finds no stale one.
    m_server->close();
}

bool HandoffServer::listen(const QString& path) {
    if (path.isEmpty() || !IsPrivateFolder(ToUtf8(QFileInfo(path).path()), ::getuid())) {
        return false;
    }
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

bool HandoffServer::isListening() const {
    return m_server->isListening();
}

void HandoffServer::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        uid_t peer = 0;
        if (m_received.size() >= kMaxClients ||
            !PeerUserId(static_cast<int>(socket->socketDescriptor()), peer) ||
            peer != m_allowedUser) {
            // Nothing is read from a client that is not heard.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt reads no further ahead than this from the system: the message is collected below,
        // within its bounds.
        socket->setReadBufferSize(kReadAhead);
        m_received.insert(socket, QByteArray());
        connect(socket, &QObject::destroyed, this, [this, socket] { m_received.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_clientTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        Read(socket);
    }
}

void HandoffServer::Read(QLocalSocket* socket) {
    const auto found = m_received.find(socket);
    if (found == m_received.end() || socket->property(kAnswered).toBool()) {
        // Whatever comes after the message is not read.
        return;
    }
    QByteArray& received = *found;
    // Never more than one byte past the largest message: enough to tell it is too long.
    const qsizetype room = kHandoffHeaderSize + kHandoffMaxPaths + 1 - received.size();
    received += socket->read(room);
    QStringList paths;
    switch (ParseHandoff(received, paths)) {
        case HandoffParse::Incomplete:
            return;
        case HandoffParse::Malformed:
            Finish(socket, kHandoffRefused);
            return;
        case HandoffParse::Complete:
            if (socket->bytesAvailable() > 0) {
                Finish(socket, kHandoffRefused);
                return;
            }
            Finish(socket, kHandoffAccepted);
            emit pathsReceived(paths);
            return;
    }
}

void HandoffServer::Finish(QLocalSocket* socket, char answer) {
    socket->setProperty(kAnswered, true);
    m_received[socket].clear();
    socket->write(&answer, 1);
    socket->flush();
    socket->disconnectFromServer();
}

}  // namespace orvanta
