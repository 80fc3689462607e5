#include "common/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <string>
#include <utility>

#include "common/QtText.h"
#include "texts/ShellTexts.h"

namespace orvanta {

namespace {

// A program file found for a name or path, or the code of why there is none.
struct Resolved {
    QString path;  // absolute
    int code = kShellDone;
};

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString Absolute(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The code for a path that stat() refused with this errno.
int MissingCode(const QString& path, int error) {
    switch (error) {
        case ENOENT: {
            // A missing folder on the way is a missing path, not a missing file.
            struct stat folder {};
            const QString parent = QFileInfo(path).absolutePath();
            return ::stat(Encoded(parent).constData(), &folder) == 0 && S_ISDIR(folder.st_mode)
                       ? kShellFileNotFound
                       : kShellPathNotFound;
        }
        case ENOTDIR:
            return kShellPathNotFound;
        case EACCES:
        case EPERM:
            return kShellAccessDenied;
        case ENOMEM:
            return kShellOutOfMemory;
        default:
            return kShellFileNotFound;
    }
}

// What the system would say when asked to run the file: kShellDone when it may run.
int ProgramCode(const QString& path) {
    const QByteArray name = Encoded(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return MissingCode(path, errno);
    }
    if (!S_ISREG(info.st_mode) || ::access(name.constData(), X_OK) != 0) {
        return kShellAccessDenied;
    }
    return kShellDone;
}

// The first bytes of a file; empty when it cannot be read (an execute-only program).
QByteArray Header(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.read(256);
}

bool IsElf(const QByteArray& header) {
    return header.startsWith(
        "\x7f"
        "ELF");
}

// Whether an ELF header names the word size, byte order and processor of this program.
bool SameMachineAsThisProgram(const QByteArray& header) {
    static const QByteArray own = Header(QStringLiteral("/proc/self/exe"));
    constexpr qsizetype kClass = 4, kData = 5, kMachine = 18;
    if (header.size() < kMachine + 2 || own.size() < kMachine + 2) {
        return false;
    }
    return header[kClass] == own[kClass] && header[kData] == own[kData] &&
           header.mid(kMachine, 2) == own.mid(kMachine, 2);
}

// The interpreter a "#!" line names; empty when there is none.
QString Interpreter(const QByteArray& header) {
    if (!header.startsWith("#!")) {
        return {};
    }
    QByteArray line = header.mid(2);
    line.truncate(line.indexOf('\n') < 0 ? line.size() : line.indexOf('\n'));
    line = line.trimmed();
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
        ++end;
    }
    return QFile::decodeName(line.left(end));
}

// Why a program that passed ProgramCode did not start.
int DiagnoseFailedStart(const QString& path) {
    const QByteArray header = Header(path);
    if (header.isEmpty()) {
        // An empty file is no program; one we cannot read gives us nothing to go on.
        return QFileInfo(path).size() == 0 ? kShellBadFormat : kShellOutOfMemory;
    }
    if (IsElf(header)) {
        // A program built like this one only fails when the system runs short; any other is
        // for another processor or word size.
        return SameMachineAsThisProgram(header) ? kShellOutOfMemory : kShellBadFormat;
    }
    if (header.startsWith("#!")) {
        const QString interpreter = Interpreter(header);
        if (interpreter.isEmpty()) {
            return kShellBadFormat;
        }
        // The system names the script's own trouble after its interpreter's.
        const int code = ProgramCode(interpreter);
        if (code == kShellDone) {
            return kShellOutOfMemory;
        }
        return code == kShellAccessDenied ? kShellAccessDenied : kShellFileNotFound;
    }
    return kShellBadFormat;
}

// The program a name or path stands for. A name without "/" is looked up on PATH as the
// system's own program search does it: the first executable file wins; a match that may not
// be executed is remembered in case nothing better is found.
Resolved ResolveProgram(const QString& file) {
    if (file.isEmpty()) {
        return {QString(), kShellFileNotFound};
    }
    if (file.contains(u'/')) {
        const QString path = Absolute(file);
        return {path, ProgramCode(path)};
    }
    QByteArray search = qgetenv("PATH");
    if (search.isNull()) {
        const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
        std::string fallback(size, '\0');
        if (size > 0) {
            ::confstr(_CS_PATH, fallback.data(), size);
            fallback.resize(size - 1);
        }
        search = QByteArray::fromStdString(fallback);
    }
    int code = kShellFileNotFound;
    for (const QByteArray& folder : search.split(':')) {
        // An empty entry stands for the current folder.
        const QString candidate = Absolute(
            (folder.isEmpty() ? QStringLiteral(".") : QFile::decodeName(folder)) + u'/' + file);
        const int found = ProgramCode(candidate);
        if (found == kShellDone) {
            return {candidate, kShellDone};
        }
        if (found == kShellAccessDenied) {
            code = kShellAccessDenied;
        }
    }
    return {QString(), code};
}

bool IsAddress(const QString& target) {
    if (target.startsWith(u'/') || target.startsWith(u'.')) {
        return false;
    }
    const QUrl url(target);
    return url.isValid() && url.scheme().size() >= 2;
}

}  // namespace

Shell::Shell(ShellServices services) : m_services(std::move(services)) {
    ShellServices desktop = DesktopShellServices();
    if (!m_services.openUrl) {
        m_services.openUrl = std::move(desktop.openUrl);
    }
    if (!m_services.startProgram) {
        m_services.startProgram = std::move(desktop.startProgram);
    }
    if (!m_services.showRefusal) {
        m_services.showRefusal = std::move(desktop.showRefusal);
    }
}

int Shell::Start(const QString& program, const QStringList& arguments,
                 const QString& workingFolder) const {
    if (!workingFolder.isEmpty()) {
        const QFileInfo folder(workingFolder);
        if (!folder.exists()) {
            return kShellPathNotFound;
        }
        if (!folder.isDir()) {
            return kShellPathNotFound;
        }
        if (!folder.isExecutable()) {
            return kShellAccessDenied;
        }
    }
    if (m_services.startProgram(program, arguments, workingFolder)) {
        return kShellDone;
    }
    return DiagnoseFailedStart(program);
}

int Shell::OpenLocal(const QString& target) const {
    const QString path = Absolute(target);
    const QByteArray name = Encoded(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return MissingCode(path, errno);
    }
    // A program is started; anything else (a document, a folder, a script without a way to
    // run it) goes to the application the user chose for it.
    if (S_ISREG(info.st_mode) && ::access(name.constData(), X_OK) == 0) {
        const QByteArray header = Header(path);
        if (IsElf(header) || header.startsWith("#!")) {
            return Start(path, {}, QString());
        }
    }
    return m_services.openUrl(QUrl::fromLocalFile(path)) ? kShellDone : kShellNoAssociation;
}

int Shell::OpenTarget(const QString& target) const {
    if (target.isEmpty()) {
        return kShellFileNotFound;
    }
    if (IsAddress(target) && !QFileInfo::exists(target)) {
        return m_services.openUrl(QUrl(target)) ? kShellDone : kShellNoAssociation;
    }
    if (!target.contains(u'/')) {
        const Resolved program = ResolveProgram(target);
        if (program.code == kShellDone && !QFileInfo::exists(target)) {
            return Start(program.path, {}, QString());
        }
    }
    return OpenLocal(target);
}

int Shell::open(const QString& target) const {
    const int code = OpenTarget(target);
    if (!ShellSucceeded(code)) {
        m_services.showRefusal(QTr(texts::shell::LoadPageFailed));
    }
    return code;
}

void Shell::openAddress(const QString& address) const {
    if (!address.isEmpty()) {
        open(address);
    }
}

QString MailToAddress(const QString& address, const QString& subject) {
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void Shell::mailTo(const QString& address) const {
    if (!address.isEmpty()) {
        open(MailToAddress(address, QCoreApplication::applicationName()));
    }
}

int Shell::run(const QString& file, const QStringList& arguments, QString& failureText,
               const QString& workingFolder) const {
    const Resolved program = ResolveProgram(file);
    const int code =
        program.code == kShellDone ? Start(program.path, arguments, workingFolder) : program.code;
    if (!ShellSucceeded(code)) {
        if (const TextPair* text = texts::shell::FindShellError(code)) {
            failureText = QTr(*text);
        }
    }
    return code;
}

}  // namespace orvanta
