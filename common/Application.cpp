#include "common/Application.h"

#include <exception>

#include "common/ExceptionReport.h"

namespace orvanta {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(receiver, std::current_exception());
        // The failed command is abandoned; nothing is retried.
        return false;
    }
}

}  // namespace orvanta
