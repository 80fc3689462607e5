/*
 * Turns a caught exception into a user message and, once InstallExceptionLog has run, a log entry.
 * DescribeFailure rethrows the captured exception to learn its demangled type and, for standard
 * exceptions, its message; ReportException then appends through an ExceptionLog built from the log
 * file name and shows a text naming the class, the message and either the log path or a contact
 * line. The text goes to the installed message handler, or to standard error when none is set.
 */
#include "common/ExceptionReport.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/ExceptionLog.h"
#include "platform/ProgramLocations.h"
#include "texts/SettingsTexts.h"
#include "texts/TextFormat.h"
#include "texts/TextPair.h"

namespace orvanta {

namespace {

// Shared state: the handler and the log file name can be set at any time, and g_installed turns
// logging on for later reports.
ExceptionMessageHandler g_messageHandler;
std::string g_logFileName;
bool g_installed = false;

std::string Demangle(const char* name) {
    if (name == nullptr) {
        return "unknown";
    }
    int status = 0;
    // The buffer __cxa_demangle allocates is released with free; on failure the mangled name is
    // returned as it is.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// A code address as the log shows it: its offset in the module that holds it, in 32 bits, so
// that it can be looked up in that module and stays the same from run to run.
std::uint32_t ModuleOffset(const void* address) {
    Dl_info info{};
    auto value = reinterpret_cast<std::uintptr_t>(address);
    // When dladdr cannot find the module, the absolute address is kept, cut to its low 32 bits.
    if (::dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
        value -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    return static_cast<std::uint32_t>(value);
}

QString UserMessage(const FailureDescription& failure, bool logged, const std::string& logPath) {
    QString message = QString::fromUtf8(Tr(texts::ExceptionCondition)) +
                      QString::fromStdString(failure.className) + QStringLiteral("\r\n\r\n");
    // The message says what went wrong ("Unable to write to ..."); without it the class name
    // alone would leave the user guessing.
    if (!failure.message.empty()) {
        message += QString::fromStdString(ExceptionLog::FailureText(failure.message)) +
                   QStringLiteral("\r\n\r\n");
    }
    if (logged) {
        message += QString::fromStdString(FormatText(Tr(texts::ExceptionLogged), {logPath}));
    } else {
        message += QString::fromUtf8(Tr(texts::ExceptionContact));
    }
    return message;
}

void Show(const QString& message) {
    if (g_messageHandler) {
        g_messageHandler(message);
        return;
    }
    QString line = message;
    // CR LF pairs are replaced before lone CRs, so each break becomes one newline rather than two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

void SetExceptionMessageHandler(ExceptionMessageHandler handler) {
    g_messageHandler = std::move(handler);
}

const std::string& LogFileName() {
    return g_logFileName;
}

void SetLogFileName(std::string path) {
    g_logFileName = std::move(path);
}

void InstallExceptionLog() {
    // An empty name, or one of only spaces and tabs, falls back to the location derived from the
    // executable's path.
    if (g_logFileName.find_first_not_of(" \t") == std::string::npos) {
        g_logFileName = LogFileLocation(ExecutablePath());
    }
    g_installed = true;
}

bool ExceptionLogInstalled() {
    return g_installed;
}

FailureDescription DescribeFailure(std::exception_ptr failure) {
    FailureDescription out;
    if (!failure) {
        out.className = "unknown";
        return out;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        out.className = Demangle(typeid(error).name());
        out.message = error.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        out.className = Demangle(type != nullptr ? type->name() : nullptr);
    }
    return out;
}

void ReportException(QObject* /*sender*/, std::exception_ptr failure) noexcept {
    try {
        const FailureDescription description = DescribeFailure(failure);
        bool logged = false;
        std::string logPath;
        if (g_installed) {
            const ExceptionLog log(g_logFileName, FileNameOf(ExecutablePath()));
            logPath = log.path();
            // The address recorded is where this function returns to, that is a point in its
            // caller.
            logged = log.append(ModuleOffset(__builtin_return_address(0)), description.message);
        }
        Show(UserMessage(description, logged, logPath));
    } catch (...) {
        // Reporting must never fail in turn; the event loop goes on regardless.
    }
}

}  // namespace orvanta
