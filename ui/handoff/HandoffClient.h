#pragma once

#include <QString>
#include <QStringList>

namespace orvanta {

enum class HandoffResult {
    Delivered,  // the running copy took the paths
    NoServer,   // no running copy answered in time, or its socket is not the user's alone
    Refused,    // the running copy did not take them (too many paths, another user's socket)
};

// The socket of the running copy named instanceName: in the user's private runtime folder,
// beside its single-instance lock. Empty when there is no such folder.
QString HandoffSocketPath(const QString& instanceName);

// Hands paths (absolute) to the copy listening at socketPath. A copy that holds the
// single-instance lock but does not listen yet is given patienceMs to begin; once connected,
// it has answerMs to answer.
HandoffResult HandPathsOver(const QString& socketPath, const QStringList& paths, int patienceMs,
                            int answerMs = 10000);

}  // namespace orvanta
