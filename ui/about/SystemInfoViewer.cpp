/*
 * Keeps a fixed, preference-ordered table of viewer programs with their arguments and returns the
 * first one found installed.
 */
#include "ui/about/SystemInfoViewer.h"

#include <QStandardPaths>

namespace orvanta {

// Built once, on the first call; the returned reference stays valid until the program exits.
const std::vector<SystemInfoViewer>& KnownSystemInfoViewers() {
    static const std::vector<SystemInfoViewer> viewers = {
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("xfce4-about"), {}},
        {QStringLiteral("mate-system-monitor"), {QStringLiteral("--show-system-tab")}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
    };
    return viewers;
}

std::optional<SystemInfoViewer> FindSystemInfoViewer(const QStringList& folders) {
    for (const SystemInfoViewer& viewer : KnownSystemInfoViewers()) {
        // An empty folder list makes Qt search PATH; the result keeps the table's arguments.
        const QString path = QStandardPaths::findExecutable(viewer.program, folders);
        if (!path.isEmpty()) {
            return SystemInfoViewer{path, viewer.arguments};
        }
    }
    return std::nullopt;
}

}  // namespace orvanta
