// The desktop program's entry: the application object, the settings, the exception log, and
// the first window.

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/Application.h"
#include "common/ExceptionReport.h"
#include "engine/WorkState.h"
#include "texts/MainWindowTexts.h"
#include "ui/lang/Settings.h"

int main(int argc, char** argv) {
    orvanta::Application application(argc, argv);

    orvanta::WorkState state;
    application.setApplicationName(QString::fromStdString(state.productName));

    orvanta::LoadSettings(state.options);
    orvanta::InstallExceptionLog();

    // Stands in for the main window until it exists.
    QWidget window;
    window.setWindowTitle(QString::fromStdString(state.productName));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(
        new QLabel(QString::fromUtf8(orvanta::Tr(orvanta::texts::mainwin::ModeTitle, 0)), &window));
    window.resize(480, 320);
    window.show();

    return application.exec();
}
