#pragma once

#include <QApplication>

namespace orvanta {

// The program's application object. A failure that escapes an event handler is caught here,
// reported through ReportException, and the event loop goes on with the next event.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace orvanta
