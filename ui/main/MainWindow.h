#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "engine/Run.h"
#include "engine/Sources.h"
#include "engine/WorkState.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QAbstractButton;

namespace orvanta {

class MainStatusBar;
class MainToolbar;
class ResultListModel;
class RowDelegate;
class SourceChooser;

// What the main window uses to talk to the user and the disk. The program passes the real
// dialogs and file system; tests pass fakes that answer at once.
struct MainWindowServices {
    FileSystem* fileSystem = nullptr;
    Prompter* prompter = nullptr;
    RunEvents* progress = nullptr;
    SourceChooser* sources = nullptr;
    std::function<bool()> confirmExit;     // Escape's question; closes only on true
    std::function<void()> showOptions;     // the options dialog
    std::function<void()> firstActivated;  // frees the splash window
    bool fadeOnClose = true;
};

// The program's working window: menus, toolbar, the prompt or the list of names, and the
// status bar. It wires the commands to the engine's loads and runs and shows their plan;
// the passes themselves live in the engine.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(WorkState& state, MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Commands.
    void newList();
    void openFiles();
    void openFolder();
    void go();
    void switchMode();
    void chooseLanguage(int language);
    void openOptions();
    void applyLanguage();

    // Loads a folder, or files of one folder (conversion), or a name database (restore), as
    // the File(s)... and Folder... commands do once their dialog has answered.
    void loadFolder(const QString& folder);
    void loadFiles(const QStringList& files);
    void loadDatabase(const QString& path);
    // ClearList: asks first while a list is pending; false when the user keeps the list.
    bool clearList();
    // Loads paths from the desktop (start-up arguments, a second start, a drop) as those
    // commands would: one name database in restoring mode, a folder or files of one folder in
    // conversion mode, switching the mode first when needed (which asks while a list is
    // pending). Refused with a message during a run or while a dialog is open.
    void loadPaths(const QStringList& paths);

    // The parts, for the program's tests.
    ResultListModel* model() const { return m_model; }
    QListView* listView() const { return m_list; }
    MainStatusBar* statusBarWidget() const { return m_status; }
    MainToolbar* toolbar() const { return m_toolbar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* loadPopup() const { return m_popup; }
    QLabel* promptLabel() const { return m_prompt; }
    bool promptShown() const;
    bool activated() const { return m_activated; }
    QAction* action(const char* name) const;
    const LoadedNames& loaded() const { return m_loaded; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildBody(QWidget* body);
    void FirstActivation();
    void ShowLoadPopup(QAbstractButton* button);
    void ApplyModeTexts();
    void ShowLoaded(const QString& total);
    void FinishRun(const RunSummary& summary);
    void SetCommandsEnabled(bool enabled);
    void RefreshPathLabel();
    void ShowFigures();
    bool BeginBusy();
    void EndBusy();
    QString Caption() const;
    void LoadConversionPaths(const QStringList& paths);
    void TellBusy();

    WorkState& m_state;
    MainWindowServices m_services;
    std::unique_ptr<FileSystem> m_ownFileSystem;
    std::unique_ptr<SourceChooser> m_ownSources;
    class RunListener;
    std::unique_ptr<RunListener> m_listener;
    std::unique_ptr<RunContext> m_context;
    LoadedNames m_loaded;
    std::string m_loadedFrom;  // the path the loaded folder was reached by

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_popup = nullptr;
    MainToolbar* m_toolbar = nullptr;
    QStackedWidget* m_work = nullptr;
    QLabel* m_prompt = nullptr;
    QListView* m_list = nullptr;
    ResultListModel* m_model = nullptr;
    RowDelegate* m_delegate = nullptr;
    MainStatusBar* m_status = nullptr;

    QString m_totalText = QStringLiteral("0");
    bool m_activated = false;
    bool m_busy = false;
    bool m_closing = false;
    bool m_faded = false;
};

}  // namespace orvanta
