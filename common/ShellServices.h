#pragma once

// The desktop services behind the shell actions (Shell.h): opening an address with the
// user's preferred application, starting a program in a process of its own, and telling the
// user that something could not be opened. The program uses the desktop's own; tests make
// their shell with recording stand-ins so that no browser or mail program ever opens.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace orvanta {

struct ShellServices {
    // Hands the address (a web page, a mailto: address, a local file or folder) to the
    // desktop; true when the desktop accepted it.
    std::function<bool(const QUrl& address)> openUrl;
    // Starts the program (an absolute path) with its arguments, each passed as it stands,
    // in the working folder (empty: the current one), without waiting for it.
    std::function<bool(const QString& program, const QStringList& arguments,
                       const QString& workingFolder)>
        startProgram;
    // Shows the refusal text (CR breaks its lines) as an error message.
    std::function<void(const QString& text)> showRefusal;
};

// The desktop's own services: QDesktopServices::openUrl, QProcess::startDetached and a
// plain error message box.
ShellServices DesktopShellServices();

}  // namespace orvanta
