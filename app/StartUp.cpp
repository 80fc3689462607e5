#include "app/StartUp.h"

#include <QDir>
#include <memory>

#include "common/Application.h"
#include "common/ExceptionReport.h"
#include "common/Placement.h"
#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "common/QtTranslations.h"
#include "common/Sound.h"
#include "engine/WorkState.h"
#include "platform/SingleInstance.h"
#include "texts/DialogTexts.h"
#include "texts/TextPair.h"
#include "ui/about/AboutBox.h"
#include "ui/controls/ProgramCursors.h"
#include "ui/dialogs/DialogPrompter.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/dialogs/WindowProgressSink.h"
#include "ui/handoff/HandoffClient.h"
#include "ui/handoff/HandoffServer.h"
#include "ui/handoff/PathDelivery.h"
#include "ui/main/DesktopPaths.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuPictures.h"
#include "ui/main/SourceChooser.h"
#include "ui/options/OptionsDialog.h"
#include "ui/settings/Settings.h"
#include "ui/startup/AlreadyRunningWindow.h"
#include "ui/startup/ApplicationIcon.h"
#include "ui/startup/SplashWindow.h"

namespace orvanta {

namespace {

constexpr char kInstanceName[] = "One_Instalation_Program_Orvanta_25_August_2011";
constexpr unsigned kInstanceSize = 32;
// How long a second start waits for a running copy that has not begun to listen yet.
constexpr int kHandoffPatienceMs = 3000;

}  // namespace

int RunOrvanta(int argc, char** argv) {
    Application application(argc, argv);
    RegisterProgramFonts();
    ProgramCursorsScope cursors;
    application.setWindowIcon(ApplicationIcon());

    WorkState state;
    state.productName = "Orvanta";
    application.setApplicationName(FromUtf8(state.productName));
    // The settings come first: the splash and the "already running" notice speak the
    // language chosen in them.
    LoadSettings(state.options);

    const QStringList paths =
        PathsFromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
    const QString handoffSocket = HandoffSocketPath(QString::fromLatin1(kInstanceName));
    switch (CheckSingleInstance(kInstanceName, kInstanceSize)) {
        case InstanceCheck::Only:
            break;
        case InstanceCheck::AlreadyRunning:
            // Paths go to the running copy; without them, or when it cannot take them, the
            // user is told that it runs.
            if (!paths.isEmpty() && HandPathsOver(handoffSocket, paths, kHandoffPatienceMs) ==
                                        HandoffResult::Delivered) {
                return 0;
            }
            AlreadyRunningWindow::showUntilClosed(FromUtf8(state.productName));
            return 0;
        case InstanceCheck::IncorrectParameter:
            MessageDialog::show(QString::fromUtf8(texts::startup::IncorrectParameter),
                                MessageKind::Error);
            return 1;
        case InstanceCheck::AllocateFailed:
            MessageDialog::show(QString::fromUtf8(texts::startup::InvalidMemoryAllocate),
                                MessageKind::Error);
            return 1;
    }

    // Listens at once, so that a second start soon after this one is kept waiting only
    // briefly; what it hands over waits for the main window. Without the socket, a second
    // start shows the "already running" window.
    PathDelivery delivery;
    delivery.deliver(paths, false);
    HandoffServer handoff;
    QObject::connect(&handoff, &HandoffServer::pathsReceived, &delivery,
                     [&delivery](const QStringList& handed) { delivery.deliver(handed, true); });
    handoff.listen(handoffSocket);

    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    UseQtTranslations(LanguageIndex());
    if (state.options.beep) {
        PlaySoundResource(u"VESKMESSAGE");
    }
    InstallExceptionLog();
    MessageDialog::showReportedFailures();
    AboutBox::install();

    // The main window is built before its prompter and progress sink can point at it.
    std::unique_ptr<MainWindow> window;
    DialogPrompter prompter(nullptr);
    WindowProgressSink progress(nullptr);
    DialogSourceChooser sources;

    MainWindowServices services;
    services.prompter = &prompter;
    services.progress = &progress;
    services.treeProgress = &progress;
    services.sources = &sources;
    services.confirmExit = [] { return MessageDialog::confirmExit(); };
    services.firstActivated = [&splash] {
        if (splash) {
            splash->hide();
            splash.release()->deleteLater();
        }
    };
    services.showOptions = [&state, &window] {
        // The options show their states with the list's own result icons.
        OptionsDialog::edit(OwnerAreaOf(window.get()), state.options,
                            OptionStatePictures{ErrorResultIcon(), DoneResultIcon()});
    };
    window = std::make_unique<MainWindow>(state, services);
    prompter = DialogPrompter(window.get());
    progress = WindowProgressSink(window.get());

    window->show();
    window->raise();
    window->activateWindow();
    // A load's progress and messages would be hidden under the splash window.
    delivery.setWindow(window.get(), [&services] { services.firstActivated(); });
    const int status = application.exec();
    window.reset();
    return status;
}

}  // namespace orvanta
