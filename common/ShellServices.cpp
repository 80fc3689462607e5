/*
 * Builds the desktop's own services: addresses and programs go straight to Qt, and a refusal goes
 * to a critical message box, or to standard error when there is no widget application.
 */
#include "common/ShellServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>

#include "common/QtText.h"

namespace orvanta {

namespace {

void ShowPlainRefusal(const QString& text) {
    const QString shown = ForDisplay(text);
    // Without a QApplication no message box can be shown, so the text goes to stderr in the local
    // 8-bit encoding.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s\n", shown.toLocal8Bit().constData());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), shown);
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

}  // namespace orvanta
