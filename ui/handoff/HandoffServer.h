#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace orvanta {

// The running copy's end of the hand-off: a local socket in the user's private runtime
// folder where a second start leaves its paths (see HandoffMessage.h). Only clients of this
// user are heard; each may send one message of bounded size within a few seconds, and a
// malformed one is answered 'R' and forgotten.
class HandoffServer final : public QObject {
    Q_OBJECT
public:
    explicit HandoffServer(QObject* parent = nullptr);
    ~HandoffServer() override;

    // Listens at path, removing a socket that a copy which ended left there: only the holder
    // of the single-instance lock may call it, so no other copy listens there. False when the
    // folder is not the user's alone or the socket cannot be made.
    bool listen(const QString& path);
    bool isListening() const;

    // The user whose clients are heard: this process's user unless a test says otherwise.
    void setAllowedUser(uid_t uid) { m_allowedUser = uid; }
    // How long a client may take to send its message.
    void setClientTimeoutMs(int ms) { m_clientTimeoutMs = ms; }

signals:
    // Paths a client handed over, absolute, in its order.
    void pathsReceived(const QStringList& paths);

private:
    void Accept();
    void Read(QLocalSocket* socket);
    void Finish(QLocalSocket* socket, char answer);

    QLocalServer* m_server = nullptr;
    uid_t m_allowedUser;
    int m_clientTimeoutMs = 5000;
    // What each client heard has sent so far.
    QHash<QLocalSocket*, QByteArray> m_received;
};

}  // namespace orvanta
