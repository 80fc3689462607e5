#pragma once

#include <exception>
#include <functional>
#include <string>

#include <QString>

class QObject;

namespace orvanta {

// What happens to a failure that escapes its command and reaches the event loop: one entry is
// appended to the exception log, then the user is told which kind of failure it was, and the
// event loop goes on.

using ExceptionMessageHandler = std::function<void(const QString& message)>;

// Who shows the message to the user (the program's message dialog, as an error). Until one
// is set, and when set to an empty function, the message goes to standard error.
void SetExceptionMessageHandler(ExceptionMessageHandler handler);

// The exception log file; "" (the initial value) means the executable's path with ".log"
// (or its per-user place, see LogFileLocation).
const std::string& LogFileName();
void SetLogFileName(std::string path);

// Starts logging: works out LogFileName when it is not set yet. Failures reported before
// this are only shown, not logged.
void InstallExceptionLog();
bool ExceptionLogInstalled();

// Logs (once installed) and shows a failure. sender is the object that passes it on and is
// not read. Never throws.
void ReportException(QObject* sender, std::exception_ptr failure) noexcept;

// The failure's class name ("std::runtime_error") and message, as ReportException reads them.
struct FailureDescription {
    std::string className;
    std::string message;
};
FailureDescription DescribeFailure(std::exception_ptr failure);

}  // namespace orvanta
