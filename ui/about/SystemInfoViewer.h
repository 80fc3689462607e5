#pragma once

// The desktop's system-information viewer that the About box's "SysInfo..." button starts:
// the first installed one of a short list of known viewers.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvanta {

struct SystemInfoViewer {
    QString program;  // a program name, looked up on PATH
    QStringList arguments;
};

// The known viewers, in the order they are preferred: dedicated system-information tools
// first, then the information pages of the desktops' own tools.
const std::vector<SystemInfoViewer>& KnownSystemInfoViewers();

// The first known viewer installed in the folders (an empty list: the folders of PATH);
// nothing when none is installed. The program of the result is its full path.
std::optional<SystemInfoViewer> FindSystemInfoViewer(const QStringList& folders = {});

}  // namespace orvanta
