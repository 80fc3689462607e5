// The desktop program's load, preview and run of one folder, on the offscreen platform with
// the real progress window and message dialogs: orvanta-gui-bench FOLDER. Exits 0 when every
// file was renamed.

#include <QApplication>

#include "common/ProgramFonts.h"
#include "common/QtText.h"
#include "engine/WorkState.h"
#include "ui/dialogs/DialogPrompter.h"
#include "ui/dialogs/ProgressWindow.h"
#include "ui/dialogs/WindowProgressSink.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SourceChooser.h"

namespace {

// Hands the folder from the command line to the folder command.
class GivenFolder final : public orvanta::SourceChooser {
public:
    explicit GivenFolder(QString folder) : m_folder(std::move(folder)) {}
    bool chooseFiles(QWidget*, int, QStringList&) override { return false; }
    bool chooseFolder(QWidget*, const QString&, QString& folder) override {
        folder = m_folder;
        return true;
    }

private:
    QString m_folder;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvanta::RegisterProgramFonts();
    orvanta::ProgressWindow::setGrowthMs(0);

    orvanta::WorkState state;
    state.options.clear = false;
    orvanta::DialogPrompter prompter(nullptr);
    orvanta::WindowProgressSink progress(nullptr);
    GivenFolder folder(QString::fromLocal8Bit(argv[1]));
    orvanta::MainWindowServices services;
    services.prompter = &prompter;
    services.progress = &progress;
    services.sources = &folder;
    services.fadeOnClose = false;
    orvanta::MainWindow window(state, services);
    prompter = orvanta::DialogPrompter(&window);
    progress = orvanta::WindowProgressSink(&window);
    window.show();
    QCoreApplication::processEvents();

    window.openFolder();
    window.go();
    QCoreApplication::processEvents();
    const auto counts = window.loaded().plan.counts();
    return counts.failed == 0 && counts.renamed > 0 && !state.listPending ? 0 : 1;
}
