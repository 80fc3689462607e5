#include "common/ShellServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>
#include <utility>

#include "common/QtText.h"

namespace orvanta {

namespace {

void ShowPlainRefusal(const QString& text) {
    const QString shown = ForDisplay(text);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s\n", shown.toLocal8Bit().constData());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), shown);
}

ShellServices& InUse() {
    static ShellServices services = DesktopShellServices();
    return services;
}

}  // namespace

ShellServices DesktopShellServices() {
    ShellServices services;
    services.openUrl = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    services.startProgram = [](const QString& program, const QStringList& arguments,
                               const QString& workingFolder) {
        return QProcess::startDetached(program, arguments, workingFolder);
    };
    services.showRefusal = ShowPlainRefusal;
    return services;
}

const ShellServices& CurrentShellServices() {
    return InUse();
}

void SetShellServices(ShellServices services) {
    ShellServices desktop = DesktopShellServices();
    if (!services.openUrl) {
        services.openUrl = std::move(desktop.openUrl);
    }
    if (!services.startProgram) {
        services.startProgram = std::move(desktop.startProgram);
    }
    if (!services.showRefusal) {
        services.showRefusal = std::move(desktop.showRefusal);
    }
    InUse() = std::move(services);
}

void SetShellRefusal(std::function<void(const QString& text)> showRefusal) {
    ShellServices services = InUse();
    services.showRefusal = std::move(showRefusal);
    SetShellServices(std::move(services));
}

ScopedShellServices::ScopedShellServices(ShellServices services) : m_saved(InUse()) {
    SetShellServices(std::move(services));
}

ScopedShellServices::~ScopedShellServices() {
    InUse() = std::move(m_saved);
}

}  // namespace orvanta
