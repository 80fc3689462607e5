#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/Run.h"
#include "engine/Sources.h"
#include "engine/Tree.h"
#include "engine/WorkState.h"

class QAction;
class QPropertyAnimation;
class QLabel;
class QListView;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QAbstractButton;

namespace orvanta {

class MainStatusBar;
class MainToolbar;
class MessageBatch;
class ResultListModel;
class RowDelegate;
class SourceChooser;

// What the main window uses to talk to the user and the disk. The program passes the real
// dialogs and file system; tests pass fakes that answer at once.
struct MainWindowServices {
    FileSystem* fileSystem = nullptr;
    Prompter* prompter = nullptr;
    RunEvents* progress = nullptr;
    TreeEvents* treeProgress = nullptr;  // a folder tree's passes, besides its folders'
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
    // the File(s)... and Folder... commands do once their dialog has answered. A database
    // whose folder holds others in its subfolders is restored with the tree below it.
    void loadFolder(const QString& folder);
    // Loads the tree below a folder, the folder included, as Folder... does with "Include
    // subfolders": each folder's names under a header with its path.
    void loadTree(const QString& folder);
    void loadFiles(const QStringList& files);
    void loadDatabase(const QString& path);
    // ClearList: asks first while a list is pending; false when the user keeps the list.
    bool clearList();
    // Loads paths from the desktop (start-up arguments, a second start, a drop) as those
    // commands would: one name database in restoring mode, a folder or files of one folder in
    // conversion mode (a folder with its subfolders when the folder dialog's choice is on),
    // switching the mode first when needed (which asks while a list is pending). Refused with
    // a message during a run or while a dialog is open.
    void loadPaths(const QStringList& paths);
    // Whether paths can load now: no work under way, no dialog open, not closing.
    bool acceptsPaths() const;
    // Takes back a close that is still fading the window out: the window stays as it was.
    // False when it is not closing, or already gone.
    bool cancelClosing();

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
    const TreePlan& tree() const { return m_tree; }
    // Restoring: whether Go restores the tree below the loaded database's folder.
    bool restoresTree() const { return m_restoreTree; }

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
    bool LoadForConversion(const std::function<LoadProblem()>& load);
    void FinishRun(std::size_t failed, MessageBatch* messages);
    int FirstFailedRow() const;
    void ShowTree();
    void ConvertTree();
    void RestoreWholeTree();
    void AddRestored(TreeFolder& folder);
    // Drops the trees loaded or restored; the list must have let go of them first.
    void ForgetTrees();
    // The run context of a tree's pass: its messages held back in messages.
    RunContext TreeContext(Prompter& messages) const;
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
    // A conversion's tree, loaded with "Include subfolders".
    TreePlan m_tree;
    // Restoring: the loaded database's folder holds others below it, and the header the
    // list shows above its names until Go.
    bool m_restoreTree = false;
    TreeFolder m_restoreTop;
    // A restored tree's folders as each was done, for the list (a deque keeps them in place).
    std::deque<TreeFolder> m_restored;
    std::size_t m_restoredDatabases = 0;
    std::string m_treeTop;  // the path of a tree's top folder, ending with "/"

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
    bool m_tellBusyWhenDone = false;  // a drop was refused during work
    bool m_closing = false;
    bool m_faded = false;
    QPointer<QPropertyAnimation> m_fade;
};

}  // namespace orvanta
