#pragma once

// Handing documents, addresses and programs to the desktop, and turning a failure into a
// text in the current language (texts::shell::ShellErrorTexts). The desktop calls go through
// the ShellServices (ShellServices.h) a Shell is made with; tests make one with stand-ins.
//
// Result codes: a code above 32 means that the target was handed over; 32 or less is a
// failure, numbered like the rows of the failure texts.

#include <QString>
#include <QStringList>

#include "common/ShellServices.h"

namespace orvanta {

inline constexpr int kShellOutOfResources = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellBadFormat = 11;
inline constexpr int kShellNoAssociation = 31;  // no application takes this address
inline constexpr int kShellDone = 33;           // what a success gives

inline bool ShellSucceeded(int code) {
    return code > 32;
}

// The shell actions, carried out through the desktop services the shell was made with.
class Shell final {
public:
    // A service left empty is the desktop's own.
    explicit Shell(ShellServices services = DesktopShellServices());

    // Opens the target: an address with a scheme ("https://...", "mailto:...") or a local
    // document or folder with the user's preferred application, a local program by starting
    // it. A name without "/" that names a program on PATH starts that program. When the
    // target cannot be opened, the refusal text (texts::shell::LoadPageFailed) is shown as an
    // error message; nothing else is reported. Gives the result code.
    int open(const QString& target) const;

    // open() of the address; nothing when it is empty.
    void openAddress(const QString& address) const;

    // Opens the user's mail program with a new message to the address whose subject is the
    // application's name; nothing when the address is empty.
    void mailTo(const QString& address) const;

    // Starts a program without waiting for it. file is a path (relative to the current folder
    // when it does not start with "/") or, without "/", a name looked up on PATH; each
    // argument reaches the program as it stands, never through a shell. An empty
    // workingFolder keeps the current one. On failure the failure text becomes the code's
    // text in the current language (it keeps what it held when the code has no text).
    // Failures: 2 no such program, 3 no such folder (of the program or the working folder),
    // 5 not executable (a folder, no execute permission), 11 not a program this system runs,
    // 8 the system could not start a process.
    int run(const QString& file, const QStringList& arguments, QString& failureText,
            const QString& workingFolder = QString()) const;

private:
    int Start(const QString& program, const QStringList& arguments,
              const QString& workingFolder) const;
    int OpenLocal(const QString& target) const;
    int OpenTarget(const QString& target) const;

    ShellServices m_services;
};

// The mailto: address mailTo() opens (the subject percent-encoded).
QString MailToAddress(const QString& address, const QString& subject);

}  // namespace orvanta
